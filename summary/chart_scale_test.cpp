/*
 * Checks where readings land on the two charts and that values beyond a range stop at the frame's
 * edge. The frames are sized so that the expected points follow from simple sums, and both charts
 * are reached through their factory functions.
 */
#include "summary/chart_scale.h"

#include <gtest/gtest.h>

#include <string>

namespace glu {
namespace {

// Frames of 350 points for mg/dl and 194 for mmol/l put one mg/dl, or one
// tenth of mmol/l, to a point; a width of 480 puts three minutes to a point.
constexpr ChartFrame MgFrame{.left = 100, .top = 200, .width = 480, .height = 350};
// The bottom edge is at 394 here and at 550 in MgFrame.
constexpr ChartFrame MmolFrame{.left = 100, .top = 200, .width = 480, .height = 194};

TEST(ChartScaleTest, ReadingsByTimeOfDayLandAtTheirPlace) {
    // The expected x is 100 + minute / 3 and y is the bottom edge less the stored value: noon at
    // 70 mg/dl gives 100 + 240 = 340 and 550 - 70 = 480.
    struct Case {
        const char* name;
        BgUnit unit;
        double minute;
        int stored;
        PagePoint place;
    } cases[] = {
        {"midnight, the middle of the scale", BgUnit::MgPerDl, 0, 175, {100, 375}},
        {"noon on the low line", BgUnit::MgPerDl, 720, 70, {340, 480}},
        {"the last minute at the top", BgUnit::MgPerDl, 1439, 350, {100 + 1439 / 3.0, 200}},
        {"beyond the scale: on the top edge", BgUnit::MgPerDl, 450, 400, {250, 200}},
        {"far beyond", BgUnit::MgPerDl, 450, 9999, {250, 200}},
        {"the lowest reading", BgUnit::MgPerDl, 1080, 1, {460, 549}},
        {"6.0 mmol/l at 06:00", BgUnit::MmolPerL, 360, 60, {220, 334}},
        {"3.9 mmol/l", BgUnit::MmolPerL, 1200, 39, {500, 355}},
        {"19.4 mmol/l: the top", BgUnit::MmolPerL, 0, 194, {100, 200}},
        {"19.5 mmol/l: beyond, on the edge", BgUnit::MmolPerL, 0, 195, {100, 200}},
        {"30.0 mmol/l", BgUnit::MmolPerL, 720, 300, {340, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The frame must follow the unit, or one stored unit would no longer be one point high.
        const ChartScale scale =
            TimeOfDayScale(c.unit == BgUnit::MmolPerL ? MmolFrame : MgFrame, c.unit);
        const PagePoint place = scale.Place(c.minute, c.stored);
        // EXPECT_DOUBLE_EQ allows for the last bits of rounding, which thirds such as 1439 / 3.0
        // need.
        EXPECT_DOUBLE_EQ(place.x, c.place.x);
        EXPECT_DOUBLE_EQ(place.y, c.place.y);
    }
}

TEST(ChartScaleTest, EachDayOfThePeriodHasItsShareOfTheWidth) {
    // With 30 days each has 480 / 30 = 16 points, so the middle of the first is at 100 + 0.5 * 16
    // = 108.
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
        const PagePoint place =
            DayByDayScale(MgFrame, BgUnit::MgPerDl, c.numberOfDays).Place(c.along, 180);
        EXPECT_DOUBLE_EQ(place.x, c.x);
        // The number of days must not move the height: 180 mg/dl is at 550 - 180 = 370 in each
        // case.
        EXPECT_DOUBLE_EQ(place.y, 370);
    }
}

TEST(ChartScaleTest, TheScaleTopIs350MgPerDlInEitherUnit) {
    EXPECT_EQ(ScaleTop(BgUnit::MgPerDl), 350);
    EXPECT_EQ(ScaleTop(BgUnit::MmolPerL), 194);
}

}  // namespace
}  // namespace glu
