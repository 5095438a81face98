// Date and time routines. Dates are "mm-dd-yy" with a two-digit year, times
// are held as 24-hour "hh:mm" and stored as four digits. A day's number within
// its year is also its record number in a daily log file, so these rules decide
// where each day is stored.
//
// The calendar: a year is a two-digit number; it is a leap year when it is not
// 00 and is divisible by 4. For the weekday, 92 to 99 stand for 1992 to 1999
// and 00 to 91 for 2000 to 2091.
#pragma once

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
int YearLength(int year);

// Each routine works on the work area as its comment says.
void NormalizeTime(WorkArea& work);    // typed or stored time -> "hh:mm" or 5 blanks
void FormatTime(WorkArea& work);       // "hh:mm" or blanks -> 7 characters in TimeFormat
void NormalizeDate(WorkArea& work);    // typed date -> "mm-dd-yy" (shorter than 4: only trimmed)
void DateToDayNumber(WorkArea& work);  // "mm-dd-yy" -> WorkYear, WorkDayNumber, "yyddd"
void DayNumberToDate(WorkArea& work);  // any pair -> normalised pair and "mm-dd-yy"
void WeekdayName(WorkArea& work);      // normalised pair -> "WED", "THU", ...

// The system date "mm-dd-yyyy" in the programs' form "mm-dd-yy".
std::string TwoDigitYearDate(std::string_view systemDate);

// A typed date made a real date: NormalizeDate, DateToDayNumber, then
// DayNumberToDate, so 12-32-95 becomes 01-01-96 and the pair always names a day
// inside its year.
void MakeRealDate(WorkArea& work);

}  // namespace glu
