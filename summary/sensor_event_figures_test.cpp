/*
 * Checks the figures around an event by building a small timeline, asking for the event's glucose
 * and comparing the days found with numbers written out in the test. Seen and SeenOn make a result
 * comparable as a whole, so a missing, extra or misplaced day fails as well as a wrong figure. The
 * first tests pass one event to EventGlucoseOf, for single days and then for medians over days.
 * The last passes several events to EventGlucosesOf and holds each to what EventGlucoseOf gives
 * for it alone.
 */
#include "summary/sensor_event_figures.h"

#include <gtest/gtest.h>

#include "summary/sensor_test_readings.h"

namespace glu::summary {
namespace {

using namespace testing_readings;

// Only the day of the year moves, so this is the next day as long as FirstDay is not the last of
// its year.
constexpr DiaryDay SecondDay{FirstDay.year, FirstDay.dayOfYear + 1};

struct Seen {
    int then;
    int peak;
    int rise;
    int minutesToPeak;
    int readingsBelow70;

    bool operator==(const Seen&) const = default;
};

// Keeps the order of glucose.days, which is time order whatever the order of the times passed in,
// because the moments are sorted before the walk.
std::vector<Seen> SeenOn(const EventGlucose& glucose) {
    std::vector<Seen> seen;
    for (const EventGlucoseDay& day : glucose.days) {
        seen.push_back({day.then, day.peak, day.rise, day.minutesToPeak, day.readingsBelow70});
    }
    return seen;
}

// A 15-minute sensor from 07:00: 110 then, a rise to 240 at 08:30, a fall to 65.
std::vector<int> Breakfast() {
    // The 240 is the seventh reading, 6 x 15 = 90 minutes after the first. The 65 and 60 come at
    // 165 and 180 minutes, so from 07:00 both are still inside the three hours, and the 80 at 195
    // is not.
    return {110, 130, 160, 190, 220, 230, 240, 200, 160, 120, 90, 65, 60, 80, 100};
}

// The event's own reading gives only the glucose then: where LO stands at 07:00 it counts as 40,
// yet the readings below 70 stay 0, since they are counted from the next reading on.
TEST(EventGlucoseOfTest, GlucoseThenThePeakOfTheNextThreeHoursAndTheLows) {
    struct Case {
        const char* name;
        std::vector<SensorReading> readings;
        EventTime time;
        std::vector<Seen> seen;
    } cases[] = {
        {.name = "at a reading's minute",
         .readings = ReadingsEvery(15, Breakfast(), 420),
         .time = {FirstDay, 420},
         .seen = {{110, 240, 130, 90, 2}}},
        {.name = "between readings: the reading that stands for the minute",
         .readings = ReadingsEvery(15, Breakfast(), 420),
         .time = {FirstDay, 434},
         .seen = {{110, 240, 130, 76, 2}}},
        // 07:45 to 10:45: the 65 and 60 at 09:45 and 10:00 are inside.
        {.name = "a peak 180 minutes on is inside, 195 is not",
         .readings = ReadingsEvery(15, Joined({{100}, Repeated(100, 11), {250, 300}}), 420),
         .time = {FirstDay, 420},
         .seen = {{100, 250, 150, 180, 0}}},
        {.name = "glucose only falling: the rise is below 0",
         .readings = ReadingsEvery(15, {200, 180, 150, 120}, 420),
         .time = {FirstDay, 420},
         .seen = {{200, 180, -20, 15, 0}}},
        {.name = "the highest first met is the peak",
         .readings = ReadingsEvery(15, {100, 150, 150}, 420),
         .time = {FirstDay, 420},
         .seen = {{100, 150, 50, 15, 0}}},
        {.name = "HI and LO counted beyond the limits",
         .readings = ReadingsEvery(15, {Lo, 100, Hi}, 420),
         .time = {FirstDay, 420},
         .seen = {{40, 400, 360, 30, 0}}},
        {.name = "late in the evening the three hours run into the next day",
         .readings = ReadingsEvery(60, {150, 60, 200, 90}, 1380),
         .time = {FirstDay, 1380},
         .seen = {{150, 200, 50, 120, 1}}},
        {.name = "no reading stands for the event's time: no figures that day",
         .readings = ReadingsEvery(45, {100, 200}, 390),
         .time = {FirstDay, 420},
         .seen = {}},
        {.name = "no reading in the three hours after: no figures that day",
         .readings = ReadingsEvery(15, {100}, 420),
         .time = {FirstDay, 420},
         .seen = {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EventTime times[] = {c.time};
        // Two days, so that the late evening case has its readings after midnight on the timeline:
        // its peak of 200 lies at 1380 + 120 = 1500, 01:00 of the second day.
        const EventGlucose glucose =
            EventGlucoseOf(SensorTimelineOf(c.readings, WholeDaysPeriod(FirstDay, 2)), times);
        EXPECT_EQ(SeenOn(glucose), c.seen);
        EXPECT_EQ(glucose.medianThen.has_value(), !c.seen.empty());
    }
}

TEST(EventGlucoseOfTest, ThePeriodsMedianOfEachFigureOverItsDays) {
    std::vector<SensorReading> readings = ReadingsEvery(15, {100, 200, 120}, 420);
    for (const SensorReading& reading : ReadingsEvery(15, {150, 160, 65}, 480, SecondDay)) {
        readings.push_back(reading);
    }
    const EventTime twoDays[] = {{FirstDay, 420}, {SecondDay, 480}};
    const EventGlucose glucose =
        EventGlucoseOf(SensorTimelineOf(readings, WholeDaysPeriod(FirstDay, 2)), twoDays);
    // Stops the test on a mismatch, as the medians dereferenced below are there only if a day was
    // found.
    ASSERT_EQ(SeenOn(glucose), (std::vector<Seen>{{100, 200, 100, 15, 0}, {150, 160, 10, 15, 1}}));
    // Two days: half-way between the two.
    EXPECT_EQ(RoundedToDecimals(*glucose.medianThen, 1), 125);
    EXPECT_EQ(RoundedToDecimals(*glucose.medianPeak, 1), 180);
    EXPECT_EQ(RoundedToDecimals(*glucose.medianRise, 1), 55);
    EXPECT_EQ(RoundedToDecimals(*glucose.medianMinutesToPeak, 1), 15);
    // The median is held as the fraction (0 + 1) / 2, so the half is kept.
    EXPECT_EQ(RoundedToDecimals(*glucose.medianReadingsBelow70, 1), 0.5);
    // A day of a time outside the period adds nothing.
    const EventTime withOneOutside[] = {{FirstDay, 420}, {SecondDay, 480}, {{2026, 120}, 420}};
    // No reading stands for the third moment, so it is passed over and does not enter the medians
    // as zeros.
    EXPECT_EQ(
        EventGlucoseOf(SensorTimelineOf(readings, WholeDaysPeriod(FirstDay, 2)), withOneOutside)
            .days.size(),
        2u);
}

// The six days sort to 50, 60, 70, 180, 190, 200: the median needs the largest of the lower half,
// 70, with the 180, and (70 + 180) / 2 = 125. Any other low value beside the 180 would give a
// different result.
TEST(EventGlucoseOfTest, AMedianOfDaysInAnyOrderIsTheirMiddleOrHalfWayBetweenTheTwoMiddleOnes) {
    struct Case {
        const char* name;
        std::vector<int> thenOfDays;  // the glucose at 08:00 of each day, in day order
        double median;
    } cases[] = {
        {"five days", {130, 90, 170, 110, 150}, 130},
        {"four days", {160, 100, 140, 120}, 130},
        {"six days, the middle two far apart", {200, 50, 180, 60, 190, 70}, 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SensorReading> readings;
        std::vector<EventTime> times;
        for (std::size_t index = 0; index < c.thenOfDays.size(); ++index) {
            const DiaryDay day{FirstDay.year, FirstDay.dayOfYear + static_cast<int>(index)};
            const int then = c.thenOfDays[index];
            // The second reading is what makes the day count, as a day with nothing after the
            // event is left out; it also fixes the rise at 10 on every day.
            for (const SensorReading& reading : ReadingsEvery(15, {then, then + 10}, 480, day)) {
                readings.push_back(reading);
            }
            times.push_back({day, 480});
        }
        const EventGlucose glucose = EventGlucoseOf(
            SensorTimelineOf(readings,
                             WholeDaysPeriod(FirstDay, static_cast<int>(c.thenOfDays.size()))),
            times);
        ASSERT_EQ(glucose.days.size(), c.thenOfDays.size());
        EXPECT_EQ(RoundedToDecimals(*glucose.medianThen, 1), c.median);
        EXPECT_EQ(RoundedToDecimals(*glucose.medianRise, 1), 10);
    }
}

TEST(EventGlucosesOfTest, EachEventsTimesMetInOneWalkGiveWhatItsOwnSearchGives) {
    // Two days of a 15-minute sensor: breakfast's rise each morning, flat at
    // 120 otherwise, a fall to 60 after 20:00 on the second day.
    std::vector<SensorReading> readings;
    for (const DiaryDay day : {FirstDay, SecondDay}) {
        // 28 readings of 15 minutes reach 07:00, where breakfast starts, and 28 + 15 + 53 = 96
        // fill the day, so the two days join without a gap.
        for (const SensorReading& reading : ReadingsEvery(
                 15, Joined({Repeated(120, 28), Breakfast(), Repeated(120, 53)}), 0, day)) {
            readings.push_back(reading);
        }
    }
    for (SensorReading& reading : readings) {
        if (reading.day == SecondDay && reading.minuteOfDay >= 1200) reading.mgdl = 60;
    }
    const SensorTimeline timeline = SensorTimelineOf(readings, WholeDaysPeriod(FirstDay, 2));
    // The events' times cross each other, two events share a minute, one
    // event's days are given last day first, and one time has no readings
    // after it.
    std::array<std::vector<EventTime>, EventCount> times{};
    times[0] = {{SecondDay, 420}, {FirstDay, 420}};
    // At 20:00 the glucose is already 60; the readings from 20:15 to 23:00 are 12, all below 70,
    // and the first of them is the peak, 15 minutes on with a rise of 0.
    times[1] = {{FirstDay, 434}, {SecondDay, 1200}};
    // The same minute as event 0's first day: the walk moves on by 0 minutes and must find the
    // same reading again.
    times[2] = {{FirstDay, 420}};
    times[3] = {{SecondDay, 1439}};
    // On the second day 19:50 falls on a 120 and the next reading, 10 minutes on, is 60: a rise of
    // -60.
    times[5] = {{SecondDay, 1190}, {FirstDay, 600}};
    const std::array<EventGlucose, EventCount> together = EventGlucosesOf(timeline, times);
    for (std::size_t event = 0; event < EventCount; ++event) {
        SCOPED_TRACE(event);
        const EventGlucose alone = EventGlucoseOf(timeline, times[event]);
        EXPECT_EQ(SeenOn(together[event]), SeenOn(alone));
        EXPECT_EQ(together[event].medianPeak.has_value(), alone.medianPeak.has_value());
    }
    // Both functions share the same walk, so their agreement alone would not show a mistake in it;
    // these lines hold the results to fixed numbers.
    EXPECT_EQ(SeenOn(together[2]), (std::vector<Seen>{{110, 240, 130, 90, 2}}));
    EXPECT_EQ(SeenOn(together[1]),
              (std::vector<Seen>{{110, 240, 130, 76, 2}, {60, 60, 0, 15, 12}}));
    EXPECT_EQ(together[0].days.size(), 2u);
    EXPECT_EQ(together[5].days.size(), 2u);
    EXPECT_TRUE(together[3].days.empty());
    EXPECT_TRUE(together[4].days.empty());
}

}  // namespace
}  // namespace glu::summary
