#include "summary/summary_statistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

namespace glu::summary {

namespace {

// Products of the figures' sums and squares outgrow 64 bits over a long period.
__extension__ typedef __int128 Wide;

constexpr Fraction MgPerDlPerTenthOfMmol{18, 10};
constexpr int PercentOfWhole = 100;
constexpr long long TenthsPerUnit = 10;

// The estimates' constants, as the formulas write them.
constexpr Fraction AdagOffset{467, 10};   // 46.7
constexpr Fraction AdagDivisor{287, 10};  // 28.7
constexpr Fraction IfccOffset{215, 100};  // 2.15
constexpr Fraction IfccFactor{10929, 1000};
constexpr Fraction GmiOffset{331, 100};
constexpr Fraction GmiFactor{2392, 100000};

Fraction Reduced(long long numerator, long long denominator) {
    const long long divisor = std::gcd(numerator, denominator);
    return {numerator / divisor, denominator / divisor};
}

Fraction Sum(Fraction a, Fraction b) {
    return Reduced(a.numerator * b.denominator + b.numerator * a.denominator,
                   a.denominator * b.denominator);
}

Fraction Difference(Fraction a, Fraction b) {
    return Sum(a, {-b.numerator, b.denominator});
}

Fraction Product(Fraction a, Fraction b) {
    return Reduced(a.numerator * b.numerator, a.denominator * b.denominator);
}

Fraction Quotient(Fraction a, Fraction b) {
    return Reduced(a.numerator * b.denominator, a.denominator * b.numerator);
}

constexpr BandLimits MgPerDlLimits{54, 69, 180, 250};
constexpr BandLimits TenthsLimits{30, 38, 100, 139};

std::vector<int> ValuesOf(const std::vector<Reading>& readings) {
    std::vector<int> values;
    values.reserve(readings.size());
    for (const Reading& reading : readings) values.push_back(reading.value);
    return values;
}

// The days that hold at least `least` of the entries of the day numbers, a
// day's place in the period: counted in a place a day.
int CountDaysWithAtLeast(const std::vector<int>& dayNumbers, int least) {
    std::vector<int> entriesOfDay;
    for (int day : dayNumbers) {
        const auto place = static_cast<std::size_t>(day);
        if (place >= entriesOfDay.size()) entriesOfDay.resize(place + 1);
        ++entriesOfDay[place];
    }
    return static_cast<int>(std::count_if(entriesOfDay.begin(), entriesOfDay.end(),
                                          [least](int entries) { return entries >= least; }));
}

int CountDays(const std::vector<int>& dayNumbers) {
    return CountDaysWithAtLeast(dayNumbers, 1);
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
    const std::array<std::vector<int>, DayBlockCount> blocks = TimedValuesByBlock(readings);
    std::array<std::optional<double>, DayBlockCount> medians;
    for (std::size_t block = 0; block < blocks.size(); ++block) {
        if (std::ssize(blocks[block]) >= MedianLeastReadings) {
            medians[block] = MedianOf(blocks[block]);
        }
    }
    return medians;
}

}  // namespace

std::array<std::vector<int>, DayBlockCount> TimedValuesByBlock(
    const std::vector<Reading>& readings) {
    std::array<std::vector<int>, DayBlockCount> blocks;
    for (const Reading& reading : readings) {
        if (reading.minuteOfDay) blocks[DayBlockOf(*reading.minuteOfDay)].push_back(reading.value);
    }
    return blocks;
}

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

double Fraction::Value() const {
    return static_cast<double>(numerator) / static_cast<double>(denominator);
}

double RoundedToDecimals(Fraction figure, int decimals) {
    const long long magnitude = figure.numerator < 0 ? -figure.numerator : figure.numerator;
    long long digits = magnitude / figure.denominator;
    long long rest = magnitude % figure.denominator;
    long long scale = 1;
    for (int decimal = 0; decimal < decimals; ++decimal) {
        rest *= 10;
        digits = digits * 10 + rest / figure.denominator;
        rest %= figure.denominator;
        scale *= 10;
    }
    // What is left is rest / denominator of the last digit kept.
    const long long restToOne = figure.denominator - rest;
    if (rest > restToOne || (rest == restToOne && digits % 2 != 0)) ++digits;
    const double rounded = static_cast<double>(digits) / static_cast<double>(scale);
    return figure.numerator < 0 ? -rounded : rounded;
}

Fraction ToMgPerDl(Fraction storedValue, BgUnit unit) {
    return unit == BgUnit::MmolPerL ? Product(storedValue, MgPerDlPerTenthOfMmol) : storedValue;
}

Spread SpreadOf(const std::vector<int>& values) {
    SpreadSums sums;
    for (int value : values) sums.Add(value);
    return sums.Result();
}

Spread SpreadSums::Result() const {
    Spread spread = sums_;
    const long long n = spread.count;
    if (n == 0) return spread;
    spread.mean = static_cast<double>(spread.sum) / static_cast<double>(n);
    if (n >= 2) {
        // In whole numbers until the last step, so that equal readings give 0.
        const long long scaled = n * spread.sumOfSquares - spread.sum * spread.sum;
        spread.standardDeviation =
            std::sqrt(static_cast<double>(scaled) / static_cast<double>(n * (n - 1)));
    }
    return spread;
}

std::optional<Fraction> ExactMean(const Spread& spread) {
    if (spread.count == 0) return std::nullopt;
    return Reduced(spread.sum, spread.count);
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

bool IsVariationAbove(const Spread& spread, int percent) {
    if (spread.count < 2 || spread.sum <= 0) return false;
    // SD^2 / mean^2 > percent^2 / 100^2, with SD^2 = (n Q - S^2) / (n (n - 1))
    // and mean^2 = S^2 / n^2, both sides times 100^2 n^2 (n - 1).
    const Wide n = spread.count;
    const Wide scaled = n * spread.sumOfSquares - Wide{spread.sum} * spread.sum;
    return Wide{PercentOfWhole} * PercentOfWhole * n * scaled >
           Wide{percent} * percent * (n - 1) * spread.sum * spread.sum;
}

GlucoseEstimates EstimateFromMean(Fraction meanMgPerDl) {
    GlucoseEstimates estimates;
    estimates.a1cPercent = Quotient(Sum(meanMgPerDl, AdagOffset), AdagDivisor);
    estimates.a1cMmolPerMol = Product(Difference(estimates.a1cPercent, IfccOffset), IfccFactor);
    estimates.gmiPercent = Sum(GmiOffset, Product(GmiFactor, meanMgPerDl));
    return estimates;
}

std::optional<Fraction> AverageUnits(const EventFigures& event) {
    if (event.doses == 0) return std::nullopt;
    return Reduced(event.unitTenths, TenthsPerUnit * event.doses);
}

std::optional<Fraction> UnitsPerDayWithInsulin(const InsulinFigures& insulin) {
    if (insulin.daysWithInsulin == 0) return std::nullopt;
    return Reduced(insulin.unitTenths, TenthsPerUnit * insulin.daysWithInsulin);
}

bool HasEnoughForShares(const SummaryFigures& figures) {
    return figures.spread.count >= ShareLeastReadings && figures.daysWithReadings >= ShareLeastDays;
}

bool HasEnoughForShares(const EventFigures& event) {
    return event.spread.count >= EventShareLeastReadings;
}

int CountInGoalRange(const std::array<int, BandCount>& bandCounts, GoalRange range) {
    const auto count = [&bandCounts](Band band) {
        return bandCounts[static_cast<std::size_t>(band)];
    };
    switch (range) {
        case GoalRange::Below70:
            return count(Band::VeryLow) + count(Band::Low);
        case GoalRange::Below54:
            return count(Band::VeryLow);
        case GoalRange::InRange:
            return count(Band::InRange);
        case GoalRange::Above180:
            return count(Band::High) + count(Band::VeryHigh);
        case GoalRange::Above250:
            return count(Band::VeryHigh);
    }
    return 0;
}

bool IsGoalMet(const RangeGoal& goal, int count, int total) {
    const long long share = static_cast<long long>(count) * PercentOfWhole;
    const long long limit = static_cast<long long>(goal.percent) * total;
    return goal.sense == GoalSense::Under ? share < limit : share > limit;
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
    figures.daysWithEstimateReadings = CountDaysWithAtLeast(days, EstimateLeastReadingsPerDay);
    if (figures.daysWithEstimateReadings >= EstimateLeastDays) {
        figures.estimates = EstimateFromMean(ToMgPerDl(*ExactMean(figures.spread), unit));
    }
    figures.events = FiguresByEvent(period, target);
    figures.insulin = InsulinOf(period.doses);
    figures.blockMedians = MediansByBlock(period.readings);
    return figures;
}

}  // namespace glu::summary
