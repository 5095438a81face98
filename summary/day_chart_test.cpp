#include "summary/day_chart.h"

#include <gtest/gtest.h>

namespace glu::summary {
namespace {

// A row begins at each consensus limit, so a reading's row is in its band.
TEST(ChartRowOfTest, RowsBeginAtTheBandLimitsAndTheEdgesHoldAllBeyond) {
    struct Case {
        int stored;
        BgUnit unit;
        int level;  // the row's lowest value; 0 for the bottom row
    } cases[] = {
        {1, BgUnit::MgPerDl, 0},      {53, BgUnit::MgPerDl, 0},     {54, BgUnit::MgPerDl, 54},
        {69, BgUnit::MgPerDl, 54},    {70, BgUnit::MgPerDl, 70},    {99, BgUnit::MgPerDl, 70},
        {180, BgUnit::MgPerDl, 160},  {181, BgUnit::MgPerDl, 181},  {189, BgUnit::MgPerDl, 181},
        {250, BgUnit::MgPerDl, 221},  {251, BgUnit::MgPerDl, 251},  {400, BgUnit::MgPerDl, 351},
        {401, BgUnit::MgPerDl, 401},  {999, BgUnit::MgPerDl, 401},  {5, BgUnit::MmolPerL, 0},
        {29, BgUnit::MmolPerL, 0},    {30, BgUnit::MmolPerL, 30},   {38, BgUnit::MmolPerL, 30},
        {39, BgUnit::MmolPerL, 39},   {100, BgUnit::MmolPerL, 89},  {101, BgUnit::MmolPerL, 101},
        {139, BgUnit::MmolPerL, 123}, {140, BgUnit::MmolPerL, 140}, {300, BgUnit::MmolPerL, 223},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ChartRowLevel(ChartRowOf(c.stored, c.unit), c.unit), c.level);
    }
}

// The chart's lines: heading, legend, rows from the top, axis, hours, medians.
constexpr std::size_t FirstRowLine = 2;

std::string RowLine(const std::vector<std::string>& lines, int storedValue) {
    return lines[FirstRowLine + static_cast<std::size_t>(ChartRowCount - 1 -
                                                         ChartRowOf(storedValue, BgUnit::MgPerDl))];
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
    for (int day = 0; day < 12; ++day) {
        readings.push_back({.value = 160, .event = 1, .minuteOfDay = 12 * 60, .day = day});
    }
    SummaryFigures figures;
    figures.blockMedians[3] = 100.0;
    figures.blockMedians[6] = 160.0;
    const std::vector<std::string> lines =
        DrawDayChart(readings, figures, BgUnit::MgPerDl, {70, 180});

    ASSERT_EQ(lines.size(), FirstRowLine + ChartRowCount + 3);
    EXPECT_EQ(lines[FirstRowLine], " 401+|" + std::string(72, ' '));
    // Block 3 is columns 18 to 23 (06:00 to 07:59), 12:00 is column 36.
    EXPECT_EQ(RowLine(lines, 100),
              " 100 |" + std::string(18, '.') + "====21" + std::string(48, '.'));
    EXPECT_EQ(RowLine(lines, 160),
              " 160 |" + std::string(36, '.') + "#=====" + std::string(30, '.'));
    // 160 to 180 lies within the target; 181 to 200 does not.
    EXPECT_EQ(RowLine(lines, 181), " 181 |" + std::string(72, ' '));
    EXPECT_EQ(RowLine(lines, 60), "  54 |" + std::string(72, ' '));
    EXPECT_EQ(RowLine(lines, 40), " <54 |" + std::string(72, ' '));
    EXPECT_EQ(lines[lines.size() - 3], "     +" + std::string(72, '-'));
    EXPECT_EQ(lines[lines.size() - 2],
              "      0     2     4     6     8     10    12    14    16    18    20    22    24");
    EXPECT_EQ(lines.back(),
              "Median    -     -     -   100     -     -   160     -     -     -     -     - ");
}

TEST(DrawDayChartTest, MmolRowsInTenths) {
    const std::vector<std::string> lines =
        DrawDayChart({{.value = 55, .event = 0, .minuteOfDay = 0, .day = 0}}, SummaryFigures{},
                     BgUnit::MmolPerL, {40, 100});
    EXPECT_EQ(lines[0],
              "PICTURE OF THE DAY, mmol/l, by time of day; a row holds its value up to the next");
    EXPECT_EQ(lines[FirstRowLine], "22.3+|" + std::string(72, ' '));
    // 5.5 goes to the row from 3.9, the rows 5.6 to 8.9 are all within the
    // target 4.0 to 10.0, the row of 8.9 to 10.0 too.
    EXPECT_EQ(lines[FirstRowLine + 11], " 3.9 |1" + std::string(71, ' '));
    EXPECT_EQ(lines[FirstRowLine + 10], " 5.6 |" + std::string(72, '.'));
    EXPECT_EQ(lines[FirstRowLine + 7], " 8.9 |" + std::string(72, '.'));
    EXPECT_EQ(lines[FirstRowLine + 6], "10.1 |" + std::string(72, ' '));
    EXPECT_EQ(lines[FirstRowLine + 13], "<3.0 |" + std::string(72, ' '));
}

}  // namespace
}  // namespace glu::summary
