/*
 * Turns a period's readings and doses into the figures of its summary. ComputeSummaryFigures fills
 * one SummaryFigures in a pass over the readings, takes the estimates from the day count and sums
 * that pass leaves, and then makes a pass over the doses. Sums are added up per event and merged
 * for the period. Quotients that get rounded later stay whole-number fractions until then, and
 * limits are decided on whole numbers, so a value lying exactly on a half or a limit is seen as
 * such.
 */
#include "summary/summary_statistics.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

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

// Lowest terms keep the products of later steps small. The gcd is never negative, so the sign
// stays in the numerator, and 0 / 5 becomes 0 / 1. The denominator must not be 0.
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

// The divisor must be above 0, or the result breaks the rule that a denominator is above 0. With
// 2007 / 10 over 287 / 10 the tens cancel and 2007 / 287 is left.
Fraction Quotient(Fraction a, Fraction b) {
    return Reduced(a.numerator * b.denominator, a.denominator * b.numerator);
}

// How many entries each day of the period holds, a day by its place in the
// period.
class DayCounts {
  public:
    explicit DayCounts(int numberOfDays) : counts_(static_cast<std::size_t>(numberOfDays)) {}

    void Add(int day) {
        const auto place = static_cast<std::size_t>(day);
        // A day beyond the stated length of the period enlarges the vector, so its entries count
        // like the others.
        if (place >= counts_.size()) counts_.resize(place + 1);
        ++counts_[place];
    }

    int DaysWithAtLeast(int least) const {
        return static_cast<int>(std::count_if(counts_.begin(), counts_.end(),
                                              [least](int count) { return count >= least; }));
    }

  private:
    std::vector<int> counts_;
};

// The readings' figures, made in one pass: each event's sums, and the
// period's as the events' together.
void AddReadings(const std::vector<Reading>& readings, BgUnit unit, OwnTargetRange target,
                 SummaryFigures& figures) {
    std::array<SpreadSums, EventCount> byEvent;
    // Room in each block for every reading at once.
    std::array<std::vector<int>, DayBlockCount> blocks;
    for (std::vector<int>& block : blocks) block.reserve(readings.size());
    DayCounts days(figures.numberOfDays);
    for (const Reading& reading : readings) {
        // The event indexes arrays of EventCount directly, so it must lie from 0 to EventCount -
        // 1.
        const auto event = static_cast<std::size_t>(reading.event);
        byEvent[event].Add(reading.value);
        figures.events[event].target.Add(reading.value, target);
        ++figures.bandCounts[static_cast<std::size_t>(BandOf(reading.value, unit))];
        days.Add(reading.day);
        // A reading without a time is missing from the block medians only; its event, band, target
        // and day have been counted above.
        if (reading.minuteOfDay) {
            blocks[DayBlockOf(*reading.minuteOfDay)].push_back(reading.value);
        } else {
            ++figures.readingsWithoutTime;
        }
    }
    SpreadSums all;
    // Each reading went into exactly one event, so merging the events gives the period's sums and
    // target counts without adding a reading twice.
    for (std::size_t event = 0; event < byEvent.size(); ++event) {
        figures.events[event].spread = byEvent[event].Result();
        all.Add(byEvent[event]);
        figures.target.Add(figures.events[event].target);
    }
    figures.spread = all.Result();
    figures.daysWithReadings = days.DaysWithAtLeast(1);
    figures.daysWithEstimateReadings = days.DaysWithAtLeast(EstimateLeastReadingsPerDay);
    for (std::size_t block = 0; block < blocks.size(); ++block) {
        if (std::ssize(blocks[block]) >= MedianLeastReadings) {
            // The block's values are not needed again, so they are moved into MedianOf, which
            // reorders its own vector.
            figures.blockMedians[block] = MedianOf(std::move(blocks[block]));
        }
    }
}

// The insulin types seen, each once, as letters in code order.
class TypeSet {
  public:
    void Add(char type) {
        // Where char is signed, a byte above 127 is negative; the cast turns it into an index from
        // 128 to 255.
        bool& seen = seen_[static_cast<unsigned char>(type)];
        if (!seen) {
            seen = true;
            Insert(type);
        }
    }

    const std::string& Letters() const { return letters_; }

