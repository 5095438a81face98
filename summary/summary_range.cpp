#include "summary/summary_range.h"

#include <algorithm>

#include "common/date_range.h"
#include "common/dates.h"
#include "common/session.h"

namespace glu::summary {

namespace {

// Counted back from the day before the period, through the calendar's own
// year lengths, since the previous period may reach into the years before.
void SetPreviousPeriod(SummaryRange& range) {
    const DiaryDay first = range.days.front();
    WorkArea work;
    DiaryDayToDate(first, work);
    work.WorkDayNumber -= static_cast<int>(range.days.size());
    DayNumberToDate(work);
    const DiaryDay previousFirst = DiaryDayOf(work);
    work.WorkYear = TwoDigitYear(first.year);
    work.WorkDayNumber = first.dayOfYear - 1;
    DayNumberToDate(work);
    range.previousDays = DaysFromTo(previousFirst, DiaryDayOf(work));
    // Counted back past 1992, the calendar's two-digit years wrap round to its
    // last ones: a period that starts too early for one as long before it has none.
    if (range.previousDays.size() != range.days.size() || !(range.previousDays.back() < first)) {
        DropPreviousPeriod(range);
        return;
    }
    range.previousFromDate = DateText(range.previousDays.front());
    range.previousToDate = DateText(range.previousDays.back());
}

}  // namespace

void DropPreviousPeriod(SummaryRange& range) {
    range.previousDays.clear();
    range.previousFromDate.clear();
    range.previousToDate.clear();
}

SummaryRange ResolveSummaryRange(const std::optional<std::string>& fromText,
                                 const std::optional<std::string>& toText,
                                 const std::string& todayDate) {
    SummaryRange range;
    range.days = ResolveDateRange(fromText, toText, todayDate);
    WorkArea work;
    work.WorkText = todayDate;
    DateToDayNumber(work);
    const DiaryDay today = DiaryDayOf(work);
    if (today < range.days.back()) {
        range.askedLastDay = range.days.back();
        range.days.erase(std::upper_bound(range.days.begin(), range.days.end(), today),
                         range.days.end());
    }
    range.fromDate = DateText(range.days.front());
    range.toDate = DateText(range.days.back());
    SetPreviousPeriod(range);
    return range;
}

}  // namespace glu::summary
