/*
 * Checks the bar's layout from a table of counts per band, on a bar 100 points wide. Each case
 * gives the expected segments from the left, and whatever the counts, the last segment has to end
 * at the bar's right edge.
 */
#include "summary/range_bar.h"

#include <gtest/gtest.h>

namespace glu::summary {
namespace {

TEST(RangeBarSegmentsTest, EachRangeWithReadingsIsSeenAndApartFromItsNeighbour) {
    struct Segment {
        Band band;
        double left;
        double width;
    };
    struct Case {
        const char* name;
        std::array<int, BandCount> counts;
        std::vector<Segment> segments;
    } cases[] = {
        // 100 points less two gaps: 98, shared 1 : 2 : 1.
        {"three ranges in proportion",
         {0, 1, 2, 1, 0},
         {{Band::Low, 0, 24.5}, {Band::InRange, 25.5, 49}, {Band::High, 75.5, 24.5}}},
        // 1 of 400 would be 0.25 points: it takes 2 of the other's 99.
        {"one reading among hundreds",
         {1, 0, 399, 0, 0},
         {{Band::VeryLow, 0, 2}, {Band::InRange, 3, 97}}},
        {"one range alone fills the bar", {0, 0, 5, 0, 0}, {{Band::InRange, 0, 100}}},
        {"no readings", {0, 0, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<RangeBarSegment> segments = RangeBarSegments(c.counts, 100);
        // Stops here on a wrong count, since the loop below indexes both lists by the same number.
        ASSERT_EQ(segments.size(), c.segments.size());
        for (std::size_t index = 0; index < segments.size(); ++index) {
            EXPECT_EQ(segments[index].band, c.segments[index].band);
            EXPECT_DOUBLE_EQ(segments[index].left, c.segments[index].left);
            EXPECT_DOUBLE_EQ(segments[index].width, c.segments[index].width);
        }
        if (!segments.empty()) {
            // Widths and gaps together give back the whole bar: 24.5 + 1 + 49 + 1 + 24.5 = 100 in
            // the first case.
            EXPECT_DOUBLE_EQ(segments.back().left + segments.back().width, 100);
        }
    }
}

}  // namespace
}  // namespace glu::summary
