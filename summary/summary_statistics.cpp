#include "summary/summary_statistics.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace glu {

namespace {

constexpr double MgPerDlPerMmolPerL = 18.0;
constexpr double TenthsPerMmol = 10.0;

constexpr BandLimits MgPerDlLimits{54, 69, 180, 250};
constexpr BandLimits TenthsLimits{30, 38, 100, 139};

std::vector<int> ValuesOf(const std::vector<Reading>& readings) {
    std::vector<int> values;
    values.reserve(readings.size());
    for (const Reading& reading : readings) values.push_back(reading.value);
    return values;
}

int CountDays(const std::vector<int>& dayNumbers) {
    return static_cast<int>(std::set<int>(dayNumbers.begin(), dayNumbers.end()).size());
}

std::array<EventFigures, EventCount> FiguresByEvent(const PeriodEntries& period,
                                                    OwnTargetRange target) {
    std::array<std::vector<int>, EventCount> values;
    for (const Reading& reading : period.readings) {
        values[static_cast<std::size_t>(reading.event)].push_back(reading.value);
    }
    std::array<std::set<char>, EventCount> types;
    std::array<EventFigures, EventCount> events;
    for (const Dose& dose : period.doses) {
        EventFigures& event = events[static_cast<std::size_t>(dose.event)];
        ++event.doses;
        event.unitTenths += dose.unitTenths;
        if (dose.insulinType != ' ')
            types[static_cast<std::size_t>(dose.event)].insert(dose.insulinType);
    }
    for (std::size_t event = 0; event < events.size(); ++event) {
        events[event].spread = SpreadOf(values[event]);
        events[event].target = CountAgainstTarget(values[event], target);
        events[event].insulinTypes.assign(types[event].begin(), types[event].end());
    }
    return events;
}

InsulinFigures InsulinOf(const std::vector<Dose>& doses) {
    InsulinFigures insulin;
    std::vector<int> days;
    for (const Dose& dose : doses) {
        ++insulin.doses;
        insulin.unitTenths += dose.unitTenths;
        insulin.unitTenthsByType[dose.insulinType] += dose.unitTenths;
        days.push_back(dose.day);
    }
    insulin.daysWithInsulin = CountDays(days);
    return insulin;
}

std::array<std::optional<double>, DayBlockCount> MediansByBlock(
    const std::vector<Reading>& readings) {
    std::array<std::vector<int>, DayBlockCount> blocks;
    for (const Reading& reading : readings) {
        if (reading.minuteOfDay) {
            blocks[static_cast<std::size_t>(*reading.minuteOfDay / MinutesPerBlock)].push_back(
                reading.value);
        }
    }
    std::array<std::optional<double>, DayBlockCount> medians;
    for (std::size_t block = 0; block < blocks.size(); ++block) {
        if (!blocks[block].empty()) medians[block] = MedianOf(blocks[block]);
    }
    return medians;
}

}  // namespace

BandLimits BandLimitsOf(BgUnit unit) {
    return unit == BgUnit::MmolPerL ? TenthsLimits : MgPerDlLimits;
}

Band BandOf(int storedValue, BgUnit unit) {
    const BandLimits limits = BandLimitsOf(unit);
    if (storedValue < limits.veryLowBelow) return Band::VeryLow;
    if (storedValue <= limits.lowUpTo) return Band::Low;
    if (storedValue <= limits.inRangeUpTo) return Band::InRange;
    if (storedValue <= limits.highUpTo) return Band::High;
    return Band::VeryHigh;
}

double ToMgPerDl(double storedValue, BgUnit unit) {
    return unit == BgUnit::MmolPerL ? storedValue * MgPerDlPerMmolPerL / TenthsPerMmol
                                    : storedValue;
}

Spread SpreadOf(const std::vector<int>& values) {
    Spread spread;
    spread.count = static_cast<int>(values.size());
    if (values.empty()) return spread;
    long long sum = 0;
    for (int value : values) sum += value;
    const auto n = static_cast<long long>(values.size());
    spread.mean = static_cast<double>(sum) / static_cast<double>(n);
    if (n >= 2) {
        // In whole numbers until the last step, so that equal readings give 0.
        long long squares = 0;
        for (int value : values) squares += static_cast<long long>(value) * value;
        const long long scaled = n * squares - sum * sum;
        spread.standardDeviation =
            std::sqrt(static_cast<double>(scaled) / static_cast<double>(n * (n - 1)));
    }
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    spread.lowest = *lowest;
    spread.highest = *highest;
    return spread;
}

double MedianOf(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1) return values[middle];
    return (values[middle - 1] + values[middle]) / 2.0;
}

TargetCounts CountAgainstTarget(const std::vector<int>& values, OwnTargetRange target) {
    TargetCounts counts;
    for (int value : values) {
        const bool below = value < target.low;
        const bool above = value > target.high;
        counts.below += below ? 1 : 0;
        counts.above += above ? 1 : 0;
        counts.within += below || above ? 0 : 1;
    }
    return counts;
}

GlucoseEstimates EstimateFromMean(double meanMgPerDl) {
    GlucoseEstimates estimates;
    estimates.a1cPercent = (meanMgPerDl + 46.7) / 28.7;
    estimates.a1cMmolPerMol = (estimates.a1cPercent - 2.15) * 10.929;
    estimates.gmiPercent = 3.31 + 0.02392 * meanMgPerDl;
    return estimates;
}

SummaryFigures ComputeSummaryFigures(const PeriodEntries& period, BgUnit unit,
                                     OwnTargetRange target) {
    SummaryFigures figures;
    figures.numberOfDays = period.numberOfDays;
    figures.unreadableFields = period.unreadableFields;
    const std::vector<int> values = ValuesOf(period.readings);
    figures.spread = SpreadOf(values);
    figures.target = CountAgainstTarget(values, target);
    std::vector<int> days;
    for (const Reading& reading : period.readings) {
        ++figures.bandCounts[static_cast<std::size_t>(BandOf(reading.value, unit))];
        if (!reading.minuteOfDay) ++figures.readingsWithoutTime;
        days.push_back(reading.day);
    }
    figures.daysWithReadings = CountDays(days);
    if (figures.daysWithReadings >= EstimateLeastDays &&
        figures.spread.count >= EstimateLeastReadingsPerDay * figures.numberOfDays) {
        figures.estimates = EstimateFromMean(ToMgPerDl(figures.spread.mean, unit));
    }
    figures.events = FiguresByEvent(period, target);
    figures.insulin = InsulinOf(period.doses);
    figures.blockMedians = MediansByBlock(period.readings);
    return figures;
}

}  // namespace glu
