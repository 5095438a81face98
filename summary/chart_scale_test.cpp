/*
 * Checks where values land on both charts and how the scale's top follows the highest reading. The
 * first two tests fix the top at its least value and use frames in which the expected points can
 * be worked out by hand; the last tests the choice of the top by itself.
 */
#include "summary/chart_scale.h"

#include <gtest/gtest.h>

#include <string>

namespace glu::summary {
namespace {

// Frames of 400 points for mg/dl and 222 for mmol/l put one mg/dl, or one
// tenth of mmol/l, to a point on the least scale; a width of 480 puts three
// minutes to a point.
constexpr ChartFrame MgFrame{.left = 100, .top = 200, .width = 480, .height = 400};
// The bottom edge is at 422 here and at 600 in the mg/dl frame, so a stored value lands that many
// points above it: 60 tenths at 362, 70 mg/dl at 530.
constexpr ChartFrame MmolFrame{.left = 100, .top = 200, .width = 480, .height = 222};

TEST(ChartScaleTest, ReadingsByTimeOfDayLandAtTheirPlace) {
    // Across, noon is 720 / 3 = 240 points from the left edge at 100, so x is 340.
    struct Case {
        const char* name;
        BgUnit unit;
        double minute;
        int stored;
        PagePoint place;
    } cases[] = {
        {"midnight, the middle of the scale", BgUnit::MgPerDl, 0, 200, {100, 400}},
        {"noon on the low line", BgUnit::MgPerDl, 720, 70, {340, 530}},
        {"the last minute at the top", BgUnit::MgPerDl, 1439, 400, {100 + 1439 / 3.0, 200}},
        {"beyond the scale: on the top edge", BgUnit::MgPerDl, 450, 401, {250, 200}},
        {"far beyond", BgUnit::MgPerDl, 450, 9999, {250, 200}},
        {"the lowest reading", BgUnit::MgPerDl, 1080, 1, {460, 599}},
        {"6.0 mmol/l at 06:00", BgUnit::MmolPerL, 360, 60, {220, 362}},
        {"3.9 mmol/l", BgUnit::MmolPerL, 1200, 39, {500, 383}},
        {"22.2 mmol/l: the top", BgUnit::MmolPerL, 0, 222, {100, 200}},
        {"22.3 mmol/l: beyond, on the edge", BgUnit::MmolPerL, 0, 223, {100, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool mmol = c.unit == BgUnit::MmolPerL;
        // The top is given directly rather than taken from ScaleTop, which would raise it to 450
        // for 401; this is what lets the cases test values beyond the scale.
        const ChartScale scale = TimeOfDayScale(mmol ? MmolFrame : MgFrame, mmol ? 222 : 400);
        const PagePoint place = scale.Place(c.minute, c.stored);
        EXPECT_DOUBLE_EQ(place.x, c.place.x);
        EXPECT_DOUBLE_EQ(place.y, c.place.y);
    }
}

TEST(ChartScaleTest, EachDayOfThePeriodHasItsShareOfTheWidth) {
    // With 30 days each has 480 / 30 = 16 points, so the middle of the first is at 100 + 8 = 108.
    struct Case {
        const char* name;
        int numberOfDays;
        double along;
        double x;
    } cases[] = {
        {.name = "the first of 30 days", .numberOfDays = 30, .along = 0.5, .x = 108},
        {.name = "the last of 30 days", .numberOfDays = 30, .along = 29.5, .x = 100 + 29.5 * 16},
        {.name = "one day: the middle", .numberOfDays = 1, .along = 0.5, .x = 340},
        {.name = "the last of 366 days",
         .numberOfDays = 366,
         .along = 365.5,
         .x = 100 + 365.5 * 480 / 366},
        {.name = "before the first day: the left edge", .numberOfDays = 30, .along = -3, .x = 100},
        {.name = "after the last day: the right edge", .numberOfDays = 30, .along = 31, .x = 580},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The value is the same 180 in each case, so y must stay 600 - 180 = 420 whatever the
        // number of days.
        const PagePoint place = DayByDayScale(MgFrame, 400, c.numberOfDays).Place(c.along, 180);
        EXPECT_DOUBLE_EQ(place.x, c.x);
        EXPECT_DOUBLE_EQ(place.y, 420);
    }
}

// No reading is cut: the scale reaches to the highest, up to what a meter shows.
TEST(ChartScaleTest, TheScaleGrowsToTheHighestReading) {
    // The cases sit on both sides of each limit: 400 keeps the least top and 401 takes the next
    // step, while 999 mg/dl and 500 tenths stop at the most.
    struct Case {
        BgUnit unit;
        int highest;
        int top;
    } cases[] = {
        {BgUnit::MgPerDl, 0, 400},    {BgUnit::MgPerDl, 400, 400},  {BgUnit::MgPerDl, 401, 450},
        {BgUnit::MgPerDl, 502, 550},  {BgUnit::MgPerDl, 600, 600},  {BgUnit::MgPerDl, 999, 600},
        {BgUnit::MmolPerL, 222, 222}, {BgUnit::MmolPerL, 223, 225}, {BgUnit::MmolPerL, 279, 300},
        {BgUnit::MmolPerL, 333, 333}, {BgUnit::MmolPerL, 500, 333},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.highest);
        EXPECT_EQ(ScaleTop(c.unit, c.highest), c.top);
    }
}

}  // namespace
}  // namespace glu::summary
