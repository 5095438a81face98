/*
 * Checks the calendar and clock routines with GoogleTest, in three ways: tables of exact inputs
 * and results, loops that hold the DiaryDay functions against the work-area routines, and a sweep
 * of whole years against std::chrono. The work-area routines pass their data through one WorkArea,
 * so a test fills WorkText or the year and day pair, calls them in turn and reads back what they
 * left there. Routines overwrite WorkText with their own result, so a value needed later has to be
 * saved or set again between calls. A last group feeds in meaningless text and checks only the
 * range and shape of the results.
 */
#include "common/dates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace glu {
namespace {

// Sets only the text and the time format. The year and day pair keeps WorkArea's own initial
// values, so a test that needs a pair runs DateToDayNumber first or starts from WithPair.
WorkArea WithText(std::string text, std::string timeFormat = "24") {
    WorkArea work;
    work.WorkText = std::move(text);
    work.TimeFormat = std::move(timeFormat);
    return work;
}

// The counterpart of WithText for routines that start from the pair. The numbers go in unchecked,
// so a test can pass a year such as -5 or a day such as 0.
WorkArea WithPair(int year, int dayNumber) {
    WorkArea work;
    work.WorkYear = year;
    work.WorkDayNumber = dayNumber;
    return work;
}

struct TextCase {
    const char* input;
    const char* expected;
};

TEST(ReadNumberTest, ReadsTheNumberAtTheStartOfTheText) {
    const struct {
        const char* text;
        long expected;
    } cases[] = {
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"  42", 42},
        {"42abc", 42},
        {"7:30", 7},
        {"-5", -5},
        {"+5", 5},
        {"- 5", 0},
        {"--5", 0},
        {"2.5", 2},
        {"3.5", 4},
        {"2.51", 3},
        {".5", 0},
        {"1.5", 2},
        {"5.49", 5},
        {"-2.5", -2},
        {"-3.5", -4},
        {"12.", 12},
        {"05", 5},
        {"123456789012345678901234567890", 999'999'999},
        {"-99999999999", -999'999'999},
    };
    for (const auto& c : cases) {
        // Adds the input to any failure message, since all the cases share the one expectation
        // line.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadNumber(c.text), c.expected);
    }
}

