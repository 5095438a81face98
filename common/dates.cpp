/*
 * Brings typed dates and times to a fixed form and converts a day between "mm-dd-yy" text, a
 * two-digit year with a day number, and a DiaryDay with its full year. The WorkArea routines read
 * their input from one record and write the result over it, so their order matters: NormalizeDate,
 * then DateToDayNumber, then DayNumberToDate. That path moves an impossible day on to a real one,
 * while CalendarDiaryDay and the readers built on it refuse it. The leap-year and month-length
 * rules take two-digit years, so a full year is shortened first.
 */
#include "common/dates.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include "common/text.h"

namespace glu {
namespace {

// Numbers read from typed text saturate here, so a field full of digits still
// leaves room for the few additions the routines make in int.
constexpr long ReadLimit = 999'999'999;

// The 100 two-digit years hold 24 leap years, so a day number moved by this
// many days names the same day of the same year.
constexpr long DaysInCentury = 100L * 365 + 24;

constexpr std::string_view WeekdayNames = "WEDTHUFRISATSUNMONTUE";

// The first, middle and last characters of a text as a BASIC program takes
// them: asking for more than there is gives what there is.
std::string_view Left(std::string_view text, std::size_t count) {
    return text.substr(0, count);
}

std::string_view Mid(std::string_view text, std::size_t start, std::size_t count) {
    // start counts from 1. substr throws when its position lies past the end, so a start beyond
    // the text gives an empty part here.
    if (start > text.size()) return {};
    return text.substr(start - 1, count);
}

std::string_view Right(std::string_view text, std::size_t count) {
    return text.size() <= count ? text : text.substr(text.size() - count);
}

void DropLast(std::string& text, std::size_t count) {
    text.erase(text.size() > count ? text.size() - count : 0);
}

bool EndsWith(const std::string& text, char c) {
    return !text.empty() && text.back() == c;
}

// A low character sorts below the digit "0": a blank and the date
// punctuation. An empty text compares below "0" too.
bool IsLowCharacter(unsigned char c) {
    // Compared as unsigned, so that a byte above 127 is not negative and does not count as low.
    return c < '0';
}
bool IsLowFirst(std::string_view text) {
    return text.empty() || IsLowCharacter(text.front());
}
bool IsLowLast(std::string_view text) {
    return text.empty() || IsLowCharacter(text.back());
}

int ReadInt(std::string_view text) {
    return static_cast<int>(ReadNumber(text));
}

// A typed time has no negative parts: a minus sign reads as nothing.
int ReadTimePart(std::string_view text) {
    return std::max(ReadInt(text), 0);
}

// As "%02d" writes it, without a formatted print: a report names a day and
// its times on every line.
std::string TwoDigits(int value) {
    std::string digits = std::to_string(value);
    if (digits.size() < 2) digits.insert(digits.begin(), '0');
    return digits;
}

std::string ThreeDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", value);
    return text;
}

// A month's length as MonthLengths gives it: February has 28 days.
int ListedMonthLength(int month) {
    // Each month takes two digits of the table, so month must be 1 to 12: March begins at index 4.
    std::size_t index = static_cast<std::size_t>(month - 1) * 2;
    return (MonthLengths[index] - '0') * 10 + (MonthLengths[index + 1] - '0');
}

int MonthLength(int month, int year) {
    return month == 2 && IsLeapYear(year) ? 29 : ListedMonthLength(month);
}

// The hour from the digits before the minutes, with the 12-hour suffix
// applied: "P" moves the hours 0 to 11 into the afternoon, "A" makes 12 the
// hour after midnight.
int TwelveHourAdjusted(int hour, bool afternoon, bool morning) {
    if (afternoon && hour < 12) return hour + 12;
    if (morning && hour == 12) return 0;
    return hour;
}

// Hours above 24 lose twelve at a time until they fit; 24 is midnight.
int FoldHour(int hour) {
    // Adding 11 rounds the division up: 25 loses 12 and gives 13, 36 loses 12 and gives 24, 37
    // loses 24 and gives 13.
    if (hour > 24) hour -= (hour - 24 + 11) / 12 * 12;
    return hour == 24 ? 0 : hour;
}

struct MonthDay {
    int month;
    int day;
};

// The month and day of a normalised (year, day number) pair.
MonthDay SplitDayNumber(int year, int dayNumber) {
    int month = 1;
    int day = dayNumber;
    // Day 60 less January's 31 leaves 29: February 29 in year 96, but March 1 in year 95. Stopping
    // at month 12 keeps the table index in range.
    while (month < 12 && day > MonthLength(month, year)) {
        day -= MonthLength(month, year);
        ++month;
    }
    return {month, day};
}

// Brings the year into 0 to 99 and the day number into that year, wrapping from year 99 to 0. A
// day number below 1 is first moved on by whole centuries: day 0 of 96 becomes 36524, and walking
// forward year by year from 96 ends at day 365 of 95.
void NormalizePair(int& year, int& dayNumber) {
    year = ((year % 100) + 100) % 100;
    long day = dayNumber;
    if (day < 1 || day > DaysInCentury) {
        day = ((day - 1) % DaysInCentury + DaysInCentury) % DaysInCentury + 1;
    }
    while (day > YearLength(year)) {
        day -= YearLength(year);
        year = year == 99 ? 0 : year + 1;
    }
    dayNumber = static_cast<int>(day);
}

// Sakamoto's rule: 0 is Sunday.
int GregorianWeekday(int fullYear, int month, int day) {
    static constexpr std::array<int, 12> offsets = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, which puts the leap day at the end of the
    // counted year.
    if (month < 3) --fullYear;
    return (fullYear + fullYear / 4 - fullYear / 100 + fullYear / 400 +
            offsets[static_cast<std::size_t>(month - 1)] + day) %
           7;
}

}  // namespace

