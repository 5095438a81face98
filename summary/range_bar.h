// Where each range lies on the bar of readings in ranges: in proportion to
// its readings, but never narrower than RangeBarLeastWidth, so that a range
// with a single reading among hundreds is still seen, and a gap apart from
// its neighbour, so that two ranges never read as one. A range without
// readings takes no room.
#pragma once

#include <array>
#include <vector>

#include "summary/summary_statistics.h"

namespace glu::summary {

inline constexpr double RangeBarLeastWidth = 2;  // points
inline constexpr double RangeBarGap = 1;

struct RangeBarSegment {
    Band band = Band::InRange;
    double left = 0;  // from the bar's left edge
    double width = 0;
};

// The segments from the left, in the order of the bands; none without readings.
std::vector<RangeBarSegment> RangeBarSegments(const std::array<int, BandCount>& bandCounts,
                                              double barWidth);

}  // namespace glu::summary
