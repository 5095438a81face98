/*
 * Checks the rounding of values to rows and then whole lines of the drawn chart, so that a shift
 * of one column or a wrong mark shows. The medians are put into the figures by hand, which keeps
 * these tests apart from the computing of medians.
 */
#include "summary/day_chart.h"

#include <gtest/gtest.h>

namespace glu {
namespace {

TEST(ChartRowOfTest, NearestLevelWithTheEdgesHoldingAllBeyond) {
    // Pairs such as 49 and 50 or 189 and 190 stand on either side of a boundary between rows.
    // Going to a row and back to its level tests both functions at once.
    struct Case {
        int stored;
        BgUnit unit;
        int level;
    } cases[] = {
        {1, BgUnit::MgPerDl, 40},     {49, BgUnit::MgPerDl, 40},    {50, BgUnit::MgPerDl, 60},
        {69, BgUnit::MgPerDl, 60},    {70, BgUnit::MgPerDl, 80},    {180, BgUnit::MgPerDl, 180},
        {189, BgUnit::MgPerDl, 180},  {190, BgUnit::MgPerDl, 200},  {289, BgUnit::MgPerDl, 280},
        {290, BgUnit::MgPerDl, 300},  {999, BgUnit::MgPerDl, 300},  {5, BgUnit::MmolPerL, 20},
        {24, BgUnit::MmolPerL, 20},   {25, BgUnit::MmolPerL, 30},   {39, BgUnit::MmolPerL, 40},
        {144, BgUnit::MmolPerL, 140}, {145, BgUnit::MmolPerL, 150}, {300, BgUnit::MmolPerL, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ChartRowLevel(ChartRowOf(c.stored, c.unit), c.unit), c.level);
    }
}

// The chart's lines: heading, legend, rows from the top, axis, hours, medians.
constexpr std::size_t FirstRowLine = 2;

// Finds a row's line from its mg/dl level; the 40 and 20 are that scale's bottom and step. Level
// 100 is row 3, so its line is 2 + 13 - 3 = 12.
std::string RowLine(const std::vector<std::string>& lines, int level) {
    return lines[FirstRowLine + static_cast<std::size_t>(ChartRowCount - 1 - (level - 40) / 20)];
}

TEST(DrawDayChartTest, ReadingsByTwentyMinutesMediansAndTargetRows) {
    std::vector<Reading> readings{
        // 07:30 and 07:35 share a column
        {.value = 100, .event = 0, .minuteOfDay = 7 * 60 + 30, .day = 0},
        {.value = 100, .event = 0, .minuteOfDay = 7 * 60 + 35, .day = 1},
        // the next column; the block's median is 100
        {.value = 105, .event = 0, .minuteOfDay = 7 * 60 + 40, .day = 2},
        // no time: not on the chart
        {.value = 60, .event = 3, .minuteOfDay = std::nullopt, .day = 0},
    };
    // Twelve readings in one cell, enough to need the "#".
    for (int day = 0; day < 12; ++day) {
        readings.push_back({.value = 160, .event = 1, .minuteOfDay = 12 * 60, .day = day});
    }
    SummaryFigures figures;
    figures.blockMedians[3] = 100.0;
    figures.blockMedians[6] = 160.0;
    const std::vector<std::string> lines =
        DrawDayChart(readings, figures, BgUnit::MgPerDl, {70, 180});

    // Three lines follow the rows: axis, hours and medians.
    ASSERT_EQ(lines.size(), FirstRowLine + ChartRowCount + 3);
    // Level 300 is above the target's 180, so the row has no dots.
    EXPECT_EQ(lines[FirstRowLine], " 300+|" + std::string(72, ' '));
    // Block 3 is columns 18 to 23 (06:00 to 07:59), 12:00 is column 36.
    EXPECT_EQ(RowLine(lines, 100),
              " 100 |" + std::string(18, '.') + "====21" + std::string(48, '.'));
    // The "#" covers the first cell of block 6, leaving five cells of its bar.
    EXPECT_EQ(RowLine(lines, 160),
              " 160 |" + std::string(36, '.') + "#=====" + std::string(30, '.'));
    // 60 is below the target, and the untimed reading of 60 leaves no digit.
    EXPECT_EQ(RowLine(lines, 60), "  60 |" + std::string(72, ' '));
    EXPECT_EQ(RowLine(lines, 40), "  40-|" + std::string(72, ' '));
    EXPECT_EQ(lines[lines.size() - 3], "     +" + std::string(72, '-'));
    EXPECT_EQ(lines[lines.size() - 2],
              "      0     2     4     6     8     10    12    14    16    18    20    22    24");
    EXPECT_EQ(lines.back(),
              "Median    -     -     -   100     -     -   160     -     -     -     -     - ");
}

TEST(DrawDayChartTest, MmolRowsInTenths) {
    // Empty figures hold no medians, so no bar is drawn.
    const std::vector<std::string> lines =
        DrawDayChart({{.value = 55, .event = 0, .minuteOfDay = 0, .day = 0}}, SummaryFigures{},
                     BgUnit::MmolPerL, {40, 100});
    EXPECT_EQ(lines[0],
              "PICTURE OF THE DAY, mmol/l, by time of day (top and bottom rows: all beyond)");
    EXPECT_EQ(lines[FirstRowLine], "15.0+|" + std::string(72, ' '));
    // 5.5 goes to the 6.0 row, the nearest level, a half going up.
    EXPECT_EQ(lines[FirstRowLine + 9], " 6.0 |1" + std::string(71, '.'));
    EXPECT_EQ(lines[FirstRowLine + 13], " 2.0-|" + std::string(72, ' '));
}

}  // namespace
}  // namespace glu
