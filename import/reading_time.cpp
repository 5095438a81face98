/*
 * Turns the text of a date, a time or both into numbers, and days into minutes since 1970 and
 * back. The Take functions read from the front of a string_view and shorten it, so one view passes
 * from step to step and what is left at the end decides whether the text fits. For a date not just
 * read, DateTimeReader::Read tries epoch milliseconds, then numbers, then a month's name; the
 * remainder goes to ParseTimeOfDay. Text that fits no form comes back as a problem in words, not
 * as an exception. Whether the date exists is asked only in DiaryDayOf, so 13-05-2026 parses.
 */
#include "import/reading_time.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "common/text.h"

namespace glu::import {

namespace {

constexpr int MinutesPerHour = 60;
constexpr long long MinutesPerDay = 24 * 60;

// These words end up in the problems shown for a bad row, and reading_time_test.cpp compares those
// in full: a change here needs the same change there.
constexpr std::string_view DateForms = "such as 2026-01-05, 01/05/2026, 01-05-2026 or 05.01.2026";
constexpr std::string_view TimeForms = "such as 07:30, 07:30:15 or 7:30 PM";

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Reads the digits at the start of text, at most maxDigits of them, and
// moves past them; the count read.
std::size_t TakeDigits(std::string_view& text, std::size_t maxDigits, int& value) {
    // Digits beyond maxDigits stay in text for the caller to trip over: of "20261" with a limit of
    // 4 the value is 2026 and "1" is left, which Read then refuses as neither a blank nor "T". The
    // limit also keeps value well inside an int.
    std::size_t count = 0;
    value = 0;
    while (count < text.size() && count < maxDigits && IsDigit(text[count])) {
        value = value * 10 + (text[count] - '0');
        ++count;
    }
    text.remove_prefix(count);
    return count;
}

// On a mismatch text stays as it was, so callers can try one character after another, or ignore
// the result where the character is optional.
bool Take(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

// The second argument must be capital letters only, since the small letter is worked out from each
// by its distance from 'A'. Text is shortened only after the whole word has matched.
bool TakeWithoutCase(std::string_view& text, std::string_view upper) {
    if (text.size() < upper.size()) return false;
    for (std::size_t i = 0; i < upper.size(); ++i) {
        const char c = text[i];
        if (c != upper[i] && c != upper[i] - 'A' + 'a') return false;
    }
    text.remove_prefix(upper.size());
    return true;
}

// "Z", "+01:00", "-0500" or "+01" after an ISO time, in minutes ahead of UTC.
std::optional<int> TakeOffset(std::string_view& text) {
    // Only a capital Z counts; a small one stays in text and makes TimeOfDay refuse the time.
    if (Take(text, 'Z')) return 0;
    const bool ahead = Take(text, '+');
    if (!ahead && !Take(text, '-')) return std::nullopt;
    int hours = 0;
    int minutes = 0;
    if (TakeDigits(text, 2, hours) != 2) return std::nullopt;
    Take(text, ':');
    TakeDigits(text, 2, minutes);
    // "-0530" gives 5 * 60 + 30 = 330, returned as -330. The written time less this offset is UTC:
    // 07:30 is minute 450, and 450 + 330 = 780 is 13:00 UTC.
    const int offset = hours * MinutesPerHour + minutes;
    return ahead ? offset : -offset;
}

// Expects text already trimmed, as ParseTimeOfDay passes it. Hours may have one digit, minutes and
// seconds need two.
std::optional<WrittenTime> TimeOfDay(std::string_view text) {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    if (TakeDigits(text, 2, hours) == 0 || !Take(text, ':')) return std::nullopt;
    if (TakeDigits(text, 2, minutes) != 2) return std::nullopt;
    if (Take(text, ':')) {
        if (TakeDigits(text, 2, seconds) != 2) return std::nullopt;
        // A fraction of a second changes nothing of the minute.
        if (Take(text, '.') || Take(text, ',')) {
            while (!text.empty() && IsDigit(text.front())) text.remove_prefix(1);
        }
    }
    // Blanks may stand before AM or PM but not before an offset. The untrimmed text is therefore
    // kept and put back when no mark follows, so that "07:30 Z" still begins with its blank and is
    // refused below.
    const std::string_view beforeMark = text;
    text = TrimBlanks(text);
    const bool afternoon = TakeWithoutCase(text, "PM");
    const bool morning = !afternoon && TakeWithoutCase(text, "AM");
    std::optional<int> offset;
    if (!morning && !afternoon) {
        text = beforeMark;
        offset = TakeOffset(text);
    }
    // Anything left over spoils the time, which also rules out an offset after AM or PM.
    if (!text.empty() || minutes >= MinutesPerHour || seconds >= 60) return std::nullopt;
    if (morning || afternoon) {
        if (hours < 1 || hours > 12) return std::nullopt;
        // On the 12-hour clock 12 comes before 1, hence the remainder: 12 AM is hour 0, 12 PM is 0
        // + 12 = 12 and 7 PM is 7 + 12 = 19. The check above keeps 0 and 13 from passing with a
        // mark.
        hours = hours % 12 + (afternoon ? 12 : 0);
    }
    if (hours >= 24) return std::nullopt;
    return WrittenTime{hours * MinutesPerHour + minutes, offset};
}

// Milliseconds since 1970-01-01 00:00 UTC, as sensors' uploads count time:
// 12 or 13 digits, the years 2001 to 2286.
std::optional<WrittenDateTime> EpochMilliseconds(std::string_view text) {
    if (text.size() < 12 || text.size() > 13) return std::nullopt;
    long long milliseconds = 0;
    for (const char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        milliseconds = milliseconds * 10 + (c - '0');
    }
    // 1767598259999 gives minute 29459970, the seconds cut off; divided by 1440 that is day 20458,
    // 2026-01-05, with 450 minutes over, 07:30.
    const long long minutes = milliseconds / 60000;
    const std::chrono::sys_days day{std::chrono::days{minutes / MinutesPerDay}};
    const std::chrono::year_month_day date{day};
    return WrittenDateTime{.date = {WrittenDate::Form::YearFirst, int(date.year()),
                                    int(unsigned(date.month())), int(unsigned(date.day()))},
                           .minuteOfDay = static_cast<int>(minutes % MinutesPerDay),
                           .utcOffset = 0};
}

// A date of numbers: 2026-01-05 and 2026/01/05 year first, 05.01.2026 day
// first, 01/05/2026 and 01-05-2026 with their order open; a slash date may
// give its year in two digits (01/05/26), as older pumps' downloads do, read
// as the diary reads them (92 is 1992, 91 is 2091).
std::optional<WrittenDate> TakeNumberDate(std::string_view& rest) {
    // On failure rest may already be partly used up, so the caller must start again from the whole
    // text. The numbers are not checked as month or day here.
    int numbers[3] = {};
    std::size_t lengths[3] = {};
    char separators[2] = {};
    for (int part = 0; part < 3; ++part) {
        lengths[part] = TakeDigits(rest, 4, numbers[part]);
        if (part < 2) {
            if (rest.empty()) return std::nullopt;
            // Any character is taken as a separator for now; the checks below let through only two
            // alike, and only '-', '/' or '.'.
            separators[part] = rest.front();
            rest.remove_prefix(1);
        }
    }
    if (separators[0] != separators[1]) return std::nullopt;
    const char separator = separators[0];
    const auto oneOrTwo = [&](int part) { return lengths[part] >= 1 && lengths[part] <= 2; };
    // The count of digits, not the value, tells a year from a day or month. A year first with
    // dots, 2026.01.05, passes neither this test nor the next one.
    if (lengths[0] == 4 && oneOrTwo(1) && oneOrTwo(2) && (separator == '-' || separator == '/')) {
        return WrittenDate{WrittenDate::Form::YearFirst, numbers[0], numbers[1], numbers[2]};
    }
    if (!oneOrTwo(0) || !oneOrTwo(1)) return std::nullopt;
    const bool twoDigitYear = lengths[2] == 2 && separator == '/';
    if (lengths[2] != 4 && !twoDigitYear) return std::nullopt;
    const int year = twoDigitYear ? FourDigitYear(numbers[2]) : numbers[2];
    if (separator == '.')
        return WrittenDate{WrittenDate::Form::DayFirst, year, numbers[0], numbers[1]};
    if (separator == '/' || separator == '-') {
        // Both numbers keep their written places: for 11/3/26 first is 11 and second is 3,
        // whichever of them proves to be the month.
        return WrittenDate{WrittenDate::Form::MonthOrDayFirst, year, numbers[0], numbers[1]};
    }
    return std::nullopt;
}

// A date with its month's English name before the day, as apps write it for
// people to read: "Dec 14, 2026", "December 14 2026", "Sept 3, 2026".
std::optional<WrittenDate> TakeMonthNameDate(std::string_view& rest) {
    constexpr std::array<std::string_view, 12> Months{
        "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
        "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
    std::size_t letters = 0;
    while (letters < rest.size() && IsLetter(rest[letters])) ++letters;
    // The name ends at the first character that is no letter, so "Decem" is compared as a whole
    // and fits none of the forms, though it begins like December.
    const std::string_view name = rest.substr(0, letters);
    // The month's first three letters, its whole name, or "Sept".
    const auto month = std::find_if(Months.begin(), Months.end(), [&](std::string_view full) {
        const bool form =
            letters == 3 || letters == full.size() || (full == "SEPTEMBER" && letters == 4);
        // std::equal reads as many characters of the month as the name has, so the name must not
        // be the longer one.
        return form && letters <= full.size() &&
               std::equal(name.begin(), name.end(), full.begin(),
                          [](char c, char upper) { return UpperCase(c) == upper; });
    });
    if (month == Months.end()) return std::nullopt;
    rest.remove_prefix(letters);
    int day = 0;
    int year = 0;
    if (!Take(rest, ' ') || TakeDigits(rest, 2, day) == 0) return std::nullopt;
    Take(rest, ',');
    if (!Take(rest, ' ') || TakeDigits(rest, 4, year) != 4) return std::nullopt;
    // The name settles which number is the month, so the date is given as year first, month then
    // day, and never counts as open. December is at index 11, hence the 1 added.
    return WrittenDate{WrittenDate::Form::YearFirst, year,
                       static_cast<int>(month - Months.begin()) + 1, day};
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

}  // namespace

Parsed<WrittenDateTime> ParseDateTime(std::string_view text) {
    return DateTimeReader().Read(text);
}

// The last date is replaced only when a new one has been read. A row that is no date, or epoch
// milliseconds, leaves it in place for the rows that follow.
Parsed<WrittenDateTime> DateTimeReader::Read(std::string_view text) {
    const std::string_view whole = TrimBlanks(text);
    std::string_view rest = whole;
    // Made only when needed: a file's rows are many and most are dates.
    const auto notADate = [&] {
        return Parsed<WrittenDateTime>{std::nullopt,
                                       Quoted(whole) + " is not a date " + std::string(DateForms)};
    };
    // A date is read from its first characters to the first blank or "T"
    // after it, and from nothing else: text that begins with the last date's
    // text and goes on with a blank or "T" holds that date.
    const bool sameDate = !dateText_.empty() && whole.starts_with(dateText_) &&
                          (whole.size() == dateText_.size() || whole[dateText_.size()] == ' ' ||
                           whole[dateText_.size()] == 'T');
    if (sameDate) {
        rest.remove_prefix(dateText_.size());
    } else {
        if (const std::optional<WrittenDateTime> epoch = EpochMilliseconds(whole)) {
            return {epoch, {}};
        }
        std::optional<WrittenDate> date = TakeNumberDate(rest);
        if (!date) {
            // The attempt at numbers may have eaten part of the text.
            rest = whole;
            date = TakeMonthNameDate(rest);
        }
        if (!date) return notADate();
        // rest is always the tail of whole, so the difference in length is the date as written. It
        // is copied because the row's text need not outlive this call.
        dateText_.assign(whole.substr(0, whole.size() - rest.size()));
        date_ = *date;
    }
    WrittenDateTime written;
    written.date = date_;
    if (rest.empty()) return {written, {}};
    if (rest.front() != 'T' && rest.front() != ' ') return notADate();
    rest.remove_prefix(1);
    // Further blanks before the time do no harm, as ParseTimeOfDay trims them. Its own problem is
    // dropped for one that quotes the date too.
    const Parsed<WrittenTime> time = ParseTimeOfDay(rest);
    if (!time.value) {
        return {std::nullopt, Quoted(whole) + " has no time of day " + std::string(TimeForms) +
                                  " after its date"};
    }
    written.minuteOfDay = time.value->minuteOfDay;
    written.utcOffset = time.value->utcOffset;
    return {written, {}};
}

Parsed<WrittenTime> ParseTimeOfDay(std::string_view text) {
    const std::string_view whole = TrimBlanks(text);
    const std::optional<WrittenTime> minute = TimeOfDay(whole);
    if (!minute)
        return {std::nullopt, Quoted(whole) + " is not a time of day " + std::string(TimeForms)};
    return {minute, {}};
}

std::string UnstorableDateProblem(const std::string& shown, int year) {
    // The year is asked first, so an impossible day in a year the diary does not hold is reported
    // for its year.
    if (!IsCalendarYear(year)) {
        return shown + " lies outside the years " + std::to_string(FirstFourDigitYear) + " to " +
               std::to_string(LastFourDigitYear) + " that the diary holds";
    }
    return shown + " is not a date of the calendar";
}

// dayFirst counts only for the open form. None means no such day in the diary: 13/05/2026 read
// month first has month 13 and gives none.
std::optional<DiaryDay> DiaryDayOf(const WrittenDate& date, bool dayFirst) {
    switch (date.form) {
        case WrittenDate::Form::YearFirst:
            return CalendarDiaryDay(date.year, date.first, date.second);
        case WrittenDate::Form::DayFirst:
            return CalendarDiaryDay(date.year, date.second, date.first);
        case WrittenDate::Form::MonthOrDayFirst:
            break;
    }
    return dayFirst ? CalendarDiaryDay(date.year, date.second, date.first)
                    : CalendarDiaryDay(date.year, date.first, date.second);
}

long long MinutesSince1970(DiaryDay day, int minuteOfDay) {
    using namespace std::chrono;
    const sys_days first{year_month_day{year{day.year}, January, std::chrono::day{1}}};
    // dayOfYear counts from 1, so 1 January adds nothing. Day 5 of 2026 at minute 450 is (20454 +
    // 4) * 1440 + 450 = 29459970.
    return (first.time_since_epoch().count() + day.dayOfYear - 1) * MinutesPerDay + minuteOfDay;
}

std::optional<DayAndMinute> DayAndMinuteOf(long long minutesSince1970) {
    using namespace std::chrono;
    // Division rounds toward zero, so negative minutes are rounded down by hand: -1 is day -1 at
    // minute 1439, where plain division would give day 0 at minute -1.
    const long long dayNumber = minutesSince1970 >= 0
                                    ? minutesSince1970 / MinutesPerDay
                                    : -((-minutesSince1970 + MinutesPerDay - 1) / MinutesPerDay);
    const year_month_day date{sys_days{days{dayNumber}}};
    const std::optional<DiaryDay> day =
        CalendarDiaryDay(int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())));
    if (!day) return std::nullopt;
    return DayAndMinute{*day, static_cast<int>(minutesSince1970 - dayNumber * MinutesPerDay)};
}

}  // namespace glu::import