// Hours come down by twelve until they are no longer above 24, and 24 itself becomes 00: 83 goes
// 71, 59, 47, 35, 23, and 25 gives 13. Minutes carry first in 2399: 99 minutes are 1:39, making
// 24:39 and so 00:39. A lower-case suffix costs the minutes as well, so "7:30p" gives 07:00.
TEST(NormalizeTimeTest, TurnsTypedAndStoredTimesIntoTwentyFourHourText) {
    const TextCase cases[] = {
        // Plain and stored times.
        {"730", "07:30"},
        {"0705", "07:05"},
        {"1930", "19:30"},
        {"19:30", "19:30"},
        {"7:30", "07:30"},
        {"7", "07:00"},
        {"  7:30", "07:30"},
        {"0000", "00:00"},
        // Minutes above 59 carry into the hour; hours above 24 lose twelve at a time.
        {"7:75", "08:15"},
        {"83", "23:00"},
        {"24", "00:00"},
        {"25", "13:00"},
        {"2399", "00:39"},
        // The 12-hour suffixes.
        {"7:30P", "19:30"},
        {"7:30PM", "19:30"},
        {"7:30A", "07:30"},
        {"7:30AM", "07:30"},
        {"12:30P", "12:30"},
        {"12:30PM", "12:30"},
        {"12:30A", "00:30"},
        {"12:30AM", "00:30"},
        {"0:30P", "12:30"},
        {"7:75P", "20:15"},
        {"11:59P", "23:59"},
        {"13:30P", "13:30"},
        {"12:75A", "01:15"},
        // Only upper-case letters directly after the digits count.
        {"7:30p", "07:00"},
        // Nothing typed.
        {"", "     "},
        {"   ", "     "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        WorkArea work = WithText(c.input);
        NormalizeTime(work);
        EXPECT_EQ(work.WorkText, c.expected);
    }
}

// The width stays at seven in both forms, so a one-digit hour gets a leading blank, 24-hour text
// gets two, and five blanks grow to seven. An empty TimeFormat shows the 12-hour form.
TEST(FormatTimeTest, ShowsTheTimeInSevenCharactersOfTheUsersForm) {
    const struct {
        const char* format;
        const char* input;
        const char* expected;
    } cases[] = {
        {"12", "00:30", "12:30AM"}, {"12", "00:15", "12:15AM"}, {"12", "07:30", " 7:30AM"},
        {"12", "11:59", "11:59AM"}, {"12", "12:00", "12:00PM"}, {"12", "12:30", "12:30PM"},
        {"12", "13:05", " 1:05PM"}, {"12", "23:59", "11:59PM"}, {"12", "     ", "       "},
        {"", "19:30", " 7:30PM"},   {"24", "07:30", "  07:30"}, {"24", "     ", "       "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.input);
        WorkArea work = WithText(c.input, c.format);
        FormatTime(work);
        EXPECT_EQ(work.WorkText, c.expected);
    }
}

// Only the layout is settled here, not whether the day exists: "1-95" becomes 00-01-95 and passes.
// Without separators the last two digits are the year, so "1295" splits into 1, 2 and 95.
TEST(NormalizeDateTest, TurnsTypedDatesIntoMonthDayYear) {
    const TextCase cases[] = {
        {"12/25/95", "12-25-95"},
        {"1/5/95", "01-05-95"},
        {"12-5-95", "12-05-95"},
        {"122595", "12-25-95"},
        {"1-5-5", "01-05-05"},
        {"1295", "01-02-95"},
        {"  12.25.95  ", "12-25-95"},
        {"1-95", "00-01-95"},      // a missing month gives 00
        {"123-4-95", "12-04-95"},  // a long month text gives its first two characters
        {"abc", "abc"},            // shorter than 4: only trimmed
        {" 1-5 ", "1-5"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        WorkArea work = WithText(c.input);
        NormalizeDate(work);
        EXPECT_EQ(work.WorkText, c.expected);
    }
}

// A date from its parts is the day the work area's routines give for the
// same date typed, and none where they would make it another date (a 31st
// of a short month, a 29 February the calendar does not have).
TEST(CalendarDiaryDayTest, AgreesWithTheDateRoutinesOnEveryDayOfTheYears) {
    // 1992 and 2091 are the two ends of the calendar. 1992 and 2024 are leap years, 1999 and 2091
    // are not, and 2000 is the year whose two digits, 00, make it a common year here.
    for (const int year : {1992, 1999, 2000, 2024, 2091}) {
        for (int month = 1; month <= 12; ++month) {
            // Runs to 31 in every month on purpose, so that days which do not exist, such as
            // 04-31, are tried too.
            for (int day = 1; day <= 31; ++day) {
                SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month) + "-" +
                             std::to_string(day));
                char typed[16];
                std::snprintf(typed, sizeof typed, "%02d-%02d-%02d", month, day, year % 100);
                WorkArea work = WithText(typed);
                DateToDayNumber(work);
                // The day number has to be copied before DayNumberToDate, which normalises the
                // pair in place and may change it.
                const DiaryDay routines{year, work.WorkDayNumber};
                DayNumberToDate(work);
                // A date exists when it survives the trip to a day number and back. 02-29-2000
                // becomes day 31 + 29 = 60, which comes back as 03-01-00, so no day is expected;
                // 02-29-2024 is also day 60 but comes back unchanged.
                const std::optional<DiaryDay> expected =
                    work.WorkText == typed ? std::optional(routines) : std::nullopt;
                EXPECT_EQ(CalendarDiaryDay(year, month, day), expected);
            }
        }
    }
    // The loop stays inside the calendar's years and months, so one step past each end, a
    // thirteenth month and a day 0 are checked separately.
    EXPECT_EQ(CalendarDiaryDay(1991, 12, 31), std::nullopt);
    EXPECT_EQ(CalendarDiaryDay(2092, 1, 1), std::nullopt);
    EXPECT_EQ(CalendarDiaryDay(2026, 13, 1), std::nullopt);
    EXPECT_EQ(CalendarDiaryDay(2026, 1, 0), std::nullopt);
}

