// The picture of the day: every reading placed by its time of day (hours
// across, 20 minutes a column) and its level (BG up), the rows of the user's
// target range dotted, and the median of each two-hour block drawn as a bar,
// in plain characters that print on any printer.
#pragma once

#include <string>
#include <vector>

#include "summary/summary_statistics.h"

namespace glu {

inline constexpr int ChartRowCount = 14;
inline constexpr int ChartColumnCount = 72;
inline constexpr int MinutesPerChartColumn = 20;

// The row of a stored value, 0 at the bottom: each row holds the values
// nearest its level (mg/dl 40, 60, ... 300; mmol/l 2.0, 3.0, ... 15.0); the
// top and bottom rows also hold every value beyond them.
int ChartRowOf(int storedValue, BgUnit unit);
// The level of a row in the stored unit.
int ChartRowLevel(int row, BgUnit unit);

// The chart's heading, legend, rows, time axis and the line of medians.
std::vector<std::string> DrawDayChart(const std::vector<Reading>& readings,
                                      const SummaryFigures& figures, BgUnit unit,
                                      OwnTargetRange target);

}  // namespace glu
