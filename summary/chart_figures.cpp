/*
 * Groups readings by two-hour block or by day and reduces each group to the figures a chart draws.
 * The medians come ready from the caller's figures, so these must have been computed from the same
 * readings as the ones passed in.
 */
#include "summary/chart_figures.h"

namespace glu::summary {

std::array<std::optional<TimeOfDayWindow>, DayBlockCount> TimeOfDayWindows(
    const std::vector<Reading>& readings, const SummaryFigures& figures) {
    const std::array<std::vector<int>, DayBlockCount> values = TimedValuesByBlock(readings);
    std::array<std::optional<TimeOfDayWindow>, DayBlockCount> windows;
    for (std::size_t block = 0; block < windows.size(); ++block) {
        const std::optional<double>& median = figures.blockMedians[block];
        if (std::ssize(values[block]) < WindowLeastReadings || !median) continue;
        windows[block] = TimeOfDayWindow{*median, MiddleHalfOf(values[block])};
    }
    return windows;
}

std::vector<Spread> DaySpreads(const PeriodEntries& entries) {
    std::vector<std::vector<int>> values(static_cast<std::size_t>(entries.numberOfDays));
    for (const Reading& reading : entries.readings) {
        // The day is used as an index unchecked, so it must lie from 0 to numberOfDays - 1.
        values[static_cast<std::size_t>(reading.day)].push_back(reading.value);
    }
    std::vector<Spread> spreads;
    spreads.reserve(values.size());
    // A day without readings still gets its entry, which keeps the index equal to the day number.
    for (const std::vector<int>& day : values) spreads.push_back(SpreadOf(day));
    return spreads;
}

}  // namespace glu::summary
