#include "summary/sensor_figures.h"

#include <vector>

namespace glu::summary {

namespace {

constexpr long long PercentOfWhole = 100;

// The index's weights in fifths: 3.0 = 15/5, 3.0 x 0.8 = 12/5, 1.6 = 8/5,
// 1.6 x 0.5 = 4/5; the components' in tenths.
constexpr long long FifthsPerVeryLow = 15;
constexpr long long FifthsPerLow = 12;
constexpr long long FifthsPerVeryHigh = 8;
constexpr long long FifthsPerHigh = 4;
constexpr long long TenthsPerVeryLow = 10;
constexpr long long TenthsPerLow = 8;
constexpr long long TenthsPerVeryHigh = 10;
constexpr long long TenthsPerHigh = 5;

// The consensus band of a sensor's value, on the mg/dl integer.
constexpr std::size_t BandIndexOf(int mgdl) {
    if (mgdl < 54) return static_cast<std::size_t>(Band::VeryLow);
    if (mgdl < 70) return static_cast<std::size_t>(Band::Low);
    if (mgdl <= 180) return static_cast<std::size_t>(Band::InRange);
    if (mgdl <= 250) return static_cast<std::size_t>(Band::High);
    return static_cast<std::size_t>(Band::VeryHigh);
}

long long MinutesIn(const SensorTimeInRanges& time, Band band) {
    return time.bandMinutes[static_cast<std::size_t>(band)];
}

}  // namespace

SensorCoverage SensorCoverageOf(const SensorTimeline& timeline) {
    SensorCoverage coverage;
    const SensorPeriod& period = timeline.period;
    coverage.periodMinutes = period.minutes;
    // The readings are in time order, so each new day is a change of day.
    std::optional<DiaryDay> lastDay;
    for (const TimedReading& reading : timeline.readings) {
        coverage.activeMinutes += reading.minutes;
        if (reading.day != lastDay) ++coverage.daysCovered;
        lastDay = reading.day;
    }
    if (period.minutes > 0) {
        coverage.activePercent = Fraction{coverage.activeMinutes * PercentOfWhole, period.minutes};
    }
    coverage.sufficient =
        coverage.daysCovered >= SufficientSensorDays &&
        coverage.activeMinutes * PercentOfWhole >= SufficientActivePercent * period.minutes;
    return coverage;
}

SensorTimeInRanges SensorTimeInRangesOf(const SensorTimeline& timeline) {
    SensorTimeInRanges time;
    for (const TimedReading& reading : timeline.readings) {
        time.activeMinutes += reading.minutes;
        time.bandMinutes[BandIndexOf(reading.mgdl)] += reading.minutes;
        if (reading.mgdl >= TightRangeLow && reading.mgdl <= TightRangeHigh) {
            time.tightMinutes += reading.minutes;
        }
    }
    return time;
}

std::optional<Fraction> PercentOfActiveTime(long long minutes, const SensorTimeInRanges& time) {
    if (time.activeMinutes == 0) return std::nullopt;
    return Fraction{minutes * PercentOfWhole, time.activeMinutes};
}

std::optional<Fraction> MinutesPerAverageDay(long long minutes, const SensorTimeInRanges& time) {
    if (time.activeMinutes == 0) return std::nullopt;
    return Fraction{minutes * MinutesInADay, time.activeMinutes};
}

std::optional<GoalFigure> GoalFigureOf(const SensorTimeInRanges& time, const RangeGoal& goal) {
    if (time.activeMinutes == 0) return std::nullopt;
    long long minutes = 0;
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
    const long long indexTimesWhole = (FifthsPerVeryLow * MinutesIn(time, Band::VeryLow) +
                                       FifthsPerLow * MinutesIn(time, Band::Low) +
                                       FifthsPerVeryHigh * MinutesIn(time, Band::VeryHigh) +
                                       FifthsPerHigh * MinutesIn(time, Band::High)) *
                                      (PercentOfWhole / 5);
    risk.index = indexTimesWhole > GlycemiaRiskCap * whole ? Fraction{GlycemiaRiskCap, 1}
                                                           : Fraction{indexTimesWhole, whole};
    risk.zone = 'A';
    for (long long edge = GlycemiaRiskZoneWidth; edge < GlycemiaRiskCap;
         edge += GlycemiaRiskZoneWidth) {
        if (risk.index.numerator > edge * risk.index.denominator) ++risk.zone;
    }
    return risk;
}

SensorGlucose SensorGlucoseOf(const SensorTimeline& timeline) {
    std::vector<int> values;
    values.reserve(timeline.readings.size());
    for (const TimedReading& reading : timeline.readings) {
        values.push_back(reading.mgdl);
    }
    SensorGlucose glucose;
    glucose.spread = SpreadOf(values);
    glucose.mean = ExactMean(glucose.spread);
    if (glucose.mean) glucose.gmiPercent = EstimateFromMean(*glucose.mean).gmiPercent;
    if (glucose.spread.standardDeviation && glucose.spread.mean > 0) {
        glucose.variationPercent =
            *glucose.spread.standardDeviation / glucose.spread.mean * PercentOfWhole;
    }
    glucose.variationAbove = IsVariationAbove(glucose.spread, UnstableVariationPercent);
    return glucose;
}

SensorPeriodFigures SensorPeriodFiguresOf(const SensorTimeline& timeline) {
    SensorPeriodFigures figures;
    figures.period = timeline.period;
    figures.readings = static_cast<int>(timeline.readings.size());
    figures.coverage = SensorCoverageOf(timeline);
    figures.time = SensorTimeInRangesOf(timeline);
    figures.glucose = SensorGlucoseOf(timeline);
    figures.risk = GlycemiaRiskOf(figures.time);
    return figures;
}

}  // namespace glu::summary
