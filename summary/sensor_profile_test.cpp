/*
 * Checks the percentiles and the windows of the day against figures worked by hand. The first test
 * fills a count array directly; the others build readings, place them on a timeline of whole days
 * and take the profile from that, in windows of 30 minutes or 2 hours. Readings are listed in time
 * order, as the counting expects, and their values differ, so that a percentile also shows which
 * reading landed in a window.
 */
#include "summary/sensor_profile.h"

#include <gtest/gtest.h>

#include "summary/sensor_test_readings.h"

namespace glu::summary {
namespace {

using namespace testing_readings;

// The 75th of the ten values interpolates across the widest gap: place 6.75 lies between 60 and
// 999, so 60 + 0.75 x 939 = 764.25. A single value has place 0 for each percentile, where there is
// no upper neighbour to look up.
TEST(ExactPercentileOfTest, PlacesBetweenValuesHeldExactly) {
    struct Case {
        const char* name;
        std::vector<int> sorted;
        std::array<double, 5> percentiles;  // 5th, 25th, 50th, 75th, 95th
    } cases[] = {
        {"one value", {120}, {120, 120, 120, 120, 120}},
        // Places 0.2, 1, 2, 3, 3.8: 100 + 0.2 x 20, ..., 160 + 0.8 x 20.
        {"five values", {100, 120, 140, 160, 180}, {104, 120, 140, 160, 176}},
        // Places 0.05, 0.25, 0.5, 0.75, 0.95.
        {"two values", {100, 201}, {105.05, 125.25, 150.5, 175.75, 195.95}},
        // Repeated values and the ends of the scale: places 0.45, 2.25, 4.5, 6.75, 8.55.
        {"ten values, some alike",
         {1, 1, 50, 50, 50, 60, 60, 999, 999, 999},
         {1, 50, 55, 764.25, 999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValueCounts counts{};
        for (int value : c.sorted) ++counts[static_cast<std::size_t>(value)];
        for (std::size_t k = 0; k < ProfilePercents.size(); ++k) {
            SCOPED_TRACE(ProfilePercents[k]);
            // The exact result is a whole number or a number of hundredths, so rounding to 2
            // decimals loses nothing and the figures can be compared for equality.
            EXPECT_EQ(RoundedToDecimals(ExactPercentileOf(counts, static_cast<int>(c.sorted.size()),
                                                          ProfilePercents[k]),
                                        2),
                      c.percentiles[k]);
        }
    }
}

TEST(SensorProfileOfTest, EachDaysReadingsGoToTheirHalfHourOfTheDay) {
    // 00:00 to 00:25 on the first day, 00:00 to 00:25 again on the second, a
    // reading at 00:30 and HI at 23:55 of the second.
    std::vector<SensorReading> readings = ReadingsEvery(5, {100, 110, 120, 130, 140, 150});
    for (const SensorReading& reading :
         ReadingsEvery(5, {160, 170, 180, 190, 200, 210, 300}, 0, {FirstDay.year, 101})) {
        readings.push_back(reading);
    }
    // Minute 1435 falls in the last of the 48 windows: 1435 / 30 = 47.
    readings.push_back(ReadingsEvery(5, {Hi}, 1435, {FirstDay.year, 101}).front());
    const auto profile = SensorProfileOf(SensorTimelineOf(readings, WholeDaysPeriod(FirstDay, 2)),
                                         MinutesPerDrawnWindow);
    ASSERT_EQ(profile.size(), 48u);
    EXPECT_EQ(profile[0].readings, 12);
    // 100 to 210 in steps of 10: place 5.5 of 11 gives the median 155; place
    // 0.55 the 5th, 105.5.
    EXPECT_EQ(RoundedToDecimals(profile[0].percentiles[0], 2), 105.5);
    EXPECT_EQ(RoundedToDecimals(profile[0].percentiles[2], 2), 155);
    EXPECT_EQ(profile[1].readings, 1);
    EXPECT_EQ(RoundedToDecimals(profile[1].percentiles[4], 0), 300);
    EXPECT_EQ(profile.back().readings, 1);
    // HI counts as 400 here, though the highest number read is 300.
    EXPECT_EQ(RoundedToDecimals(profile.back().percentiles[2], 0), 400);
    int others = 0;
    // Windows 0, 1 and 47 are checked above; the sum over 2 to 46 shows that no reading strayed.
    for (std::size_t window = 2; window + 1 < profile.size(); ++window) {
        others += profile[window].readings;
    }
    EXPECT_EQ(others, 0);
}

// 29 / 30 is 0 and 30 / 30 is 1: a window includes its first minute but not its end. With one
// reading in a window, the median is that reading itself.
TEST(SensorProfileOfTest, WindowEdgesAt29And30Minutes) {
    std::vector<SensorReading> readings = ReadingsEvery(1, {100, 200}, 29);
    const auto profile = SensorProfileOf(SensorTimelineOf(readings, WholeDaysPeriod(FirstDay, 1)),
                                         MinutesPerDrawnWindow);
    EXPECT_EQ(profile[0].readings, 1);
    EXPECT_EQ(profile[1].readings, 1);
    EXPECT_EQ(RoundedToDecimals(profile[0].percentiles[2], 0), 100);
    EXPECT_EQ(RoundedToDecimals(profile[1].percentiles[2], 0), 200);
}

TEST(SensorProfileOfTest, ThePrintedPagesTwoHourWindows) {
    // 01:59 in the first window, 02:00 in the second, 23:59 in the last.
    std::vector<SensorReading> readings = ReadingsEvery(1, {100, 200}, 119);
    readings.push_back(ReadingsEvery(1, {300}, 1439).front());
    const auto profile = SensorProfileOf(SensorTimelineOf(readings, WholeDaysPeriod(FirstDay, 1)),
                                         MinutesPerPrintedWindow);
    ASSERT_EQ(profile.size(), 12u);
    EXPECT_EQ(profile[0].readings, 1);
    EXPECT_EQ(profile[1].readings, 1);
    // 1439 / 120 = 11.
    EXPECT_EQ(profile[11].readings, 1);
    EXPECT_EQ(RoundedToDecimals(profile[11].percentiles[0], 0), 300);
}

// Counted in minutes from the first midnight, 23:59 sets the window's end at 1440, which 00:00 of
// the next day reaches. 01:59 is minute 1559, still before the new end of 1560, and 02:00 moves on
// to the second window. A day later 02:00 enters that same window again and must add to its count,
// not start it afresh.
TEST(SensorProfileOfTest, ReadingsInTimeOrderFindTheirWindowOverMidnightAndGaps) {
    // 23:59, then 00:00, 01:59 and 02:00 of the next day, then 02:00 of the
    // day after: 11, 0, 0, 1 and 1 again.
    std::vector<SensorReading> readings = ReadingsEvery(1, {100}, 1439);
    for (const SensorReading& reading :
         ReadingsEvery(119, {110, 120}, 0, {FirstDay.year, FirstDay.dayOfYear + 1})) {
        readings.push_back(reading);
    }
    readings.push_back(ReadingsEvery(1, {130}, 120, {FirstDay.year, FirstDay.dayOfYear + 1})[0]);
    readings.push_back(ReadingsEvery(1, {140}, 120, {FirstDay.year, FirstDay.dayOfYear + 2})[0]);
    const auto profile = SensorProfileOf(SensorTimelineOf(readings, WholeDaysPeriod(FirstDay, 3)),
                                         MinutesPerPrintedWindow);
    ASSERT_EQ(profile.size(), 12u);
    std::vector<int> counts;
    for (const ProfileWindow& window : profile) counts.push_back(window.readings);
    EXPECT_EQ(counts, (std::vector<int>{2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    // The 5th of 110 and 120 is 110 + 0.05 x 10; the 95th of 130 and 140, read on different days,
    // is 130 + 0.95 x 10.
    EXPECT_EQ(RoundedToDecimals(profile[0].percentiles[0], 1), 110.5);
    EXPECT_EQ(RoundedToDecimals(profile[1].percentiles[4], 1), 139.5);
}

}  // namespace
}  // namespace glu::summary
