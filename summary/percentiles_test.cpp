#include "summary/percentiles.h"

#include <gtest/gtest.h>

#include "summary/summary_statistics.h"

namespace glu::summary {
namespace {

// Places counted from 0 in the sorted values: the 25th percentile of n values
// lies at (n - 1) / 4, the 50th at (n - 1) / 2, the 75th at 3 (n - 1) / 4.
TEST(PercentileOfTest, QuartilesAndMedianWorkedByHand) {
    struct Case {
        const char* name;
        std::vector<int> values;
        double lower;
        double median;
        double upper;
    } cases[] = {
        {.name = "one value", .values = {120}, .lower = 120, .median = 120, .upper = 120},
        // Places 0.5, 1 and 1.5 of 100 120 140.
        {.name = "a window of exactly 3, unsorted",
         .values = {140, 100, 120},
         .lower = 110,
         .median = 120,
         .upper = 130},
        // Places 1, 2, 3 of five values fall on values.
        {.name = "odd count",
         .values = {90, 50, 70, 60, 80},
         .lower = 60,
         .median = 70,
         .upper = 80},
        // Places 0.75, 1.5, 2.25 of 80 100 120 200: 80 + 0.75 x 20, half-way
        // between 100 and 120, 120 + 0.25 x 80.
        {.name = "even count of 4",
         .values = {80, 100, 120, 200},
         .lower = 95,
         .median = 110,
         .upper = 140},
        // Places 1.25, 2.5, 3.75 of 10 to 60.
        {.name = "even count of 6",
         .values = {60, 50, 40, 30, 20, 10},
         .lower = 22.5,
         .median = 35,
         .upper = 47.5},
        // Places 0.75, 1.5 and 2.25 of 100 100 100 150.
        {.name = "ties",
         .values = {100, 150, 100, 100},
         .lower = 100,
         .median = 100,
         .upper = 112.5},
        {.name = "all the same", .values = {90, 90, 90}, .lower = 90, .median = 90, .upper = 90},
        // Tenths of mmol/l, places 1.75, 3.5, 5.25 of 39 42 55 55 61 72 101 140:
        // 42 + 0.75 x 13, 55 + 0.5 x 6, 72 + 0.25 x 29.
        {.name = "tenths with a tie",
         .values = {55, 101, 39, 140, 55, 42, 61, 72},
         .lower = 51.75,
         .median = 58,
         .upper = 79.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(PercentileOf(c.values, 25), c.lower);
        EXPECT_DOUBLE_EQ(PercentileOf(c.values, 50), c.median);
        EXPECT_DOUBLE_EQ(PercentileOf(c.values, 75), c.upper);
        // The 50th percentile is the page's median.
        EXPECT_DOUBLE_EQ(PercentileOf(c.values, 50), MedianOf(c.values));
        const MiddleHalf half = MiddleHalfOf(c.values);
        EXPECT_DOUBLE_EQ(half.lower, c.lower);
        EXPECT_DOUBLE_EQ(half.upper, c.upper);
    }
}

TEST(PercentileOfTest, TheEndsAreTheLowestAndTheHighest) {
    const std::vector<int> values{130, 70, 250, 110};
    EXPECT_DOUBLE_EQ(PercentileOf(values, 0), 70);
    EXPECT_DOUBLE_EQ(PercentileOf(values, 100), 250);
    EXPECT_DOUBLE_EQ(PercentileOf({42}, 100), 42);
}

}  // namespace
}  // namespace glu::summary
