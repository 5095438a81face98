#include "summary/summary_range.h"

#include <algorithm>
#include <set>

#include "common/date_range.h"
#include "common/dates.h"
#include "common/session.h"

namespace glu {

namespace {

WorkArea DayOffset(int year, int dayNumber, int days) {
    WorkArea work;
    work.WorkYear = year;
    work.WorkDayNumber = dayNumber + days;
    DayNumberToDate(work);
    return work;
}

std::string DateText(YearDay day) {
    return DayOffset(day.year, day.dayNumber, 0).WorkText;
}

std::vector<YearDay> SequenceDays(const DaySequence& sequence) {
    std::vector<YearDay> days;
    days.reserve(static_cast<std::size_t>(sequence.NumberOfDays()));
    YearDay day = sequence.First();
    for (int index = 0; index < sequence.NumberOfDays(); ++index) {
        days.push_back(day);
        day = sequence.Next(day);
    }
    return days;
}

bool SharesADayNumber(const std::vector<YearDay>& some, const std::vector<YearDay>& others) {
    std::set<int> dayNumbers;
    for (const YearDay& day : others) dayNumbers.insert(day.dayNumber);
    return std::any_of(some.begin(), some.end(),
                       [&](const YearDay& day) { return dayNumbers.contains(day.dayNumber); });
}

// Counted back from the day before the period, through the calendar's own
// year lengths, since the previous period may reach into the year before.
void SetPreviousPeriod(SummaryRange& range) {
    const YearDay first = range.days.front();
    const int count = static_cast<int>(range.days.size());
    for (int back = count; back >= 1; --back) {
        const WorkArea day = DayOffset(first.year, first.dayNumber, -back);
        range.previousDays.push_back({day.WorkYear, day.WorkDayNumber});
        if (back == count) range.previousFromDate = day.WorkText;
        if (back == 1) range.previousToDate = day.WorkText;
    }
    if (SharesADayNumber(range.previousDays, range.days)) {
        range.previousDays.clear();
        range.previousFromDate.clear();
        range.previousToDate.clear();
    }
}

}  // namespace

SummaryRange ResolveSummaryRange(const std::optional<std::string>& fromText,
                                 const std::optional<std::string>& toText,
                                 const std::string& todayDate) {
    SummaryRange range;
    range.days = SequenceDays(ResolveDateRange(fromText, toText, todayDate));
    // The dates shown are the days walked: a To date typed in a later year
    // than the walk reaches names only its day of the year.
    range.fromDate = DateText(range.days.front());
    range.toDate = DateText(range.days.back());
    SetPreviousPeriod(range);
    return range;
}

}  // namespace glu
