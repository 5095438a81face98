#include "summary/summary_statistics.h"

#include <gtest/gtest.h>

namespace glu {
namespace {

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
        {{100, 150, 200, 130}, 145.0, 42.0317, 100, 200},
        // One reading has no sample deviation.
        {{120}, 120.0, std::nullopt, 120, 120},
        {{90, 90, 90}, 90.0, 0.0, 90, 90},
        // Tenths of mmol/l: 55, 101, 39, 140, 29, 100; sum 464, squares 45188;
        // (6 x 45188 - 464 x 464) / 30 = 1861.07, root 43.14.
        {{55, 101, 39, 140, 29, 100}, 77.3333, 43.1401, 29, 140},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.values.size() << " values from " << c.values[0]);
        const Spread spread = SpreadOf(c.values);
        EXPECT_EQ(spread.count, static_cast<int>(c.values.size()));
        EXPECT_NEAR(spread.mean, c.mean, 0.0001);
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
    EXPECT_EQ(MedianOf({4, 1, 3, 2}), 2.5);
}

TEST(CountAgainstTargetTest, EdgesAreWithinAndAReversedRangeCountsBothWays) {
    const TargetCounts counts = CountAgainstTarget({59, 60, 140, 141}, {60, 140});
    EXPECT_EQ(counts.below, 1);
    EXPECT_EQ(counts.within, 2);
    EXPECT_EQ(counts.above, 1);
    const TargetCounts reversed = CountAgainstTarget({100}, {140, 60});
    EXPECT_EQ(reversed.below, 1);
    EXPECT_EQ(reversed.within, 0);
    EXPECT_EQ(reversed.above, 1);
}

TEST(EstimateFromMeanTest, AdagIfccAndGmiWorkedByHand) {
    struct Case {
        double meanMgPerDl;
        double a1c;
        double mmolPerMol;
        double gmi;
    } cases[] = {
        // (154 + 46.7) / 28.7 = 6.9930; (6.9930 - 2.15) x 10.929 = 52.93;
        // 3.31 + 0.02392 x 154 = 6.9937.
        {154.0, 6.9930, 52.929, 6.9937},
        // 7.0 mmol/l = 126 mg/dl: 172.7 / 28.7 = 6.0174; 42.267; 6.3239.
        {126.0, 6.0174, 42.267, 6.3239},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meanMgPerDl);
        const GlucoseEstimates estimates = EstimateFromMean(c.meanMgPerDl);
        EXPECT_NEAR(estimates.a1cPercent, c.a1c, 0.0001);
        EXPECT_NEAR(estimates.a1cMmolPerMol, c.mmolPerMol, 0.001);
        EXPECT_NEAR(estimates.gmiPercent, c.gmi, 0.0001);
    }
}

TEST(ToMgPerDlTest, TenthsOfMmolTimesEighteen) {
    EXPECT_DOUBLE_EQ(ToMgPerDl(70, BgUnit::MmolPerL), 126.0);
    EXPECT_DOUBLE_EQ(ToMgPerDl(55, BgUnit::MmolPerL), 99.0);
    EXPECT_DOUBLE_EQ(ToMgPerDl(126, BgUnit::MgPerDl), 126.0);
}

// readingsPerDay readings of `value` on each of the first `daysWithReadings`
// days, spread so that each day holds its share.
PeriodEntries EvenPeriod(int numberOfDays, int daysWithReadings, int readings, int value) {
    PeriodEntries period;
    period.numberOfDays = numberOfDays;
    for (int index = 0; index < readings; ++index) {
        period.readings.push_back({value, 0, 480, index % daysWithReadings});
    }
    return period;
}

TEST(ComputeSummaryFiguresTest, EstimatesNeedFourteenDaysAndThreeReadingsADay) {
    struct Case {
        const char* name;
        int numberOfDays;
        int daysWithReadings;
        int readings;
        bool shown;
    } cases[] = {
        {"14 days, 42 readings", 14, 14, 42, true},
        {"13 days with readings of 14", 14, 13, 42, false},
        {"41 readings over 14 days", 14, 14, 41, false},
        {"14 of 30 days, 90 readings", 30, 14, 90, true},
        {"14 of 30 days, 89 readings", 30, 14, 89, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SummaryFigures figures =
            ComputeSummaryFigures(EvenPeriod(c.numberOfDays, c.daysWithReadings, c.readings, 150),
                                  BgUnit::MgPerDl, {70, 180});
        EXPECT_EQ(figures.daysWithReadings, c.daysWithReadings);
        EXPECT_EQ(figures.estimates.has_value(), c.shown);
    }
}

TEST(ComputeSummaryFiguresTest, MmolReadingsAreConvertedForTheEstimates) {
    const SummaryFigures figures =
        ComputeSummaryFigures(EvenPeriod(14, 14, 42, 70), BgUnit::MmolPerL, {40, 100});
    ASSERT_TRUE(figures.estimates);
    EXPECT_NEAR(figures.estimates->a1cPercent, 6.0174, 0.0001);
    EXPECT_NEAR(figures.estimates->gmiPercent, 6.3239, 0.0001);
}

TEST(ComputeSummaryFiguresTest, EventsInsulinAndBlocksFromTheEntries) {
    PeriodEntries period;
    period.numberOfDays = 3;
    period.readings = {
        {100, 0, 7 * 60, 0},       // 07:00, block 3
        {140, 0, 7 * 60 + 59, 1},  // 07:59, block 3
        {190, 2, 18 * 60, 1},      // 18:00, block 9
        {60, 3, std::nullopt, 2},  // no time
    };
    period.doses = {{80, 'R', 0, 0}, {60, 'R', 0, 1}, {100, 'N', 2, 1}, {20, ' ', 0, 1}};  // tenths
    const SummaryFigures figures = ComputeSummaryFigures(period, BgUnit::MgPerDl, {70, 180});

    EXPECT_EQ(figures.daysWithReadings, 3);
    EXPECT_EQ(figures.readingsWithoutTime, 1);
    EXPECT_EQ(figures.bandCounts[static_cast<int>(Band::Low)], 1);
    EXPECT_EQ(figures.bandCounts[static_cast<int>(Band::InRange)], 2);
    EXPECT_EQ(figures.bandCounts[static_cast<int>(Band::High)], 1);
    EXPECT_EQ(figures.target.below, 1);
    EXPECT_EQ(figures.target.above, 1);

    const EventFigures& first = figures.events[0];
    EXPECT_EQ(first.spread.count, 2);
    EXPECT_EQ(first.spread.mean, 120.0);
    EXPECT_EQ(first.doses, 3);
    EXPECT_EQ(first.unitTenths, 160);
    EXPECT_EQ(first.insulinTypes, "R");  // a dose without a type adds no letter
    EXPECT_EQ(figures.events[1].spread.count, 0);
    EXPECT_EQ(figures.events[2].insulinTypes, "N");

    EXPECT_EQ(figures.insulin.daysWithInsulin, 2);
    EXPECT_EQ(figures.insulin.doses, 4);
    EXPECT_EQ(figures.insulin.unitTenths, 260);
    const std::map<char, long long> byType{{' ', 20}, {'N', 100}, {'R', 140}};
    EXPECT_EQ(figures.insulin.unitTenthsByType, byType);

    EXPECT_EQ(figures.blockMedians[3], 120.0);
    EXPECT_EQ(figures.blockMedians[9], 190.0);
    EXPECT_FALSE(figures.blockMedians[0]);
}

}  // namespace
}  // namespace glu