// The ISO date and the date text of every day of a year are the date the
// work area's routines give for it, the ISO one with the four-digit year and
// reading back as the same day.
TEST(IsoDateTest, NamesEveryDayOfTheYearsAsTheDateRoutinesDo) {
    for (const int year : {1992, 1999, 2000, 2024, 2091}) {
        // YearLength takes the two-digit year, hence the conversion. For 2000 it gives 365, so the
        // loop has no day 366 there.
        for (int dayOfYear = 1; dayOfYear <= YearLength(TwoDigitYear(year)); ++dayOfYear) {
            const DiaryDay day{year, dayOfYear};
            WorkArea work;
            DiaryDayToDate(day, work);
            // Month and day are cut from "mm-dd-yy" at positions 0 and 3; the year comes from the
            // loop, since the text has only two of its digits.
            const std::string expected = std::to_string(year) + "-" + work.WorkText.substr(0, 2) +
                                         "-" + work.WorkText.substr(3, 2);
            const std::string iso = IsoDate(day);
            SCOPED_TRACE(expected);
            // A mismatch ends the test here, before std::stoi is given pieces of a malformed text,
            // on which it could throw.
            ASSERT_EQ(iso, expected);
            ASSERT_EQ(DateText(day), work.WorkText);
            EXPECT_EQ(CalendarDiaryDay(std::stoi(iso.substr(0, 4)), std::stoi(iso.substr(5, 2)),
                                       std::stoi(iso.substr(8, 2))),
                      day);
        }
    }
    // The same day number falls on different dates: January and February have 31 + 28 = 59 days in
    // 2000 but 31 + 29 = 60 in 2024.
    EXPECT_EQ(IsoDate({2000, 60}), "2000-03-01");
    EXPECT_EQ(IsoDate({2024, 60}), "2024-02-29");
}

// A day's weekday is the one the work area's routine names for its pair,
// and the real one: 1992 began on a Wednesday, 2027 on a Friday.
TEST(WeekdayOfTest, NamesEveryDayOfTheYearsAsTheDateRoutinesDo) {
    for (const int year : {1992, 1999, 2000, 2024, 2091}) {
        for (int dayOfYear = 1; dayOfYear <= YearLength(TwoDigitYear(year)); ++dayOfYear) {
            WorkArea work;
            DiaryDayToDate({year, dayOfYear}, work);
            // Works from the pair that DiaryDayToDate left, and replaces the date in WorkText with
            // the weekday's name.
            WeekdayName(work);
            SCOPED_TRACE(std::to_string(year) + " day " + std::to_string(dayOfYear));
            ASSERT_EQ(WeekdayOf({year, dayOfYear}), work.WorkText);
        }
    }
    EXPECT_EQ(WeekdayOf({1992, 1}), "WED");
    EXPECT_EQ(WeekdayOf({2027, 1}), "FRI");
    EXPECT_EQ(WeekdayOf({2027, 2}), "SAT");
    EXPECT_EQ(WeekdayOf({2024, 60}), "THU");
}

