#include "summary/sensor_profile.h"

#include <algorithm>
#include <vector>

namespace glu {

namespace {

constexpr long long PercentOfWhole = 100;

}  // namespace

Fraction ExactPercentileOf(std::span<const int> sortedValues, int percent) {
    const long long place = static_cast<long long>(sortedValues.size() - 1) * percent;
    const auto below = static_cast<std::size_t>(place / PercentOfWhole);
    const long long share = place % PercentOfWhole;
    const long long lower = sortedValues[below];
    if (share == 0) return {lower, 1};
    const long long upper = sortedValues[below + 1];
    return {lower * PercentOfWhole + share * (upper - lower), PercentOfWhole};
}

std::vector<ProfileWindow> SensorProfileOf(std::span<const SensorReading> readings,
                                           const SensorPeriod& period, int minutesPerWindow) {
    std::vector<std::vector<int>> values(
        static_cast<std::size_t>(MinutesInADay / minutesPerWindow));
    for (const TimedReading& reading : TimedReadingsOf(readings, period)) {
        values[static_cast<std::size_t>(reading.minuteOfDay / minutesPerWindow)].push_back(
            reading.mgdl);
    }
    std::vector<ProfileWindow> profile(values.size());
    for (std::size_t window = 0; window < values.size(); ++window) {
        std::vector<int>& inWindow = values[window];
        profile[window].readings = static_cast<int>(inWindow.size());
        if (inWindow.empty()) continue;
        std::sort(inWindow.begin(), inWindow.end());
        for (std::size_t k = 0; k < ProfilePercents.size(); ++k) {
            profile[window].percentiles[k] = ExactPercentileOf(inWindow, ProfilePercents[k]);
        }
    }
    return profile;
}

}  // namespace glu
