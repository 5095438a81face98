#include "common/date_range.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "common/command_line.h"
#include "common/dates.h"
#include "common/session.h"
#include "common/text.h"

namespace glu {

namespace {

constexpr int DefaultRangeDays = 30;

// A date's three parts, split where its first separator, "-" or "/", stands
// and where it stands again; a part holding anything but digits fails the
// reading of the part.
struct DateParts {
    char separator;
    std::string_view first, second, third;
};

std::optional<DateParts> SplitDate(std::string_view text) {
    const std::size_t first = text.find_first_of("-/");
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t second = text.find(text[first], first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    return DateParts{text[first], text.substr(0, first), text.substr(first + 1, second - first - 1),
                     text.substr(second + 1)};
}

// The day of month, day and year digits, where they name one; two year
// digits name a year of the calendar's hundred.
std::optional<DiaryDay> CalendarDay(std::string_view month, std::string_view day,
                                    std::string_view year) {
    const int yearNumber = static_cast<int>(ReadNumber(year));
    return CalendarDiaryDay(year.size() == 4 ? yearNumber : FourDigitYear(yearNumber),
                            static_cast<int>(ReadNumber(month)), static_cast<int>(ReadNumber(day)));
}

DiaryDay TakeTypedDate(const std::string& text, const char* option) {
    const std::optional<DiaryDay> day = ReadCommandLineDate(text);
    if (!day) {
        throw CommandLineFailure(
            UsageErrorStatus,
            std::string(option) + " '" + text + "' is not a date such as " + CommandLineDateForms);
    }
    return *day;
}

void MoveDays(WorkArea& work, int days) {
    work.WorkDayNumber += days;
    DayNumberToDate(work);
}

// No diary holds a day after today yet: a range beginning there is a typing
// error, not an empty range. A typed From date is echoed as typed. The
// default one lies after today when the To date asked for is more than the
// default range after it, or when the default To date, yesterday, wraps round
// to the calendar's last year on its first day.
void RefuseAFromDateAfterToday(DiaryDay first, DiaryDay last,
                               const std::optional<std::string>& fromText,
                               const std::optional<std::string>& toText,
                               const std::string& todayDate) {
    WorkArea work;
    work.WorkText = todayDate;
    DateToDayNumber(work);
    if (!(DiaryDayOf(work) < first)) return;
    const std::string to =
        toText ? "--to " + std::string(TrimBlanks(*toText)) : "the default --to, " + DateText(last);
    throw CommandLineFailure(
        UsageErrorStatus,
        fromText ? "--from " + std::string(TrimBlanks(*fromText)) + " is after today, " + todayDate
                 : "the default --from, " + DateText(first) + ", " +
                       std::to_string(DefaultRangeDays - 1) + " days before " + to +
                       ", is after today, " + todayDate);
}

}  // namespace

std::optional<DiaryDay> ReadCommandLineDate(std::string_view text) {
    const std::optional<DateParts> parts = SplitDate(TrimBlanks(text));
    if (!parts) return std::nullopt;
    if (IsDigits(parts->first, 4, 4)) {
        if (parts->separator != '-' || !IsDigits(parts->second, 2, 2) ||
            !IsDigits(parts->third, 2, 2)) {
            return std::nullopt;
        }
        return CalendarDay(parts->second, parts->third, parts->first);
    }
    const bool yearDigits = IsDigits(parts->third, 2, 2) || IsDigits(parts->third, 4, 4);
    if (!IsDigits(parts->first, 1, 2) || !IsDigits(parts->second, 1, 2) || !yearDigits) {
        return std::nullopt;
    }
    return CalendarDay(parts->first, parts->second, parts->third);
}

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
        DiaryDayToDate(TakeTypedDate(*toText, "--to"), work);
    } else {
        work.WorkText = todayDate;
        DateToDayNumber(work);
        MoveDays(work, -1);
    }
    const DiaryDay last = DiaryDayOf(work);
    // The default From date is counted back in four-digit years, so that it
    // never wraps round to the calendar's last year, and starts no earlier
    // than the calendar's first day.
    DiaryDay first =
        std::max(DaysBefore(last, DefaultRangeDays - 1), DiaryDay{FirstFourDigitYear, 1});
    if (fromText) first = TakeTypedDate(*fromText, "--from");
    // Only a typed From date can lie after the To date; each is echoed as
    // the user typed it, the default To date as the day it is.
    if (last < first) {
        const std::string from(TrimBlanks(*fromText));
        throw CommandLineFailure(
            UsageErrorStatus,
            toText ? "--to " + std::string(TrimBlanks(*toText)) + " is before --from " + from
                   : "--from " + from + " is after the default --to, yesterday, " + work.WorkText);
    }
    RefuseAFromDateAfterToday(first, last, fromText, toText, todayDate);
    return DaysFromTo(first, last);
}

}  // namespace glu
