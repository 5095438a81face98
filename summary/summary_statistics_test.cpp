/*
 * Checks the summary's figures against values worked out by hand, first for each function alone
 * and then through ComputeSummaryFigures on small built periods. Most tests walk a table of cases,
 * with the case named in the trace so that a failure shows which row it came from. Helpers build
 * the periods by spreading readings or doses over days in turn, since the day counts decide
 * whether estimates and shares appear. Cases sit on the edges of limits and on exact halves, where
 * a wrong comparison or a rounded intermediate value would show.
 */
#include "summary/summary_statistics.h"

#include <gtest/gtest.h>

namespace glu::summary {
namespace {

// The values come in pairs on either side of each limit, such as 69 and 70 or 38 and 39, so
// swapping < and <= in BandOf fails at least one row.
TEST(BandOfTest, EveryEdgeFallsOnItsSide) {
    struct Case {
        int stored;
        BgUnit unit;
        Band band;
    } cases[] = {
        // mg/dl: decided on the mg/dl value.
        {1, BgUnit::MgPerDl, Band::VeryLow},
        {53, BgUnit::MgPerDl, Band::VeryLow},
        {54, BgUnit::MgPerDl, Band::Low},
        {69, BgUnit::MgPerDl, Band::Low},
        {70, BgUnit::MgPerDl, Band::InRange},
        {180, BgUnit::MgPerDl, Band::InRange},
        {181, BgUnit::MgPerDl, Band::High},
        {250, BgUnit::MgPerDl, Band::High},
        {251, BgUnit::MgPerDl, Band::VeryHigh},
        // mmol/l: decided on the stored tenths.
        {29, BgUnit::MmolPerL, Band::VeryLow},
        {30, BgUnit::MmolPerL, Band::Low},
        {38, BgUnit::MmolPerL, Band::Low},
        {39, BgUnit::MmolPerL, Band::InRange},
        {100, BgUnit::MmolPerL, Band::InRange},
        {101, BgUnit::MmolPerL, Band::High},
        {139, BgUnit::MmolPerL, Band::High},
        {140, BgUnit::MmolPerL, Band::VeryHigh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.stored << (c.unit == BgUnit::MmolPerL ? " tenths" : " mg/dl"));
        EXPECT_EQ(BandOf(c.stored, c.unit), c.band);
    }
}

TEST(SpreadOfTest, MeanSampleDeviationAndExtremesWorkedByHand) {
    struct Case {
        std::vector<int> values;
        double mean;
        std::optional<double> deviation;
        int lowest;
        int highest;
    } cases[] = {
        // Deviations -45, 5, 55, -15: squares 5300, / 3 = 1766.67, root 42.03.
        {.values = {100, 150, 200, 130},
         .mean = 145.0,
         .deviation = 42.0317,
         .lowest = 100,
         .highest = 200},
        // One reading has no sample deviation.
        {.values = {120}, .mean = 120.0, .deviation = std::nullopt, .lowest = 120, .highest = 120},
        {.values = {90, 90, 90}, .mean = 90.0, .deviation = 0.0, .lowest = 90, .highest = 90},
        // Tenths of mmol/l: 55, 101, 39, 140, 29, 100; sum 464, squares 45188;
        // (6 x 45188 - 464 x 464) / 30 = 1861.07, root 43.14.
        {.values = {55, 101, 39, 140, 29, 100},
         .mean = 77.3333,
         .deviation = 43.1401,
         .lowest = 29,
         .highest = 140},
    };
    for (const Case& c : cases) {
        // Reading values[0] needs a case with at least one value, which is why the empty set is
        // checked after the loop.
        SCOPED_TRACE(::testing::Message() << c.values.size() << " values from " << c.values[0]);
        const Spread spread = SpreadOf(c.values);
        EXPECT_EQ(spread.count, static_cast<int>(c.values.size()));
        // The expected figures are written to four decimals, so they are compared within a
        // tolerance.
        EXPECT_NEAR(spread.mean, c.mean, 0.0001);
        // An ASSERT, because the deviation is dereferenced below; when only one side has a value,
        // the test stops here.
        ASSERT_EQ(spread.standardDeviation.has_value(), c.deviation.has_value());
        if (c.deviation) {
            EXPECT_NEAR(*spread.standardDeviation, *c.deviation, 0.0001);
        }
        EXPECT_EQ(spread.lowest, c.lowest);
        EXPECT_EQ(spread.highest, c.highest);
    }
    EXPECT_EQ(SpreadOf({}).count, 0);
}

TEST(MedianOfTest, MiddleValueOrHalfWayBetweenTheTwo) {
    EXPECT_EQ(MedianOf({7}), 7.0);
    EXPECT_EQ(MedianOf({5, 1, 3}), 3.0);
    // Sorted, the middle two are 2 and 3. Whole and half values are exact in a double, so plain
    // equality is enough.
    EXPECT_EQ(MedianOf({4, 1, 3, 2}), 2.5);
}

TEST(CountAgainstTargetTest, EdgesAreWithinAndAReversedRangeCountsBothWays) {
    // 59 lies below, 60 and 140 are the edges and count as within, and 141 lies above.
    const TargetCounts counts = CountAgainstTarget({59, 60, 140, 141}, {60, 140});
    EXPECT_EQ(counts.below, 1);
    EXPECT_EQ(counts.within, 2);
    EXPECT_EQ(counts.above, 1);
    // 100 is under the low of 140 and over the high of 60, so one value is counted twice and never
    // as within.
    const TargetCounts reversed = CountAgainstTarget({100}, {140, 60});
    EXPECT_EQ(reversed.below, 1);
    EXPECT_EQ(reversed.within, 0);
    EXPECT_EQ(reversed.above, 1);
}

TEST(EstimateFromMeanTest, AdagIfccAndGmiWorkedByHand) {
    struct Case {
        Fraction meanMgPerDl;
        double a1c;
        double mmolPerMol;
        double gmi;
    } cases[] = {
        // (154 + 46.7) / 28.7 = 6.9930; (6.9930 - 2.15) x 10.929 = 52.93;
        // 3.31 + 0.02392 x 154 = 6.9937.
        {.meanMgPerDl = {154, 1}, .a1c = 6.9930, .mmolPerMol = 52.929, .gmi = 6.9937},
        // 7.0 mmol/l = 126 mg/dl: 172.7 / 28.7 = 6.0174; 42.267; 6.3239.
        {.meanMgPerDl = {126, 1}, .a1c = 6.0174, .mmolPerMol = 42.267, .gmi = 6.3239},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meanMgPerDl.Value());
        const GlucoseEstimates estimates = EstimateFromMean(c.meanMgPerDl);
        // The second figure also shows that IFCC starts from the unrounded percentage: from 7.0
        // instead of 6.9930 it would be 53.006, well outside the tolerance around 52.929.
        EXPECT_NEAR(estimates.a1cPercent.Value(), c.a1c, 0.0001);
        EXPECT_NEAR(estimates.a1cMmolPerMol.Value(), c.mmolPerMol, 0.001);
        EXPECT_NEAR(estimates.gmiPercent.Value(), c.gmi, 0.0001);
    }
}

// The halves come with an odd and an even last digit, so that rounding every half up, or every
// half down, fails. 235 / 2 is 117 and a half and goes up to 118, while 233 / 2 is 116 and a half
// and stays at 116. 68501 / 10000 is just past the half of 6.85, so it goes up to 6.9 although 8
// is even.
TEST(RoundedToDecimalsTest, ExactHalvesGoToTheEvenNeighbour) {
    struct Case {
        Fraction figure;
        int decimals;
        double rounded;
    } cases[] = {
        // Exact halves, on whichever side of them their nearest binary numbers lie.
        {.figure = {33, 60}, .decimals = 1, .rounded = 0.6},
        {.figure = {411, 60}, .decimals = 1, .rounded = 6.8},
        {.figure = {13, 20}, .decimals = 1, .rounded = 0.6},
        {.figure = {15, 20}, .decimals = 1, .rounded = 0.8},
        {.figure = {235, 2}, .decimals = 0, .rounded = 118},
        {.figure = {233, 2}, .decimals = 0, .rounded = 116},
        // Off the half, the nearer neighbour.
        {.figure = {549, 1000}, .decimals = 1, .rounded = 0.5},
        {.figure = {551, 1000}, .decimals = 1, .rounded = 0.6},
        {.figure = {68501, 10000}, .decimals = 1, .rounded = 6.9},
        {.figure = {7, 1}, .decimals = 0, .rounded = 7},
        {.figure = {0, 5}, .decimals = 1, .rounded = 0},
        // A negative value as its magnitude: -0.25 to -0.2, -0.35 to -0.4.
        {.figure = {-1, 4}, .decimals = 1, .rounded = -0.2},
        {.figure = {-7, 20}, .decimals = 1, .rounded = -0.4},
        {.figure = {-5, 3}, .decimals = 0, .rounded = -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.figure.numerator << " / " << c.figure.denominator
                                          << " to " << c.decimals);
        // Compared exactly: the result has to be the same double as the literal, not merely close
        // to it.
        EXPECT_EQ(RoundedToDecimals(c.figure, c.decimals), c.rounded);
    }
}

TEST(ToMgPerDlTest, TenthsOfMmolTimesEighteen) {
    EXPECT_DOUBLE_EQ(ToMgPerDl({70, 1}, BgUnit::MmolPerL).Value(), 126.0);
    // 5.5 mmol/l is stored as 55; 55 x 18 / 10 = 99. The mg/dl value in the next check must come
    // back unchanged.
    EXPECT_DOUBLE_EQ(ToMgPerDl({55, 1}, BgUnit::MmolPerL).Value(), 99.0);
    EXPECT_DOUBLE_EQ(ToMgPerDl({126, 1}, BgUnit::MgPerDl).Value(), 126.0);
}

// The values so many times over, then the rest.
std::vector<int> Repeated(const std::vector<int>& values, int times,
                          const std::vector<int>& rest = {}) {
    std::vector<int> repeated;
    for (int time = 0; time < times; ++time)
        repeated.insert(repeated.end(), values.begin(), values.end());
    // The rest is added once, after the repeats, so a single value can shift the result of a long
    // series.
    repeated.insert(repeated.end(), rest.begin(), rest.end());
    return repeated;
}

// The first three cases would all print as 36.0 yet fall on different sides of the limit. For 32,
// 50, 68 both sides of the comparison come to 58320000, and equal is not above.
TEST(IsVariationAboveTest, DecidedOnTheExactValueNotThePrintedOne) {
    struct Case {
        const char* name;
        std::vector<int> values;
        bool above;
    } cases[] = {
        {"36.019 %, printed 36.0", {42, 84, 89}, true},
        {"36.049 %, printed 36.0", {38, 64}, true},
        {"35.955 %, printed 36.0", {22, 37}, false},
        {"exactly 36 %: mean 50, SD 18", {32, 50, 68}, false},
        // Over many readings the products of the sums outgrow 64 bits.
        {"10000 times 64, 136: 36.0009 %", Repeated({64, 136}, 10000), true},
        {"and one 100: exactly 36 %", Repeated({64, 136}, 10000, {100}), false},
        {"one reading", {500}, false},
        {"equal readings", {90, 90, 90}, false},
        {"none", {}, false},
    };
    // In the long series of 64 and 136 the mean is 100 and each value lies 36 away, but dividing
    // by n - 1 lifts the SD slightly over 36. One more value equal to the mean brings n - 1 to
    // 20000 and the SD to exactly 36. The left side is about 1.04 x 10^20, past the 9.2 x 10^18
    // that a long long holds.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsVariationAbove(SpreadOf(c.values), UnstableVariationPercent), c.above);
    }
}

