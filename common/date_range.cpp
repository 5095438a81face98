#include "common/date_range.h"

#include <algorithm>
#include <string_view>

#include "common/command_line.h"
#include "common/dates.h"
#include "common/session.h"

namespace glu {

namespace {

// The shortest typed date the date routines read in full, such as 1595.
constexpr std::size_t ShortestTypedDate = 4;
constexpr int DefaultRangeDays = 30;

// The programs' date fields take digits and separators only.
bool IsTypedDate(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    const std::string_view trimmed = text.substr(first, text.find_last_not_of(' ') - first + 1);
    const bool allowed = std::all_of(trimmed.begin(), trimmed.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '/' || c == ' ';
    });
    return allowed && trimmed.size() >= ShortestTypedDate;
}

void TakeTypedDate(WorkArea& work, const std::string& text, const char* option) {
    if (!IsTypedDate(text)) {
        throw CommandLineFailure(UsageErrorStatus,
                                 std::string(option) + " '" + text + "' is not a date");
    }
    work.WorkText = text;
    MakeRealDate(work);
}

void MoveDays(WorkArea& work, int days) {
    work.WorkDayNumber += days;
    DayNumberToDate(work);
}

}  // namespace

std::vector<DiaryDay> DaysFromTo(DiaryDay first, DiaryDay last) {
    std::vector<DiaryDay> days;
    for (DiaryDay day = first; day <= last; day = NextDiaryDay(day)) days.push_back(day);
    return days;
}

std::vector<DiaryDay> ResolveDateRange(const std::optional<std::string>& fromText,
                                       const std::optional<std::string>& toText,
                                       const std::string& todayDate) {
    WorkArea work;
    if (toText) {
        TakeTypedDate(work, *toText, "--to");
    } else {
        work.WorkText = todayDate;
        DateToDayNumber(work);
        MoveDays(work, -1);
    }
    const DiaryDay last = DiaryDayOf(work);
    const std::string toDate = work.WorkText;
    // The default From date is counted back in four-digit years, so that it
    // never wraps round to the calendar's last year, and starts no earlier
    // than the calendar's first day.
    DiaryDay first =
        std::max(DaysBefore(last, DefaultRangeDays - 1), DiaryDay{FirstFourDigitYear, 1});
    if (fromText) {
        TakeTypedDate(work, *fromText, "--from");
        first = DiaryDayOf(work);
    }
    if (last < first) {
        throw CommandLineFailure(UsageErrorStatus,
                                 "--to " + toDate + " is before --from " + work.WorkText);
    }
    return DaysFromTo(first, last);
}

}  // namespace glu
