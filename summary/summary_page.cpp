/*
 * Lays out the summary as pages of fixed-width text lines. Functions such as ReadingsLines and
 * EventLines turn the content into blocks of lines, putting texts and figures at set columns, with
 * "-" where too few readings stand behind a figure. SummaryBlocks chooses and orders the blocks,
 * differently for a period with sensor readings. Paginate spreads them over pages and leaves room
 * for the later pages' headings, which LayOutSummaryPages inserts last, once the number of pages
 * is known.
 */
#include "summary/summary_page.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>

#include "common/print_format.h"
#include "common/session.h"
#include "common/text.h"
#include "summary/day_chart.h"
#include "summary/figure_text.h"
#include "summary/page_line.h"
#include "summary/printable_text.h"

namespace glu::summary {

namespace {

using Lines = std::vector<std::string>;

// Columns count from 1: a text from column c to the page's edge has PageWidth - c + 1 characters.
constexpr int LabelColumn = 3;
// A figure padded to this width and ending at column 38 takes 33 to 38, so a label from column 3
// has to end by 32.
constexpr int FigureWidth = 6;

// The heading.
constexpr int PrintedColumn = 61;

// The readings block: this period's figure ends at one column, the previous
// period's at the next, and a second list of figures sits on the right.
constexpr int ThisPeriodEnd = 38;
constexpr int PreviousEnd = 50;
constexpr int RightLabelColumn = 55;
// Narrower than the other figures because the longest label beside it, "Days with 3+ readings",
// already takes columns 55 to 75.
constexpr int RightFigureWidth = 5;

// The ranges block.
constexpr int LimitsColumn = 16;
constexpr int RangeCountEnd = 38;
constexpr int RangePercentEnd = 48;
constexpr int GoalColumn = 52;
constexpr int GoalMetColumn = 64;

// The event table: the columns' last positions.
constexpr int EventReadingsEnd = 22;
// Figures from here to the "Above" column are 5 wide, so each end lies at least 6 after the one
// before to keep a blank between them: this one takes 24 to 28, after the readings that end at 22.
// The units are 6 wide and need a step of 7, from 65 to 72.
constexpr int EventMeanEnd = 28;
constexpr int EventSdEnd = 34;
constexpr int EventLowEnd = 40;
constexpr int EventHighEnd = 46;
constexpr int EventBelowEnd = 53;
constexpr int EventInEnd = 59;
constexpr int EventAboveEnd = 65;
constexpr int EventUnitsEnd = 72;
constexpr int EventTypesColumn = 74;

// The heading is 15 characters long and spans 49 to 63, over the three share columns, the first of
// which begins at 49.
constexpr int EventTargetHeadingColumn = 49;
constexpr int EventInsulinHeadingColumn = 67;

// The estimates line.
constexpr int A1cColumn = 24;
constexpr int A1cMmolColumn = 34;
constexpr int GmiLabelColumn = 55;
constexpr int GmiColumn = 60;

constexpr int InsulinLabelColumn = 11;
constexpr int InsulinValueColumn = 30;
constexpr int InsulinPerDayColumn = 45;

// The user codes.
constexpr int CodeCountEnd = 24;
constexpr int CodeDescriptionColumn = 28;

// An empty spread has no mean; returning none keeps its stored number from being printed as a
// figure.
std::optional<double> MeanOf(const Spread& spread) {
    if (spread.count == 0) return std::nullopt;
    return spread.mean;
}

// The divisor is the whole period, days without readings included: 90 readings in 14 days give
// 6.4, even if they were taken on 10 of them. The period must have at least one day.
std::optional<double> ReadingsPerDay(const SummaryFigures& figures) {
    return static_cast<double>(figures.spread.count) / figures.numberOfDays;
}

// No variation without a standard deviation, and none for a mean of 0, which would divide by zero.
// A deviation of 36 at a mean of 120 gives 30 %.
std::optional<double> VariationOf(const Spread& spread) {
    if (!spread.standardDeviation || spread.mean == 0) return std::nullopt;
    return *spread.standardDeviation / spread.mean * 100.0;
}

// The caller picks the spread's lowest or highest as the value; with a count of 0 neither was ever
// read from a reading.
std::optional<double> Extreme(const Spread& spread, int value) {
    if (spread.count == 0) return std::nullopt;
    return value;
}

// "6 readings on 3 days", the count a rule of enough readings is held to.
std::string ReadingsOnDays(const SummaryFigures& figures) {
    return Counted(figures.spread.count, "reading") + " on " +
           Counted(figures.daysWithReadings, "day");
}

}  // namespace

std::string RangeText(int low, int high, BgUnit unit) {
    return BgLimit(low, unit) + " to " + BgLimit(high, unit);
}

// The ISO date "yyyy-mm-dd" in the page's order.
std::string LongDate(DiaryDay day) {
    // "2026-04-10" becomes "04-10-2026": the five characters from position 5, then the year.
    const std::string iso = IsoDate(day);
    return iso.substr(5, 5) + "-" + iso.substr(0, 4);
}

// The year is dropped, so days a year apart read alike.
std::string ShortDate(DiaryDay day) {
    return IsoDate(day).substr(5, 5);
}

namespace {

// The counts are indexed by the value of Band, so the order of its enumerators and of the counts
// must agree.
int InRangeCount(const SummaryFigures& figures) {
    return figures.bandCounts[static_cast<std::size_t>(Band::InRange)];
}

PageLines HeadingLines(const SummaryContent& content) {
    std::string title;
    // Centres the title, a half column going to the even neighbour: 61 spare columns give 30.5 and
    // so 30, while 63 give 31.5 and so 32. The title must not be longer than the page, as its size
    // is unsigned and the difference would wrap round to a huge number.
    PutAt(title, static_cast<int>(RoundHalfEven((PageWidth - SummaryTitle.size()) / 2.0)),
          SummaryTitle);
    std::string user = "User: " + content.userId + "  " + content.fullName;
    PutAt(user, PrintedColumn, "Printed: " + content.printedDate);
    return {title, user, PeriodText(content), PreviousPeriodText(content), ""};
}

// An empty previous text leaves that column blank, which differs from a dash: the dash says a
// figure is lacking, the blank that the row has none to compare.
std::string ReadingsRow(std::string_view label, const std::string& figure,
                        const std::string& previous, std::string_view rightLabel = {},
                        const std::string& rightFigure = {}) {
    std::string line;
    PutAt(line, LabelColumn, label);
    PutEndingAt(line, ThisPeriodEnd, figure);
    if (!previous.empty()) PutEndingAt(line, PreviousEnd, previous);
    if (!rightLabel.empty()) {
        PutAt(line, RightLabelColumn, rightLabel);
        PutEndingAt(line, PageWidth, rightFigure);
    }
    return line;
}

// The previous period's figure: its counts whenever there is one, the rest
// only when it holds enough readings to be compared.
struct PreviousColumn {
    // A reference into the content, so this helper must not outlive it.
    const std::optional<SummaryFigures>& figures;

