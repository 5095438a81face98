// The figures of a summary, as pure functions over a period's readings and
// doses. BG figures are in the stored unit (mg/dl, or tenths of mmol/l); the
// page turns them into what it prints.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "summary/period_entries.h"

namespace glu::summary {

// The consensus ranges for time in range.
enum class Band { VeryLow, Low, InRange, High, VeryHigh };
inline constexpr int BandCount = 5;

// The edges of the bands in the stored unit.
struct BandLimits {
    int veryLowBelow;  // the lowest value of the low band
    int lowUpTo;
    int inRangeUpTo;
    int highUpTo;
};

constexpr BandLimits BandLimitsOf(BgUnit unit) {
    constexpr BandLimits MgPerDlLimits{54, 69, 180, 250};
    constexpr BandLimits TenthsLimits{30, 38, 100, 139};
    return unit == BgUnit::MmolPerL ? TenthsLimits : MgPerDlLimits;
}

// For mmol/l the bands are decided on the stored tenths (3.9 is 39, in range),
// for mg/dl on the mg/dl value. Here, so that a pass over many readings
// decides each in place.
constexpr Band BandOf(int storedValue, BgUnit unit) {
    const BandLimits limits = BandLimitsOf(unit);
    if (storedValue < limits.veryLowBelow) return Band::VeryLow;
    if (storedValue <= limits.lowUpTo) return Band::Low;
    if (storedValue <= limits.inRangeUpTo) return Band::InRange;
    if (storedValue <= limits.highUpTo) return Band::High;
    return Band::VeryHigh;
}

// A figure held exactly, as a quotient of whole numbers, so that it is rounded
// once, on its exact value: 3.3 units over six doses are 33 / 60, 0.55 exactly,
// where the nearest binary number lies just below the half.
struct Fraction {
    long long numerator = 0;
    long long denominator = 1;  // above 0

    double Value() const;
};

// The fraction rounded to the decimals, a half to the even neighbour, as the
// nearest binary number to that decimal: 33 / 60 to one decimal gives 0.6.
double RoundedToDecimals(Fraction figure, int decimals);

// A stored value in mg/dl: tenths of mmol/l times 18.0 / 10.
Fraction ToMgPerDl(Fraction storedValue, BgUnit unit);

// The user's own target range, in the stored unit.
struct OwnTargetRange {
    int low = 0;
    int high = 0;
};

// Readings below, within and above a target range. A range whose high lies
// below its low counts a value both below and above, as the reports do.
struct TargetCounts {
    int below = 0;
    int within = 0;
    int above = 0;

    void Add(int value, OwnTargetRange target);
    void Add(const TargetCounts& other);
};

// Mean, spread and extremes of a set of readings.
struct Spread {
    int count = 0;
    long long sum = 0;
    long long sumOfSquares = 0;
    double mean = 0;
    std::optional<double> standardDeviation;  // the sample's (n - 1); none below two readings
    int lowest = 0;
    int highest = 0;
};

Spread SpreadOf(const std::vector<int>& values);

// A Spread added up a value at a time, for a pass that makes other figures too.
class SpreadSums {
  public:
    void Add(int value) { Add(value, 1); }
    // The other's values too, as though each had been added here.
    void Add(const SpreadSums& other);

    // The value counted times times over, as that many Adds of it.
    void Add(int value, int times) {
        if (times == 0) return;
        if (sums_.count == 0 || value < sums_.lowest) sums_.lowest = value;
        if (sums_.count == 0 || value > sums_.highest) sums_.highest = value;
        sums_.count += times;
        sums_.sum += static_cast<long long>(value) * times;
        sums_.sumOfSquares += static_cast<long long>(value) * value * times;
    }

    Spread Result() const;

