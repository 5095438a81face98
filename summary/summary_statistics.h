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

namespace glu {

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

BandLimits BandLimitsOf(BgUnit unit);

// For mmol/l the bands are decided on the stored tenths (3.9 is 39, in range),
// for mg/dl on the mg/dl value.
Band BandOf(int storedValue, BgUnit unit);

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

// The estimates need readings on this many days and this many a day on average.
inline constexpr int EstimateLeastDays = 14;
inline constexpr int EstimateLeastReadingsPerDay = 3;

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

// The day is cut into blocks of two hours for the medians.
inline constexpr int DayBlockCount = 12;
inline constexpr int MinutesPerBlock = 120;

struct SummaryFigures {
    int numberOfDays = 0;
    int daysWithReadings = 0;
    Spread spread;
    std::array<int, BandCount> bandCounts{};
    TargetCounts target;
    std::optional<GlucoseEstimates> estimates;  // none when there are too few readings
    std::array<EventFigures, EventCount> events;
    InsulinFigures insulin;
    std::array<std::optional<double>, DayBlockCount> blockMedians;
    int readingsWithoutTime = 0;
    int unreadableFields = 0;
};

SummaryFigures ComputeSummaryFigures(const PeriodEntries& period, BgUnit unit,
                                     OwnTargetRange target);

}  // namespace glu
