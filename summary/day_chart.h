// The picture of the day: every reading placed by its time of day (hours
// across, 20 minutes a column) and its level (BG up), the rows wholly within
// the user's target range dotted, and the median of each two-hour block drawn
// as a bar, in plain characters that print on any printer.
#pragma once

#include <string>
#include <vector>

#include "summary/summary_statistics.h"

namespace glu::summary {

inline constexpr int ChartRowCount = 14;
inline constexpr int ChartColumnCount = 72;
inline constexpr int MinutesPerChartColumn = 20;

// The row of a stored value, 0 at the bottom. The rows begin at the
// consensus limits, so a reading's row never says another band than its own:
// mg/dl below 54, 54, 70, 100, 120, 140, 160, 181, 201, 221, 251, 301, 351
// and 401 or more; mmol/l below 3.0, 3.0, 3.9, 5.6, 6.7, 7.8, 8.9, 10.1, 11.2,
// 12.3, 14.0, 16.7, 19.5 and 22.3 or more.
int ChartRowOf(int storedValue, BgUnit unit);
// The lowest stored value of a row; 0 for the bottom row.
int ChartRowLevel(int row, BgUnit unit);

// The chart's heading, legend, rows, time axis and the line of medians.
std::vector<std::string> DrawDayChart(const std::vector<Reading>& readings,
                                      const SummaryFigures& figures, BgUnit unit,
                                      OwnTargetRange target);

}  // namespace glu::summary
