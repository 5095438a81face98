/*
 * Finds percentiles by sorting a copy of the values, leaving the caller's order alone, and
 * interpolating between neighbours.
 */
#include "summary/percentiles.h"

#include <algorithm>
#include <cmath>

namespace glu::summary {

namespace {

constexpr double LowerQuartile = 25.0;
constexpr double UpperQuartile = 75.0;

}  // namespace

double PercentileOf(std::vector<int> values, double percent) {
    std::sort(values.begin(), values.end());
    // The values must not be empty, or size() - 1 wraps round.
    const double place = static_cast<double>(values.size() - 1) * percent / 100.0;
    const auto below = static_cast<std::size_t>(std::floor(place));
    // At 100 percent the place is the last value, which has no neighbour above.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    const double share = place - static_cast<double>(below);
    return values[below] + share * (values[above] - values[below]);
}

MiddleHalf MiddleHalfOf(const std::vector<int>& values) {
    return {PercentileOf(values, LowerQuartile), PercentileOf(values, UpperQuartile)};
}

}  // namespace glu::summary
