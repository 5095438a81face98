/*
 * Checks how sensor readings become a timeline, in which a reading has a start, counted in minutes
 * from the period's first midnight, and a number of minutes it stands for. Tables of cases feed
 * SensorTimelineOf directly, while the builder test goes the longer way, through day records that
 * are merged, decoded and added, and demands the same timeline from both. The tests after it cover
 * the arithmetic beneath: where a period ends, which day a start falls on, and how far apart two
 * days lie.
 */
#include "summary/sensor_timeline.h"

#include <gtest/gtest.h>

#include <tuple>

#include "data/sensor_day_codec.h"
#include "summary/sensor_test_readings.h"

namespace glu::summary {
namespace {

using namespace testing_readings;

// A stretch is the smallest of three times: to the next reading, 15 minutes, and to the period's
// end. The reading at 1435 in a one-day period gets 1440 - 1435 = 5 minutes. A reading that starts
// exactly at the end is out: with the end at 480, of the readings at 475, 480 and 485 just the
// first stays.
TEST(SensorTimelineOfTest, EachReadingStandsForTheTimeToTheNextAtMost15Minutes) {
    // The starts and minutes run side by side, one pair for a reading expected to stay; the second
    // day begins at 1440, not at 0 again.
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
        // Whole lists are compared, so a reading too many or too few fails as well as a wrong
        // number.
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(minutes, c.minutes);
    }
}

// HI counts as the larger of 400 and the highest number present, LO as the smaller of 40 and the
// lowest. The whole list has to be seen before a mark gets its number: in {Hi, 1, Lo, 999, Hi} the
// first HI becomes 999 because of a reading that comes three places later.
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
        {.name = "the sensor's own extremes, 999 and 1, beside both marks",
         .values = {Hi, 1, Lo, 999, Hi},
         .counted = {999, 1, 1, 999, 999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> counted;
        // Binding to a member of the returned timeline keeps that whole temporary alive until the
        // loop ends.
        for (const TimedReading& reading :
             SensorTimelineOf(ReadingsEvery(5, c.values), WholeDaysPeriod(FirstDay, 1)).readings) {
            counted.push_back(reading.mgdl);
        }
        EXPECT_EQ(counted, c.counted);
    }
}

// Every field of a timed reading, to compare two timelines whole.
auto FieldsOf(const TimedReading& reading) {
    // The tuple gives EXPECT_EQ one equality and one printout for a reading. A field added to
    // TimedReading stays uncompared until it is added here.
    return std::tuple(reading.start, reading.minutes, reading.mgdl);
}

// The readings stored in a record a day, from FirstDay on.
std::vector<SensorDayRecord> StoredDays(const std::vector<SensorReading>& readings, int days) {
    // Blank records first, so that a day without readings is still a record, and records[index] is
    // the day index days after FirstDay.
    std::vector<SensorDayRecord> records(static_cast<std::size_t>(days),
                                         BlankRecord<SensorDayRecord>());
    for (int index = 0; index < days; ++index) {
        // The day number is raised without a carry into the next year, so the stored days must end
        // within FirstDay's year.
        const DiaryDay day{FirstDay.year, FirstDay.dayOfYear + index};
        std::vector<SensorReading> ofDay;
        for (const SensorReading& reading : readings) {
            // Readings beyond the last stored day match no day here and never reach a record.
            if (reading.day == day) ofDay.push_back(reading);
        }
        MergeSensorDay(day, ofDay, records[static_cast<std::size_t>(index)]);
    }
    return records;
}

// In the first case 305 readings start at minute 1400, 5 minutes apart. Those before 2880 number
// (2880 - 1400) / 5 = 296: 8 on the first day and 288 on the second. The last nine, LO and 38
// among them, are not stored at all.
TEST(SensorTimelineBuilderTest, TheStoresRecordsGiveTheTimelineTheirReadingsGive) {
    struct Case {
        const char* name;
        std::vector<SensorReading> readings;
        SensorPeriod period;
        int days;      // stored from FirstDay on
        bool damaged;  // a slot of the first day holds bytes no writer writes
        bool anyGiven;
        std::size_t timed;  // the readings on the timeline
    } cases[] = {
        {.name = "two days of a 5-minute sensor, HI and LO beyond every reading, past the end",
         .readings = ReadingsEvery(5, Joined({{Hi, 480, 120}, Repeated(110, 300), {Lo, 38}}), 1400),
         .period = WholeDaysPeriod(FirstDay, 2),
         .days = 2,
         .damaged = true,
         .anyGiven = true,
         .timed = 296},
        {.name = "the readings after now are given but left off the timeline",
         .readings = ReadingsEvery(15, {100, 110, 120}, 600),
         .period = {FirstDay, 1, 600},
         .days = 1,
         .damaged = false,
         .anyGiven = true,
         .timed = 0},
        {.name = "days of no reading give none",
         .readings = {},
         .period = WholeDaysPeriod(FirstDay, 3),
         .days = 3,
         .damaged = true,
         .anyGiven = false,
         .timed = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SensorDayRecord> records = StoredDays(c.readings, c.days);
        // The damage is done after the merge, straight in the record, so both readers have to cope
        // with it. In the case without readings AnyGiven must stay false: a slot of unreadable
        // bytes is no reading.
        if (c.damaged) SetFieldText(records.front().slots[200].value, "1x2");
        StoredSensorReadings decoded;
        for (int index = 0; index < c.days; ++index) {
            // The days are decoded one after another into the same object, which gathers their
            // readings.
            DecodeSensorDay({FirstDay.year, FirstDay.dayOfYear + index},
                            records[static_cast<std::size_t>(index)], decoded);
        }
        // The builder gets its period first, then the records with the day the first of them
        // stands for, and Finish comes last. AnyGiven is a question apart from the timeline's
        // length: readings at 600, 615 and 630 in a period ending at 600 are given, yet none is
        // timed.
        SensorTimelineBuilder builder(c.period);
        builder.AddDays(FirstDay, records);
        EXPECT_EQ(builder.AnyGiven(), c.anyGiven);
        const SensorTimeline fromRecords = builder.Finish();
        const SensorTimeline fromReadings = SensorTimelineOf(decoded.readings, c.period);
        // These must be ASSERT, not EXPECT: the loop below indexes both lists by the length of
        // one, and a shorter second list would be read past its end.
        ASSERT_EQ(fromRecords.readings.size(), c.timed);
        ASSERT_EQ(fromReadings.readings.size(), c.timed);
        for (std::size_t k = 0; k < fromRecords.readings.size(); ++k) {
            EXPECT_EQ(FieldsOf(fromRecords.readings[k]), FieldsOf(fromReadings.readings[k])) << k;
        }
    }
}

// With today as the third day and 600 minutes gone, the period holds 2 * 1440 + 600 = 3480
// minutes. The minutes never fall below 0, even when today comes before the first day, and the
// count of days stays 3 in all four cases.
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

// The last case walks from day 366 of 2024: 1 day reaches 2025, 365 more reach 2026, and 3 more
// give day 4.
TEST(DayOfStartTest, ATimelinesMinuteFallsOnItsDayThroughTheYearsEnds) {
    struct Case {
        const char* name;
        DiaryDay firstDay;
        long long start;
        DiaryDay day;
        int minuteOfDay;
    } cases[] = {
        {"the first minute", {2026, 100}, 0, {2026, 100}, 0},
        {"the first day's last minute", {2026, 100}, 1439, {2026, 100}, 1439},
        {"the next day's midnight", {2026, 100}, 1440, {2026, 101}, 0},
        {"the year's last day", {2025, 364}, 1440 + 600, {2025, 365}, 600},
        {"past the year's end", {2025, 364}, 2 * 1440 + 5, {2026, 1}, 5},
        {"a leap year's day 366", {2024, 365}, 1440, {2024, 366}, 0},
        {"two years on from a leap year", {2024, 366}, (1 + 365 + 3) * 1440, {2026, 4}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The period is 800 days long so that the furthest start, 369 days on, still lies inside
        // it.
        EXPECT_EQ(DayOfStart({c.firstDay, 800, 800 * 1440LL}, c.start), c.day);
        EXPECT_EQ(MinuteOfDayOfStart(c.start), c.minuteOfDay);
    }
}

// The result is negative when the second day comes before the first, and a step over 2024 counts
// 366 days.
TEST(DaysFromTest, CountsThroughTheYearsBothWays) {
    EXPECT_EQ(DaysFrom({2026, 100}, {2026, 100}), 0);
    EXPECT_EQ(DaysFrom({2025, 365}, {2026, 1}), 1);
    EXPECT_EQ(DaysFrom({2024, 1}, {2025, 1}), 366);
    EXPECT_EQ(DaysFrom({2026, 1}, {2025, 365}), -1);
}

}  // namespace
}  // namespace glu::summary
