// The profile of a period's sensor readings by time of day: the readings of
// every day that fall in one window of the day, and their 5th, 25th, 50th,
// 75th and 95th percentiles. The drawn profile's window is 30 minutes: short
// enough that the curve follows the rise and fall after a meal (its peak comes
// 60 to 90 minutes in), long enough that over 14 days even a 15-minute sensor
// gives a window 28 readings for its outer percentiles. The printed page,
// which has room for 12 columns, takes the summary's blocks of 2 hours.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "data/sensor_reading.h"
#include "summary/sensor_timeline.h"
#include "summary/summary_statistics.h"

namespace glu::summary {

inline constexpr int MinutesPerDrawnWindow = 30;
inline constexpr int MinutesPerPrintedWindow = MinutesPerBlock;

// The percentiles the profile draws, in this order.
inline constexpr std::array<int, 5> ProfilePercents{5, 25, 50, 75, 95};

struct ProfileWindow {
    int readings = 0;
    std::array<Fraction, ProfilePercents.size()> percentiles{};  // mg/dl; none without readings
};

// minutesPerWindow divides the day; the windows from midnight on.
std::vector<ProfileWindow> SensorProfileOf(const SensorTimeline& timeline, int minutesPerWindow);

// How many of a window's values are each mg/dl value: a sensor's values are
// whole numbers of 1 to 999, so a window is counted, not sorted.
using ValueCounts = std::array<int, MostSensorMgPerDl + 1>;

// The profile counted a reading at a time, in time order.
class SensorProfileCount {
  public:
    // minutesPerWindow divides the day.
    explicit SensorProfileCount(int minutesPerWindow);
    // The count of the window readings are in is held by its place in
    // counts_: a copy would count into the original's.
    SensorProfileCount(const SensorProfileCount&) = delete;
    SensorProfileCount& operator=(const SensorProfileCount&) = delete;

    void Add(const TimedReading& reading) {
        // In time order a reading leaves its window only past the window's
        // end, so the window is worked out again only there.
        if (reading.start >= windowEnd_) EnterWindowOf(reading.start);
        ++(*windowCounts_)[static_cast<std::size_t>(reading.mgdl)];
    }

    std::vector<ProfileWindow> Result() const;

  private:
    void EnterWindowOf(long long start);

    int minutesPerWindow_;
    std::vector<ValueCounts> counts_;
    ValueCounts* windowCounts_ = nullptr;  // the counts of the window readings are in
    long long windowEnd_ = 0;              // on the timeline
};

// The charts' percentile rule (see percentiles.h), held exactly: of the values
// in order, counted from 0, the p-th lies at place (n - 1) x p / 100, between
// two places in proportion. total: the values counted, above 0.
Fraction ExactPercentileOf(const ValueCounts& counts, int total, int percent);

}  // namespace glu::summary
