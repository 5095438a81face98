/*
 * Turns a timeline's readings into whole-number sums of minutes, days and values, and derives the
 * period's figures from those sums as fractions. The functions for a single figure each go over
 * the readings themselves. SensorPeriodFiguresOf goes over them once, into a count per glucose
 * value, from which SensorPeriodCount::Result draws all the figures. Both ways end in
 * SensorCoverageFrom and in the SensorGlucoseOf that takes a spread, so a rule changed there holds
 * for both. The readings must come in time order, as the days are counted from it.
 */
#include "summary/sensor_figures.h"

namespace glu::summary {

namespace {

constexpr long long PercentOfWhole = 100;

// The index's weights in fifths: 3.0 = 15/5, 3.0 x 0.8 = 12/5, 1.6 = 8/5,
// 1.6 x 0.5 = 4/5; the components' in tenths.
constexpr long long FifthsPerVeryLow = 15;
constexpr long long FifthsPerLow = 12;
constexpr long long FifthsPerVeryHigh = 8;
constexpr long long FifthsPerHigh = 4;
// The two sets of weights must change together: a fifths weight is the tenths weight times 3.0 or
// 1.6, so 0.8 x 3.0 = 2.4 = 12/5 for low and 0.5 x 1.6 = 0.8 = 4/5 for high.
constexpr long long TenthsPerVeryLow = 10;
constexpr long long TenthsPerLow = 8;
constexpr long long TenthsPerVeryHigh = 10;
constexpr long long TenthsPerHigh = 5;

// The band's enum value is its place in bandMinutes, the same cast by which
// SensorTimeInRanges::Add fills it.
long long MinutesIn(const SensorTimeInRanges& time, Band band) {
    return time.bandMinutes[static_cast<std::size_t>(band)];
}

}  // namespace

SensorCoverage SensorCoverageOf(const SensorTimeline& timeline) {
    SensorCoverageCount count;
    for (const TimedReading& reading : timeline.readings) count.Add(reading);
    return count.Result(timeline.period);
}

SensorCoverage SensorCoverageFrom(long long activeMinutes, int daysCovered,
                                  const SensorPeriod& period) {
    SensorCoverage coverage;
    coverage.periodMinutes = period.minutes;
    coverage.activeMinutes = activeMinutes;
    coverage.daysCovered = daysCovered;
    if (period.minutes > 0) {
        coverage.activePercent = Fraction{coverage.activeMinutes * PercentOfWhole, period.minutes};
    }
    // Multiplied out so that nothing is rounded: 14 whole days in 20 give 20160 x 100 = 2016000
    // against 70 x 28800 = 2016000, just enough. In a period of no minutes this side holds as 0 >=
    // 0, and the count of days decides.
    coverage.sufficient =
        coverage.daysCovered >= SufficientSensorDays &&
        coverage.activeMinutes * PercentOfWhole >= SufficientActivePercent * period.minutes;
    return coverage;
}

SensorTimeInRanges SensorTimeInRangesOf(const SensorTimeline& timeline) {
    SensorTimeInRanges time;
    for (const TimedReading& reading : timeline.readings) time.Add(reading);
    return time;
}

std::optional<Fraction> PercentOfActiveTime(long long minutes, const SensorTimeInRanges& time) {
    if (time.activeMinutes == 0) return std::nullopt;
    return Fraction{minutes * PercentOfWhole, time.activeMinutes};
}

// Scales the share to 1440 minutes, however long the sensor ran: 15 of 60 active minutes give
// 21600 / 60 = 360 minutes a day.
std::optional<Fraction> MinutesPerAverageDay(long long minutes, const SensorTimeInRanges& time) {
    if (time.activeMinutes == 0) return std::nullopt;
    return Fraction{minutes * MinutesInADay, time.activeMinutes};
}

std::optional<GoalFigure> GoalFigureOf(const SensorTimeInRanges& time, const RangeGoal& goal) {
    if (time.activeMinutes == 0) return std::nullopt;
    long long minutes = 0;
    // A range added to GoalRange needs a case here: without one minutes stays 0, which meets any
    // goal of staying under a percentage above 0.
    switch (goal.range) {
        case GoalRange::Below70:
            minutes = MinutesIn(time, Band::VeryLow) + MinutesIn(time, Band::Low);
            break;
        case GoalRange::Below54:
            minutes = MinutesIn(time, Band::VeryLow);
            break;
        case GoalRange::InRange:
            minutes = MinutesIn(time, Band::InRange);
            break;
        case GoalRange::Above180:
            minutes = MinutesIn(time, Band::High) + MinutesIn(time, Band::VeryHigh);
            break;
        case GoalRange::Above250:
            minutes = MinutesIn(time, Band::VeryHigh);
            break;
    }
    const long long share = minutes * PercentOfWhole;
    // Both sides are scaled by the active time, so the comparison is exact, and it is strict in
    // both directions: 40 of 1000 minutes give 4000 against 4 x 1000, which is not under 4 %.
    const long long limit = goal.percent * time.activeMinutes;
    return GoalFigure{.percent = {share, time.activeMinutes},
                      .met = goal.sense == GoalSense::Under ? share < limit : share > limit};
}

std::optional<GlycemiaRisk> GlycemiaRiskOf(const SensorTimeInRanges& time) {
    if (time.activeMinutes == 0) return std::nullopt;
    const long long whole = time.activeMinutes;
    GlycemiaRisk risk;
    // Each percentage is 100 x minutes / whole, so 100 / 10 = 10 per tenth and
    // 100 / 5 = 20 per fifth.
    risk.hypoComponent = {(TenthsPerVeryLow * MinutesIn(time, Band::VeryLow) +
                           TenthsPerLow * MinutesIn(time, Band::Low)) *
                              (PercentOfWhole / 10),
                          whole};
    risk.hyperComponent = {(TenthsPerVeryHigh * MinutesIn(time, Band::VeryHigh) +
                            TenthsPerHigh * MinutesIn(time, Band::High)) *
                               (PercentOfWhole / 10),
                           whole};
    // Summed from the bands and not from the two components, so that it stays one fraction over
    // whole. With 10, 30, 200 and 50 of 1000 minutes very low, low, high and very high: (150 + 360
    // + 400 + 800) x 20 = 34200, an index of 34.2.
    const long long indexTimesWhole = (FifthsPerVeryLow * MinutesIn(time, Band::VeryLow) +
                                       FifthsPerLow * MinutesIn(time, Band::Low) +
                                       FifthsPerVeryHigh * MinutesIn(time, Band::VeryHigh) +
                                       FifthsPerHigh * MinutesIn(time, Band::High)) *
                                      (PercentOfWhole / 5);
    risk.index = indexTimesWhole > GlycemiaRiskCap * whole ? Fraction{GlycemiaRiskCap, 1}
                                                           : Fraction{indexTimesWhole, whole};
    risk.zone = 'A';
    // The edges tried are 20, 40, 60 and 80, so the zone ends at E at the latest. An index of 34.2
    // passes only 20 and gives B; one of exactly 20 passes none and stays A.
    for (long long edge = GlycemiaRiskZoneWidth; edge < GlycemiaRiskCap;
         edge += GlycemiaRiskZoneWidth) {
        if (risk.index.numerator > edge * risk.index.denominator) ++risk.zone;
    }
    return risk;
}

SensorGlucose SensorGlucoseOf(const SensorTimeline& timeline) {
    SpreadSums sums;
    for (const TimedReading& reading : timeline.readings) sums.Add(reading.mgdl);
    return SensorGlucoseOf(sums.Result());
}

SensorGlucose SensorGlucoseOf(const Spread& spread) {
    SensorGlucose glucose;
    glucose.spread = spread;
    glucose.mean = ExactMean(glucose.spread);
    if (glucose.mean) glucose.gmiPercent = EstimateFromMean(*glucose.mean).gmiPercent;
    // The check on the mean keeps the division below from dividing by zero.
    if (glucose.spread.standardDeviation && glucose.spread.mean > 0) {
        glucose.variationPercent =
            *glucose.spread.standardDeviation / glucose.spread.mean * PercentOfWhole;
    }
    // Decided from the spread and not from variationPercent, which is a rounded double.
    glucose.variationAbove = IsVariationAbove(glucose.spread, UnstableVariationPercent);
    return glucose;
}

SensorPeriodFigures SensorPeriodFiguresOf(const SensorTimeline& timeline) {
    SensorPeriodCount count;
    for (const TimedReading& reading : timeline.readings) count.Add(reading);
    return count.Result(timeline.period);
}

int SensorValueCount::Readings() const {
    int readings = 0;
    for (const At& at : at_) readings += at.readings;
    return readings;
}

// A value's place in at_ is the value itself in mg/dl, so each is sorted into its band once with
// all its minutes.
SensorTimeInRanges SensorValueCount::TimeInRanges() const {
    SensorTimeInRanges time;
    for (std::size_t value = 0; value < at_.size(); ++value) {
        if (at_[value].minutes != 0) time.Add(static_cast<int>(value), at_[value].minutes);
    }
    return time;
}

Spread SensorValueCount::ValueSpread() const {
    SpreadSums sums;
    for (std::size_t value = 0; value < at_.size(); ++value) {
        // Values without a reading are passed too, with a count of 0, and must not move the lowest
        // or highest.
        sums.Add(static_cast<int>(value), at_[value].readings);
    }
    return sums.Result();
}

SensorPeriodFigures SensorPeriodCount::Result(const SensorPeriod& period) const {
    SensorPeriodFigures figures;
    figures.period = period;
    figures.readings = values_.Readings();
    // Set before the coverage and the risk, which both read it.
    figures.time = values_.TimeInRanges();
    figures.coverage = SensorCoverageFrom(figures.time.activeMinutes, days_.Days(), period);
    figures.glucose = SensorGlucoseOf(values_.ValueSpread());
    figures.risk = GlycemiaRiskOf(figures.time);
    return figures;
}

}  // namespace glu::summary