  private:
    void Insert(char type) {
        // Compares as char does, the same order as the keys of unitTenthsByType, which AddDoses
        // relies on when it fills that map.
        letters_.insert(std::lower_bound(letters_.begin(), letters_.end(), type), type);
    }

    std::array<bool, 1 << CHAR_BIT> seen_{};
    std::string letters_;
};

// The doses' figures, by event and for the period, made in one pass.
void AddDoses(const std::vector<Dose>& doses, SummaryFigures& figures) {
    InsulinFigures& insulin = figures.insulin;
    std::array<long long, 1 << CHAR_BIT> unitTenthsByType{};
    std::array<TypeSet, EventCount> eventTypes;
    TypeSet types;
    DayCounts days(figures.numberOfDays);
    for (const Dose& dose : doses) {
        const auto event = static_cast<std::size_t>(dose.event);
        ++figures.events[event].doses;
        figures.events[event].unitTenths += dose.unitTenths;
        // A blank type adds no letter to the event, but below it enters the period's types, so its
        // units keep an entry of their own under ' '.
        if (dose.insulinType != ' ') eventTypes[event].Add(dose.insulinType);
        ++insulin.doses;
        insulin.unitTenths += dose.unitTenths;
        unitTenthsByType[static_cast<unsigned char>(dose.insulinType)] += dose.unitTenths;
        types.Add(dose.insulinType);
        days.Add(dose.day);
    }
    for (std::size_t event = 0; event < eventTypes.size(); ++event) {
        figures.events[event].insulinTypes = eventTypes[event].Letters();
    }
    // The letters come in ascending order, so each new key belongs at the end of the map and the
    // hint fits. Going by the types seen, not by units above 0, also keeps a type whose doses add
    // up to 0.
    for (char type : types.Letters()) {
        insulin.unitTenthsByType.emplace_hint(insulin.unitTenthsByType.end(), type,
                                              unitTenthsByType[static_cast<unsigned char>(type)]);
    }
    insulin.daysWithInsulin = days.DaysWithAtLeast(1);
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

double Fraction::Value() const {
    return static_cast<double>(numerator) / static_cast<double>(denominator);
}

// Long division, one decimal a turn, then the rounding. For 33 / 60 to one decimal, digits is 0
// with rest 33, then 330 / 60 gives digit 5 with rest 30. The other 30 to the next digit makes it
// an exact half, 5 is odd, so digits becomes 6 and the result 6 / 10.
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
    // A single division of two whole numbers gives the double nearest to the decimal, equal to the
    // literal 0.6; adding up tenths could drift from it.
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

void SpreadSums::Add(const SpreadSums& other) {
    const Spread& more = other.sums_;
    // An empty set still has 0 as its lowest and highest, which must not be taken for readings.
    // The extremes are settled before the count grows, since a count of 0 here means there are
    // none to compare with.
    if (more.count == 0) return;
    if (sums_.count == 0 || more.lowest < sums_.lowest) sums_.lowest = more.lowest;
    if (sums_.count == 0 || more.highest > sums_.highest) sums_.highest = more.highest;
    sums_.count += more.count;
    sums_.sum += more.sum;
    sums_.sumOfSquares += more.sumOfSquares;
}

Spread SpreadSums::Result() const {
    Spread spread = sums_;
    const long long n = spread.count;
    if (n == 0) return spread;
    spread.mean = static_cast<double>(spread.sum) / static_cast<double>(n);
    if (n >= 2) {
        // In whole numbers until the last step, so that equal readings give 0.
        const long long scaled = n * spread.sumOfSquares - spread.sum * spread.sum;
        // For 100, 150, 200 and 130, scaled is 4 x 89400 - 580 x 580 = 21200; over 4 x 3 that is
        // 1766.67, whose root is 42.03.
        spread.standardDeviation =
            std::sqrt(static_cast<double>(scaled) / static_cast<double>(n * (n - 1)));
    }
    return spread;
}

std::optional<Fraction> ExactMean(const Spread& spread) {
    if (spread.count == 0) return std::nullopt;
    return Reduced(spread.sum, spread.count);
}

// Needs at least one value. Taken by value because nth_element reorders it. For 4, 1, 3, 2 the
// middle place holds 3, the largest before it is 2, and dividing by 2.0 keeps the half: 2.5.
double MedianOf(std::vector<int> values) {
    // Only the middle values are needed in place: the one below them is the
    // largest of the lower half.
    const std::size_t middle = values.size() / 2;
    const auto middleValue = values.begin() + static_cast<std::ptrdiff_t>(middle);
    std::nth_element(values.begin(), middleValue, values.end());
    if (values.size() % 2 == 1) return *middleValue;
    return (*std::max_element(values.begin(), middleValue) + *middleValue) / 2.0;
}

// The two tests are independent and the edges count as within. With low 140 and high 60, a value
// of 100 raises both below and above, so the three counts can add up to more than the readings.
void TargetCounts::Add(int value, OwnTargetRange target) {
    const bool isBelow = value < target.low;
    const bool isAbove = value > target.high;
    below += isBelow ? 1 : 0;
    above += isAbove ? 1 : 0;
    within += isBelow || isAbove ? 0 : 1;
}

void TargetCounts::Add(const TargetCounts& other) {
    below += other.below;
    within += other.within;
    above += other.above;
}

TargetCounts CountAgainstTarget(const std::vector<int>& values, OwnTargetRange target) {
    TargetCounts counts;
    for (int value : values) counts.Add(value, target);
    return counts;
}

bool IsVariationAbove(const Spread& spread, int percent) {
    // Squaring would lose the sign of the mean, so a sum that is not above 0 ends here.
    if (spread.count < 2 || spread.sum <= 0) return false;
    // SD^2 / mean^2 > percent^2 / 100^2, with SD^2 = (n Q - S^2) / (n (n - 1))
    // and mean^2 = S^2 / n^2, both sides times 100^2 n^2 (n - 1).
    const Wide n = spread.count;
    const Wide scaled = n * spread.sumOfSquares - Wide{spread.sum} * spread.sum;
    // For 42, 84, 89 at 36 %, n is 3, the sum 215 and scaled 3998: 119940000 lies above 119815200,
    // so the answer is true. Each product starts with a Wide factor so that all of it is worked
    // out in 128 bits.
    return Wide{PercentOfWhole} * PercentOfWhole * n * scaled >
           Wide{percent} * percent * (n - 1) * spread.sum * spread.sum;
}

GlucoseEstimates EstimateFromMean(Fraction meanMgPerDl) {
    GlucoseEstimates estimates;
    // A mean of 29979 / 200 gives 39319 / 200, and over 287 / 10 exactly 137 / 20, or 6.85 %. A
    // double could fall to either side of that half.
    estimates.a1cPercent = Quotient(Sum(meanMgPerDl, AdagOffset), AdagDivisor);
    estimates.a1cMmolPerMol = Product(Difference(estimates.a1cPercent, IfccOffset), IfccFactor);
    estimates.gmiPercent = Sum(GmiOffset, Product(GmiFactor, meanMgPerDl));
    return estimates;
}

std::optional<Fraction> AverageUnits(const EventFigures& event) {
    if (event.doses == 0) return std::nullopt;
    // Scaling the divisor by ten turns tenths into units: 160 tenths over 3 doses are 160 / 30,
    // reduced to 16 / 3.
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

// The outer ranges nest: very low readings count for Below54 and again for Below70, and likewise
// at the high end, so the ranges' counts are not to be added together.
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
    // Both sides are the shares times 100 x total, so nothing is divided: 1 of 101 compares 100
    // with 101 and is under 1 %. Widening before the product keeps large counts from overflowing
    // an int.
    const long long share = static_cast<long long>(count) * PercentOfWhole;
    const long long limit = static_cast<long long>(goal.percent) * total;
    return goal.sense == GoalSense::Under ? share < limit : share > limit;
}

SummaryFigures ComputeSummaryFigures(const PeriodEntries& period, BgUnit unit,
                                     OwnTargetRange target) {
    SummaryFigures figures;
    figures.numberOfDays = period.numberOfDays;
    figures.unreadableFields = period.unreadableFields;
    AddReadings(period.readings, unit, target, figures);
    if (figures.daysWithEstimateReadings >= EstimateLeastDays) {
        // ExactMean holds a value here: 14 days of 3 readings mean at least 42. The call must
        // follow AddReadings, which sets both the day count and the spread.
        figures.estimates = EstimateFromMean(ToMgPerDl(*ExactMean(figures.spread), unit));
    }
    AddDoses(period.doses, figures);
    return figures;
}

}  // namespace glu::summary
