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

// The coverage of the time readings stand for, on the days they fall on.
SensorCoverage SensorCoverageFrom(long long activeMinutes, int daysCovered,
                                  const SensorPeriod& period);

// The days with a reading, counted a reading at a time in time order.
class SensorDayCount {
  public:
    void Add(const TimedReading& reading) {
        // In time order, a reading after the last covered day's end is the
        // first of a new day.
        if (reading.start >= coveredDayEnd_) {
            ++daysCovered_;
            coveredDayEnd_ = (reading.start / MinutesInADay + 1) * MinutesInADay;
        }
    }

    int Days() const { return daysCovered_; }

  private:
    int daysCovered_ = 0;
    long long coveredDayEnd_ = 0;
};

// The coverage added up a reading at a time, in time order.
class SensorCoverageCount {
  public:
    void Add(const TimedReading& reading) {
        activeMinutes_ += reading.minutes;
        days_.Add(reading);
    }

    SensorCoverage Result(const SensorPeriod& period) const {
        return SensorCoverageFrom(activeMinutes_, days_.Days(), period);
    }

  private:
    long long activeMinutes_ = 0;
    SensorDayCount days_;
};

// The time in range 70 to 140 that a tight target asks for.
inline constexpr int TightRangeLow = 70;
inline constexpr int TightRangeHigh = 140;

// The consensus band of a sensor's value, on the mg/dl integer.
constexpr Band SensorBandOf(int mgdl) {
    if (mgdl < 54) return Band::VeryLow;
    if (mgdl < 70) return Band::Low;
    if (mgdl <= 180) return Band::InRange;
    if (mgdl <= 250) return Band::High;
    return Band::VeryHigh;
}

struct SensorTimeInRanges {
    std::array<long long, BandCount> bandMinutes{};
    long long tightMinutes = 0;
    long long activeMinutes = 0;

    void Add(const TimedReading& reading) { Add(reading.mgdl, reading.minutes); }
    // Minutes at the value.
    void Add(int mgdl, long long minutes) {
        activeMinutes += minutes;
        bandMinutes[static_cast<std::size_t>(SensorBandOf(mgdl))] += minutes;
        if (mgdl >= TightRangeLow && mgdl <= TightRangeHigh) tightMinutes += minutes;
    }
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
// The same from the spread of the readings' counted values.
SensorGlucose SensorGlucoseOf(const Spread& spread);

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

// The time and the number of readings at each value: a sensor's values are
// whole numbers of 1 to 999, so the figures of values (the time in ranges,
// the spread) are worked out once a value at the end rather than once a
// reading.
class SensorValueCount {
  public:
    void Add(const TimedReading& reading) {
        At& at = at_[static_cast<std::size_t>(reading.mgdl)];
        at.minutes += reading.minutes;
        ++at.readings;
    }

    int Readings() const;
    SensorTimeInRanges TimeInRanges() const;
    Spread ValueSpread() const;

  private:
    // A value's minutes and readings side by side, so that a reading adds to
    // one place.
    struct At {
        long long minutes = 0;
        int readings = 0;
    };
    std::array<At, MostSensorMgPerDl + 1> at_{};
};

// The period's figures counted a reading at a time, in time order. The
// active time is the sum of the values' minutes: one running total added to
// at every reading would hold each reading up until the one before had added.
class SensorPeriodCount {
  public:
    void Add(const TimedReading& reading) {
        days_.Add(reading);
        values_.Add(reading);
    }

    SensorPeriodFigures Result(const SensorPeriod& period) const;

  private:
    SensorDayCount days_;
    SensorValueCount values_;
};

}  // namespace glu::summary
