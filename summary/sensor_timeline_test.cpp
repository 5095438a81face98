#include "summary/sensor_timeline.h"

#include <gtest/gtest.h>

#include "summary/sensor_test_readings.h"

namespace glu::summary {
namespace {

using namespace testing_readings;

TEST(SensorTimelineOfTest, EachReadingStandsForTheTimeToTheNextAtMost15Minutes) {
    struct Case {
        const char* name;
        std::vector<SensorReading> readings;
        SensorPeriod period;
        std::vector<long long> starts;
        std::vector<int> minutes;
    } cases[] = {
        {.name = "a 5-minute sensor; the last reading stands for 15 minutes",
         .readings = ReadingsEvery(5, {100, 110, 120}),
         .period = WholeDaysPeriod(FirstDay, 1),
         .starts = {0, 5, 10},
         .minutes = {5, 5, 15}},
        {.name = "a 15-minute sensor",
         .readings = ReadingsEvery(15, {100, 110, 120}, 60),
         .period = WholeDaysPeriod(FirstDay, 1),
         .starts = {60, 75, 90},
         .minutes = {15, 15, 15}},
        {.name = "a gap of an hour: the reading before it stands for 15 minutes only",
         .readings = ReadingsEvery(60, {100, 110}),
         .period = WholeDaysPeriod(FirstDay, 1),
         .starts = {0, 60},
         .minutes = {15, 15}},
        {.name = "a missed 5-minute reading: the one before stands for 10",
         .readings = ReadingsEvery(10, {100, 110}),
         .period = WholeDaysPeriod(FirstDay, 1),
         .starts = {0, 10},
         .minutes = {10, 15}},
        {.name = "the period's end cuts the last reading",
         .readings = ReadingsEvery(5, {100, 110}, 1430),
         .period = WholeDaysPeriod(FirstDay, 1),
         .starts = {1430, 1435},
         .minutes = {5, 5}},
        {.name = "a period ending now, at 08:00, leaves the later readings out",
         .readings = ReadingsEvery(5, {100, 110, 120}, 475),
         .period = {FirstDay, 1, 480},
         .starts = {475},
         .minutes = {5}},
        {.name = "readings of the day before and after the period are left out",
         .readings = ReadingsEvery(720, {100, 110, 120, 130, 140}, 720, {2026, 99}),
         .period = WholeDaysPeriod(FirstDay, 1),
         .starts = {0, 720},
         .minutes = {15, 15}},
        {.name = "a period across the year's end counts its days on",
         .readings = ReadingsEvery(5, {100, 110}, 1435, {2025, 365}),
         .period = WholeDaysPeriod({2025, 365}, 2),
         .starts = {1435, 1440},
         .minutes = {5, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TimedReading> timed = SensorTimelineOf(c.readings, c.period).readings;
        std::vector<long long> starts;
        std::vector<int> minutes;
        for (const TimedReading& reading : timed) {
            starts.push_back(reading.start);
            minutes.push_back(reading.minutes);
        }
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(minutes, c.minutes);
    }
}

TEST(SensorTimelineOfTest, HiAndLoCountBeyondTheSensorsLimitAndBeyondEveryReading) {
    struct Case {
        const char* name;
        std::vector<int> values;
        std::vector<int> counted;
    } cases[] = {
        {.name = "HI as 400, LO as 40", .values = {Hi, 120, Lo}, .counted = {400, 120, 40}},
        {.name = "HI beside a 480 as 480", .values = {480, Hi}, .counted = {480, 480}},
        {.name = "LO beside a 38 as 38", .values = {Lo, 38}, .counted = {38, 38}},
        {.name = "a 400 and a 40 change nothing",
         .values = {400, Hi, 40, Lo},
         .counted = {400, 400, 40, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> counted;
        for (const TimedReading& reading :
             SensorTimelineOf(ReadingsEvery(5, c.values), WholeDaysPeriod(FirstDay, 1)).readings) {
            counted.push_back(reading.mgdl);
        }
        EXPECT_EQ(counted, c.counted);
    }
}

TEST(SensorPeriodOfTest, APeriodReachingTodayEndsNow) {
    const std::vector<DiaryDay> days{{2025, 364}, {2025, 365}, {2026, 1}};
    struct Case {
        const char* name;
        DiaryDay today;
        int minuteNow;
        long long minutes;
    } cases[] = {
        {"ended yesterday: whole days", {2026, 2}, 600, 3 * 1440},
        {"ends today: up to now", {2026, 1}, 600, 2 * 1440 + 600},
        {"today is its first day, at midnight", {2025, 364}, 0, 0},
        {"lies wholly after today", {2025, 300}, 600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SensorPeriod period = SensorPeriodOf(days, c.today, c.minuteNow);
        EXPECT_EQ(period.firstDay, (DiaryDay{2025, 364}));
        EXPECT_EQ(period.days, 3);
        EXPECT_EQ(period.minutes, c.minutes);
    }
}

TEST(DaysFromTest, CountsThroughTheYearsBothWays) {
    EXPECT_EQ(DaysFrom({2026, 100}, {2026, 100}), 0);
    EXPECT_EQ(DaysFrom({2025, 365}, {2026, 1}), 1);
    EXPECT_EQ(DaysFrom({2024, 1}, {2025, 1}), 366);
    EXPECT_EQ(DaysFrom({2026, 1}, {2025, 365}), -1);
}

}  // namespace
}  // namespace glu::summary