    // True implies that the previous figures exist, so a caller may follow the optional after this
    // check alone.
    bool Compared() const { return figures && HasEnoughForShares(*figures); }

    // The pointer to a member lets one function serve the counts that lie directly in
    // SummaryFigures. The count of readings lies deeper, in the spread, and is written out by the
    // caller.
    std::string Count(int SummaryFigures::*field) const {
        if (!figures) return RightAligned("-", FigureWidth);
        return CountFigure((*figures).*field, FigureWidth);
    }
};

}  // namespace

PageLines ReadingsLines(const SummaryContent& content) {
    const SummaryFigures& now = content.figures;
    const PreviousColumn before{content.previousFigures};
    const BgUnit unit = content.unit;
    constexpr int Width = FigureWidth;
    // Decides over the shares, SD and CV of this period. The counts, mean and extremes don't wait
    // for it, so even a few readings show those.
    const bool enough = HasEnoughForShares(now);
    const std::string dash = RightAligned("-", Width);
    std::string heading = "READINGS, " + UnitName(unit);
    PutEndingAt(heading, ThisPeriodEnd, "This period");
    PutEndingAt(heading, PreviousEnd, "Previous");
    const BandLimits limits = BandLimitsOf(unit);
    // Limits are whole numbers and lowUpTo still belongs to the low band, so the range begins one
    // above it: with low up to 69, it reads from 70.
    const std::string inRange =
        "In range " + RangeText(limits.lowUpTo + 1, limits.inRangeUpTo, unit) + ", %";
    const std::optional<SummaryFigures>& previous = content.previousFigures;
    // The figures of the previous period are reached only behind a check, as a conditional leaves
    // its other branch unevaluated. The last row puts a remark where the previous figure would
    // stand: "above 36 %", 10 characters ending at column 50. Its 36 is typed in, while the test
    // uses UnstableVariationPercent, so the two must change together.
    PageLines lines{
        heading,
        ReadingsRow("Days in period", CountFigure(now.numberOfDays, Width),
                    before.Count(&SummaryFigures::numberOfDays), "Lowest",
                    BgFigure(Extreme(now.spread, now.spread.lowest), unit, RightFigureWidth)),
        ReadingsRow("Days with readings", CountFigure(now.daysWithReadings, Width),
                    before.Count(&SummaryFigures::daysWithReadings), "Highest",
                    BgFigure(Extreme(now.spread, now.spread.highest), unit, RightFigureWidth)),
        ReadingsRow("Readings", CountFigure(now.spread.count, Width),
                    previous ? CountFigure(previous->spread.count, Width) : dash,
                    "Days with 3+ readings",
                    CountFigure(now.daysWithEstimateReadings, RightFigureWidth)),
        ReadingsRow("Readings per day", DecimalFigure(ReadingsPerDay(now), Width),
                    previous ? DecimalFigure(ReadingsPerDay(*previous), Width) : dash),
        ReadingsRow("Mean", BgFigure(MeanOf(now.spread), unit, Width),
                    before.Compared() ? BgFigure(MeanOf(previous->spread), unit, Width) : dash),
        ReadingsRow(inRange,
                    enough ? PercentFigure(InRangeCount(now), now.spread.count, Width) : dash,
                    before.Compared()
                        ? PercentFigure(InRangeCount(*previous), previous->spread.count, Width)
                        : dash),
        ReadingsRow("Standard deviation",
                    enough ? BgFigure(now.spread.standardDeviation, unit, Width) : dash, ""),
        ReadingsRow(
            "Coefficient of variation, %",
            enough ? DecimalFigure(VariationOf(now.spread), Width) : dash,
            enough && IsVariationAbove(now.spread, UnstableVariationPercent) ? "above 36 %" : ""),
    };
    // Explains the dashes above by setting the rule beside what the period holds.
    if (!enough) {
        lines.push_back("  Too few for shares, SD and CV (need " +
                        std::to_string(ShareLeastReadings) + " on " +
                        std::to_string(ShareLeastDays) + " days): " + ReadingsOnDays(now) + ".");
    }
    // The previous counts are still shown in their column; this line tells why its mean and share
    // are dashes.
    if (previous && !before.Compared()) {
        lines.push_back(
            "  Previous period not compared, too few readings: " + ReadingsOnDays(*previous) + ".");
    }
    lines.push_back("");
    return lines;
}

// The rows must keep the order of the band counts, since RangeLines pairs the two by index. "Very
// low" is strictly below its limit, so the low band starts at the limit itself: where it is 54, a
// 53 is very low and a 54 is low. The upper bands work the other way: 180 is in range, and high
// starts at 181.
std::array<BandRow, BandCount> BandRows(BgUnit unit) {
    const BandLimits limits = BandLimitsOf(unit);
    return {{
        {"Very low", "below " + BgLimit(limits.veryLowBelow, unit)},
        {"Low", RangeText(limits.veryLowBelow, limits.lowUpTo, unit)},
        {"In range", RangeText(limits.lowUpTo + 1, limits.inRangeUpTo, unit)},
        {"High", RangeText(limits.inRangeUpTo + 1, limits.highUpTo, unit)},
        {"Very high", "above " + BgLimit(limits.highUpTo, unit)},
    }};
}

// The enumerators carry mg/dl numbers, but the labels are built from the unit's own limits, so
// Below70 reads "Below 3.9" in mmol/l. The label is given twice, bare and with ", %" after it.
GoalRow GoalRowOf(const RangeGoal& goal, BgUnit unit) {
    const BandLimits limits = BandLimitsOf(unit);
    const std::string inRangeLow = BgLimit(limits.lowUpTo + 1, unit);
    std::string label;
    // There is no default case: a range added to GoalRange without a case here would give an empty
    // label.
    switch (goal.range) {
        case GoalRange::Below70:
            label = "Below " + inRangeLow;
            break;
        case GoalRange::Below54:
            label = "Below " + BgLimit(limits.veryLowBelow, unit);
            break;
        case GoalRange::InRange:
            label = "In range " + RangeText(limits.lowUpTo + 1, limits.inRangeUpTo, unit);
            break;
        case GoalRange::Above180:
            label = "Above " + BgLimit(limits.inRangeUpTo, unit);
            break;
        case GoalRange::Above250:
            label = "Above " + BgLimit(limits.highUpTo, unit);
            break;
    }
    return {label, label + ", %",
            std::string(goal.sense == GoalSense::Under ? "under " : "over ") +
                std::to_string(goal.percent) + " %"};
}

namespace {

// A goal's label comes without limits, as it names them itself and may run past their column: "In
// range 70 to 180" from column 3 ends at 20, beyond 16.
std::string RangeRow(std::string_view name, const std::string& limits, int count, int total,
                     bool enough) {
    std::string line;
    PutAt(line, LabelColumn, name);
    if (!limits.empty()) PutAt(line, LimitsColumn, limits);
    PutEndingAt(line, RangeCountEnd, CountFigure(count, FigureWidth));
    // The count beside it is printed even when the share gives way to a dash.
    PutEndingAt(line, RangePercentEnd,
                enough ? PercentFigure(count, total, FigureWidth) : RightAligned("-", FigureWidth));
    return line;
}

}  // namespace

PageLines RangeLines(const SummaryContent& content) {
    const SummaryFigures& figures = content.figures;
    const bool enough = HasEnoughForShares(figures);
    const int total = figures.spread.count;
    std::string heading = "READINGS IN RANGES, " + UnitName(content.unit);
    PutEndingAt(heading, RangeCountEnd, "Readings");
    PutEndingAt(heading, RangePercentEnd, "%");
    PutAt(heading, GoalColumn, "Goal");
    PageLines lines{heading};
    const std::array<BandRow, BandCount> rows = BandRows(content.unit);
    for (std::size_t band = 0; band < rows.size(); ++band) {
        lines.push_back(
            RangeRow(rows[band].name, rows[band].limits, figures.bandCounts[band], total, enough));
    }
    // Goal ranges overlap: a reading below 54 is also below 70, so these rows, unlike the bands,
    // do not add up to the total.
    for (const RangeGoal& goal : RangeGoals) {
        const GoalRow row = GoalRowOf(goal, content.unit);
        const int count = CountInGoalRange(figures.bandCounts, goal.range);
        std::string line = RangeRow(row.label, "", count, total, enough);
        PutAt(line, GoalColumn, row.goal);
        // The goal is judged on the counts rather than on the printed share, so rounding for print
        // cannot tip it. Asking for enough readings first also keeps IsGoalMet from being called
        // with a total of 0.
        PutAt(line, GoalMetColumn,
              !enough                         ? "too few readings"
              : IsGoalMet(goal, count, total) ? "met"
                                              : "not met");
        lines.push_back(line);
    }
    // The user's own target has no goal set for it, so its row ends after the share.
    lines.push_back(RangeRow("Own target",
                             RangeText(content.target.low, content.target.high, content.unit),
                             figures.target.within, total, enough));
    lines.push_back("");
    return lines;
}

PageLines EstimateLines(const SummaryContent& content) {
    const std::optional<GlucoseEstimates>& estimates = content.figures.estimates;
    // Estimates are either all there or not at all; without them a single line says how many days
    // counted towards the 14 needed.
    if (!estimates) {
        return {"Estimated A1c and GMI: too few readings (" +
                    Counted(content.figures.daysWithEstimateReadings, "day") +
                    " with 3 or more; they need 14)",
                ""};
    }
    // The three figures are rounded here, for print. By the footer's formulas a mean of 154 mg/dl
    // gives an A1c of 200.7 / 28.7 = 6.99, printed as 7.0 %, then 4.843 x 10.929 = 52.9, printed
    // as 53 mmol/mol, and a GMI of 6.99, printed as 7.0 %.
    std::string line = "Estimated A1c (ADAG)";
    PutAt(line, A1cColumn,
          FormatPicture(RoundedToDecimals(estimates->a1cPercent, 1), "##.#") + " %");
    PutAt(line, A1cMmolColumn,
          FormatPicture(RoundedToDecimals(estimates->a1cMmolPerMol, 0), "###") + " mmol/mol");
    PutAt(line, GmiLabelColumn, "GMI");
    PutAt(line, GmiColumn,
          FormatPicture(RoundedToDecimals(estimates->gmiPercent, 1), "##.#") + " %");
    return {line, ""};
}

namespace {

// The letters one blank apart; when they do not fit, as many as fit before a
// "+" that says there are more.
std::string TypesColumn(const std::string& types) {
    constexpr std::size_t Width = PageWidth - EventTypesColumn + 1;
    std::string joined;
    for (char type : types) {
        if (!joined.empty()) joined += ' ';
        joined += type;
    }
    // On a page of 80 columns the width would be 7. Five types join to 9 characters, which are cut
    // to 5 and get the mark: "A B C+". Letters sit at the even positions, so with an odd width the
    // cut ends on a letter and not on a blank.
    if (joined.size() > Width) joined = joined.substr(0, Width - 2) + "+";
    return PrintableText(joined);
}

// A name with nothing left after trimming is replaced by the event's number counted from 1, so
// index 2 gives "Event 3".
std::string EventName(const EventSetup& setup, std::size_t event) {
    const std::string name(TrimBlanks(PrintableText(FieldText(setup.name))));
    if (name.empty()) return "Event " + std::to_string(event + 1);
    return name;
}

// Doses alone are enough: an event may have insulin and no reading.
bool HasEntries(const EventFigures& event) {
    return event.spread.count > 0 || event.doses > 0;
}

std::string EventRow(const std::string& name, const EventFigures& event, BgUnit unit) {
    const Spread& spread = event.spread;
    // An event has its own, lower bar than the period: the footer names 10 readings, against 30 on
    // 7 days.
    const bool enough = HasEnoughForShares(event);
    const auto share = [&](int part) {
        return enough ? PercentFigure(part, spread.count, 5) : RightAligned("-", 5);
    };
    std::string line = name;
    PutEndingAt(line, EventReadingsEnd, CountFigure(spread.count, 6));
    PutEndingAt(line, EventMeanEnd, BgFigure(MeanOf(spread), unit, 5));
    // The deviation needs as many readings as the shares do, while the mean and the extremes show
    // from the first reading on.
    PutEndingAt(line, EventSdEnd,
                BgFigure(enough ? spread.standardDeviation : std::nullopt, unit, 5));
    PutEndingAt(line, EventLowEnd, BgFigure(Extreme(spread, spread.lowest), unit, 5));
    PutEndingAt(line, EventHighEnd, BgFigure(Extreme(spread, spread.highest), unit, 5));
    PutEndingAt(line, EventBelowEnd, share(event.target.below));
    PutEndingAt(line, EventInEnd, share(event.target.within));
    PutEndingAt(line, EventAboveEnd, share(event.target.above));
    PutEndingAt(line, EventUnitsEnd, ExactDecimalFigure(AverageUnits(event), 6));
    PutAt(line, EventTypesColumn, TypesColumn(event.insulinTypes));
    return line;
}

// An event without a name still gets its row when it has entries; otherwise its readings and doses
// would be missing from the table without a word.
bool IsShownEvent(const SummaryContent& content, std::size_t event) {
    const bool named = !TrimBlanks(FieldText(content.events[event].name)).empty();
    return named || HasEntries(content.figures.events[event]);
}

}  // namespace

PageLines EventLines(const SummaryContent& content) {
    std::string heading = "BY EVENT, " + UnitName(content.unit);
    PutAt(heading, EventTargetHeadingColumn, "% of own target");
    PutAt(heading, EventInsulinHeadingColumn, "Avg insulin");
    std::string columns = "Event";
    PutEndingAt(columns, EventReadingsEnd, "Readings");
    PutEndingAt(columns, EventMeanEnd, "Mean");
    PutEndingAt(columns, EventSdEnd, "SD");
    PutEndingAt(columns, EventLowEnd, "Low");
    PutEndingAt(columns, EventHighEnd, "High");
    PutEndingAt(columns, EventBelowEnd, "Below");
    PutEndingAt(columns, EventInEnd, "In");
    PutEndingAt(columns, EventAboveEnd, "Above");
    PutEndingAt(columns, EventUnitsEnd, "units");
    PutAt(columns, EventTypesColumn, "types");
    PageLines lines{heading, columns};
    bool anyTooFew = false;
    for (std::size_t event = 0; event < content.events.size(); ++event) {
        if (!IsShownEvent(content, event)) continue;
        const EventFigures& figures = content.figures.events[event];
        // An event with doses but no readings does not call for the note, as there is nothing in
        // it that more readings would only complete.
        anyTooFew = anyTooFew || (figures.spread.count > 0 && !HasEnoughForShares(figures));
        lines.push_back(EventRow(EventName(content.events[event], event), figures, content.unit));
    }
    if (anyTooFew) {
        lines.push_back("An event's SD and shares need " + std::to_string(EventShareLeastReadings) +
                        " of its readings: \"-\" where it has fewer.");
    }
    lines.push_back("");
    return lines;
}

namespace {

// A blank type would be invisible in front of its figure, so it is spelled out.
std::string TypeName(char type) {
    return type == ' ' ? "none" : PrintableText(std::string(1, type));
}

// Units counted in tenths, as whole units where there is no tenth: 366, 110.5.
std::string UnitsText(long long tenths) {
    const std::string whole = std::to_string(tenths / 10);
    return tenths % 10 == 0 ? whole : whole + "." + std::to_string(tenths % 10);
}

// The units of an average day with insulin, rounded once to a tenth.
std::string PerDayText(long long tenths, int days) {
    // The division is left to the figure as an exact fraction: 1105 tenths over 7 days is 1105 /
    // 70, printed as 15.8. The days must be above 0.
    return std::string(TrimBlanks(ExactDecimalFigure(Fraction{tenths, 10LL * days}, 8)));
}

// Each type with its figure, as many as the line holds; the rest together.
std::string UnitsByType(const InsulinFigures& insulin,
                        const std::function<std::string(long long)>& figure) {
    constexpr std::size_t Room = PageWidth - InsulinValueColumn + 1;
    constexpr std::string_view Gap = "   ";
    std::vector<std::string> entries;
    std::vector<long long> units;
    for (const auto& [type, typeTenths] : insulin.unitTenthsByType) {
        entries.push_back(TypeName(type) + " " + figure(typeTenths));
        units.push_back(typeTenths);
    }
    // Starts with every type shown and drops one from the end at each turn, in the order of the
    // container and not by size, until the line fits. At 0 it must return, fitting or not, because
    // the unsigned counter would wrap round on the next step.
    for (std::size_t shown = entries.size();; --shown) {
        std::string text;
        for (std::size_t entry = 0; entry < shown; ++entry) {
            text += (entry == 0 ? "" : std::string(Gap)) + entries[entry];
        }
        long long others = 0;
        // The rest is summed in tenths before it is turned into text, so a figure per day is
        // rounded once for the sum and not once for each type in it.
        for (std::size_t entry = shown; entry < units.size(); ++entry) others += units[entry];
        if (shown < entries.size()) {
            text += (shown == 0 ? "" : std::string(Gap)) + "others " + figure(others);
        }
        if (text.size() <= Room || shown == 0) return text;
    }
}

}  // namespace

PageLines InsulinLines(const SummaryContent& content) {
    const InsulinFigures& insulin = content.figures.insulin;
    std::string first = "INSULIN";
    // Leaving here also keeps the per-day figures below from being worked out for a period without
    // a day of insulin.
    if (insulin.doses == 0) {
        PutAt(first, InsulinLabelColumn, "No insulin doses recorded in the period.");
        return {first, ""};
    }
    PutAt(first, InsulinLabelColumn, "Days with insulin");
    PutAt(first, InsulinValueColumn,
          std::to_string(insulin.daysWithInsulin) + " of " +
              std::to_string(content.figures.numberOfDays));
    PutAt(first, InsulinPerDayColumn, "Units per day with insulin");
    PutEndingAt(first, PageWidth, ExactDecimalFigure(UnitsPerDayWithInsulin(insulin), 8));
    std::string second;
    PutAt(second, InsulinLabelColumn, "Units by type");
    PutAt(second, InsulinValueColumn, UnitsByType(insulin, UnitsText));
    std::string third;
    PutAt(third, InsulinLabelColumn, "Per day by type");
    // The two lines by type are fitted apart from each other. Figures per day tend to be shorter
    // than totals, so this line may name types that the line above puts under "others".
    PutAt(third, InsulinValueColumn, UnitsByType(insulin, [&](long long tenths) {
              return PerDayText(tenths, insulin.daysWithInsulin);
          }));
    return {first, second, third, ""};
}

namespace {

PageLines ChartLines(const SummaryContent& content) {
    PageLines lines =
        DrawDayChart(content.entries.readings, content.figures, content.unit, content.target);
    const PageLines notes = ChartNoteLines(content.figures);
    lines.insert(lines.end(), notes.begin(), notes.end());
    lines.push_back("");
    return lines;
}

// "from 16:00 to 18:00".
std::string WindowText(int block) {
    // Takes minutes and writes whole hours, so the blocks must start on the hour. With 120 minutes
    // a block, block 4 runs from 08:00 to 10:00 and block 11, the day's last, ends at 24:00.
    const auto hour = [](int minutes) {
        const std::string text = std::to_string(minutes / 60);
        return (text.size() < 2 ? "0" : "") + text + ":00";
    };
    return "from " + hour(block * MinutesPerBlock) + " to " + hour((block + 1) * MinutesPerBlock);
}

// A pattern lists at most this many of its days.
constexpr std::size_t PatternDaysShown = 10;

// Words in lines within the page's width, the lines after the first indented
// further.
class WrappedLines {
  public:
    // The lines are added to the caller's list, which has to outlive this object. AddWord puts a
    // blank before its word, so this indent of one shows as two, and the three used for later
    // lines as four.
    explicit WrappedLines(PageLines& lines) : lines_(lines) { StartLine(" "); }

