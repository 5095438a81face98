/*
 * Checks the grouping behind the charts with small sets of readings whose figures can be worked
 * out by hand. The windows are tested through ComputeSummaryFigures, so their medians are the ones
 * the summary computes, while the day spreads need only the entries.
 */
#include "summary/chart_figures.h"

#include <gtest/gtest.h>

namespace glu::summary {
namespace {

Reading At(int value, int minute, int day = 0) {
    return {.value = value, .event = 0, .minuteOfDay = minute, .day = day};
}

TEST(TimeOfDayWindowsTest, WindowsOfThreeOrMoreTimedReadings) {
    const std::vector<Reading> readings{
        // 06:00 to 07:59: three readings, the median and middle half of
        // 100 120 140.
        At(140, 6 * 60),
        At(100, 7 * 60 + 59),
        At(120, 6 * 60 + 30),
        // 08:00 to 09:59: two readings, and one without a time.
        At(90, 8 * 60),
        At(95, 9 * 60),
        {.value = 300, .event = 1, .minuteOfDay = {}, .day = 0},
        // 22:00 to 23:59: four readings over two days.
        At(200, 22 * 60, 0),
        At(210, 23 * 60 + 59, 0),
        At(180, 22 * 60, 1),
        At(150, 23 * 60, 1)};
    const PeriodEntries entries{
        .numberOfDays = 2, .readings = readings, .doses = {}, .unreadableFields = 0, .codes = {}};
    const SummaryFigures figures = ComputeSummaryFigures(entries, BgUnit::MgPerDl, {70, 180});
    const auto windows = TimeOfDayWindows(readings, figures);
    for (std::size_t block = 0; block < windows.size(); ++block) {
        SCOPED_TRACE(block);
        // Block 3 begins at 06:00 and block 11 at 22:00. Block 4 has two timed readings, and the
        // 300 without a time must not count as its third.
        EXPECT_EQ(windows[block].has_value(), block == 3 || block == 11);
    }
    // Stops the test here if either window is empty, since the lines below dereference both.
    ASSERT_TRUE(windows[3] && windows[11]);
    EXPECT_DOUBLE_EQ(windows[3]->median, 120);
    // In 100 120 140, counted from 0, the quarter places are 0.5 and 1.5, halfway between
    // neighbours: 110 and 130.
    EXPECT_DOUBLE_EQ(windows[3]->middleHalf.lower, 110);
    EXPECT_DOUBLE_EQ(windows[3]->middleHalf.upper, 130);
    // 150 180 200 210: places 0.75, 1.5 and 2.25.
    EXPECT_DOUBLE_EQ(windows[11]->median, 190);
    // Place 0.75 lies three quarters of the way from 150 to 180, and place 2.25 a quarter of the
    // way from 200 to 210.
    EXPECT_DOUBLE_EQ(windows[11]->middleHalf.lower, 172.5);
    EXPECT_DOUBLE_EQ(windows[11]->middleHalf.upper, 202.5);
}

TEST(DaySpreadsTest, EachDayOfThePeriodWithItsReadings) {
    const PeriodEntries entries{.numberOfDays = 3,
                                .readings = {At(100, 480, 0),
                                             {.value = 60, .event = 3, .minuteOfDay = {}, .day = 2},
                                             At(140, 720, 0),
                                             At(250, 1200, 2)},
                                .doses = {},
                                .unreadableFields = 0,
                                .codes = {}};
    const std::vector<Spread> days = DaySpreads(entries);
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0].count, 2);
    EXPECT_DOUBLE_EQ(days[0].mean, 120);
    EXPECT_EQ(days[1].count, 0);
    // The 60 has no time of day but still counts for its day, unlike in the two-hour windows.
    EXPECT_EQ(days[2].lowest, 60);
    EXPECT_EQ(days[2].highest, 250);
}

}  // namespace
}  // namespace glu::summary