// readingsPerDay readings of `value` on each of the first `daysWithReadings`
// days, spread so that each day holds its share.
PeriodEntries EvenPeriod(int numberOfDays, int daysWithReadings, int readings, int value) {
    PeriodEntries period;
    period.numberOfDays = numberOfDays;
    // Here readings is the total for the period, dealt out to the days in turn: 42 over 14 days
    // gives 3 each, and 41 leaves the last day with 2. daysWithReadings may be 0 only when
    // readings is 0 too, because then the remainder is never taken.
    for (int index = 0; index < readings; ++index) {
        period.readings.push_back(
            {.value = value, .event = 0, .minuteOfDay = 480, .day = index % daysWithReadings});
    }
    return period;
}

// The estimates need 14 days with 3 readings or more, wherever they lie: a
// long period with many days unrecorded keeps them.
TEST(ComputeSummaryFiguresTest, EstimatesNeedFourteenDaysWithThreeReadingsEach) {
    // The rows separate the two conditions. 42 readings on 13 days are plenty but lack a day, and
    // 60 readings on 30 days have the days but never 3 on one. Days without readings must not
    // count against a period, as the rows of 30 and 365 days show.
    struct Case {
        const char* name;
        int numberOfDays;
        int daysWithReadings;
        int readings;
        bool shown;
    } cases[] = {
        {.name = "14 days, 42 readings",
         .numberOfDays = 14,
         .daysWithReadings = 14,
         .readings = 42,
         .shown = true},
        {.name = "13 days with readings of 14",
         .numberOfDays = 14,
         .daysWithReadings = 13,
         .readings = 42,
         .shown = false},
        {.name = "41 readings over 14 days: one day holds 2",
         .numberOfDays = 14,
         .daysWithReadings = 14,
         .readings = 41,
         .shown = false},
        {.name = "14 of 30 days, 42 readings",
         .numberOfDays = 30,
         .daysWithReadings = 14,
         .readings = 42,
         .shown = true},
        {.name = "114 of 365 days, 3 readings each",
         .numberOfDays = 365,
         .daysWithReadings = 114,
         .readings = 342,
         .shown = true},
        {.name = "every one of 30 days, 2 readings each",
         .numberOfDays = 30,
         .daysWithReadings = 30,
         .readings = 60,
         .shown = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SummaryFigures figures =
            ComputeSummaryFigures(EvenPeriod(c.numberOfDays, c.daysWithReadings, c.readings, 150),
                                  BgUnit::MgPerDl, {70, 180});
        EXPECT_EQ(figures.daysWithReadings, c.daysWithReadings);
        // The literal 14 pins the limit: changing EstimateLeastDays without this test makes it
        // fail.
        EXPECT_EQ(figures.daysWithEstimateReadings >= 14, c.shown);
        EXPECT_EQ(figures.estimates.has_value(), c.shown);
    }
}

TEST(ComputeSummaryFiguresTest, MmolReadingsAreConvertedForTheEstimates) {
    const SummaryFigures figures =
        ComputeSummaryFigures(EvenPeriod(14, 14, 42, 70), BgUnit::MmolPerL, {40, 100});
    // The estimates are dereferenced next, so the test has to stop if there are none.
    ASSERT_TRUE(figures.estimates);
    EXPECT_NEAR(figures.estimates->a1cPercent.Value(), 6.0174, 0.0001);
    EXPECT_NEAR(figures.estimates->gmiPercent.Value(), 6.3239, 0.0001);
}

// Readings of the values, so many of each, spread over 14 days: enough for
// the estimates.
PeriodEntries FortnightOf(std::initializer_list<std::pair<int, int>> countsOfValues) {
    PeriodEntries period;
    period.numberOfDays = 14;
    // The index runs on from one value to the next instead of starting again, so the days fill
    // evenly. At least 42 readings in all are needed for each of the 14 days to hold 3.
    int index = 0;
    // The count comes first in each pair, then the value: {21, 149} is 21 readings of 149.
    for (const auto& [count, value] : countsOfValues) {
        for (int reading = 0; reading < count; ++reading, ++index) {
            period.readings.push_back(
                {.value = value, .event = 0, .minuteOfDay = 480, .day = index % 14});
        }
    }
    return period;
}

// The first two cases put a different estimate on an exact half. 6.85 goes down to 6.8 because 8
// is even, and 6.95 goes up to 7.0 because 9 is odd. In the second, 2392 / 100000 x 45500 / 299 is
// exactly 3.64, which with 3.31 makes 6.95.
TEST(ComputeSummaryFiguresTest, EstimatesOnAnExactHalfRoundToEven) {
    struct Case {
        const char* name;
        PeriodEntries period;
        BgUnit unit;
        double a1c;
        double mmolPerMol;
        double gmi;
    } cases[] = {
        // Mean 29979 / 200 = 149.895: A1c exactly 6.85 %, 51.37 mmol/mol; GMI 6.8955.
        {.name = "21 of 149 and 179 of 150",
         .period = FortnightOf({{21, 149}, {179, 150}}),
         .unit = BgUnit::MgPerDl,
         .a1c = 6.8,
         .mmolPerMol = 51,
         .gmi = 6.9},
        // Mean 45500 / 299 = 152.17: A1c 6.9294, 52.23 mmol/mol; GMI exactly 6.95 %.
        {.name = "52 of 153 and 247 of 152",
         .period = FortnightOf({{52, 153}, {247, 152}}),
         .unit = BgUnit::MgPerDl,
         .a1c = 6.9,
         .mmolPerMol = 52,
         .gmi = 7.0},
        // 8.0 mmol/l = 144 mg/dl: A1c 190.7 / 28.7 = 6.6446, 49.12 mmol/mol;
        // GMI 6.7545.
        {.name = "42 of 8.0 mmol/l",
         .period = FortnightOf({{42, 80}}),
         .unit = BgUnit::MmolPerL,
         .a1c = 6.6,
         .mmolPerMol = 49,
         .gmi = 6.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same target serves both units, since the user's own range has no part in the
        // estimates.
        const SummaryFigures figures = ComputeSummaryFigures(c.period, c.unit, {70, 180});
        ASSERT_TRUE(figures.estimates);
        EXPECT_EQ(RoundedToDecimals(figures.estimates->a1cPercent, 1), c.a1c);
        EXPECT_EQ(RoundedToDecimals(figures.estimates->a1cMmolPerMol, 0), c.mmolPerMol);
        EXPECT_EQ(RoundedToDecimals(figures.estimates->gmiPercent, 1), c.gmi);
    }
}

// One dose a day of the first event, in tenths.
PeriodEntries DosesOf(std::initializer_list<int> unitTenths) {
    PeriodEntries period;
    period.numberOfDays = static_cast<int>(unitTenths.size());
    int day = 0;
    // Each dose gets a day of its own, so there are as many days with insulin as doses. The
    // average per day and the average per dose are then equal, and one expected value checks both.
    for (int tenths : unitTenths) {
        period.doses.push_back(
            {.unitTenths = tenths, .insulinType = 'R', .event = 0, .day = day++});
    }
    return period;
}

TEST(ComputeSummaryFiguresTest, InsulinAveragesOnAnExactHalfRoundToEven) {
    struct Case {
        const char* name;
        PeriodEntries period;
        double average;
    } cases[] = {
        {".5 .5 .5 .5 .5 .8: exactly 0.55", DosesOf({5, 5, 5, 5, 5, 8}), 0.6},
        {"30 .1 3.6 .2 3.7 3.5: exactly 6.85", DosesOf({300, 1, 36, 2, 37, 35}), 6.8},
        {"1.2 1.3", DosesOf({12, 13}), 1.2},
        {"1.3 1.4", DosesOf({13, 14}), 1.4},
        {"1 2 2", DosesOf({10, 20, 20}), 1.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SummaryFigures figures = ComputeSummaryFigures(c.period, BgUnit::MgPerDl, {70, 180});
        ASSERT_TRUE(UnitsPerDayWithInsulin(figures.insulin));
        EXPECT_EQ(RoundedToDecimals(*UnitsPerDayWithInsulin(figures.insulin), 1), c.average);
        ASSERT_TRUE(AverageUnits(figures.events[0]));
        EXPECT_EQ(RoundedToDecimals(*AverageUnits(figures.events[0]), 1), c.average);
    }
    // An empty period has neither doses nor days with insulin, so both averages must be absent
    // rather than a division by 0.
    const SummaryFigures none = ComputeSummaryFigures({}, BgUnit::MgPerDl, {70, 180});
    EXPECT_FALSE(UnitsPerDayWithInsulin(none.insulin));
    EXPECT_FALSE(AverageUnits(none.events[0]));
}

// A single small period in which every entry has a purpose: readings that share a block but not an
// event, one alone in its block, one without a time, and doses of two types and of none.
TEST(ComputeSummaryFiguresTest, EventsInsulinAndBlocksFromTheEntries) {
    PeriodEntries period;
    period.numberOfDays = 3;
    period.readings = {
        // 07:00 and 07:59, block 3
        {.value = 100, .event = 0, .minuteOfDay = 7 * 60, .day = 0},
        {.value = 140, .event = 0, .minuteOfDay = 7 * 60 + 59, .day = 1},
        // 07:30, block 3, of another event: the block's third reading
        {.value = 130, .event = 4, .minuteOfDay = 7 * 60 + 30, .day = 2},
        // 18:00, block 9, alone: too few for a median
        {.value = 190, .event = 2, .minuteOfDay = 18 * 60, .day = 1},
        // no time
        {.value = 60, .event = 3, .minuteOfDay = std::nullopt, .day = 2},
    };
    period.doses = {
        {.unitTenths = 80, .insulinType = 'R', .event = 0, .day = 0},
        {.unitTenths = 60, .insulinType = 'R', .event = 0, .day = 1},
        {.unitTenths = 100, .insulinType = 'N', .event = 2, .day = 1},
        {.unitTenths = 20, .insulinType = ' ', .event = 0, .day = 1},
    };
    const SummaryFigures figures = ComputeSummaryFigures(period, BgUnit::MgPerDl, {70, 180});

    EXPECT_EQ(figures.daysWithReadings, 3);
    EXPECT_EQ(figures.readingsWithoutTime, 1);
    // Low is the 60 without a time, so such a reading still counts in the bands. 100, 140 and 130
    // are in range, and 190 is high.
    EXPECT_EQ(figures.bandCounts[static_cast<int>(Band::Low)], 1);
    EXPECT_EQ(figures.bandCounts[static_cast<int>(Band::InRange)], 3);
    EXPECT_EQ(figures.bandCounts[static_cast<int>(Band::High)], 1);
    EXPECT_EQ(figures.target.below, 1);
    EXPECT_EQ(figures.target.above, 1);

    const EventFigures& first = figures.events[0];
    EXPECT_EQ(first.spread.count, 2);
    EXPECT_EQ(first.spread.mean, 120.0);
    EXPECT_EQ(first.doses, 3);
    // 80 + 60 + 20 tenths: the dose without a type counts in the event's doses and units, though
    // not in its letters.
    EXPECT_EQ(first.unitTenths, 160);
    EXPECT_EQ(first.insulinTypes, "R");  // a dose without a type adds no letter
    EXPECT_EQ(figures.events[1].spread.count, 0);
    EXPECT_EQ(figures.events[2].insulinTypes, "N");

    // Three of the four doses fall on day 1, which counts once.
    EXPECT_EQ(figures.insulin.daysWithInsulin, 2);
    EXPECT_EQ(figures.insulin.doses, 4);
    EXPECT_EQ(figures.insulin.unitTenths, 260);
    // The blank type keeps its own entry, so the entries add up to the total of 260.
    const std::map<char, long long> byType{{' ', 20}, {'N', 100}, {'R', 140}};
    EXPECT_EQ(figures.insulin.unitTenthsByType, byType);

    // The middle of 100, 130 and 140. Two of them belong to event 0 and one to event 4, so the
    // blocks must go by time alone; by event, no group would reach three readings.
    EXPECT_EQ(figures.blockMedians[3], 130.0);
    EXPECT_FALSE(figures.blockMedians[9]);
    EXPECT_FALSE(figures.blockMedians[0]);
}

// Shares, SD and CV need 30 readings on 7 days; an event's, 10 readings.
// The period's spread and target counts are those of all its readings,
// wherever the extremes fall and whichever events hold none.
TEST(ComputeSummaryFiguresTest, ThePeriodsFiguresAreThoseOfAllItsReadings) {
    PeriodEntries period;
    period.numberOfDays = 3;
    const std::vector<int> values{150, 45, 210, 98, 320, 60, 130};
    // Matches values by position. Event 5 holds both the lowest and the highest reading. Events 2
    // and 4 are empty and come between events with readings, so if the 0 of an empty event were
    // merged as a lowest value, the period's lowest would be 0 instead of 45.
    const std::vector<int> events{3, 5, 3, 1, 5, 1, 3};
    for (std::size_t index = 0; index < values.size(); ++index) {
        period.readings.push_back({.value = values[index],
                                   .event = events[index],
                                   .minuteOfDay = std::nullopt,
                                   .day = static_cast<int>(index % 3)});
    }
    const SummaryFigures figures = ComputeSummaryFigures(period, BgUnit::MgPerDl, {70, 180});
    const Spread all = SpreadOf(values);
    EXPECT_EQ(figures.spread.count, all.count);
    EXPECT_EQ(figures.spread.sum, all.sum);
    EXPECT_EQ(figures.spread.sumOfSquares, all.sumOfSquares);
    EXPECT_EQ(figures.spread.lowest, 45);
    EXPECT_EQ(figures.spread.highest, 320);
    // Both deviations come from the same whole-number sums through the same formula, so they can
    // be compared exactly.
    EXPECT_EQ(figures.spread.standardDeviation, all.standardDeviation);
    const TargetCounts target = CountAgainstTarget(values, {70, 180});
    // Against 70 to 180, 45 and 60 lie below, 210 and 320 above, and the other three within.
    EXPECT_EQ(figures.target.below, target.below);
    EXPECT_EQ(figures.target.within, target.within);
    EXPECT_EQ(figures.target.above, target.above);
    EXPECT_EQ(figures.events[5].spread.lowest, 45);
    EXPECT_EQ(figures.events[5].spread.highest, 320);
    EXPECT_EQ(figures.events[0].spread.count, 0);
}

// Each type once, in code order, whatever order the doses came in; a byte
// above 127 orders as a char does, before the letters.
TEST(ComputeSummaryFiguresTest, AnEventsInsulinTypesAreEachOnceInCodeOrder) {
    PeriodEntries period;
    period.numberOfDays = 2;
    // R and N come twice and out of order, which tests both the check for repeats and the sorted
    // insertion. The blank must leave no letter in the event.
    for (const char type : {'R', 'N', 'R', 'L', '\xe9', 'N', ' '}) {
        period.doses.push_back({.unitTenths = 10, .insulinType = type, .event = 1, .day = 1});
    }
    const SummaryFigures figures = ComputeSummaryFigures(period, BgUnit::MgPerDl, {70, 180});
    // The escape \xe9 ends at L because L is no hexadecimal digit. A letter from A to F in that
    // place would be read as part of the escape.
    EXPECT_EQ(figures.events[1].insulinTypes, "\xe9LNR");
    const std::map<char, long long> byType{
        {' ', 10}, {'L', 10}, {'N', 20}, {'R', 20}, {'\xe9', 10}};
    // The period's map does hold the blank, and the repeated types have their units added up: 20
    // tenths each for N and R.
    EXPECT_EQ(figures.insulin.unitTenthsByType, byType);
    // All the doses are on day 1, so day 0 stays without insulin and only one day counts.
    EXPECT_EQ(figures.insulin.daysWithInsulin, 1);
}

TEST(HasEnoughForSharesTest, ThirtyReadingsOnSevenDaysOrTenOfAnEvent) {
    // 29 readings on 7 days and 300 on 6 each miss one of the two conditions, so neither can make
    // up for the other.
    struct Case {
        const char* name;
        int days;
        int readings;
        bool enough;
    } cases[] = {
        {"30 readings on 7 days", 7, 30, true},
        {"29 readings on 7 days", 7, 29, false},
        {"300 readings on 6 days", 6, 300, false},
        {"none", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SummaryFigures figures = ComputeSummaryFigures(
            EvenPeriod(30, c.days, c.readings, 120), BgUnit::MgPerDl, {70, 180});
        EXPECT_EQ(HasEnoughForShares(figures), c.enough);
    }
    EventFigures event;
    // Only the count matters for an event, so equal values will do. 9 and 10 lie on either side of
    // EventShareLeastReadings.
    event.spread = SpreadOf(std::vector<int>(9, 100));
    EXPECT_FALSE(HasEnoughForShares(event));
    event.spread = SpreadOf(std::vector<int>(10, 100));
    EXPECT_TRUE(HasEnoughForShares(event));
}

// The goals are for the bands added up, and met only strictly beyond them.
TEST(RangeGoalTest, BandsAddUpAndAGoalIsMetOnlyStrictly) {
    // Very low, low, in range, high, very high.
    const std::array<int, BandCount> bands{1, 3, 70, 20, 6};
    // The rows stand in the order of RangeGoals and are matched by index, which the check of the
    // range in the loop confirms. The bands add up to 100 readings, so each count is also its
    // percentage.
    const struct {
        GoalRange range;
        int count;
        bool met;  // of 100 readings
    } cases[] = {
        {GoalRange::Below70, 4, false},   // 4 % is not under 4 %
        {GoalRange::Below54, 1, false},   // nor 1 % under 1 %
        {GoalRange::InRange, 70, false},  // 70 % is not over 70 %
        {GoalRange::Above180, 26, false}, {GoalRange::Above250, 6, false},
    };
    for (std::size_t index = 0; index < RangeGoals.size(); ++index) {
        SCOPED_TRACE(index);
        const RangeGoal& goal = RangeGoals[index];
        EXPECT_EQ(goal.range, cases[index].range);
        // Below70 takes 1 + 3 and Above180 takes 20 + 6; the other three ranges are one band each.
        EXPECT_EQ(CountInGoalRange(bands, goal.range), cases[index].count);
        EXPECT_EQ(IsGoalMet(goal, cases[index].count, 100), cases[index].met);
    }
    // One reading fewer below, one more in range: each goal met.
    EXPECT_TRUE(IsGoalMet(RangeGoals[0], 3, 100));
    EXPECT_TRUE(IsGoalMet(RangeGoals[1], 0, 100));
    // 71 x 100 against 70 x 100 is strictly over, where 70 readings gave two equal sides and
    // failed.
    EXPECT_TRUE(IsGoalMet(RangeGoals[2], 71, 100));
    EXPECT_TRUE(IsGoalMet(RangeGoals[3], 24, 100));
    EXPECT_TRUE(IsGoalMet(RangeGoals[4], 4, 100));
    // On the counts, not the printed figure: 1 of 101 (0.99 %) is under 1 %.
    EXPECT_TRUE(IsGoalMet(RangeGoals[1], 1, 101));
}

}  // namespace
}  // namespace glu::summary