  private:
    Spread sums_;
};
// The mean as sum / count; none without readings.
std::optional<Fraction> ExactMean(const Spread& spread);
// Half-way between the two middle values of an even count.
double MedianOf(std::vector<int> values);
TargetCounts CountAgainstTarget(const std::vector<int>& values, OwnTargetRange target);

// The coefficient of variation (SD / mean) is marked above this.
inline constexpr int UnstableVariationPercent = 36;

// Whether SD / mean x 100 lies above the percentage, decided on the exact
// value rather than on the figure as printed: a CV of 36.019 % is above 36.
// False below two readings or for a mean of 0.
bool IsVariationAbove(const Spread& spread, int percent);

// The estimates from the mean, in %, exactly; a1cMmolPerMol from the
// unrounded %.
struct GlucoseEstimates {
    Fraction a1cPercent;     // ADAG: (mean mg/dl + 46.7) / 28.7
    Fraction a1cMmolPerMol;  // IFCC: (% - 2.15) x 10.929
    Fraction gmiPercent;     // 3.31 + 0.02392 x mean mg/dl
};

GlucoseEstimates EstimateFromMean(Fraction meanMgPerDl);

// How many readings a figure needs before it says something of the period
// rather than of a few moments. The estimates need this many days that hold
// at least this many readings each, wherever they lie in the period, so a
// long and well-kept period is not hidden by its gaps.
inline constexpr int EstimateLeastDays = 14;
inline constexpr int EstimateLeastReadingsPerDay = 3;
// The period's shares of readings in ranges, its SD and CV, and the previous
// period's comparison need this many readings on this many days.
inline constexpr int ShareLeastReadings = 30;
inline constexpr int ShareLeastDays = 7;
// An event's SD and shares need this many of its readings.
inline constexpr int EventShareLeastReadings = 10;
// A median of fewer readings is one reading or the middle of two.
inline constexpr int MedianLeastReadings = 3;

struct EventFigures {
    Spread spread;
    TargetCounts target;
    int doses = 0;
    long long unitTenths = 0;
    std::string insulinTypes;  // each type once, in code order
};

// The units of an average dose; none without doses.
std::optional<Fraction> AverageUnits(const EventFigures& event);

struct InsulinFigures {
    int daysWithInsulin = 0;
    int doses = 0;
    long long unitTenths = 0;
    std::map<char, long long> unitTenthsByType;
};

// The units of an average day with insulin; none without such days.
std::optional<Fraction> UnitsPerDayWithInsulin(const InsulinFigures& insulin);

// The day is cut into blocks of two hours from midnight: the meter's medians,
// its patterns and the PDF's chart of the day take them, and so does the
// sensor's printed profile.
inline constexpr int DayBlockCount = 12;
inline constexpr int MinutesPerBlock = 120;

// The block a time of day lies in.
constexpr std::size_t DayBlockOf(int minuteOfDay) {
    return static_cast<std::size_t>(minuteOfDay / MinutesPerBlock);
}

// The values of the readings that have a time, by the block of their time.
std::array<std::vector<int>, DayBlockCount> TimedValuesByBlock(
    const std::vector<Reading>& readings);

struct SummaryFigures {
    int numberOfDays = 0;
    int daysWithReadings = 0;
    int daysWithEstimateReadings = 0;  // days with EstimateLeastReadingsPerDay or more
    Spread spread;
    std::array<int, BandCount> bandCounts{};
    TargetCounts target;
    std::optional<GlucoseEstimates> estimates;  // none when there are too few readings
    std::array<EventFigures, EventCount> events;
    InsulinFigures insulin;
    // None for a block with fewer than MedianLeastReadings timed readings.
    std::array<std::optional<double>, DayBlockCount> blockMedians;
    int readingsWithoutTime = 0;
    int unreadableFields = 0;
};

// Whether the period holds ShareLeastReadings on ShareLeastDays.
bool HasEnoughForShares(const SummaryFigures& figures);
// Whether the event holds EventShareLeastReadings.
bool HasEnoughForShares(const EventFigures& event);

// The shares of readings the consensus sets goals for, as the bands add up.
enum class GoalRange { Below70, Below54, InRange, Above180, Above250 };
inline constexpr int GoalRangeCount = 5;

enum class GoalSense { Under, Over };

struct RangeGoal {
    GoalRange range;
    GoalSense sense;
    int percent;
};

// In the order the page prints them: under 4 %, under 1 %, over 70 %, under
// 25 %, under 5 %.
inline constexpr std::array<RangeGoal, GoalRangeCount> RangeGoals{{
    {GoalRange::Below70, GoalSense::Under, 4},
    {GoalRange::Below54, GoalSense::Under, 1},
    {GoalRange::InRange, GoalSense::Over, 70},
    {GoalRange::Above180, GoalSense::Under, 25},
    {GoalRange::Above250, GoalSense::Under, 5},
}};

// The readings of the bands that make up the range.
int CountInGoalRange(const std::array<int, BandCount>& bandCounts, GoalRange range);

// Whether count of total readings lies strictly under or over the goal, as
// the consensus writes it (< 4 %, > 70 %), decided on the counts themselves:
// 4 of 100 readings below 70 is not under 4 %. Total above 0.
bool IsGoalMet(const RangeGoal& goal, int count, int total);

SummaryFigures ComputeSummaryFigures(const PeriodEntries& period, BgUnit unit,
                                     OwnTargetRange target);

}  // namespace glu::summary
