#include "summary/summary_range.h"

#include <gtest/gtest.h>

namespace glu {
namespace {

TEST(ResolveSummaryRangeTest, PeriodAndPreviousPeriodWorkedByHand) {
    struct Period {
        const char* from;
        const char* to;
    };
    struct Case {
        const char* name;
        const char* fromText;  // nullptr: not given
        const char* toText;
        Period period;
        std::size_t days;
        Period previous;  // empty: no previous period
    } cases[] = {
        // Today 01-05-96: yesterday is day 4, 29 days before it day 340 of 95.
        {"default", nullptr, nullptr, {"12-06-95", "01-04-96"}, 30, {"11-06-95", "12-05-95"}},
        {"To", nullptr, "03-01-96", {"02-01-96", "03-01-96"}, 30, {"01-02-96", "01-31-96"}},
        {"From", "12/25/95", nullptr, {"12-25-95", "01-04-96"}, 11, {"12-14-95", "12-24-95"}},
        // 1988 is a leap year: days 355 to 366, then 1 to 10 of 1989.
        {"88-89", "12/20/88", "1-10-89", {"12-20-88", "01-10-89"}, 22, {"11-28-88", "12-19-88"}},
        // The previous period reaches back over the leap day.
        {"leap", "030196", "030396", {"03-01-96", "03-03-96"}, 3, {"02-27-96", "02-29-96"}},
        // A To date in a later year names only its day of the year.
        {"late", "12-30-95", "01-02-97", {"12-30-95", "01-02-96"}, 4, {"12-26-95", "12-29-95"}},
        // An impossible typed date is made a real one.
        {"31 Feb", "02-31-95", "03-05-95", {"03-03-95", "03-05-95"}, 3, {"02-28-95", "03-02-95"}},
        // A file holds a day of the year once: the previous period may not
        // reach back to a day of the year that the period holds.
        {"182", "07-03-95", "12-31-95", {"07-03-95", "12-31-95"}, 182, {"01-02-95", "07-02-95"}},
        {"183", "07-02-95", "12-31-95", {"07-02-95", "12-31-95"}, 183, {"", ""}},
        {"366", "01-01-96", "12-31-96", {"01-01-96", "12-31-96"}, 366, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto typed = [](const char* text) {
            return text ? std::optional<std::string>(text) : std::nullopt;
        };
        const SummaryRange range =
            ResolveSummaryRange(typed(c.fromText), typed(c.toText), "01-05-96");
        EXPECT_EQ(range.fromDate, c.period.from);
        EXPECT_EQ(range.toDate, c.period.to);
        EXPECT_EQ(range.days.size(), c.days);
        EXPECT_EQ(range.previousFromDate, c.previous.from);
        EXPECT_EQ(range.previousToDate, c.previous.to);
        EXPECT_EQ(range.previousDays.size(), *c.previous.from == '\0' ? 0 : c.days);
    }
}

TEST(ResolveSummaryRangeTest, DaysFollowOneAnotherOverTheYearsEnd) {
    const SummaryRange range = ResolveSummaryRange("12-30-95", "01-02-96", "01-05-96");
    const std::vector<YearDay> days{{95, 364}, {95, 365}, {96, 1}, {96, 2}};
    EXPECT_EQ(range.days, days);
    const std::vector<YearDay> previous{{95, 360}, {95, 361}, {95, 362}, {95, 363}};
    EXPECT_EQ(range.previousDays, previous);
    // A leap From year reaches day 366 before the next year's day 1.
    const SummaryRange leap = ResolveSummaryRange("12-30-88", "01-01-89", "01-05-96");
    const std::vector<YearDay> leapDays{{88, 365}, {88, 366}, {89, 1}};
    EXPECT_EQ(leap.days, leapDays);
}

}  // namespace
}  // namespace glu
