#include "summary/sensor_profile.h"

#include <algorithm>
#include <vector>

namespace glu::summary {

namespace {

constexpr long long PercentOfWhole = 100;

// The value at the place (from 0) of the counted values in order.
long long ValueAtPlace(const ValueCounts& counts, long long place) {
    long long below = 0;
    for (std::size_t value = 0; value < counts.size(); ++value) {
        below += counts[value];
        if (below > place) return static_cast<long long>(value);
    }
    return MostSensorMgPerDl;
}

}  // namespace

Fraction ExactPercentileOf(const ValueCounts& counts, int total, int percent) {
    const long long place = static_cast<long long>(total - 1) * percent;
    const long long below = place / PercentOfWhole;
    const long long share = place % PercentOfWhole;
    const long long lower = ValueAtPlace(counts, below);
    if (share == 0) return {lower, 1};
    const long long upper = ValueAtPlace(counts, below + 1);
    return {lower * PercentOfWhole + share * (upper - lower), PercentOfWhole};
}

std::vector<ProfileWindow> SensorProfileOf(const SensorTimeline& timeline, int minutesPerWindow) {
    std::vector<ProfileWindow> profile(static_cast<std::size_t>(MinutesInADay / minutesPerWindow));
    std::vector<ValueCounts> counts(profile.size());
    for (const TimedReading& reading : timeline.readings) {
        const auto window = static_cast<std::size_t>(reading.minuteOfDay / minutesPerWindow);
        ++counts[window][static_cast<std::size_t>(std::clamp(reading.mgdl, 0, MostSensorMgPerDl))];
        ++profile[window].readings;
    }
    for (std::size_t window = 0; window < profile.size(); ++window) {
        if (profile[window].readings == 0) continue;
        for (std::size_t k = 0; k < ProfilePercents.size(); ++k) {
            profile[window].percentiles[k] =
                ExactPercentileOf(counts[window], profile[window].readings, ProfilePercents[k]);
        }
    }
    return profile;
}

}  // namespace glu::summary
