#include "summary/summary_range.h"

#include <gtest/gtest.h>

#include "summary/summary_failure.h"

namespace glu {
namespace {

TEST(ResolveSummaryRangeTest, PeriodAndPreviousPeriodWorkedByHand) {
    struct Case {
        const char* name;
        std::optional<std::string> from;
        std::optional<std::string> to;
        const char* fromDate;
        const char* toDate;
        std::size_t days;
        YearDay first;
        YearDay last;
        const char* previousFrom;
        const char* previousTo;
    } cases[] = {
        // Today 01-05-96: yesterday is day 4, 29 days before it day 340 of 95.
        {"default",
         std::nullopt,
         std::nullopt,
         "12-06-95",
         "01-04-96",
         30,
         {95, 340},
         {96, 4},
         "11-06-95",
         "12-05-95"},
        {"only the To date",
         std::nullopt,
         "03-01-96",
         "02-01-96",
         "03-01-96",
         30,
         {96, 32},
         {96, 61},
         "01-02-96",
         "01-31-96"},
        {"only the From date",
         "12/25/95",
         std::nullopt,
         "12-25-95",
         "01-04-96",
         11,
         {95, 359},
         {96, 4},
         "12-14-95",
         "12-24-95"},
        // 1988 is a leap year: days 355 to 366, then 1 to 10 of 1989.
        {"across the year's end",
         "12/20/88",
         "1-10-89",
         "12-20-88",
         "01-10-89",
         22,
         {88, 355},
         {89, 10},
         "11-28-88",
         "12-19-88"},
        // The previous period reaches back over the leap day.
        {"after a leap day",
         "030196",
         "030396",
         "03-01-96",
         "03-03-96",
         3,
         {96, 61},
         {96, 63},
         "02-27-96",
         "02-29-96"},
        // A To date in a later year names only its day of the year.
        {"To date a year too late",
         "12-30-95",
         "01-02-97",
         "12-30-95",
         "01-02-96",
         4,
         {95, 364},
         {96, 2},
         "12-26-95",
         "12-29-95"},
        // An impossible typed date is made a real one.
        {"31 February",
         "02-31-95",
         "03-05-95",
         "03-03-95",
         "03-05-95",
         3,
         {95, 62},
         {95, 64},
         "02-28-95",
         "03-02-95"},
        {"a whole leap year",
         "01-01-96",
         "12-31-96",
         "01-01-96",
         "12-31-96",
         366,
         {96, 1},
         {96, 366},
         "12-31-94",
         "12-31-95"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SummaryRange range = ResolveSummaryRange(c.from, c.to, "01-05-96");
        EXPECT_EQ(range.fromDate, c.fromDate);
        EXPECT_EQ(range.toDate, c.toDate);
        ASSERT_EQ(range.days.size(), c.days);
        EXPECT_EQ(range.days.front(), c.first);
        EXPECT_EQ(range.days.back(), c.last);
        EXPECT_EQ(range.previousFromDate, c.previousFrom);
        EXPECT_EQ(range.previousToDate, c.previousTo);
        EXPECT_EQ(range.previousDays.size(), c.days);
    }
}

TEST(ResolveSummaryRangeTest, DaysFollowOneAnotherOverTheYearsEnd) {
    const SummaryRange range = ResolveSummaryRange("12-30-95", "01-02-96", "01-05-96");
    const std::vector<YearDay> days{{95, 364}, {95, 365}, {96, 1}, {96, 2}};
    EXPECT_EQ(range.days, days);
    const std::vector<YearDay> previous{{95, 360}, {95, 361}, {95, 362}, {95, 363}};
    EXPECT_EQ(range.previousDays, previous);
}

TEST(ResolveSummaryRangeTest, TextThatIsNoDateIsAUsageError) {
    for (const char* text : {"tomorrow", "12", "1-5", "12-25-95x"}) {
        SCOPED_TRACE(text);
        try {
            ResolveSummaryRange(std::string(text), std::nullopt, "01-05-96");
            FAIL() << "no failure";
        } catch (const SummaryFailure& failure) {
            EXPECT_EQ(failure.ExitStatus(), SummaryUsageError);
            EXPECT_EQ(std::string(failure.what()),
                      std::string("--from '") + text + "' is not a date");
        }
    }
}

}  // namespace
}  // namespace glu
