/*
 * Pins the text conversions of the target range as tables of input and expected text: typed
 * characters to tenths, and stored three-character fields back to text for showing and editing.
 * Each case runs under its own trace, so a failure names the input it came from.
 */
#include "setup/target_range.h"

#include <gtest/gtest.h>

namespace glu::setup {
namespace {

TEST(TenthsText, TenTimesTheValueWithTheRestOfTheFractionDropped) {
    // The number ends at the first character that cannot continue it: "1 2" counts as 1 and gives
    // 10, and "..5" has no digit before its second point and gives 0.
    const struct {
        const char *typed, *tenths;
    } cases[] = {
        {"5.5", "55"}, {"10", "100"}, {" 5.5", "55"},  {"5.55", "55"}, {"5.59", "55"},
        {"0.7", "7"},  {".5", "5"},   {"-1.5", "-15"}, {"-.5", "-5"},  {"99.9", "999"},
        {"", "0"},     {"   ", "0"},  {"-", "0"},      {"5.", "50"},   {"5.5.5", "55"},
        {"1 2", "10"}, {"5-5", "50"}, {"..5", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(TenthsText(c.typed), c.tenths);
    }
}

TEST(ShownTarget, TenthsForMmolElseTheStoredCharacters) {
    const struct {
        const char* stored;
        bool mmol;
        const char* shown;
    } cases[] = {
        {" 60", true, " 6.0"},  {"140", true, "14.0"},     {" 55", true, " 5.5"},
        {"  7", true, " 0.7"},  {"999", true, "99.9"},     {"-15", true, "-1.5"},
        {"   ", true, " 0.0"},  {"ABC", true, " 0.0"},     {" 60", false, "  60"},
        {"140", false, " 140"}, {"AB\x01", false, " AB "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ShownTarget(c.stored, c.mmol), c.shown);
    }
}

TEST(EditedTarget, WhatIsShownFromTheNumbersFirstColumn) {
    // In mg/dl the text keeps its three stored columns, without the blank that ShownTarget puts in
    // front; in mmol/l both give the same four characters.
    const struct {
        const char* stored;
        bool mmol;
        const char* edited;
    } cases[] = {
        {" 55", true, " 5.5"}, {"140", true, "14.0"}, {"  7", true, " 0.7"},
        {"   ", true, " 0.0"}, {" 60", false, " 60"}, {"AB\x01", false, "AB "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(EditedTarget(c.stored, c.mmol), c.edited);
    }
}

}  // namespace
}  // namespace glu::setup