long ReadNumber(std::string_view text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    auto isDigit = [&](std::size_t at) { return at < text.size() && IsDigit(text[at]); };
    long whole = 0;
    for (; isDigit(i); ++i) whole = std::min(whole * 10 + (text[i] - '0'), ReadLimit);
    int firstDecimal = 0;
    bool moreDecimals = false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (isDigit(i)) firstDecimal = text[i++] - '0';
        for (; isDigit(i); ++i) moreDecimals = moreDecimals || text[i] != '0';
    }
    bool roundUp = firstDecimal > 5 || (firstDecimal == 5 && (moreDecimals || whole % 2 == 1));
    if (roundUp) whole = std::min(whole + 1, ReadLimit);
    return negative ? -whole : whole;
}

// Expects 0 to 99: 92 is 1992, and 91 is 2091.
int FourDigitYear(int year) {
    return year >= 92 ? 1900 + year : 2000 + year;
}

int TwoDigitYear(int fourDigitYear) {
    return fourDigitYear % 100;
}

DiaryDay DiaryDayOf(const WorkArea& work) {
    return {FourDigitYear(work.WorkYear), work.WorkDayNumber};
}

bool IsCalendarYear(int fourDigitYear) {
    return fourDigitYear >= FirstFourDigitYear && fourDigitYear <= LastFourDigitYear;
}

std::optional<DiaryDay> CalendarDiaryDay(int year, int month, int day) {
    // The month is checked before MonthLength uses it as a table index.
    if (!IsCalendarYear(year) || month < 1 || month > 12) return std::nullopt;
    const int twoDigitYear = TwoDigitYear(year);
    if (day < 1 || day > MonthLength(month, twoDigitYear)) return std::nullopt;
    int dayOfYear = day;
    for (int earlier = 1; earlier < month; ++earlier) {
        dayOfYear += MonthLength(earlier, twoDigitYear);
    }
    return DiaryDay{year, dayOfYear};
}

bool IsCalendarDay(DiaryDay day) {
    return IsCalendarYear(day.year) && day.dayOfYear >= 1 &&
           day.dayOfYear <= YearLength(TwoDigitYear(day.year));
}

// Works from the month and day, not by counting days, because year 0 has no February 29 here. Day
// 5 of 1996 is a Friday: 5 in the count from Sunday, and (5 + 4) % 7 = 2 picks the third name. The
// view points into a constant and stays valid.
std::string_view WeekdayOf(DiaryDay day) {
    const MonthDay date = SplitDayNumber(TwoDigitYear(day.year), day.dayOfYear);
    const int sundayBased = GregorianWeekday(day.year, date.month, date.day);
    const std::size_t index = static_cast<std::size_t>((sundayBased + 4) % 7);
    return WeekdayNames.substr(index * 3, 3);
}

std::string IsoDate(DiaryDay day) {
    const MonthDay date = SplitDayNumber(TwoDigitYear(day.year), day.dayOfYear);
    return std::to_string(day.year) + "-" + TwoDigits(date.month) + "-" + TwoDigits(date.day);
}

