/*
 * Computes percentiles of whole mg/dl values from counts instead of sorted lists. Readings in time
 * order are tallied into one array for each window of the day; Result then turns each array into
 * running totals and finds the percentiles in them by binary search. Results stay exact fractions,
 * so rounding is left to the caller.
 */
#include "summary/sensor_profile.h"

#include <algorithm>
#include <numeric>

namespace glu::summary {

namespace {

constexpr long long PercentOfWhole = 100;

// How many of the counted values lie at or below each value: the value at a
// place is then found by halving rather than by counting from the lowest
// value again for each percentile.
using CumulativeCounts = ValueCounts;

CumulativeCounts CumulativeOf(const ValueCounts& counts) {
    CumulativeCounts atOrBelow;
    std::partial_sum(counts.begin(), counts.end(), atOrBelow.begin());
    return atOrBelow;
}

// The value at the place (from 0) of the counted values in order.
long long ValueAtPlace(const CumulativeCounts& atOrBelow, long long place) {
    // The first value whose running total exceeds the place holds it: for 100 and 201 the totals
    // reach 1 and 2, so place 0 gives 100 and place 1 gives 201.
    const auto value = std::upper_bound(atOrBelow.begin(), atOrBelow.end(), place);
    if (value == atOrBelow.end()) return MostSensorMgPerDl;
    return value - atOrBelow.begin();
}

Fraction PercentileOfCumulative(const CumulativeCounts& atOrBelow, int total, int percent) {
    const long long place = static_cast<long long>(total - 1) * percent;
    const long long below = place / PercentOfWhole;
    const long long share = place % PercentOfWhole;
    const long long lower = ValueAtPlace(atOrBelow, below);
    // A whole place needs no neighbour, and the last place has none.
    if (share == 0) return {lower, 1};
    const long long upper = ValueAtPlace(atOrBelow, below + 1);
    // For 100, 120, 140, 160, 180 at 95: 4 x 95 = 380 is place 3, share 80, so (16000 + 80 x 20) /
    // 100 = 176.
    return {lower * PercentOfWhole + share * (upper - lower), PercentOfWhole};
}

}  // namespace

Fraction ExactPercentileOf(const ValueCounts& counts, int total, int percent) {
    return PercentileOfCumulative(CumulativeOf(counts), total, percent);
}

std::vector<ProfileWindow> SensorProfileOf(const SensorTimeline& timeline, int minutesPerWindow) {
    SensorProfileCount count(minutesPerWindow);
    for (const TimedReading& reading : timeline.readings) count.Add(reading);
    return count.Result();
}

SensorProfileCount::SensorProfileCount(int minutesPerWindow)
    : minutesPerWindow_(minutesPerWindow),
      counts_(static_cast<std::size_t>(MinutesInADay / minutesPerWindow)) {}

void SensorProfileCount::EnterWindowOf(long long start) {
    // The pointer stays valid because counts_ gets its full size in the constructor and never
    // grows.
    windowCounts_ =
        &counts_[static_cast<std::size_t>(MinuteOfDayOfStart(start) / minutesPerWindow_)];
    // From minute 1439 in windows of 120: 1439 - 119 + 120 = 1440.
    windowEnd_ = start - start % minutesPerWindow_ + minutesPerWindow_;
}

std::vector<ProfileWindow> SensorProfileCount::Result() const {
    std::vector<ProfileWindow> profile(counts_.size());
    for (std::size_t window = 0; window < profile.size(); ++window) {
        const CumulativeCounts atOrBelow = CumulativeOf(counts_[window]);
        const int readings = atOrBelow.back();
        profile[window].readings = readings;
        // Without readings total - 1 would be -1, so the percentiles keep their defaults.
        if (readings == 0) continue;
        for (std::size_t k = 0; k < ProfilePercents.size(); ++k) {
            profile[window].percentiles[k] =
                PercentileOfCumulative(atOrBelow, readings, ProfilePercents[k]);
        }
    }
    return profile;
}

}  // namespace glu::summary