    // Each word of the text, the blanks between them dropped.
    void AddWords(std::string_view text) {
        for (std::size_t start = 0; start < text.size();) {
            // When no blank is left, find returns npos, and the minimum turns that into the end of
            // the text. Two blanks in a row give an empty piece, which the next line skips.
            const std::size_t end = std::min(text.find(' ', start), text.size());
            if (end > start) AddWord(text.substr(start, end - start));
            start = end + 1;
        }
    }

    void AddWord(std::string_view word) {
        // The 1 is the blank before the word; a line may fill the page's width exactly.
        if (line_.size() + 1 + word.size() > static_cast<std::size_t>(PageWidth)) {
            lines_.push_back(std::move(line_));
            StartLine("   ");
        }
        line_ += ' ';
        line_ += word;
    }

    // The last line stays in the buffer until this call and would be lost without it. It comes
    // once, after the last word.
    void Finish() { lines_.push_back(std::move(line_)); }

  private:
    // Room for a whole line at once: a word that fits never moves it.
    void StartLine(std::string_view indent) {
        // Needed after the move in AddWord, which leaves the string valid but with unspecified
        // content.
        line_.clear();
        line_.reserve(static_cast<std::size_t>(PageWidth));
        line_ += indent;
    }

    PageLines& lines_;
    std::string line_;
};

// The lines of the period's patterns. What they say alike, their limits and
// their days' short dates, is made once for them all: the patterns list the
// same days again and again.
class PatternWriter {
  public:
    // Ready-made endings such as " below 70" and " above 250", with their leading blank, go
    // straight into the text. The dates get one empty place for each of the period's days.
    explicit PatternWriter(const SummaryContent& content)
        : content_(content),
          lowsLimit_(" below " + BgLimit(BandLimitsOf(content.unit).lowUpTo + 1, content.unit)),
          highsLimit_(" above " + BgLimit(BandLimitsOf(content.unit).highUpTo, content.unit)),
          dates_(content.days.size()) {}