std::string DateText(DiaryDay day) {
    const MonthDay date = SplitDayNumber(TwoDigitYear(day.year), day.dayOfYear);
    return TwoDigits(date.month) + "-" + TwoDigits(date.day) + "-" +
           TwoDigits(TwoDigitYear(day.year));
}

// The year runs on without wrapping, so the day after day 365 of 2091 is day 1 of 2092, which
// IsCalendarDay refuses.
DiaryDay NextDiaryDay(DiaryDay day) {
    if (day.dayOfYear < YearLength(TwoDigitYear(day.year))) return {day.year, day.dayOfYear + 1};
    return {day.year + 1, 1};
}

// Borrows whole years until the day number is at least 1: 29 days before day 4 of 1996 is -25,
// plus 365 gives day 340 of 1995. The result may lie before the calendar's first year; a caller
// that minds must clamp it.
DiaryDay DaysBefore(DiaryDay day, int count) {
    int dayOfYear = day.dayOfYear - count;
    int year = day.year;
    while (dayOfYear < 1) {
        --year;
        dayOfYear += YearLength(TwoDigitYear(year));
    }
    return {year, dayOfYear};
}

void DiaryDayToDate(DiaryDay day, WorkArea& work) {
    work.WorkYear = TwoDigitYear(day.year);
    work.WorkDayNumber = day.dayOfYear;
    DayNumberToDate(work);
}

// Drops the century: "01-05-1996" becomes "01-05-96", and a date already in the short form stays
// as it is.
std::string TwoDigitYearDate(std::string_view systemDate) {
    return std::string(Left(systemDate, 6)) + std::string(Right(systemDate, 2));
}

DiaryDay SystemToday(const Clock& clock) {
    WorkArea today;
    today.WorkText = TwoDigitYearDate(clock.SystemDate());
    DateToDayNumber(today);
    return DiaryDayOf(today);
}

bool IsLeapYear(int year) {
    // Year 0 has 365 days, and DaysInCentury relies on that. The year must be the two-digit one:
    // 2000 passed in full would count as a leap year.
    return year != 0 && year % 4 == 0;
}

int YearLength(int year) {
    return IsLeapYear(year) ? 366 : 365;
}

// Gives "hh:mm" on a 24-hour clock, or five blanks for a blank text. With more than two characters
// left after the suffix, the last two are the minutes, so "930" is 09:30 while "9P" is 21:00.
void NormalizeTime(WorkArea& work) {
    std::string text = work.WorkText;
    if (IsBlank(text)) {
        work.WorkText = "     ";
        return;
    }
    if (EndsWith(text, 'M')) text.pop_back();
    bool morning = EndsWith(text, 'A');
    if (morning) text.pop_back();
    bool afternoon = EndsWith(text, 'P');
    if (afternoon) text.pop_back();
    text.erase(0, text.find_first_not_of(' '));

    int minutes = 0;
    int carriedHours = 0;
    if (text.size() > 2) {
        minutes = ReadTimePart(Right(text, 2));
        DropLast(text, 2);
    }
    while (minutes > 59) {
        ++carriedHours;
        minutes -= 60;
    }
    if (EndsWith(text, ':')) text.pop_back();
    // Carried hours are added after the suffix is applied: "11:75P" is 23 plus 1, which folds to
    // 00:15.
    int hours = TwelveHourAdjusted(ReadTimePart(text), afternoon, morning) + carriedHours;
    work.WorkText = TwoDigits(FoldHour(hours)) + ":" + TwoDigits(minutes);
}

// Expects the text NormalizeTime leaves, since it compares the hour as two characters. Results are
// padded to seven characters, so columns line up: "09:30" becomes " 9:30AM", and "14:15" becomes "
// 2:15PM" or, on a 24-hour clock, "  14:15".
void FormatTime(WorkArea& work) {
    const std::string& text = work.WorkText;
    if (work.TimeFormat == "24" || IsBlank(text)) {
        work.WorkText = "  " + text;
    } else if (Left(text, 2) == "00") {
        // Midnight's hour is 12 on a 12-hour clock, as people read it.
        work.WorkText = "12" + std::string(Right(text, 3)) + "AM";
    } else if (Left(text, 2) < "12") {
        std::string morning = text + "AM";
        if (morning.front() == '0') morning.front() = ' ';
        work.WorkText = morning;
    } else {
        int hour = ReadInt(Left(text, 2));
        if (hour > 12) hour -= 12;
        std::string shown = std::to_string(hour);
        if (shown.size() < 2) shown.insert(shown.begin(), ' ');
        work.WorkText = shown + std::string(Right(text, 3)) + "PM";
    }
}

