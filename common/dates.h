// Date and time routines. Dates are "mm-dd-yy" with a two-digit year, times
// are held as 24-hour "hh:mm" and stored as four digits. A day's number within
// its year is also its record number in a daily log file, so these rules decide
// where each day is stored.
//
// The calendar: a year is a two-digit number; it is a leap year when it is not
// 00 and is divisible by 4. For the weekday, 92 to 99 stand for 1992 to 1999
// and 00 to 91 for 2000 to 2091.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/session.h"

namespace glu {

// The lengths of January to December as two-digit numbers.
inline constexpr std::string_view MonthLengths = "312831303130313130313031";

// Reads a number as one is read from the start of a text: leading blanks are
// skipped, reading stops at the first character that cannot continue the
// number, a text without digits reads as 0, and a fraction is rounded with a
// half going to the even neighbour. A number beyond 999999999 reads as that
// limit (with its sign), so a field full of digits leaves room for arithmetic.
long ReadNumber(std::string_view text);

bool IsLeapYear(int year);
// The four-digit year of a two-digit one (92 is 1992, 91 is 2091), and back.
int FourDigitYear(int year);
int TwoDigitYear(int fourDigitYear);
inline constexpr int FirstFourDigitYear = 1992;
inline constexpr int LastFourDigitYear = 2091;
// Whether a four-digit year is one of the calendar's, 1992 to 2091.
bool IsCalendarYear(int fourDigitYear);
int YearLength(int year);

// Each routine works on the work area as its comment says.
void NormalizeTime(WorkArea& work);    // typed or stored time -> "hh:mm" or 5 blanks
void FormatTime(WorkArea& work);       // "hh:mm" or blanks -> 7 characters in TimeFormat
void NormalizeDate(WorkArea& work);    // typed date -> "mm-dd-yy" (shorter than 4: only trimmed)
void DateToDayNumber(WorkArea& work);  // "mm-dd-yy" -> WorkYear, WorkDayNumber, "yyddd"
void DayNumberToDate(WorkArea& work);  // any pair -> normalised pair and "mm-dd-yy"
void WeekdayName(WorkArea& work);      // normalised pair -> "WED", "THU", ...

// A day of the diary: a four-digit year and the day's number within it, which
// is its record number in that year's daily log file.
struct DiaryDay {
    int year = 0;
    int dayOfYear = 0;

    auto operator<=>(const DiaryDay&) const = default;
};

// The day of a date from its four-digit year, month and day, by the diary's
// calendar; none for a date it does not have (02-29-2000, as its year 00 is
// no leap year; 04-31; a year outside 1992 to 2091). Every reading of a date,
// typed, given on a command line or imported, takes a day by this rule.
std::optional<DiaryDay> CalendarDiaryDay(int year, int month, int day);

// Whether a day is one of the calendar's: a year from 1992 to 2091 and a day
// within that year, so that it has a record in that year's files.
bool IsCalendarDay(DiaryDay day);

// A day of the calendar as yyyy-mm-dd, as the CSV files and the import's
// messages write it.
std::string IsoDate(DiaryDay day);
// A day of the calendar as "mm-dd-yy", the programs' own date text.
std::string DateText(DiaryDay day);
// A day of the calendar's weekday as the screens show it: "WED", "THU", ...
std::string_view WeekdayOf(DiaryDay day);

// The day of a normalised work-area pair, and the day after a day.
DiaryDay DiaryDayOf(const WorkArea& work);
DiaryDay NextDiaryDay(DiaryDay day);
// The day count days before day, counted through the four-digit years, so
// that it may lie before the calendar's first year.
DiaryDay DaysBefore(DiaryDay day, int count);
// The day's date "mm-dd-yy" in WorkText, its pair in WorkYear and WorkDayNumber.
void DiaryDayToDate(DiaryDay day, WorkArea& work);

// The system date "mm-dd-yyyy" in the programs' form "mm-dd-yy".
std::string TwoDigitYearDate(std::string_view systemDate);
// Today by the clock, as the programs take it: by its two-digit year, so that
// 1989 is 2089.
DiaryDay SystemToday(const Clock& clock);

// The day a normalised date "mm-dd-yy" names: two-digit month, day and year
// that name a day of the calendar. None for any other text.
std::optional<DiaryDay> CalendarDateDay(std::string_view date);

// The rule of the screens' date fields: a typed date, normalised, taken only
// where it names a day of the calendar. None for 13-01-27 or 02-30-27: a typed
// date is never read as another day, it is refused with NotADateRefusal.
std::optional<DiaryDay> TypedDateDay(std::string_view typed);
inline constexpr std::string_view NotADateRefusal =
    "Not a date: month, day and year, such as 12-25-26, 1/5/27 or 010527";

// A typed date made a real date: NormalizeDate, DateToDayNumber, then
// DayNumberToDate, so 12-32-95 becomes 01-01-96 and the pair always names a day
// inside its year.
void MakeRealDate(WorkArea& work);

}  // namespace glu
