/*
 * Checks the parsing of dates and times, the words given for text that cannot be read, and the
 * step from a written date to a day of the diary. The tests run tables of cases through
 * ParseDateTime, DiaryDayOf and CalendarDiaryDay, with the case's text as a trace so that a
 * failure names it. One test instead feeds a sequence of rows to a single DateTimeReader and holds
 * every answer against that of a fresh reader. The tests share no state, but within that sequence
 * the order of the rows matters.
 */
#include "import/reading_time.h"

#include <gtest/gtest.h>

namespace glu::import {
namespace {

using Form = WrittenDate::Form;

// The numbers are expected as written, first and second in their written places, not yet as month
// and day. A minute of none stands for text without a time, which is different from midnight,
// minute 0.
TEST(ReadingTimeTest, DatesAndTimesInTheFormsOfMetersAndSensors) {
    struct Case {
        std::string text;
        Form form;
        int year, first, second;
        std::optional<int> minute;
        // None unless the case names one, so cases without an offset also check that none is made
        // up. An offset of 0 is a value of its own: the time is known to be UTC.
        std::optional<int> offset = {};
    } cases[] = {
        {.text = "2026-01-05",
         .form = Form::YearFirst,
         .year = 2026,
         .first = 1,
         .second = 5,
         .minute = std::nullopt},
        {.text = "2026-01-05T07:30",
         .form = Form::YearFirst,
         .year = 2026,
         .first = 1,
         .second = 5,
         .minute = 450},
        {.text = "2026-01-05T07:30:59",
         .form = Form::YearFirst,
         .year = 2026,
         .first = 1,
         .second = 5,
         .minute = 450},
        {.text = "2026-01-05 19:05:00.123",
         .form = Form::YearFirst,
         .year = 2026,
         .first = 1,
         .second = 5,
         .minute = 1145},
        {.text = " 2026-1-5 7:30 ",
         .form = Form::YearFirst,
         .year = 2026,
         .first = 1,
         .second = 5,
         .minute = 450},
        // An offset from UTC is kept: the time is an instant, not a device's clock.
        {.text = "2026-01-05T07:30:00Z",
         .form = Form::YearFirst,
         .year = 2026,
         .first = 1,
         .second = 5,
         .minute = 450,
         .offset = 0},
        {.text = "2026-01-05T07:30:00+01:00",
         .form = Form::YearFirst,
         .year = 2026,
         .first = 1,
         .second = 5,
         .minute = 450,
         .offset = 60},
        {.text = "2026-01-05T07:30-0530",
         .form = Form::YearFirst,
         .year = 2026,
         .first = 1,
         .second = 5,
         .minute = 450,
         .offset = -330},
        {.text = "2026-01-05T07:30:00.000Z",
         .form = Form::YearFirst,
         .year = 2026,
         .first = 1,
         .second = 5,
         .minute = 450,
         .offset = 0},
        // Epoch milliseconds are UTC: 1767598259999 is 2026-01-05 07:30:59.999.
        {.text = "1767598259999",
         .form = Form::YearFirst,
         .year = 2026,
         .first = 1,
         .second = 5,
         .minute = 450,
         .offset = 0},
        {.text = "01/05/2026",
         .form = Form::MonthOrDayFirst,
         .year = 2026,
         .first = 1,
         .second = 5,
         .minute = std::nullopt},
        {.text = "13-05-2026 07:30",
         .form = Form::MonthOrDayFirst,
         .year = 2026,
         .first = 13,
         .second = 5,
         .minute = 450},
        {.text = "1/5/2026 7:30 PM",
         .form = Form::MonthOrDayFirst,
         .year = 2026,
         .first = 1,
         .second = 5,
         .minute = 1170},
        {.text = "1/5/2026 12:10 am",
         .form = Form::MonthOrDayFirst,
         .year = 2026,
         .first = 1,
         .second = 5,
         .minute = 10},
        {.text = "1/5/2026 12:10 PM",
         .form = Form::MonthOrDayFirst,
         .year = 2026,
         .first = 1,
         .second = 5,
         .minute = 730},
        {.text = "05.01.2026 07:30",
         .form = Form::DayFirst,
         .year = 2026,
         .first = 5,
         .second = 1,
         .minute = 450},
        // Pumps' downloads: year first with slashes, and the older ones' two-digit years.
        {.text = "2026/12/14 22:50:00",
         .form = Form::YearFirst,
         .year = 2026,
         .first = 12,
         .second = 14,
         .minute = 1370},
        {.text = "11/3/26 7:06:00",
         .form = Form::MonthOrDayFirst,
         .year = 2026,
         .first = 11,
         .second = 3,
         .minute = 426},
        {.text = "12/31/99",
         .form = Form::MonthOrDayFirst,
         .year = 1999,
         .first = 12,
         .second = 31,
         .minute = std::nullopt},
        // Apps' dates for people to read, the month by its English name.
        {.text = "Dec 14, 2026",
         .form = Form::YearFirst,
         .year = 2026,
         .first = 12,
         .second = 14,
         .minute = std::nullopt},
        {.text = "september 3 2026 7:10:00 PM",
         .form = Form::YearFirst,
         .year = 2026,
         .first = 9,
         .second = 3,
         .minute = 1150},
        {.text = "Sept 30, 2026",
         .form = Form::YearFirst,
         .year = 2026,
         .first = 9,
         .second = 30,
         .minute = std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // ParseDateTime makes a new reader for each call, so no case can profit from the date of
        // the case before.
        const Parsed<WrittenDateTime> parsed = ParseDateTime(c.text);
        // Must be an ASSERT, as the lines below look into the value. It ends the whole test, so
        // the cases after a failed one are not run.
        ASSERT_TRUE(parsed.value) << parsed.problem;
        EXPECT_EQ(parsed.value->date.form, c.form);
        EXPECT_EQ(parsed.value->date.year, c.year);
        EXPECT_EQ(parsed.value->date.first, c.first);
        EXPECT_EQ(parsed.value->date.second, c.second);
        // Two optionals are compared here and below: none equals only none, so a time or offset
        // that should not be there fails as well as a wrong one.
        EXPECT_EQ(parsed.value->minuteOfDay, c.minute);
        EXPECT_EQ(parsed.value->utcOffset, c.offset);
    }
}

// The problem is compared word for word, which shows not only that text is refused but at which
// step. "is not a date" means the date itself, or the character right after it, did not fit; "has
// no time of day" means the date was read and the rest was not a time.
TEST(ReadingTimeTest, OtherTextSaysWhatIsWrong) {
    struct Case {
        std::string text;
        std::string problem;
    } cases[] = {
        {"", "'' is not a date such as 2026-01-05, 01/05/2026, 01-05-2026 or 05.01.2026"},
        {"yesterday",
         "'yesterday' is not a date such as 2026-01-05, 01/05/2026, 01-05-2026 or 05.01.2026"},
        {"2026/01-05",
         "'2026/01-05' is not a date such as 2026-01-05, 01/05/2026, 01-05-2026 or 05.01.2026"},
        // A two-digit year only after slashes, and a month's name only before its day.
        {"05.01.26",
         "'05.01.26' is not a date such as 2026-01-05, 01/05/2026, 01-05-2026 or 05.01.2026"},
        {"26-01-05",
         "'26-01-05' is not a date such as 2026-01-05, 01/05/2026, 01-05-2026 or 05.01.2026"},
        {"Dec 14, 26",
         "'Dec 14, 26' is not a date such as 2026-01-05, 01/05/2026, 01-05-2026 or 05.01.2026"},
        {"Decem 14, 2026",
         "'Decem 14, 2026' is not a date such as 2026-01-05, 01/05/2026, 01-05-2026 or "
         "05.01.2026"},
        {"14 Dec 2026",
         "'14 Dec 2026' is not a date such as 2026-01-05, 01/05/2026, 01-05-2026 or 05.01.2026"},
        {"01/05-2026",
         "'01/05-2026' is not a date such as 2026-01-05, 01/05/2026, 01-05-2026 or 05.01.2026"},
        {"2026-01-05X07:30",
         "'2026-01-05X07:30' is not a date such as 2026-01-05, 01/05/2026, 01-05-2026 or "
         "05.01.2026"},
        {"2026-01-05 25:00",
         "'2026-01-05 25:00' has no time of day such as 07:30, 07:30:15 or 7:30 PM after its date"},
        {"2026-01-05 24:00",
         "'2026-01-05 24:00' has no time of day such as 07:30, 07:30:15 or 7:30 PM after its date"},
        {"2026-01-05 07:60",
         "'2026-01-05 07:60' has no time of day such as 07:30, 07:30:15 or 7:30 PM after its date"},
        {"2026-01-05 13:00 PM",
         "'2026-01-05 13:00 PM' has no time of day such as 07:30, 07:30:15 or 7:30 PM after its "
         "date"},
        {"2026-01-05 7",
         "'2026-01-05 7' has no time of day such as 07:30, 07:30:15 or 7:30 PM after its date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Parsed<WrittenDateTime> parsed = ParseDateTime(c.text);
        // A refused text must have no value at all, not a date without its time: "2026-01-05
        // 25:00" is not taken as 2026-01-05.
        EXPECT_FALSE(parsed.value);
        EXPECT_EQ(parsed.problem, c.problem);
    }
    // A time on its own has its own wording, without the date and the "after its date" of the
    // cases above.
    EXPECT_EQ(ParseTimeOfDay("25:00").problem,
              "'25:00' is not a time of day such as 07:30, 07:30:15 or 7:30 PM");
    // The blanks are trimmed and the 15 seconds dropped: 7 * 60 + 30 = 450.
    EXPECT_EQ(ParseTimeOfDay(" 07:30:15 ").value->minuteOfDay, 450);
    EXPECT_EQ(ParseTimeOfDay("0:00").value->minuteOfDay, 0);
    // The last minute of a day is 23 * 60 + 59 = 1439; 24:00 is refused above, so no time reaches
    // 1440.
    EXPECT_EQ(ParseTimeOfDay("23:59").value->minuteOfDay, 1439);
}

// A reader that keeps the date of the row before reads each text as if it
// were the first: a text that only begins like the last date is read anew.
TEST(ReadingTimeTest, AReaderOfRowsReadsEachDateAsTheFirstWouldBe) {
    // The order is the test, so add new texts beside the date they resemble. "01-05-20261" and
    // "1/5/261" begin with the date just read but go on with a digit, and must not pass for it.
    // "1/5/2" is the reverse, shorter than the date kept. After "01-05-2026 25:00", whose date is
    // good and whose time is not, and after the empty text, the next row must still read properly.
    // The epoch row stands between two ways of writing the same day.
    const std::string texts[] = {"01-05-2026 07:30",
                                 "01-05-2026 07:35",
                                 "01-05-2026T08:00Z",
                                 "01-05-2026",
                                 " 01-05-2026 9:00 ",
                                 "01-05-20261 07:30",
                                 "01-05-2026X07:30",
                                 "01-05-2026 25:00",
                                 "01-05-2026 07:40",
                                 "01-05-2027 07:30",
                                 "1/5/26 07:30",
                                 "1/5/26 07:31",
                                 "1/5/261 07:30",
                                 "1/5/2 07:30",
                                 "Jan 5, 2026 07:30",
                                 "Jan 5, 2026 7:31 PM",
                                 "Jan 5, 20261 7:31",
                                 "Jan 5, 2026",
                                 "1767597000000",
                                 "2026-01-05 07:30",
                                 "2026-01-05 07:30",
                                 "2026-01-050 07:30",
                                 "",
                                 "2026-01-05 07:45",
                                 "05.01.2026 07:30",
                                 "05.01.2026T07:31+01:00"};
    // Has to live outside the loop: a reader made anew for each text would have no last date, and
    // the comparison would prove nothing.
    DateTimeReader reader;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // The expected answer comes from the parser itself, so this test shows only that the two
        // ways agree. Whether the answers are right is the matter of the tests above.
        const Parsed<WrittenDateTime> alone = ParseDateTime(text);
        const Parsed<WrittenDateTime> read = reader.Read(text);
        // Compared for good texts too, where both problems are empty.
        EXPECT_EQ(read.problem, alone.problem);
        // Past this line either both have a value or neither has, so the one check of alone below
        // is enough to look into both.
        ASSERT_EQ(read.value.has_value(), alone.value.has_value());
        if (!alone.value) continue;
        // Compares the form along with the numbers, so a date kept from another way of writing the
        // same day would be noticed.
        EXPECT_EQ(read.value->date, alone.value->date);
        EXPECT_EQ(read.value->minuteOfDay, alone.value->minuteOfDay);
        EXPECT_EQ(read.value->utcOffset, alone.value->utcOffset);
    }
}

// DiaryDayOf leaves the judgement on a date to CalendarDiaryDay, so the limits are tried there
// directly: the first and last day of the diary's years, 1992 and 2091, the days just outside
// them, leap years, and months and days of 0 or too large.
TEST(ReadingTimeTest, ADayOfTheDiaryIsARealDateOfItsYears) {
    struct Case {
        int year, month, day;
        // The year and the day's number in it, counted from 1: 29 February 2028 is 31 + 29 = 60,
        // and 31 December is 365 or, in a leap year, 366.
        std::optional<DiaryDay> diaryDay;
    } cases[] = {
        {.year = 2026, .month = 1, .day = 5, .diaryDay = DiaryDay{2026, 5}},
        {.year = 2026, .month = 12, .day = 31, .diaryDay = DiaryDay{2026, 365}},
        {.year = 2028, .month = 12, .day = 31, .diaryDay = DiaryDay{2028, 366}},
        {.year = 2028, .month = 2, .day = 29, .diaryDay = DiaryDay{2028, 60}},
        {.year = 1992, .month = 1, .day = 1, .diaryDay = DiaryDay{1992, 1}},
        {.year = 2091, .month = 12, .day = 31, .diaryDay = DiaryDay{2091, 365}},
        {.year = 2026, .month = 2, .day = 29, .diaryDay = std::nullopt},
        {.year = 2026, .month = 2, .day = 30, .diaryDay = std::nullopt},
        {.year = 2026, .month = 4, .day = 31, .diaryDay = std::nullopt},
        {.year = 2026, .month = 13, .day = 1, .diaryDay = std::nullopt},
        {.year = 2026, .month = 0, .day = 1, .diaryDay = std::nullopt},
        {.year = 2026, .month = 1, .day = 0, .diaryDay = std::nullopt},
        {.year = 1991, .month = 12, .day = 31, .diaryDay = std::nullopt},
        {.year = 2092, .month = 1, .day = 1, .diaryDay = std::nullopt},
        // The diary's calendar has no 29 February in its year 00.
        {.year = 2000, .month = 2, .day = 29, .diaryDay = std::nullopt},
    };
    for (const Case& c : cases) {
        // The cases have no text of their own, so the trace is put together from the numbers,
        // without leading zeros.
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                     std::to_string(c.day));
        EXPECT_EQ(CalendarDiaryDay(c.year, c.month, c.day), c.diaryDay);
    }
    // The way back from a day's number to a date, tried early in a common year and on day 366,
    // which only a leap year has.
    EXPECT_EQ(IsoDate({2026, 5}), "2026-01-05");
    EXPECT_EQ(IsoDate({2028, 366}), "2028-12-31");
}

// The same two numbers are read under both orders. Month first, 2/3 is 31 + 3 = 34; day first it
// is 31 + 28 + 2 = 61, as 2026 is no leap year. Both numbers are at most 12, so each order gives a
// real date and only the argument can tell them apart.
TEST(ReadingTimeTest, ASlashDateReadsMonthFirstOrDayFirst) {
    const WrittenDate date{.form = Form::MonthOrDayFirst, .year = 2026, .first = 2, .second = 3};
    EXPECT_EQ(DiaryDayOf(date, false), (DiaryDay{2026, 34}));  // 3 February
    EXPECT_EQ(DiaryDayOf(date, true), (DiaryDay{2026, 61}));   // 2 March
    // The dotted form has settled its order, so the argument must change nothing: both calls give
    // 2 March.
    const WrittenDate dotted{.form = Form::DayFirst, .year = 2026, .first = 2, .second = 3};
    EXPECT_EQ(DiaryDayOf(dotted, false), (DiaryDay{2026, 61}));
    EXPECT_EQ(DiaryDayOf(dotted, true), (DiaryDay{2026, 61}));
}

}  // namespace
}  // namespace glu::import
