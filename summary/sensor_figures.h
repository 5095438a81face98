// The consensus figures of a period's sensor readings (the international
// consensus on time in range, 2019 and 2023, and the glycaemia risk index of
// 2023), each from the time the readings stand for (see sensor_timeline.h).
// Every figure is held exactly, to be rounded once where it is printed.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "data/sensor_reading.h"
#include "summary/sensor_timeline.h"
#include "summary/summary_statistics.h"

namespace glu::summary {

// The figures need data on this many days and for this share of the period.
inline constexpr int SufficientSensorDays = 14;
inline constexpr int SufficientActivePercent = 70;

struct SensorCoverage {
    long long activeMinutes = 0;  // the time the readings stand for
    long long periodMinutes = 0;
    int daysCovered = 0;                    // days with a reading
    std::optional<Fraction> activePercent;  // none for a period of no time
    bool sufficient = false;
};

SensorCoverage SensorCoverageOf(const SensorTimeline& timeline);

// The time in range 70 to 140 that a tight target asks for.
inline constexpr int TightRangeLow = 70;
inline constexpr int TightRangeHigh = 140;

struct SensorTimeInRanges {
    std::array<long long, BandCount> bandMinutes{};
    long long tightMinutes = 0;
    long long activeMinutes = 0;
};

SensorTimeInRanges SensorTimeInRangesOf(const SensorTimeline& timeline);

// minutes as a percentage of the active time, and as minutes of an average
// day; none without active time.
std::optional<Fraction> PercentOfActiveTime(long long minutes, const SensorTimeInRanges& time);
std::optional<Fraction> MinutesPerAverageDay(long long minutes, const SensorTimeInRanges& time);

struct GoalFigure {
    Fraction percent;
    bool met = false;  // decided on the exact share, not on the figure as printed
};

// The share of the active time in the goal's range; none without active time.
std::optional<GoalFigure> GoalFigureOf(const SensorTimeInRanges& time, const RangeGoal& goal);

// The glycaemia risk index (Klonoff et al., 2023) from the percentages of time:
// hypo = very low + 0.8 x low, hyper = very high + 0.5 x high,
// GRI = 3.0 x hypo + 1.6 x hyper, at most 100. Its zones A to E end at 20, 40,
// 60, 80 and 100, each holding its upper edge, decided on the exact index.
struct GlycemiaRisk {
    Fraction hypoComponent;
    Fraction hyperComponent;
    Fraction index;
    char zone = 'A';
};

inline constexpr int GlycemiaRiskCap = 100;
inline constexpr int GlycemiaRiskZoneWidth = 20;

// None without active time.
std::optional<GlycemiaRisk> GlycemiaRiskOf(const SensorTimeInRanges& time);

// Mean, SD and CV over the readings, each reading once, HI and LO counted as
// sensor_timeline.h says; the GMI from the mean (3.31 + 0.02392 x mean mg/dl).
struct SensorGlucose {
    Spread spread;
    std::optional<Fraction> mean;
    std::optional<double> variationPercent;  // SD / mean x 100; none below two readings
    bool variationAbove = false;             // above 36 %, decided on the exact value
    std::optional<Fraction> gmiPercent;
};

SensorGlucose SensorGlucoseOf(const SensorTimeline& timeline);

// The figures that stand for a whole period, made once from its timeline:
// what the page shows first, and what it compares with the period before.
struct SensorPeriodFigures {
    SensorPeriod period;
    int readings = 0;  // in the period
    SensorCoverage coverage;
    SensorTimeInRanges time;
    SensorGlucose glucose;
    std::optional<GlycemiaRisk> risk;
};

SensorPeriodFigures SensorPeriodFiguresOf(const SensorTimeline& timeline);

}  // namespace glu::summary
