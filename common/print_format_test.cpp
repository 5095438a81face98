#include "common/print_format.h"

#include <gtest/gtest.h>

#include <climits>

namespace glu {
namespace {

TEST(FormatNumberTest, WritesSignPositionDigitsAndTrailingBlank) {
    const struct {
        long long value;
        const char* expected;
    } cases[] = {
        {0, " 0 "},  {1, " 1 "},         {53, " 53 "},
        {-7, "-7 "}, {12345, " 12345 "}, {LLONG_MIN, "-9223372036854775808 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FormatNumber(c.value), c.expected);
    }
}

TEST(FormatPictureTest, RoundsAndRightAlignsInThePicture) {
    const struct {
        double value;
        const char* picture;
        const char* expected;
    } cases[] = {
        // Counts and mg/dl values.
        {0, "####", "   0"},
        {5, "####", "   5"},
        {117, "####", " 117"},
        {9999, "####", "9999"},
        {117.5, "####", " 118"},
        {116.5, "####", " 116"},
        {-5, "####", "  -5"},
        {12, "###", " 12"},
        {12, " ###", "  12"},
        // mmol/l values held as tenths, shown divided by ten.
        {58 / 10.0, "##.#", " 5.8"},
        {55 / 10.0, "##.#", " 5.5"},
        {5.5, "##.#", " 5.5"},
        {2.5, "##.#", " 2.5"},
        {0, "##.#", " 0.0"},
        {0.5, "##.#", " 0.5"},
        {14, "##.#", "14.0"},
        {-5.5, "##.#", "-5.5"},
        {-0.04, "##.#", " 0.0"},
        // Half to even on the decimal digits as written.
        {0.25, "##.#", " 0.2"},
        {0.35, "##.#", " 0.4"},
        {0.15, "##.#", " 0.2"},
        {5.75, "##.#", " 5.8"},
        {5.65, "##.#", " 5.6"},
        {5.651, "##.#", " 5.7"},
        {99.94, "##.#", "99.9"},
        // A binary value just below or above a half still rounds as written.
        {2.675, "#.##", "2.68"},
        {1.005, "#.##", "1.00"},
        {0.125, "#.##", "0.12"},
        {1.0000005, "#.######", "1.000000"},
        {123456789.125, "#########.##", "123456789.12"},
        // Scaled beyond where the value's own rounding is safe: its form decides.
        {1370994663.495, "##########.##", "1370994663.50"},
        {1210345190.495, "##########.##", "1210345190.50"},
        {0.04, "#.#", "0.0"},
        {0.96, ".#", "%1.0"},
        // Beyond the digits a double holds exactly.
        {1e16, "#################", "10000000000000000"},
        {12345678901234567.0, "##################", " 12345678901234568"},
        // Percentages: the " %" is written unchanged.
        {50, "##.# %", "50.0 %"},
        {100.0 / 3, "##.# %", "33.3 %"},
        {2.5, "##.# %", " 2.5 %"},
        // Too wide: in full with "%" in front.
        {100.0, "##.# %", "%100.0 %"},
        {99.96, "##.#", "%100.0"},
        {12345, "####", "%12345"},
        {1000, "###", "%1000"},
        {-12.5, "##.#", "%-12.5"},
        {-100, "###", "%-100"},
        {1000, " ###", " %1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " in \"" + c.picture + "\"");
        EXPECT_EQ(FormatPicture(c.value, c.picture), c.expected);
    }
}

TEST(RoundHalfEvenTest, SendsAHalfToTheEvenNeighbour) {
    // Negative halves go to the even side as well, -0.5 to 0 and -2.5 to -2, and 1e30 either way
    // ends at the limit of the type.
    const struct {
        double value;
        long long expected;
    } cases[] = {
        {117.5, 118}, {116.5, 116}, {0.5, 0},          {1.5, 2},           {2.5, 2},   {2.4999, 2},
        {2.5001, 3},  {-0.5, 0},    {-1.5, -2},        {-2.5, -2},         {-2.6, -3}, {0, 0},
        {57.5, 58},   {7, 7},       {1e30, LLONG_MAX}, {-1e30, LLONG_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundHalfEven(c.value), c.expected);
    }
}

}  // namespace
}  // namespace glu
