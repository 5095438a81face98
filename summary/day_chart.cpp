/*
 * Draws the day as lines of text, from the heading down to the medians. Readings are first counted
 * into a grid of rows and 20-minute columns, and each block's median is turned into a row number;
 * each line is then built cell by cell from these two. The table of row levels decides the
 * placing, the labels and the dotted target rows alike, so a change to it moves them all together.
 */
#include "summary/day_chart.h"

#include <algorithm>
#include <array>

#include "common/print_format.h"
#include "summary/figure_text.h"

namespace glu::summary {

namespace {

using RowLevels = std::array<int, ChartRowCount>;

// Each row's lowest value, from the bottom row, which holds all below the next.
constexpr RowLevels MgPerDlLevels{0, 54, 70, 100, 120, 140, 160, 181, 201, 221, 251, 301, 351, 401};
// Both tables must rise from row to row, because ChartRowOf searches them as sorted lists.
constexpr RowLevels TenthsLevels{0, 30, 39, 56, 67, 78, 89, 101, 112, 123, 140, 167, 195, 223};

constexpr int LabelWidth = 4;
// Counted from 1: four characters of label, one for "+" or a blank, and the "|" come before it.
// The axis and hour lines take their indent from this.
constexpr int PlotColumn = 7;  // the column of the first plot cell, after the label and "|"
constexpr int ColumnsPerBlock = MinutesPerBlock / MinutesPerChartColumn;
constexpr int ManyReadings = 10;
// One less than the block's columns, leaving room for the blank that MedianLine adds after each
// figure.
constexpr int MedianWidth = ColumnsPerBlock - 1;

constexpr char ManyMark = '#';
constexpr char MedianMark = '=';
constexpr char TargetMark = '.';

const RowLevels& LevelsOf(BgUnit unit) {
    return unit == BgUnit::MmolPerL ? TenthsLevels : MgPerDlLevels;
}

using ReadingCounts = std::array<std::array<int, ChartColumnCount>, ChartRowCount>;

ReadingCounts CountReadings(const std::vector<Reading>& readings, BgUnit unit) {
    ReadingCounts counts{};
    for (const Reading& reading : readings) {
        if (!reading.minuteOfDay) continue;
        // 07:30 is minute 450 and 07:35 is 455, both column 22; 07:40 begins column 23. The minute
        // must be below 1440 to stay within the 72 columns.
        const int column = *reading.minuteOfDay / MinutesPerChartColumn;
        ++counts[static_cast<std::size_t>(ChartRowOf(reading.value, unit))]
                [static_cast<std::size_t>(column)];
    }
    return counts;
}

std::array<int, DayBlockCount> MedianRows(const SummaryFigures& figures, BgUnit unit) {
    std::array<int, DayBlockCount> rows;
    for (std::size_t block = 0; block < rows.size(); ++block) {
        const std::optional<double>& median = figures.blockMedians[block];
        // A median can fall between two stored values, so it is rounded to a whole one before its
        // row is looked up. The -1 equals no row, so a block without a median gets no bar.
        rows[block] = median ? ChartRowOf(static_cast<int>(RoundHalfEven(*median)), unit) : -1;
    }
    return rows;
}

std::string RowLabel(int row, BgUnit unit) {
    // The bottom row has no lower limit to show, so it is labelled with the level of the row above
    // it, as "<54".
    if (row == 0)
        return RightAligned("<" + BgLimit(ChartRowLevel(1, unit), unit), LabelWidth) + " ";
    const std::string label = BgFigure(ChartRowLevel(row, unit), unit, LabelWidth);
    return label + (row == ChartRowCount - 1 ? "+" : " ");
}

// Dotted when every value the row holds lies within the target.
bool IsTargetRow(int row, BgUnit unit, OwnTargetRange target) {
    // The edge rows are open-ended, and the top one has no next level to read below.
    if (row == 0 || row == ChartRowCount - 1) return false;
    // The row from 160 ends at 181 - 1 = 180, so a target of 70 to 180 dots it; the row from 181
    // stays blank.
    return ChartRowLevel(row, unit) >= target.low &&
           ChartRowLevel(row + 1, unit) - 1 <= target.high;
}

// The order of the tests sets what covers what: a count hides the median bar, and the bar hides
// the target dots.
char CellMark(int count, bool median, bool inTarget) {
    if (count >= ManyReadings) return ManyMark;
    // Only counts of 1 to 9 get here, so one digit is enough and the columns stay aligned.
    if (count > 0) return static_cast<char>('0' + count);
    if (median) return MedianMark;
    return inTarget ? TargetMark : ' ';
}

std::string ChartRow(int row, const ReadingCounts& counts,
                     const std::array<int, DayBlockCount>& medianRows, BgUnit unit,
                     OwnTargetRange target) {
    const bool inTarget = IsTargetRow(row, unit, target);
    std::string line = RowLabel(row, unit) + "|";
    for (int column = 0; column < ChartColumnCount; ++column) {
        const bool median = medianRows[static_cast<std::size_t>(column / ColumnsPerBlock)] == row;
        line += CellMark(counts[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)],
                         median, inTarget);
    }
    return line;
}

std::string HourLine() {
    std::string line(PlotColumn - 1, ' ');
    for (int block = 0; block < DayBlockCount; ++block) {
        std::string hour = std::to_string(block * MinutesPerBlock / 60);
        // Padding to the block's width puts each hour under the first column of its block.
        hour.resize(ColumnsPerBlock, ' ');
        line += hour;
    }
    return line + "24";
}

std::string MedianLine(const SummaryFigures& figures, BgUnit unit) {
    std::string line = "Median";
    for (const std::optional<double>& median : figures.blockMedians) {
        line += BgFigure(median, unit, MedianWidth) + " ";
    }
    return line;
}

}  // namespace

int ChartRowOf(int storedValue, BgUnit unit) {
    const RowLevels& levels = LevelsOf(unit);
    // The search skips row 0, so whatever is below the second level falls into the bottom row. For
    // 180 mg/dl the first level above is 181 in row 7, which gives row 6; from 401 up none is
    // above, which gives the top row.
    const auto above = std::upper_bound(levels.begin() + 1, levels.end(), storedValue);
    return static_cast<int>(above - levels.begin()) - 1;
}

int ChartRowLevel(int row, BgUnit unit) {
    return LevelsOf(unit)[static_cast<std::size_t>(row)];
}

std::vector<std::string> DrawDayChart(const std::vector<Reading>& readings,
                                      const SummaryFigures& figures, BgUnit unit,
                                      OwnTargetRange target) {
    std::vector<std::string> lines;
    lines.push_back("PICTURE OF THE DAY, " + UnitName(unit) +
                    ", by time of day; a row holds its value up to the next");
    lines.push_back(
        "Digits: readings (#: 10+)   =: median of 2 hours, of 3+ readings   .: own target");
    const ReadingCounts counts = CountReadings(readings, unit);
    const std::array<int, DayBlockCount> medianRows = MedianRows(figures, unit);
    // Rows are numbered from the bottom but printed from the top, so the loop runs downwards.
    for (int row = ChartRowCount - 1; row >= 0; --row) {
        lines.push_back(ChartRow(row, counts, medianRows, unit, target));
    }
    lines.push_back(std::string(PlotColumn - 2, ' ') + "+" + std::string(ChartColumnCount, '-'));
    lines.push_back(HourLine());
    lines.push_back(MedianLine(figures, unit));
    return lines;
}

}  // namespace glu::summary
