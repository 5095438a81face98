#include "import/reading_time.h"

#include <gtest/gtest.h>

namespace glu {
namespace {

using Form = WrittenDate::Form;

TEST(ReadingTimeTest, DatesAndTimesInTheFormsOfMetersAndSensors) {
    struct Case {
        std::string text;
        Form form;
        int year, first, second;
        std::optional<int> minute;
    } cases[] = {
        {"2026-01-05", Form::YearFirst, 2026, 1, 5, std::nullopt},
        {"2026-01-05T07:30", Form::YearFirst, 2026, 1, 5, 450},
        {"2026-01-05T07:30:59", Form::YearFirst, 2026, 1, 5, 450},
        {"2026-01-05 19:05:00.123", Form::YearFirst, 2026, 1, 5, 1145},
        {" 2026-1-5 7:30 ", Form::YearFirst, 2026, 1, 5, 450},
        // An offset from UTC is ignored: the time is the one the meter showed.
        {"2026-01-05T07:30:00Z", Form::YearFirst, 2026, 1, 5, 450},
        {"2026-01-05T07:30:00+01:00", Form::YearFirst, 2026, 1, 5, 450},
        {"2026-01-05T07:30-0500", Form::YearFirst, 2026, 1, 5, 450},
        {"01/05/2026", Form::MonthOrDayFirst, 2026, 1, 5, std::nullopt},
        {"13-05-2026 07:30", Form::MonthOrDayFirst, 2026, 13, 5, 450},
        {"1/5/2026 7:30 PM", Form::MonthOrDayFirst, 2026, 1, 5, 1170},
        {"1/5/2026 12:10 am", Form::MonthOrDayFirst, 2026, 1, 5, 10},
        {"1/5/2026 12:10 PM", Form::MonthOrDayFirst, 2026, 1, 5, 730},
        {"05.01.2026 07:30", Form::DayFirst, 2026, 5, 1, 450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Parsed<WrittenDateTime> parsed = ParseDateTime(c.text);
        ASSERT_TRUE(parsed.value) << parsed.problem;
        EXPECT_EQ(parsed.value->date.form, c.form);
        EXPECT_EQ(parsed.value->date.year, c.year);
        EXPECT_EQ(parsed.value->date.first, c.first);
        EXPECT_EQ(parsed.value->date.second, c.second);
        EXPECT_EQ(parsed.value->minuteOfDay, c.minute);
    }
}

TEST(ReadingTimeTest, OtherTextSaysWhatIsWrong) {
    struct Case {
        std::string text;
        std::string problem;
    } cases[] = {
        {"", "'' is not a date such as 2026-01-05, 01/05/2026, 01-05-2026 or 05.01.2026"},
        {"yesterday",
         "'yesterday' is not a date such as 2026-01-05, 01/05/2026, 01-05-2026 or 05.01.2026"},
        {"2026/01/05",
         "'2026/01/05' is not a date such as 2026-01-05, 01/05/2026, 01-05-2026 or 05.01.2026"},
        {"01/05/26",
         "'01/05/26' is not a date such as 2026-01-05, 01/05/2026, 01-05-2026 or 05.01.2026"},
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
        EXPECT_FALSE(parsed.value);
        EXPECT_EQ(parsed.problem, c.problem);
    }
    EXPECT_EQ(ParseTimeOfDay("25:00").problem,
              "'25:00' is not a time of day such as 07:30, 07:30:15 or 7:30 PM");
    EXPECT_EQ(ParseTimeOfDay(" 07:30:15 ").value, 450);
    EXPECT_EQ(ParseTimeOfDay("0:00").value, 0);
    EXPECT_EQ(ParseTimeOfDay("23:59").value, 1439);
}

TEST(ReadingTimeTest, ADayOfTheDiaryIsARealDateOfItsYears) {
    struct Case {
        int year, month, day;
        std::optional<DiaryDay> diaryDay;
    } cases[] = {
        {2026, 1, 5, DiaryDay{2026, 5}},
        {2026, 12, 31, DiaryDay{2026, 365}},
        {2028, 12, 31, DiaryDay{2028, 366}},
        {2028, 2, 29, DiaryDay{2028, 60}},
        {1992, 1, 1, DiaryDay{1992, 1}},
        {2091, 12, 31, DiaryDay{2091, 365}},
        {2026, 2, 29, std::nullopt},
        {2026, 2, 30, std::nullopt},
        {2026, 4, 31, std::nullopt},
        {2026, 13, 1, std::nullopt},
        {2026, 0, 1, std::nullopt},
        {2026, 1, 0, std::nullopt},
        {1991, 12, 31, std::nullopt},
        {2092, 1, 1, std::nullopt},
        // The diary's calendar has no 29 February in its year 00.
        {2000, 2, 29, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                     std::to_string(c.day));
        EXPECT_EQ(DiaryDayOfDate(c.year, c.month, c.day), c.diaryDay);
    }
    EXPECT_EQ(IsoDateText({2026, 5}), "2026-01-05");
    EXPECT_EQ(IsoDateText({2028, 366}), "2028-12-31");
}

TEST(ReadingTimeTest, ASlashDateReadsMonthFirstOrDayFirst) {
    const WrittenDate date{Form::MonthOrDayFirst, 2026, 2, 3};
    EXPECT_EQ(DiaryDayOf(date, false), (DiaryDay{2026, 34}));  // 3 February
    EXPECT_EQ(DiaryDayOf(date, true), (DiaryDay{2026, 61}));   // 2 March
    const WrittenDate dotted{Form::DayFirst, 2026, 2, 3};
    EXPECT_EQ(DiaryDayOf(dotted, false), (DiaryDay{2026, 61}));
    EXPECT_EQ(DiaryDayOf(dotted, true), (DiaryDay{2026, 61}));
}

}  // namespace
}  // namespace glu