// Takes the parts off the end, year first, dropping one separator after each. "1/5/96" gives year
// 96, then day "/5" made "05", then month "1" made "01": "01-05-96". It checks no calendar, and a
// text under four characters is only trimmed.
void NormalizeDate(WorkArea& work) {
    std::string text(TrimBlanks(work.WorkText));
    if (text.size() < 4) {
        work.WorkText = text;
        return;
    }
    std::string year(Right(text, 2));
    if (IsLowFirst(year)) year = "0" + year.substr(1);
    DropLast(text, 2);
    if (IsLowLast(text) && !text.empty()) text.pop_back();

    // With two characters left, day and month have one each, so "1596" reads as 01-05-96.
    std::string day(text.size() > 2 ? Right(text, 2) : Right(text, 1));
    DropLast(text, day.size());
    if (day.size() == 1 || IsLowFirst(day)) day = "0" + std::string(Right(day, 1));
    if (IsLowLast(text) && !text.empty()) text.pop_back();

    std::string month = text;
    if (IsLowLast(month) || month.size() == 1) month = "0" + std::string(Left(month, 1));

    std::string joined = year + month + day;
    work.WorkText = std::string(Mid(joined, 3, 2)) + "-" + std::string(Right(joined, 2)) + "-" +
                    std::string(Left(joined, 2));
}

void DateToDayNumber(WorkArea& work) {
    // A reference, so the parts must be read before WorkText is overwritten below: "03-01-96"
    // becomes "96061".
    const std::string& text = work.WorkText;
    work.WorkYear = ReadInt(Right(text, 2));
    int day = ReadInt(Mid(text, 4, 2));
    int month = ReadInt(Left(text, 2));
    int dayNumber = day;
    // Stopping at 12 keeps the lookup inside the table; month 13 adds the whole year, and
    // DayNumberToDate then carries the day into the next one.
    for (int m = 1; m < month && m <= 12; ++m) dayNumber += ListedMonthLength(m);
    if (IsLeapYear(work.WorkYear) && month > 2) ++dayNumber;
    work.WorkDayNumber = dayNumber;
    work.WorkText = TwoDigits(work.WorkYear) + ThreeDigits(dayNumber);
}

void DayNumberToDate(WorkArea& work) {
    NormalizePair(work.WorkYear, work.WorkDayNumber);
    MonthDay date = SplitDayNumber(work.WorkYear, work.WorkDayNumber);
    work.WorkText =
        TwoDigits(date.month) + "-" + TwoDigits(date.day) + "-" + TwoDigits(work.WorkYear);
}

void WeekdayName(WorkArea& work) {
    // Normalises copies, so the record's year and day number stay as the caller left them.
    int year = work.WorkYear;
    int dayNumber = work.WorkDayNumber;
    NormalizePair(year, dayNumber);
    work.WorkText = std::string(WeekdayOf({FourDigitYear(year), dayNumber}));
}

std::optional<DiaryDay> CalendarDateDay(std::string_view date) {
    // The shape is checked first because ReadNumber would take blanks or stray characters as a
    // number.
    const bool shaped = date.size() == 8 && date[2] == '-' && date[5] == '-' &&
                        IsDigits(date.substr(0, 2)) && IsDigits(date.substr(3, 2)) &&
                        IsDigits(date.substr(6, 2));
    if (!shaped) return std::nullopt;
    return CalendarDiaryDay(FourDigitYear(ReadInt(date.substr(6, 2))), ReadInt(date.substr(0, 2)),
                            ReadInt(date.substr(3, 2)));
}

std::optional<DiaryDay> TypedDateDay(std::string_view typed) {
    WorkArea work;
    work.WorkText = typed;
    NormalizeDate(work);
    return CalendarDateDay(work.WorkText);
}

// Carries a day past its month's end into the next: 02-30-96 is day 61 and comes back as 03-01-96,
// where TypedDateDay gives none.
void MakeRealDate(WorkArea& work) {
    NormalizeDate(work);
    DateToDayNumber(work);
    DayNumberToDate(work);
}

}  // namespace glu
