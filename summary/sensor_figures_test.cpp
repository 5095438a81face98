/*
 * Holds each figure of a sensor period to numbers worked out beside the cases, most of them placed
 * right on a limit and one step past it. Coverage, time in ranges and glucose are tested from
 * readings through SensorTimelineOf; goals and the risk index start from band minutes made by
 * ThousandMinutes, which allows exact shares. Each function that can lack data is also given an
 * empty input and must return no figure. The last test compares the figures counted per value with
 * those added up reading by reading.
 */
#include "summary/sensor_figures.h"

#include <gtest/gtest.h>

#include "summary/sensor_test_readings.h"

namespace glu::summary {
namespace {

using namespace testing_readings;

// 1440 minutes / 15.
constexpr int FifteenMinuteReadingsPerDay = 96;

// Whole days of a 15-minute sensor: each reading stands for its 15 minutes.
std::vector<SensorReading> FullDays(int days, int value = 120) {
    // One unbroken series that runs on over midnight, so the only reading without a successor is
    // the very last.
    return ReadingsEvery(15, Repeated(value, days * FifteenMinuteReadingsPerDay));
}

TEST(SensorCoverageOfTest, ActiveTimeDaysAndTheConsensusRuleOf70PercentAnd14Days) {
    std::vector<SensorReading> fourteenDaysButOne = FullDays(14);
    // Reading 500 is the 21st of the sixth day (5 x 96 = 480), at 05:00. The reading before it
    // does not stretch over the gap, so exactly 15 minutes are lost, and the day keeps 95 readings
    // and still counts as covered.
    fourteenDaysButOne.erase(fourteenDaysButOne.begin() + 500);
    // A 5-minute sensor whose last reading of the data stands for 15 minutes.
    const std::vector<SensorReading> oneDayOf5Minutes = ReadingsEvery(5, Repeated(120, 288));
    struct Case {
        const char* name;
        std::vector<SensorReading> readings;
        SensorPeriod period;
        long long activeMinutes;
        // A day is covered by a reading that starts on it: the 5-minute day has 287 x 5 + 15 =
        // 1450 active minutes, 10 of them after midnight, yet covers one day.
        int daysCovered;
        Fraction percent;
        bool sufficient;
    } cases[] = {
        {.name = "14 whole days of 15-minute readings",
         .readings = FullDays(14),
         .period = WholeDaysPeriod(FirstDay, 14),
         .activeMinutes = 14 * 1440,
         .daysCovered = 14,
         .percent = {100, 1},
         .sufficient = true},
        {.name = "14 whole days in 20: exactly 70 %",
         .readings = FullDays(14),
         .period = WholeDaysPeriod(FirstDay, 20),
         .activeMinutes = 14 * 1440,
         .daysCovered = 14,
         .percent = {70, 1},
         .sufficient = true},
        {.name = "one reading fewer: 69.9 %, too little",
         .readings = fourteenDaysButOne,
         .period = WholeDaysPeriod(FirstDay, 20),
         .activeMinutes = 14 * 1440 - 15,
         .daysCovered = 14,
         .percent = {2014500, 28800},
         .sufficient = false},
        {.name = "a period of 13 days, all covered: too short",
         .readings = FullDays(13),
         .period = WholeDaysPeriod(FirstDay, 13),
         .activeMinutes = 13 * 1440,
         .daysCovered = 13,
         .percent = {100, 1},
         .sufficient = false},
        {.name = "a 5-minute day whose last reading reaches into the next day",
         .readings = oneDayOf5Minutes,
         .period = WholeDaysPeriod(FirstDay, 2),
         .activeMinutes = 1440 + 10,
         .daysCovered = 1,
         .percent = {145000, 2880},
         .sufficient = false},
        {.name = "a period that ends now, at 12:00 of its only day",
         .readings = FullDays(1),
         .period = {FirstDay, 1, 720},
         .activeMinutes = 720,
         .daysCovered = 1,
         .percent = {100, 1},
         .sufficient = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The timeline is cut to the period: in the case that ends at 12:00 the readings fill the
        // whole day, but only 720 minutes count.
        const SensorCoverage coverage = SensorCoverageOf(SensorTimelineOf(c.readings, c.period));
        EXPECT_EQ(coverage.activeMinutes, c.activeMinutes);
        EXPECT_EQ(coverage.periodMinutes, c.period.minutes);
        EXPECT_EQ(coverage.daysCovered, c.daysCovered);
        ASSERT_TRUE(coverage.activePercent);
        // The fractions are compared by rounded value, as equal shares can have different terms:
        // 2016000 / 20160 is the case's 100 / 1.
        EXPECT_EQ(RoundedToDecimals(*coverage.activePercent, 3), RoundedToDecimals(c.percent, 3));
        EXPECT_EQ(coverage.sufficient, c.sufficient);
    }
    // A period of 0 minutes has no percentage to give, not one of 0 %.
    const SensorCoverage none = SensorCoverageOf(SensorTimelineOf({}, {FirstDay, 1, 0}));
    EXPECT_FALSE(none.activePercent);
    EXPECT_FALSE(none.sufficient);
}

// The values stand on both sides of each limit: 53 and 54, 69 and 70, 180 and 181, 250 and 251,
// and 140 and 141 for the tight range, whose lower limit is that of the in-range band.
TEST(SensorTimeInRangesOfTest, EachValueFallsInItsBandOnTheMgPerDlInteger) {
    struct Case {
        int value;
        Band band;
        bool tight;
    } cases[] = {
        {Lo, Band::VeryLow, false},   {1, Band::VeryLow, false},   {53, Band::VeryLow, false},
        {54, Band::Low, false},       {69, Band::Low, false},      {70, Band::InRange, true},
        {140, Band::InRange, true},   {141, Band::InRange, false}, {180, Band::InRange, false},
        {181, Band::High, false},     {250, Band::High, false},    {251, Band::VeryHigh, false},
        {999, Band::VeryHigh, false}, {Hi, Band::VeryHigh, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "value " << c.value);
        // A lone reading stands for 15 minutes, so the whole active time lies in the one band
        // under test.
        const SensorTimeInRanges time = SensorTimeInRangesOf(
            SensorTimelineOf(ReadingsEvery(15, {c.value}), WholeDaysPeriod(FirstDay, 1)));
        std::array<long long, BandCount> expected{};
        expected[static_cast<std::size_t>(c.band)] = 15;
        // Comparing the whole array also shows minutes that landed in a second band.
        EXPECT_EQ(time.bandMinutes, expected);
        EXPECT_EQ(time.tightMinutes, c.tight ? 15 : 0);
        EXPECT_EQ(time.activeMinutes, 15);
    }
}

TEST(SensorTimeInRangesOfTest, TimeNotCountWeighsEachReading) {
    // 100 at 00:00 stands for 5 minutes, 200 at 00:05 for 15 (the gap after it
    // is no time of the sensor's), 300 at 01:00 for 15.
    std::vector<SensorReading> readings = ReadingsEvery(5, {100, 200});
    // 55 minutes after the 200. If the 200 stood until this reading, high would hold 55 minutes
    // instead of 15 and the shares below would change.
    readings.push_back(ReadingsEvery(5, {300}, 60).front());
    const SensorTimeInRanges time =
        SensorTimeInRangesOf(SensorTimelineOf(readings, WholeDaysPeriod(FirstDay, 1)));
    EXPECT_EQ(time.activeMinutes, 35);
    EXPECT_EQ(time.bandMinutes, (std::array<long long, BandCount>{0, 0, 5, 15, 15}));
    // By count each band would hold a third; by time high holds 15 of 35.
    EXPECT_EQ(RoundedToDecimals(*PercentOfActiveTime(15, time), 1), 42.9);
    // 15 / 35 of a day is 617.14 minutes, 10 h 17 min.
    EXPECT_EQ(RoundedToDecimals(*MinutesPerAverageDay(15, time), 0), 617);
    // No active time gives no figure even for 0 minutes, so that missing data cannot be read as 0
    // %.
    EXPECT_FALSE(PercentOfActiveTime(0, SensorTimeInRanges{}));
    EXPECT_FALSE(MinutesPerAverageDay(0, SensorTimeInRanges{}));
}

// Time in the five bands, very low first, as minutes of 1,000.
SensorTimeInRanges ThousandMinutes(std::array<long long, BandCount> tenthsOfPercent) {
    // With bands that add up to 1000, one minute is 0.1 %. The sum is not checked, and
    // tightMinutes stays 0, so the result suits only figures that do not read the tight range.
    SensorTimeInRanges time;
    time.bandMinutes = tenthsOfPercent;
    for (long long minutes : tenthsOfPercent) time.activeMinutes += minutes;
    return time;
}

// Landing exactly on a goal misses it in both directions: 40 minutes of 1000 are not under 4 % and
// 700 are not over 70 %, while one minute moved across the limit (39, 701) meets the goal.
TEST(GoalFigureOfTest, CombinedRowsAndTheirGoalsAtTheEdges) {
    struct Case {
        const char* name;
        std::array<long long, BandCount> bands;
        GoalRange goal;
        double percent;
        bool met;
    } cases[] = {
        // 0.9 % very low and 3.5 % low meet "under 1 %" but not "under 4 %".
        {"both lows together", {9, 35, 956, 0, 0}, GoalRange::Below70, 4.4, false},
        {"very low alone", {9, 35, 956, 0, 0}, GoalRange::Below54, 0.9, true},
        {"exactly 4 % below 70 is not under 4",
         {10, 30, 960, 0, 0},
         GoalRange::Below70,
         4.0,
         false},
        {"3.9 % below 70", {10, 29, 961, 0, 0}, GoalRange::Below70, 3.9, true},
        {"exactly 1 % below 54", {10, 0, 990, 0, 0}, GoalRange::Below54, 1.0, false},
        {"exactly 70 % in range is not over 70",
         {0, 0, 700, 300, 0},
         GoalRange::InRange,
         70.0,
         false},
        {"70.1 % in range", {0, 0, 701, 299, 0}, GoalRange::InRange, 70.1, true},
        {"high and very high together", {0, 0, 760, 200, 40}, GoalRange::Above180, 24.0, true},
        {"exactly 25 % above 180", {0, 0, 750, 200, 50}, GoalRange::Above180, 25.0, false},
        {"exactly 5 % above 250", {0, 0, 750, 200, 50}, GoalRange::Above250, 5.0, false},
        {"4.9 % above 250", {0, 0, 751, 200, 49}, GoalRange::Above250, 4.9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The goal's percentage and sense come from RangeGoals, so a goal changed there changes
        // what these cases must expect.
        const auto goal = std::find_if(RangeGoals.begin(), RangeGoals.end(),
                                       [&](const RangeGoal& g) { return g.range == c.goal; });
        // Must stop the test, as the goal found is dereferenced next.
        ASSERT_NE(goal, RangeGoals.end());
        const std::optional<GoalFigure> figure = GoalFigureOf(ThousandMinutes(c.bands), *goal);
        ASSERT_TRUE(figure);
        EXPECT_EQ(RoundedToDecimals(figure->percent, 1), c.percent);
        EXPECT_EQ(figure->met, c.met);
    }
    // Any goal would do here, as the function returns before it reads the goal.
    EXPECT_FALSE(GoalFigureOf(SensorTimeInRanges{}, RangeGoals.front()));
}

// One minute of the 1000 adds 0.3 to the index if very low, 0.24 if low, 0.16 if very high and
// 0.08 if high. So 251 high minutes give 251 x 0.08 = 20.08, the smallest step past the edge of
// zone A by high minutes alone.
TEST(GlycemiaRiskOfTest, ComponentsIndexCapAndZoneEdges) {
    struct Case {
        const char* name;
        std::array<long long, BandCount> bands;
        double hypo;
        double hyper;
        double index;
        char zone;
    } cases[] = {
        {"all in range", {0, 0, 1000, 0, 0}, 0, 0, 0, 'A'},
        // hypo 1 + 0.8 x 3 = 3.4, hyper 5 + 0.5 x 20 = 15; 3 x 3.4 + 1.6 x 15 = 34.2.
        {"a little of each", {10, 30, 710, 200, 50}, 3.4, 15, 34.2, 'B'},
        // 1.6 x 0.5 x high %: 25 % high gives exactly 20, the top of zone A.
        {"exactly 20", {0, 0, 750, 250, 0}, 0, 12.5, 20, 'A'},
        {"just above 20", {0, 0, 749, 251, 0}, 0, 12.55, 20.08, 'B'},
        {"exactly 40", {0, 0, 500, 500, 0}, 0, 25, 40, 'B'},
        {"exactly 60", {0, 0, 250, 750, 0}, 0, 37.5, 60, 'C'},
        {"just above 60", {1, 0, 249, 750, 0}, 0.1, 37.5, 60.3, 'D'},
        {"exactly 80", {0, 0, 0, 1000, 0}, 0, 50, 80, 'D'},
        {"just above 80", {0, 1, 0, 999, 0}, 0.08, 49.95, 80.16, 'E'},
        // 1.6 x 62.5 = 100 exactly, not capped.
        {"exactly 100", {0, 0, 375, 0, 625}, 0, 62.5, 100, 'E'},
        // 3 x 40 = 120, capped at 100; the components stay as they are.
        {"capped", {400, 0, 600, 0, 0}, 40, 0, 100, 'E'},
        {"the most there is", {1000, 0, 0, 0, 0}, 100, 0, 100, 'E'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<GlycemiaRisk> risk = GlycemiaRiskOf(ThousandMinutes(c.bands));
        ASSERT_TRUE(risk);
        // Two decimals lose nothing here: a minute of 1000 moves hypo by 0.1 or 0.08 and hyper by
        // 0.1 or 0.05.
        EXPECT_EQ(RoundedToDecimals(risk->hypoComponent, 2), c.hypo);
        EXPECT_EQ(RoundedToDecimals(risk->hyperComponent, 2), c.hyper);
        EXPECT_EQ(RoundedToDecimals(risk->index, 2), c.index);
        EXPECT_EQ(risk->zone, c.zone);
    }
    EXPECT_FALSE(GlycemiaRiskOf(SensorTimeInRanges{}));
}

TEST(SensorGlucoseOfTest, MeanSdCvAndGmiEachReadingOnceWithHiAndLoCounted) {
    struct Case {
        const char* name;
        std::vector<SensorReading> readings;
        double mean;
        // The SD behind it divides by one less than the number of readings: the squares 2025 + 25
        // + 3025 + 225 = 5300, over 3, give 1766.67 and an SD of 42.03. Divided by 4 it would be
        // 36.40 and the CV about 25.1 %.
        std::optional<double> cv;
        bool cvAbove;
        double gmi;
    } cases[] = {
        // Deviations -45, 5, 55, -15: SD 42.03, CV 28.99 %; 3.31 + 0.02392 x 145 = 6.7784.
        {.name = "worked by hand",
         .readings = ReadingsEvery(5, {100, 150, 200, 130}),
         .mean = 145,
         .cv = 28.9874,
         .cvAbove = false,
         .gmi = 6.7784},
        // A gap changes no reading's weight: the mean is of readings, not of time.
        {.name = "the same readings with a gap",
         .readings = ReadingsEvery(50, {100, 150, 200, 130}),
         .mean = 145,
         .cv = 28.9874,
         .cvAbove = false,
         .gmi = 6.7784},
        // HI as 400: mean 250, SD 212.13, CV 84.85 %.
        {.name = "HI as 400",
         .readings = ReadingsEvery(5, {100, Hi}),
         .mean = 250,
         .cv = 84.8528,
         .cvAbove = true,
         .gmi = 9.29},
        // LO as 40: mean 80; 3.31 + 1.9136.
        {.name = "LO as 40",
         .readings = ReadingsEvery(5, {120, Lo}),
         .mean = 80,
         .cv = 70.7107,
         .cvAbove = true,
         .gmi = 5.2236},
        {.name = "one reading: no SD, no CV",
         .readings = ReadingsEvery(5, {154}),
         .mean = 154,
         .cv = std::nullopt,
         .cvAbove = false,
         .gmi = 6.99368},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SensorGlucose glucose =
            SensorGlucoseOf(SensorTimelineOf(c.readings, WholeDaysPeriod(FirstDay, 1)));
        ASSERT_TRUE(glucose.mean);
        EXPECT_DOUBLE_EQ(glucose.mean->Value(), c.mean);
        // Compared before the values, so that the case of one reading, which expects none, is
        // tested too and the dereference below is sound.
        ASSERT_EQ(glucose.variationPercent.has_value(), c.cv.has_value());
        if (c.cv) {
            // The expected CV is written to four decimals, hence this tolerance; the GMI's
            // expected values are exact decimals and get a far tighter one.
            EXPECT_NEAR(*glucose.variationPercent, *c.cv, 0.0001);
        }
        EXPECT_EQ(glucose.variationAbove, c.cvAbove);
        ASSERT_TRUE(glucose.gmiPercent);
        EXPECT_NEAR(glucose.gmiPercent->Value(), c.gmi, 1e-9);
    }
    const SensorGlucose none = SensorGlucoseOf(SensorTimelineOf({}, WholeDaysPeriod(FirstDay, 1)));
    EXPECT_FALSE(none.mean);
    EXPECT_FALSE(none.gmiPercent);
}

// The two sides add up differently: SensorPeriodFiguresOf collects minutes and readings per value
// and sorts each value into its band once, while SensorTimeInRangesOf and SensorGlucoseOf take
// every reading singly.
TEST(SensorPeriodFiguresOfTest, CountedByValueTheyAreTheFiguresOfEachReading) {
    // Every band and the tight range's edges, HI beside a 480, LO beside a
    // 38, a gap that cuts a reading's time and readings on a second day.
    std::vector<SensorReading> readings =
        ReadingsEvery(5, {53, 54, 69, 70, 140, 141, 180, 181, 250, 251, 480, Hi, Lo, 38, 999, 1});
    // Starts at 05:00, after the first series' last reading at 01:15, so the readings stay in time
    // order, which counting the days relies on.
    for (const SensorReading& reading : ReadingsEvery(15, {120, 130, 65, Hi}, 300)) {
        readings.push_back(reading);
    }
    for (const SensorReading& reading :
         ReadingsEvery(5, {200, 190, 100}, 0, {FirstDay.year, FirstDay.dayOfYear + 1})) {
        readings.push_back(reading);
    }
    const SensorTimeline timeline = SensorTimelineOf(readings, WholeDaysPeriod(FirstDay, 2));
    const SensorPeriodFigures figures = SensorPeriodFiguresOf(timeline);
    const SensorTimeInRanges time = SensorTimeInRangesOf(timeline);
    EXPECT_EQ(figures.time.bandMinutes, time.bandMinutes);
    EXPECT_EQ(figures.time.tightMinutes, time.tightMinutes);
    EXPECT_EQ(figures.time.activeMinutes, time.activeMinutes);
    const Spread& spread = figures.glucose.spread;
    const Spread each = SensorGlucoseOf(timeline).spread;
    EXPECT_EQ(spread.count, each.count);
    EXPECT_EQ(spread.sum, each.sum);
    // Whole-number sums, so they must agree to the last digit whatever the order of adding. The
    // standard deviations below can then be compared for equality too, without a tolerance.
    EXPECT_EQ(spread.sumOfSquares, each.sumOfSquares);
    // The values from 0 up all pass through the count, most without a reading: were those not left
    // out, the lowest would be 0.
    EXPECT_EQ(spread.lowest, 1);
    EXPECT_EQ(spread.highest, 999);
    EXPECT_EQ(spread.standardDeviation, each.standardDeviation);
    // 16 + 4 + 3 = 23 readings, all inside the two days, so none is dropped.
    EXPECT_EQ(figures.readings, static_cast<int>(readings.size()));
    // The last series starts at midnight, exactly where the first day ends, and must open a new
    // day.
    EXPECT_EQ(figures.coverage.daysCovered, 2);
    EXPECT_EQ(figures.coverage.activeMinutes, time.activeMinutes);
}

}  // namespace
}  // namespace glu::summary