    // What and where, then its latest days, as a doctor asks first what
    // happens now.
    void Add(PageLines& lines, const ReadingPattern& pattern) {
        const bool lows = pattern.kind == PatternKind::Lows;
        std::string text;
        text.reserve(2 * static_cast<std::size_t>(PageWidth));
        text += lows ? "Lows " : "Highs ";
        // The place decides how the pattern's "where" is read: as an index into the events, or as
        // the number of a block of the day.
        if (pattern.place == PatternPlace::Event) {
            text += "at ";
            text += EventName(content_.events[static_cast<std::size_t>(pattern.where)],
                              static_cast<std::size_t>(pattern.where));
        } else {
            text += WindowText(pattern.where);
        }
        text += ": ";
        text += std::to_string(pattern.found);
        text += " of ";
        text += Counted(pattern.readings, "reading");
        text += lows ? lowsLimit_ : highsLimit_;
        text += " (";
        text += TrimBlanks(PercentFigure(pattern.found, pattern.readings, 6));
        text += " %), ";
        // With 13 days the text reads "the last 10 of 13 days:" and the loop below starts at index
        // 3. This takes the latest days because a pattern's days are listed from the earliest on.
        const std::size_t shown = std::min(pattern.days.size(), PatternDaysShown);
        if (shown < pattern.days.size()) {
            text += "the last ";
            text += std::to_string(shown);
            text += " of ";
            text += Counted(static_cast<long long>(pattern.days.size()), "day");
            text += ":";
        } else {
            text += "on";
        }
        WrappedLines wrapped(lines);
        wrapped.AddWords(text);
        for (std::size_t index = pattern.days.size() - shown; index < pattern.days.size();
             ++index) {
            // A date goes in as one word, so it is never broken over two lines. The pattern holds
            // indexes into the period's days, not the days themselves.
            wrapped.AddWord(ShortDateOf(pattern.days[index]));
        }
        wrapped.Finish();
    }

