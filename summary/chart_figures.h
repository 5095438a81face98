// What the PDF's charts draw besides the figures of the text page: the middle
// half of each two-hour window of the day, beside the window's median from
// the page's own figures, and the spread of each day of the period.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "summary/percentiles.h"
#include "summary/period_entries.h"
#include "summary/summary_statistics.h"

namespace glu::summary {

// Fewer readings than this in a window say too little for a median and a
// middle half.
inline constexpr int WindowLeastReadings = 3;

struct TimeOfDayWindow {
    double median = 0;
    MiddleHalf middleHalf;
};

// None for a window with fewer than WindowLeastReadings timed readings.
std::array<std::optional<TimeOfDayWindow>, DayBlockCount> TimeOfDayWindows(
    const std::vector<Reading>& readings, const SummaryFigures& figures);

// One for each day of the period in order; a day without readings counts 0.
std::vector<Spread> DaySpreads(const PeriodEntries& entries);

}  // namespace glu::summary
