// The percentile rule of the charts: the values in order, counted from 0, the
// p-th percentile lies at place (n - 1) x p / 100; between two places it lies
// between their values in proportion. The 50th is the median as the page
// takes it, half-way between the two middle values of an even count.
#pragma once

#include <vector>

namespace glu::summary {

// percent from 0 to 100; values not empty.
double PercentileOf(std::vector<int> values, double percent);

// The middle half of a set of values: its 25th to its 75th percentile.
struct MiddleHalf {
    double lower = 0;
    double upper = 0;
};

MiddleHalf MiddleHalfOf(const std::vector<int>& values);

}  // namespace glu::summary