  private:
    const std::string& ShortDateOf(int day) {
        // An empty text marks a date not yet made, which works because a made one is never empty.
        // The list keeps its size after construction, so the returned reference stays valid as
        // long as the writer does.
        std::string& date = dates_[static_cast<std::size_t>(day)];
        if (date.empty()) date = ShortDate(content_.days[static_cast<std::size_t>(day)]);
        return date;
    }

    const SummaryContent& content_;
    const std::string lowsLimit_;
    const std::string highsLimit_;
    std::vector<std::string> dates_;  // empty until made
};

}  // namespace

PageLines PatternLines(const SummaryContent& content) {
    PageLines lines{"PATTERNS, by the rules below"};
    const std::vector<ReadingPattern> patterns =
        FindReadingPatterns(content.entries.readings, content.unit);
    // One writer serves the whole list of patterns, as its made dates are kept from one pattern to
    // the next.
    PatternWriter writer(content);
    for (const ReadingPattern& pattern : patterns) writer.Add(lines, pattern);
    if (patterns.empty()) lines.push_back("  No lows or highs gather at one event or time of day.");
    lines.push_back("");
    return lines;
}

PageLines CodeLines(const SummaryContent& content) {
    std::string heading = "USER CODES";
    PutEndingAt(heading, CodeCountEnd, "Times");
    PutAt(heading, CodeDescriptionColumn, "Description");
    PageLines lines{heading};
    for (const CodeUse& use : content.codes) {
        std::string line;
        PutAt(line, LabelColumn, PrintableText(use.code));
        PutEndingAt(line, CodeCountEnd, CountFigure(use.count, FigureWidth));
        // A code that was used but has no description keeps its row and its count, with a remark
        // in the description's place.
        PutAt(line, CodeDescriptionColumn,
              use.description.empty() ? "(not in the code list)" : PrintableText(use.description));
        lines.push_back(line);
    }
    if (content.codes.empty()) lines.push_back("  No user codes in the period.");
    lines.push_back("");
    return lines;
}

// The numbers here are typed in, not taken from the constants that the figures go by, such as
// ShareLeastReadings and EventShareLeastReadings: a change to a rule has to be made here too. As
// the last block it needs no closing empty line.
PageLines FooterLines() {
    return {
        "Readings are all BG values above 0. SD is the sample's (n - 1); CV = SD / mean.",
        "Shares, SD and CV need 30 readings on 7 days; an event's need 10 readings. A",
        "median needs 3 readings. Goals are met strictly: 4.0 % is not under 4 %.",
        "A1c (ADAG) % = (mean mg/dl + 46.7) / 28.7; mmol/mol = (% - 2.15) x 10.929.",
        "GMI % = 3.31 + 0.02392 x mean mg/dl. Both need 14 days with 3 or more readings.",
        "Ranges: international consensus at 54, 70, 180 and 250 mg/dl (3.0, 3.9, 10.0 and",
        "13.9 mmol/l); mg/dl = mmol/l x 18.0. Insulin of type X is not counted.",
        "Patterns: lows (below 70 mg/dl, 3.9 mmol/l) or highs (above 250, 13.9) at one",
        "event or two-hour window of the day: 2 within 7 days, or 15 % of 10+ readings.",
    };
}

std::string PeriodText(const SummaryContent& content) {
    // The first and last of the days are read unchecked, so the period must hold at least one.
    std::string text = "Period: " + LongDate(content.days.front()) + " to " +
                       LongDate(content.days.back()) + ", " +
                       Counted(content.figures.numberOfDays, "day");
    // A last day that was asked for is set here when the period was made to end today instead, and
    // the text then gives both.
    if (content.askedLastDay) {
        text += ", ends today (asked to " + LongDate(*content.askedLastDay) + ")";
    }
    return text;
}

std::string PreviousPeriodText(const SummaryContent& content) {
    // A period reaching back past the diary's first year has no previous one.
    if (!content.previousFigures) return "No previous period within the diary";
    // The previous days are read after the check above and must not be empty when there are
    // previous figures.
    return "Previous period: " + LongDate(content.previousDays.front()) + " to " +
           LongDate(content.previousDays.back()) + ", " +
           Counted(content.previousFigures->numberOfDays, "day");
}

// Returns no lines when nothing was left out; a caller that makes a block of them has to check for
// that.
PageLines ChartNoteLines(const SummaryFigures& figures) {
    PageLines lines;
    if (figures.readingsWithoutTime > 0) {
        lines.push_back(Counted(figures.readingsWithoutTime, "reading") +
                        " without a time: counted above, not on the chart.");
    }
    if (figures.unreadableFields > 0) {
        lines.push_back(Counted(figures.unreadableFields, "damaged field") +
                        " (time, BG or units) left out.");
    }
    return lines;
}

namespace {

// A page after the first begins with the user, the period and its number.
constexpr std::size_t LaterPageHeadingLength = 2;

// The page is an index from 0, so index 1 prints as "Page 2".
std::string LaterPageHeading(const SummaryContent& content, std::size_t page, std::size_t pages) {
    std::string line = content.userId + "  " + content.fullName + ", " +
                       LongDate(content.days.front()) + " to " + LongDate(content.days.back());
    PutEndingAt(line, PageWidth,
                "Page " + std::to_string(page + 1) + " of " + std::to_string(pages));
    return line;
}

// The blocks onto pages: a block goes whole onto the page that has room for
// it (its closing empty line may fall off the page's end), and only a block
// longer than a page is split.
std::vector<PageLines> Paginate(std::vector<PageLines> blocks) {
    // Starts with one empty page, so back() is valid from the outset.
    std::vector<PageLines> pages(1);
    const auto room = [&pages] {
        // Pages after the first offer two lines fewer, held back for the heading that is inserted
        // after the paging.
        const std::size_t length =
            static_cast<std::size_t>(PageLength) - (pages.size() > 1 ? LaterPageHeadingLength : 0);
        return length - pages.back().size();
    };
    for (PageLines& block : blocks) {
        // Reading the last line requires a block that isn't empty. On a page of 60 lines with 50
        // used, a block of 10 lines and its closing blank needs 10 and still fits; the blank is
        // then dropped in the loop.
        const std::size_t needed = block.size() - (block.back().empty() ? 1 : 0);
        // An empty page is never left behind: without the second test, a block longer than a page
        // that comes first would start on page 2 and leave page 1 blank.
        if (needed > room() && !pages.back().empty()) pages.emplace_back();
        for (std::string& line : block) {
            if (room() == 0) {
                // Dropping an empty line at a full page keeps the next page from opening with it,
                // or from being made for it alone.
                if (line.empty()) continue;
                pages.emplace_back();
            }
            pages.back().push_back(std::move(line));
        }
    }
    return pages;
}

// The page's blocks in order. For a period with sensor readings the
// sensor's figures lead, and of the meter's readings the events stay.
std::vector<PageLines> SummaryBlocks(const SummaryContent& content) {
    std::vector<PageLines> blocks;
    blocks.push_back(HeadingLines(content));
    if (content.sensor) {
        const SensorSummary& sensor = *content.sensor;
        blocks.push_back(SensorGlucoseLines(sensor, content.unit));
        blocks.push_back(SensorRangeLines(sensor, content.unit));
        blocks.push_back(SensorComparisonLines(sensor, content.previousSensor, content.unit));
        blocks.push_back(SensorEpisodeLines(sensor, content.unit));
        blocks.push_back(SensorProfileLines(sensor, content.unit));
        blocks.push_back(SensorEventLines(sensor, content.unit, content.events));
        blocks.push_back(SensorFooterLines(content.unit));
        // More blocks follow this footer, so it is given the closing empty line that parts it from
        // them.
        blocks.back().push_back("");
    } else {
        blocks.push_back(ReadingsLines(content));
        blocks.push_back(RangeLines(content));
        blocks.push_back(EstimateLines(content));
    }
    blocks.push_back(EventLines(content));
    blocks.push_back(InsulinLines(content));
    // A sensor user's day is the sensor's profile: the meter's picture gives
    // way to it, and only its notes of what it leaves out stay.
    if (!content.sensor) {
        blocks.push_back(ChartLines(content));
    } else if (PageLines notes = ChartNoteLines(content.figures); !notes.empty()) {
        // Reached only with at least one note, as Paginate reads a block's last line. ChartLines
        // adds the closing empty line itself; here it has to be added.
        notes.push_back("");
        blocks.push_back(std::move(notes));
    }
    blocks.push_back(PatternLines(content));
    blocks.push_back(CodeLines(content));
    blocks.push_back(FooterLines());
    return blocks;
}

}  // namespace

std::vector<PageLines> LayOutSummaryPages(const SummaryContent& content) {
    std::vector<PageLines> pages = Paginate(SummaryBlocks(content));
    // The heading needs the number of pages, so it waits until the paging is done. The two lines
    // put in front must match LaterPageHeadingLength, or a full page would grow past its length.
    // The first page is skipped, as it opens with the heading block.
    for (std::size_t page = 1; page < pages.size(); ++page) {
        pages[page].insert(pages[page].begin(),
                           {LaterPageHeading(content, page, pages.size()), ""});
    }
    return pages;
}

}  // namespace glu::summary
