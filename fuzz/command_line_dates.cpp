// The command line of glu-export and glu-summary, with any arguments (the
// input split at NUL bytes): parsing either fails as a usage error or gives
// options whose --from and --to resolve to real days of the calendar, one
// after another, starting today at the latest, or are refused as a usage
// error. The summary takes every range the export takes, and ends it on today
// at the latest, keeping the To date asked for; its previous period, when it
// has one, is as long and ends the day before.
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
// a leap year and of the calendar, whose years run from 1992 to 2091.
constexpr const char* TodayDates[] = {"01-05-96", "02-29-96", "01-01-97", "12-31-96",
                                      "01-01-92", "03-01-00", "12-31-91", "07-15-26"};

std::string DateOf(glu::DiaryDay day) {
    glu::WorkArea work;
    glu::DiaryDayToDate(day, work);
    FUZZ_CHECK(glu::DiaryDayOf(work) == day);
    return work.WorkText;
}

glu::DiaryDay DayAfter(glu::DiaryDay day) {
    if (day.dayOfYear < glu::YearLength(day.year % 100)) return {day.year, day.dayOfYear + 1};
    return {day.year + 1, 1};
}

// Real days, each the day after the one before it.
void CheckDays(const std::vector<glu::DiaryDay>& days) {
    for (std::size_t index = 0; index < days.size(); ++index) {
        FUZZ_CHECK(glu::IsCalendarDay(days[index]));
        if (index > 0) FUZZ_CHECK(days[index] == DayAfter(days[index - 1]));
    }
}

// The summary's period of the range days, today at the latest.
void CheckSummaryRange(const glu::summary::SummaryRange& range, std::vector<glu::DiaryDay> days,
                       glu::DiaryDay today) {
    if (today < days.back()) {
        FUZZ_CHECK(range.askedLastDay == days.back());
        std::erase_if(days, [today](glu::DiaryDay day) { return today < day; });
    } else {
        FUZZ_CHECK(!range.askedLastDay);
    }
    FUZZ_CHECK(range.days == days);
    FUZZ_CHECK(range.fromDate == DateOf(days.front()));
    FUZZ_CHECK(range.toDate == DateOf(days.back()));
    if (range.previousDays.empty()) {
        FUZZ_CHECK(range.previousFromDate.empty() && range.previousToDate.empty());
        return;
    }
    CheckDays(range.previousDays);
    FUZZ_CHECK(range.previousDays.size() == days.size());
    FUZZ_CHECK(DayAfter(range.previousDays.back()) == days.front());
    FUZZ_CHECK(range.previousFromDate == DateOf(range.previousDays.front()));
    FUZZ_CHECK(range.previousToDate == DateOf(range.previousDays.back()));
}

// The days of the options, or none when a date is refused.
std::optional<std::vector<glu::DiaryDay>> ResolvedRange(const glu::CommandLineOptions& options,
                                                        const std::string& today) {
    try {
        return glu::ResolveDateRange(options.fromDate, options.toDate, today);
    } catch (const glu::CommandLineFailure& failure) {
        FUZZ_CHECK(failure.ExitStatus() == glu::UsageErrorStatus);
        return std::nullopt;
    }
}

void CheckRange(const glu::CommandLineOptions& options, const std::string& today) {
    const std::optional<std::vector<glu::DiaryDay>> days = ResolvedRange(options, today);
    if (!days) return;
    FUZZ_CHECK(!days->empty());
    CheckDays(*days);
    const std::optional<glu::DiaryDay> todayDay = glu::ReadCommandLineDate(today);
    FUZZ_CHECK(todayDay.has_value());
    // A range that begins after today is refused: one taken begins today at
    // the latest, and the summary takes it too.
    FUZZ_CHECK(!(*todayDay < days->front()));
    const glu::summary::SummaryRange range =
        glu::summary::ResolveSummaryRange(options.fromDate, options.toDate, today);
    CheckSummaryRange(range, *days, *todayDay);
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
