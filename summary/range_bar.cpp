/*
 * Lays out the bar in two passes over the ranges that hold readings: the first sets aside the
 * narrow ones' room and counts the wide ones' readings, the second places each range from the
 * left.
 */
#include "summary/range_bar.h"

namespace glu::summary {

std::vector<RangeBarSegment> RangeBarSegments(const std::array<int, BandCount>& bandCounts,
                                              double barWidth) {
    std::vector<std::size_t> shown;
    int total = 0;
    for (std::size_t band = 0; band < bandCounts.size(); ++band) {
        if (bandCounts[band] > 0) shown.push_back(band);
        total += bandCounts[band];
    }
    std::vector<RangeBarSegment> segments;
    if (shown.empty()) return segments;
    // The return above keeps size() - 1 from wrapping round at zero.
    const double room = barWidth - RangeBarGap * static_cast<double>(shown.size() - 1);
    // The narrow ranges take their least width from the others, in proportion.
    double narrowRoom = 0;
    int wideCount = 0;
    for (std::size_t band : shown) {
        if (room * bandCounts[band] / total < RangeBarLeastWidth) {
            narrowRoom += RangeBarLeastWidth;
        } else {
            wideCount += bandCounts[band];
        }
    }
    double left = 0;
    for (std::size_t band : shown) {
        // The same test as in the first pass, or the widths would not fill the bar. With counts 1
        // and 99 on 50 points, room is 49: the first range would get 0.49 and takes 2, the other
        // takes 47 * 99 / 99 = 47.
        const bool narrow = room * bandCounts[band] / total < RangeBarLeastWidth;
        const double width =
            narrow ? RangeBarLeastWidth : (room - narrowRoom) * bandCounts[band] / wideCount;
        // A wide range has added its own count to wideCount, so the division above is not by zero.
        segments.push_back({static_cast<Band>(band), left, width});
        left += width + RangeBarGap;
    }
    return segments;
}

}  // namespace glu::summary
