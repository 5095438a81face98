#include "summary/reading_patterns.h"

#include <gtest/gtest.h>

namespace glu::summary {
namespace {

Reading At(int value, int event, int day, std::optional<int> minute = std::nullopt) {
    return {.value = value, .event = event, .minuteOfDay = minute, .day = day};
}

// Readings without a time at the event on the days, then more in range.
std::vector<Reading> EventReadings(int value, int event, const std::vector<int>& days,
                                   int inRange = 0) {
    std::vector<Reading> readings;
    for (int day : days) readings.push_back(At(value, event, day));
    for (int day = 0; day < inRange; ++day) readings.push_back(At(120, event, 100 + day));
    return readings;
}

TEST(FindReadingPatternsTest, TwoWithinSevenDaysOrFifteenPercentOfTenReadings) {
    struct Case {
        const char* name;
        std::vector<Reading> readings;
        BgUnit unit;
        bool found;
    } cases[] = {
        {"two lows 6 days apart", EventReadings(60, 0, {3, 9}), BgUnit::MgPerDl, true},
        {"two lows 7 days apart", EventReadings(60, 0, {3, 10}), BgUnit::MgPerDl, false},
        {"69 is low, 70 is not", EventReadings(70, 0, {3, 4}), BgUnit::MgPerDl, false},
        {"3.8 mmol/l is low", EventReadings(38, 0, {3, 4}), BgUnit::MmolPerL, true},
        // 2 of 13 is 15.4 %; 2 of 14 is 14.3 %.
        {"2 lows far apart in 13 readings", EventReadings(50, 0, {0, 20}, 11), BgUnit::MgPerDl,
         true},
        {"2 lows far apart in 14 readings", EventReadings(50, 0, {0, 20}, 12), BgUnit::MgPerDl,
         false},
        // One low alone is no pattern, whatever its share.
        {"a single low", EventReadings(50, 0, {0}), BgUnit::MgPerDl, false},
        {"250 is not a high", EventReadings(250, 1, {3, 4}), BgUnit::MgPerDl, false},
        {"two highs of 251", EventReadings(251, 1, {3, 4}), BgUnit::MgPerDl, true},
        {"14.0 mmol/l is high", EventReadings(140, 1, {3, 4}), BgUnit::MmolPerL, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!FindReadingPatterns(c.readings, c.unit).empty(), c.found);
    }
}

// Lows first, events before windows; each pattern with its days once, in order.
TEST(FindReadingPatternsTest, EachPlaceWithItsCountsAndDays) {
    const std::vector<Reading> readings{
        At(60, 5, 4, 16 * 60 + 30), At(55, 5, 1, 17 * 60), At(62, 2, 1, 17 * 60 + 59),
        At(300, 3, 8, 22 * 60),     At(320, 3, 9, 1 * 60), At(140, 5, 6, 16 * 60),
    };
    const std::vector<ReadingPattern> patterns = FindReadingPatterns(readings, BgUnit::MgPerDl);
    ASSERT_EQ(patterns.size(), 3u);
    EXPECT_EQ(patterns[0].kind, PatternKind::Lows);
    EXPECT_EQ(patterns[0].place, PatternPlace::Event);
    EXPECT_EQ(patterns[0].where, 5);
    EXPECT_EQ(patterns[0].found, 2);
    EXPECT_EQ(patterns[0].readings, 3);
    EXPECT_EQ(patterns[0].days, (std::vector<int>{1, 4}));
    // 16:00 to 17:59 holds three lows of two events on days 1 and 4.
    EXPECT_EQ(patterns[1].place, PatternPlace::Window);
    EXPECT_EQ(patterns[1].where, 8);
    EXPECT_EQ(patterns[1].found, 3);
    EXPECT_EQ(patterns[1].readings, 4);
    EXPECT_EQ(patterns[1].days, (std::vector<int>{1, 4}));
    // The highs of event 4 on days 8 and 9 lie in two windows of the day.
    EXPECT_EQ(patterns[2].kind, PatternKind::Highs);
    EXPECT_EQ(patterns[2].place, PatternPlace::Event);
    EXPECT_EQ(patterns[2].where, 3);
    EXPECT_EQ(patterns[2].days, (std::vector<int>{8, 9}));
}

// The first and last events and windows keep their places: every event
// before any window, each in its own order.
TEST(FindReadingPatternsTest, TheEdgesOfTheEventsAndTheDayKeepTheirOrder) {
    const std::vector<Reading> readings{
        At(60, 5, 1, 30),
        At(60, 0, 2, 23 * 60),
        At(60, 5, 3, 60),
        At(60, 0, 4, 23 * 60 + 59),
    };
    const std::vector<ReadingPattern> patterns = FindReadingPatterns(readings, BgUnit::MgPerDl);
    const struct {
        PatternPlace place;
        int where;
        std::vector<int> days;
    } expected[] = {
        {PatternPlace::Event, 0, {2, 4}},
        {PatternPlace::Event, 5, {1, 3}},
        {PatternPlace::Window, 0, {1, 3}},
        {PatternPlace::Window, 11, {2, 4}},
    };
    ASSERT_EQ(patterns.size(), std::size(expected));
    for (std::size_t index = 0; index < patterns.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(patterns[index].kind, PatternKind::Lows);
        EXPECT_EQ(patterns[index].place, expected[index].place);
        EXPECT_EQ(patterns[index].where, expected[index].where);
        EXPECT_EQ(patterns[index].found, 2);
        EXPECT_EQ(patterns[index].readings, 2);
        EXPECT_EQ(patterns[index].days, expected[index].days);
    }
}

}  // namespace
}  // namespace glu::summary