// The day number is the lengths of the earlier months plus the day, with no check that the date
// exists: 02-30-95 is 31 + 30 = 61 and 13-05-95 is 365 + 5 = 370. Month 00 adds nothing, and month
// 99 adds no more than the twelve months, giving 365 + 1 = 366.
TEST(DateToDayNumberTest, GivesTheYearAndDayOfTheYear) {
    const struct {
        const char* date;
        int year;
        int dayNumber;
        const char* text;
    } cases[] = {
        {"01-01-95", 95, 1, "95001"},   {"03-01-96", 96, 61, "96061"},
        {"03-01-95", 95, 60, "95060"},  {"03-01-00", 0, 60, "00060"},
        {"12-31-96", 96, 366, "96366"}, {"12-31-95", 95, 365, "95365"},
        {"02-30-95", 95, 61, "95061"},  {"13-05-95", 95, 370, "95370"},
        {"00-15-95", 95, 15, "95015"},  {"99-01-95", 95, 366, "95366"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        WorkArea work = WithText(c.date);
        DateToDayNumber(work);
        EXPECT_EQ(work.WorkYear, c.year);
        EXPECT_EQ(work.WorkDayNumber, c.dayNumber);
        EXPECT_EQ(work.WorkText, c.text);
    }
}

// A day outside its year moves by the length of each year crossed. From 95, day 732 loses 365 for
// 95 and 366 for 96 and lands on day 1 of 97. The years form a ring, so day 0 of 00 is the last
// day of 99. A full turn is 100 * 365 days plus 24 leap days, 36524, and leads back to the same
// date.
TEST(DayNumberToDateTest, NormalisesThePairAcrossYearEnds) {
    const struct {
        int year;
        int dayNumber;
        int normalYear;
        int normalDayNumber;
        const char* date;
    } cases[] = {
        {.year = 97, .dayNumber = 0, .normalYear = 96, .normalDayNumber = 366, .date = "12-31-96"},
        {.year = 96, .dayNumber = 367, .normalYear = 97, .normalDayNumber = 1, .date = "01-01-97"},
        {.year = 0, .dayNumber = 0, .normalYear = 99, .normalDayNumber = 365, .date = "12-31-99"},
        {.year = 99, .dayNumber = 366, .normalYear = 0, .normalDayNumber = 1, .date = "01-01-00"},
        {.year = 95, .dayNumber = 60, .normalYear = 95, .normalDayNumber = 60, .date = "03-01-95"},
        {.year = 96, .dayNumber = 60, .normalYear = 96, .normalDayNumber = 60, .date = "02-29-96"},
        {.year = 0, .dayNumber = 59, .normalYear = 0, .normalDayNumber = 59, .date = "02-28-00"},
        {.year = 0, .dayNumber = 60, .normalYear = 0, .normalDayNumber = 60, .date = "03-01-00"},
        {.year = 95,
         .dayNumber = 1 - 365,
         .normalYear = 94,
         .normalDayNumber = 1,
         .date = "01-01-94"},
        {.year = 95,
         .dayNumber = 365 + 366 + 1,
         .normalYear = 97,
         .normalDayNumber = 1,
         .date = "01-01-97"},
        // A year outside 0 to 99 is first taken modulo 100.
        {.year = -5, .dayNumber = 1, .normalYear = 95, .normalDayNumber = 1, .date = "01-01-95"},
        {.year = 195, .dayNumber = 1, .normalYear = 95, .normalDayNumber = 1, .date = "01-01-95"},
        // The 100 years of the calendar hold 36524 days.
        {.year = 95,
         .dayNumber = 1 + 36524,
         .normalYear = 95,
         .normalDayNumber = 1,
         .date = "01-01-95"},
        {.year = 95,
         .dayNumber = 1 - 36524,
         .normalYear = 95,
         .normalDayNumber = 1,
         .date = "01-01-95"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "/" + std::to_string(c.dayNumber));
        WorkArea work = WithPair(c.year, c.dayNumber);
        DayNumberToDate(work);
        EXPECT_EQ(work.WorkYear, c.normalYear);
        EXPECT_EQ(work.WorkDayNumber, c.normalDayNumber);
        EXPECT_EQ(work.WorkText, c.date);
    }
}

TEST(DayNumberToDateTest, CopesWithDayNumbersFarOutsideTheYear) {
    // The extreme values matter because stepping or negating near INT_MIN and INT_MAX can overflow
    // an int, which is undefined behaviour in C++.
    for (int dayNumber : {30000, -30000, INT_MAX, INT_MIN, INT_MIN + 1}) {
        SCOPED_TRACE(dayNumber);
        WorkArea work = WithPair(95, dayNumber);
        DayNumberToDate(work);
        EXPECT_GE(work.WorkYear, 0);
        EXPECT_LE(work.WorkYear, 99);
        EXPECT_GE(work.WorkDayNumber, 1);
        EXPECT_LE(work.WorkDayNumber, YearLength(work.WorkYear));
    }
    // 82 years from 95 through 76 hold 82 * 365 + 20 = 29950 days, as 96 and 04 to 76 give 20 leap
    // years and 00 gives none. The 50 days left reach 31 + 19, which is 19 February 77.
    WorkArea work = WithPair(95, 30000);
    DayNumberToDate(work);
    EXPECT_EQ(work.WorkText, "02-19-77");
}

// The input "0-0-0" becomes day 0 of year 00, which is the day before 01-01-00 and so 12-31-99.
// The same 02-30 gives day 61 in both 95 and 96, but that is 2 March in the common year and 1
// March in the leap year.
TEST(MakeRealDateTest, TurnsAnyTypedDateIntoARealDay) {
    const TextCase cases[] = {
        {"12-25-95", "12-25-95"}, {"12-32-95", "01-01-96"}, {"13-05-95", "01-05-96"},
        {"02-30-95", "03-02-95"}, {"02-30-96", "03-01-96"}, {"00-15-95", "01-15-95"},
        {"0-0-0", "12-31-99"},    {"02-29-00", "03-01-00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        WorkArea work = WithText(c.input);
        MakeRealDate(work);
        EXPECT_EQ(work.WorkText, c.expected);
    }
}

// DateToDayNumber alone is enough preparation because these dates all exist, so its pair is
// already normalised. Year 00 goes from Monday 02-28 to Wednesday 03-01: the calendar has no 29
// February there, yet the weekday after it stays the real one.
TEST(WeekdayNameTest, NamesTheWeekdayOfThePair) {
    const TextCase cases[] = {
        {"01-01-92", "WED"}, {"01-01-93", "FRI"}, {"01-01-96", "MON"}, {"03-01-96", "FRI"},
        {"12-31-99", "FRI"}, {"01-01-00", "SAT"}, {"02-28-00", "MON"}, {"03-01-00", "WED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        WorkArea work = WithText(c.input);
        DateToDayNumber(work);
        WeekdayName(work);
        EXPECT_EQ(work.WorkText, c.expected);
    }
}

// The days of a year in the program's calendar, where year 00 has no 29 February.
std::vector<int> ProgramMonthLengths(int year) {
    // Worked out here rather than through IsLeapYear, so that the sweep does not test the routines
    // against themselves. The test for 0 is needed because 0 % 4 is 0 as well.
    bool leap = year != 0 && year % 4 == 0;
    return {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}

// Asks by month and day, not by day number, so the 29 February 2000 that std::chrono has and this
// calendar lacks does not shift the answer. The names start with SUN because c_encoding counts
// from Sunday as 0.
std::string WeekdayByChrono(int year, int month, int day) {
    using namespace std::chrono;
    int fullYear = year >= 92 ? 1900 + year : 2000 + year;
    weekday w{sys_days{std::chrono::year{fullYear} / month / day}};
    static const char* const names[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    return names[w.c_encoding()];
}

// In four-digit years the list is 2088 to 2091 and then 1992 to 2001, so it covers both ends of
// the calendar and the change of century.
TEST(CalendarSweepTest, EveryDayFrom88To01RoundTripsWithItsGregorianWeekday) {
    char expected[32];
    for (int year : {88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 0, 1}) {
        // Counts the days as the loops pass them, which gives the expected day number without
        // using the tested code; its final value must also match YearLength.
        int dayNumber = 0;
        std::vector<int> lengths = ProgramMonthLengths(year);
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= lengths[static_cast<std::size_t>(month - 1)]; ++day) {
                ++dayNumber;
                std::snprintf(expected, sizeof expected, "%02d-%02d-%02d", month, day, year);
                SCOPED_TRACE(expected);
                WorkArea work = WithPair(year, dayNumber);
                DayNumberToDate(work);
                ASSERT_EQ(work.WorkText, expected);
                WeekdayName(work);
                ASSERT_EQ(work.WorkText, WeekdayByChrono(year, month, day));
                // WeekdayName has replaced the date with a weekday, so the date is put back before
                // the reverse conversion. The pair still holds the right values at this point, but
                // DateToDayNumber sets it again from the text.
                work.WorkText = expected;
                DateToDayNumber(work);
                ASSERT_EQ(work.WorkYear, year);
                ASSERT_EQ(work.WorkDayNumber, dayNumber);
            }
        }
        EXPECT_EQ(dayNumber, YearLength(year));
    }
}

// For such input no exact result is laid down, only that each routine returns and leaves something
// of the right form, since later steps depend on fixed widths and on a day inside its year. The
// bytes from \xfc to \xff are negative where char is signed.
TEST(GarbageInputTest, EveryTextGivesSomeTimeOrDate) {
    const std::string inputs[] = {
        "",
        " ",
        "-",
        "--",
        ":",
        "::::",
        "/////",
        "-----",
        "abc",
        "P",
        "A",
        "M",
        "AM",
        "PM",
        "APM",
        "xyzPM",
        "-7:-5",
        "7-30",
        "-730",
        "99:99P",
        "12:-5A",
        "1.5.",
        ".",
        "....",
        "\x01\x7f",
        "\xff\xfe\xfd\xfc",
        "123456789012345678901234567890",
        "-123456789012345678901234567890",
        "99-99-99",
        "00-00-00",
        "--/--/--",
    };
    const std::regex time("([01][0-9]|2[0-3]):[0-5][0-9]");
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input);

        WorkArea work = WithText(input, "12");
        NormalizeTime(work);
        // Five blanks, meaning no time, are the one result allowed besides a valid time from 00:00
        // to 23:59.
        if (work.WorkText != "     ") {
            EXPECT_TRUE(std::regex_match(work.WorkText, time)) << work.WorkText;
        }
        FormatTime(work);
        EXPECT_EQ(work.WorkText.size(), 7u);

        // Here FormatTime gets the raw text, without NormalizeTime before it, in both forms.
        // Nothing is compared: the test asks only that the calls return without a crash or an
        // exception.
        work = WithText(input);
        FormatTime(work);
        work = WithText(input, "12");
        FormatTime(work);

        work = WithText(input);
        // Even an empty text or one shorter than four characters, which NormalizeDate only trims,
        // must end as a full eight-character date. WeekdayName then has a normalised pair to work
        // from.
        MakeRealDate(work);
        EXPECT_GE(work.WorkYear, 0);
        EXPECT_LE(work.WorkYear, 99);
        EXPECT_GE(work.WorkDayNumber, 1);
        EXPECT_LE(work.WorkDayNumber, YearLength(work.WorkYear));
        EXPECT_EQ(work.WorkText.size(), 8u);
        WeekdayName(work);
        EXPECT_EQ(work.WorkText.size(), 3u);
    }
}

// The century is dropped, not checked; 2000 becomes 00 with its leading zero kept.
TEST(TwoDigitYearDateTest, KeepsMonthDayAndTheYearsLastTwoDigits) {
    EXPECT_EQ(TwoDigitYearDate("12-25-1995"), "12-25-95");
    EXPECT_EQ(TwoDigitYearDate("01-05-2000"), "01-05-00");
}

}  // namespace
}  // namespace glu
