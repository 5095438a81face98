#include "summary/summary_range.h"

#include <gtest/gtest.h>

#include "common/command_line.h"

namespace glu::summary {
namespace {

// The calendar's last day, 2091's, after every date these tests type.
constexpr const char* LastDay = "12-31-91";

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
        Period previous;
    } cases[] = {
        // Today 01-05-96: yesterday is day 4, 29 days before it day 340 of 95.
        {"default", nullptr, nullptr, {"12-06-95", "01-04-96"}, 30, {"11-06-95", "12-05-95"}},
        {"To", nullptr, "03-01-96", {"02-01-96", "03-01-96"}, 30, {"01-02-96", "01-31-96"}},
        {"From", "12/25/95", nullptr, {"12-25-95", "01-04-96"}, 11, {"12-14-95", "12-24-95"}},
        // 1988 is a leap year: days 355 to 366, then 1 to 10 of 1989.
        {"88-89", "12/20/88", "1-10-89", {"12-20-88", "01-10-89"}, 22, {"11-28-88", "12-19-88"}},
        // The previous period reaches back over the leap day.
        {"leap", "1996-03-01", "3/3/1996", {"03-01-96", "03-03-96"}, 3, {"02-27-96", "02-29-96"}},
        // A range runs to its To date, over as many years as it spans.
        {"late", "12-30-95", "01-02-97", {"12-30-95", "01-02-97"}, 370, {"12-25-94", "12-29-95"}},
        // Four-digit years are the years they say.
        {"yyyy", "03/03/1995", "1995-03-05", {"03-03-95", "03-05-95"}, 3, {"02-28-95", "03-02-95"}},
        // Each year's days are in a file of their own, so a previous period
        // of any length reaches back into the years before.
        {"183", "07-02-95", "12-31-95", {"07-02-95", "12-31-95"}, 183, {"12-31-94", "07-01-95"}},
        {"366", "01-01-96", "12-31-96", {"01-01-96", "12-31-96"}, 366, {"12-31-94", "12-31-95"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto typed = [](const char* text) {
            return text ? std::optional<std::string>(text) : std::nullopt;
        };
        // A given To date is read on the calendar's last day, so that none lies after today.
        const SummaryRange range = ResolveSummaryRange(typed(c.fromText), typed(c.toText),
                                                       c.toText ? LastDay : "01-05-96");
        EXPECT_EQ(range.fromDate, c.period.from);
        EXPECT_EQ(range.toDate, c.period.to);
        EXPECT_EQ(range.days.size(), c.days);
        EXPECT_EQ(range.previousFromDate, c.previous.from);
        EXPECT_EQ(range.previousToDate, c.previous.to);
        EXPECT_EQ(range.previousDays.size(), c.days);
    }
}

TEST(ResolveSummaryRangeTest, APeriodTooEarlyForOneAsLongBeforeItHasNoPreviousPeriod) {
    struct Case {
        const char* name;
        const char* fromText;
        const char* toText;
        const char* today;
        bool previous;
    } cases[] = {
        // 30 years and more from 1996: the period before would start in 1965.
        {"from 1996 to 2026", "1/5/96", nullptr, "07-15-26", false},
        {"the calendar's first day", "01-01-92", "01-10-92", LastDay, false},
        {"a day from its second day", "01-02-92", "01-02-92", LastDay, true},
        {"two days from its second day", "01-02-92", "01-03-92", LastDay, false},
        {"the calendar's second half", "01-01-42", "12-31-91", LastDay, true},
        {"a day more", "12-31-41", "12-31-91", LastDay, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto typed = [](const char* text) {
            return text ? std::optional<std::string>(text) : std::nullopt;
        };
        const SummaryRange range = ResolveSummaryRange(typed(c.fromText), typed(c.toText), c.today);
        if (c.previous) {
            ASSERT_EQ(range.previousDays.size(), range.days.size());
            EXPECT_EQ(range.previousDays.front().year, 1992);
            EXPECT_EQ(range.previousDays.front().dayOfYear, 1);
        } else {
            EXPECT_TRUE(range.previousDays.empty());
            EXPECT_EQ(range.previousFromDate, "");
            EXPECT_EQ(range.previousToDate, "");
        }
    }
}

TEST(ResolveSummaryRangeTest, DaysFollowOneAnotherOverTheYearsEnd) {
    const SummaryRange range = ResolveSummaryRange("12-30-95", "01-02-96", LastDay);
    const std::vector<DiaryDay> days{{1995, 364}, {1995, 365}, {1996, 1}, {1996, 2}};
    EXPECT_EQ(range.days, days);
    const std::vector<DiaryDay> previous{{1995, 360}, {1995, 361}, {1995, 362}, {1995, 363}};
    EXPECT_EQ(range.previousDays, previous);
    // A leap From year reaches day 366 before the next year's day 1.
    const SummaryRange leap = ResolveSummaryRange("12-30-88", "01-01-89", LastDay);
    const std::vector<DiaryDay> leapDays{{2088, 365}, {2088, 366}, {2089, 1}};
    EXPECT_EQ(leap.days, leapDays);
}

// The diary holds nothing yet of the days after today: a period asked to
// reach past it ends today, and keeps the day asked for to say so; one that
// would begin after today is refused.
TEST(ResolveSummaryRangeTest, APeriodReachingPastTodayEndsToday) {
    const SummaryRange range = ResolveSummaryRange("12-20-95", "01-31-96", "01-05-96");
    EXPECT_EQ(range.toDate, "01-05-96");
    EXPECT_EQ(range.days.size(), 17u);
    EXPECT_EQ(range.askedLastDay, (DiaryDay{1996, 31}));
    EXPECT_EQ(range.previousFromDate, "12-03-95");
    EXPECT_EQ(range.previousToDate, "12-19-95");
    const SummaryRange today = ResolveSummaryRange("12-20-95", "01-05-96", "01-05-96");
    EXPECT_EQ(today.days.size(), 17u);
    EXPECT_FALSE(today.askedLastDay);
    EXPECT_THROW(ResolveSummaryRange("01-06-96", "01-31-96", "01-05-96"), CommandLineFailure);
}

// A default From date after today is refused with a message naming it and
// the To date it is counted from, typed or the default.
TEST(ResolveSummaryRangeTest, ADefaultFromDateAfterTodayIsRefused) {
    const struct {
        std::optional<std::string> to;
        const char* today;
        const char* message;
    } cases[] = {
        {"02-05-96", "01-05-96",
         "the default --from, 01-07-96, 29 days before --to 02-05-96, is after today, 01-05-96"},
        // On the calendar's first day yesterday is its last.
        {std::nullopt, "01-01-92",
         "the default --from, 12-02-91, 29 days before the default --to, 12-31-91, is after "
         "today, 01-01-92"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            ResolveSummaryRange(std::nullopt, c.to, c.today);
            ADD_FAILURE() << "taken";
        } catch (const CommandLineFailure& failure) {
            EXPECT_EQ(failure.ExitStatus(), UsageErrorStatus);
            EXPECT_STREQ(failure.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace glu::summary
