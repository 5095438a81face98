// The command line of glu-export and glu-summary, with any arguments (the
// input split at NUL bytes): parsing either fails as a usage error or gives
// options whose --from and --to resolve to a range of 1 to 366 real days, one
// after another; the summary's previous period is as long, ends the day
// before, and shares no day of the year with the period.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/date_range.h"
#include "common/dates.h"
#include "fuzz/fuzz_support.h"
#include "summary/summary_range.h"

namespace {

constexpr std::size_t MostArguments = 8;

// The system dates a run may start on, as "mm-dd-yy": a leap day, the ends of
// a leap year and of the calendar's century.
constexpr const char* TodayDates[] = {"01-05-96", "02-29-96", "01-01-97", "12-31-96",
                                      "01-01-00", "03-01-00", "12-31-99", "07-15-26"};

bool IsRealDay(glu::YearDay day) {
    return day.year >= 0 && day.year <= 99 && day.dayNumber >= 1 &&
           day.dayNumber <= glu::YearLength(day.year);
}

std::string DateOf(glu::YearDay day) {
    glu::WorkArea work;
    work.WorkYear = day.year;
    work.WorkDayNumber = day.dayNumber;
    glu::DayNumberToDate(work);
    FUZZ_CHECK(work.WorkYear == day.year && work.WorkDayNumber == day.dayNumber);
    return work.WorkText;
}

glu::YearDay DayBefore(glu::YearDay day) {
    if (day.dayNumber > 1) return {day.year, day.dayNumber - 1};
    const int year = day.year == 0 ? 99 : day.year - 1;
    return {year, glu::YearLength(year)};
}

void CheckSummaryRange(const glu::SummaryRange& range, int numberOfDays) {
    FUZZ_CHECK(static_cast<int>(range.days.size()) == numberOfDays);
    for (const glu::YearDay& day : range.days) FUZZ_CHECK(IsRealDay(day));
    FUZZ_CHECK(range.fromDate == DateOf(range.days.front()));
    FUZZ_CHECK(range.toDate == DateOf(range.days.back()));
    if (range.previousDays.empty()) {
        FUZZ_CHECK(range.previousFromDate.empty() && range.previousToDate.empty());
        return;
    }
    FUZZ_CHECK(range.previousDays.size() == range.days.size());
    FUZZ_CHECK(range.previousDays.back() == DayBefore(range.days.front()));
    FUZZ_CHECK(range.previousFromDate == DateOf(range.previousDays.front()));
    FUZZ_CHECK(range.previousToDate == DateOf(range.previousDays.back()));
    for (const glu::YearDay& earlier : range.previousDays) {
        FUZZ_CHECK(IsRealDay(earlier));
        for (const glu::YearDay& day : range.days) FUZZ_CHECK(earlier.dayNumber != day.dayNumber);
    }
}

// The range of the options, or none when a date is refused as no date.
std::optional<glu::DaySequence> ResolvedRange(const glu::CommandLineOptions& options,
                                              const std::string& today) {
    try {
        return glu::ResolveDateRange(options.fromDate, options.toDate, today);
    } catch (const glu::CommandLineFailure& failure) {
        FUZZ_CHECK(failure.ExitStatus() == glu::UsageErrorStatus);
        return std::nullopt;
    }
}

void CheckRange(const glu::CommandLineOptions& options, const std::string& today) {
    const std::optional<glu::DaySequence> sequence = ResolvedRange(options, today);
    if (!sequence) return;
    FUZZ_CHECK(sequence->NumberOfDays() >= 1 && sequence->NumberOfDays() <= 366);
    glu::YearDay day = sequence->First();
    for (int index = 1; index < sequence->NumberOfDays(); ++index) {
        FUZZ_CHECK(IsRealDay(day));
        const glu::YearDay next = sequence->Next(day);
        FUZZ_CHECK(DayBefore(next) == day);
        day = next;
    }
    CheckSummaryRange(glu::ResolveSummaryRange(options.fromDate, options.toDate, today),
                      sequence->NumberOfDays());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string today = input.PickValueInArray(TodayDates);
    std::vector<std::string> arguments{"glu-export"};
    const std::string rest = input.ConsumeRemainingBytesAsString();
    for (std::size_t start = 0; start <= rest.size() && arguments.size() <= MostArguments;) {
        std::size_t end = rest.find('\0', start);
        if (end == std::string::npos) end = rest.size();
        arguments.push_back(rest.substr(start, end - start));
        start = end + 1;
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    glu::CommandLineOptions options;
    try {
        options = glu::ParseCommandLineOptions(static_cast<int>(arguments.size()), argv.data(),
                                               "glu-export");
    } catch (const glu::CommandLineFailure& failure) {
        FUZZ_CHECK(failure.ExitStatus() == glu::UsageErrorStatus);
        return 0;
    }
    CheckRange(options, today);
    return 0;
}
