#include "summary/summary_page.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/print_format.h"
#include "common/text.h"
#include "summary/day_chart.h"
#include "summary/figure_text.h"
#include "summary/printable_text.h"

namespace glu {

namespace {

using Lines = std::vector<std::string>;

constexpr int LabelColumn = 3;
constexpr int FigureWidth = 6;

// The heading.
constexpr int PrintedColumn = 61;
constexpr int PreviousPeriodColumn = 44;

// The readings block: this period's figure ends at one column, the previous
// period's at the next, and a second list of figures sits on the right.
constexpr int ThisPeriodEnd = 38;
constexpr int PreviousEnd = 50;
constexpr int RightLabelColumn = 55;

// The ranges block.
constexpr int LimitsColumn = 16;
constexpr int RangeCountEnd = 38;
constexpr int RangePercentEnd = 48;
constexpr int GoalColumn = 52;

// The event table: the columns' last positions.
constexpr int EventReadingsEnd = 22;
constexpr int EventMeanEnd = 28;
constexpr int EventSdEnd = 34;
constexpr int EventLowEnd = 40;
constexpr int EventHighEnd = 46;
constexpr int EventBelowEnd = 53;
constexpr int EventInEnd = 59;
constexpr int EventAboveEnd = 65;
constexpr int EventUnitsEnd = 72;
constexpr int EventTypesColumn = 74;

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

// Blanks up to the column, then the text; past the column, one blank first.
void PutAt(std::string& line, int column, std::string_view text) {
    const auto start = static_cast<std::size_t>(column - 1);
    line.resize(std::max(line.size() + (line.size() > start ? 1 : 0), start), ' ');
    line += text;
}

// The text so that it ends at the column.
void PutEndingAt(std::string& line, int column, const std::string& text) {
    PutAt(line, column - static_cast<int>(text.size()) + 1, text);
}

std::string Counted(long long count, std::string_view thing) {
    return std::to_string(count) + " " + std::string(thing) + (count == 1 ? "" : "s");
}

std::optional<double> MeanOf(const Spread& spread) {
    if (spread.count == 0) return std::nullopt;
    return spread.mean;
}

std::optional<double> ReadingsPerDay(const SummaryFigures& figures) {
    return static_cast<double>(figures.spread.count) / figures.numberOfDays;
}

std::optional<double> VariationOf(const Spread& spread) {
    if (!spread.standardDeviation || spread.mean == 0) return std::nullopt;
    return *spread.standardDeviation / spread.mean * 100.0;
}

std::optional<double> Extreme(const Spread& spread, int value) {
    if (spread.count == 0) return std::nullopt;
    return value;
}

}  // namespace

std::string RangeText(int low, int high, BgUnit unit) {
    return BgLimit(low, unit) + " to " + BgLimit(high, unit);
}

namespace {

int InRangeCount(const SummaryFigures& figures) {
    return figures.bandCounts[static_cast<std::size_t>(Band::InRange)];
}

Lines HeadingLines(const SummaryContent& content) {
    std::string title;
    PutAt(title, static_cast<int>(RoundHalfEven((PageWidth - SummaryTitle.size()) / 2.0)),
          SummaryTitle);
    std::string user = "User: " + content.userId + "  " + content.fullName;
    PutAt(user, PrintedColumn, "Printed: " + content.printedDate);
    std::string period = PeriodText(content);
    PutAt(period, PreviousPeriodColumn, PreviousPeriodText(content));
    return {title, user, period, ""};
}

std::string ReadingsRow(std::string_view label, const std::string& figure,
                        const std::string& previous, std::string_view rightLabel,
                        const std::string& rightFigure) {
    std::string line;
    PutAt(line, LabelColumn, label);
    PutEndingAt(line, ThisPeriodEnd, figure);
    if (!previous.empty()) PutEndingAt(line, PreviousEnd, previous);
    PutAt(line, RightLabelColumn, rightLabel);
    PutEndingAt(line, PageWidth, rightFigure);
    return line;
}

}  // namespace

Lines ReadingsLines(const SummaryContent& content) {
    const SummaryFigures& now = content.figures;
    const std::optional<SummaryFigures>& before = content.previousFigures;
    const BgUnit unit = content.unit;
    constexpr int Width = FigureWidth;
    std::string heading = "READINGS, " + UnitName(unit);
    PutEndingAt(heading, ThisPeriodEnd, "This period");
    PutEndingAt(heading, PreviousEnd, "Previous");
    const BandLimits limits = BandLimitsOf(unit);
    const std::string inRange =
        "In range " + RangeText(limits.lowUpTo + 1, limits.inRangeUpTo, unit) + ", %";
    return {
        heading,
        ReadingsRow("Readings per day", DecimalFigure(ReadingsPerDay(now), Width),
                    DecimalFigure(before ? ReadingsPerDay(*before) : std::nullopt, Width),
                    "Days in range", CountFigure(now.numberOfDays, Width)),
        ReadingsRow("Mean", BgFigure(MeanOf(now.spread), unit, Width),
                    BgFigure(before ? MeanOf(before->spread) : std::nullopt, unit, Width),
                    "Days with readings", CountFigure(now.daysWithReadings, Width)),
        ReadingsRow(inRange, PercentFigure(InRangeCount(now), now.spread.count, Width),
                    before ? PercentFigure(InRangeCount(*before), before->spread.count, Width)
                           : RightAligned("-", Width),
                    "Readings", CountFigure(now.spread.count, Width)),
        ReadingsRow("Standard deviation", BgFigure(now.spread.standardDeviation, unit, Width), "",
                    "Lowest", BgFigure(Extreme(now.spread, now.spread.lowest), unit, Width)),
        ReadingsRow("Coefficient of variation, %", DecimalFigure(VariationOf(now.spread), Width),
                    IsVariationAbove(now.spread, UnstableVariationPercent) ? "above 36 %" : "",
                    "Highest", BgFigure(Extreme(now.spread, now.spread.highest), unit, Width)),
        "",
    };
}

std::array<BandRow, BandCount> BandRows(BgUnit unit) {
    const BandLimits limits = BandLimitsOf(unit);
    return {{
        {"Very low", "below " + BgLimit(limits.veryLowBelow, unit), "under 1 %"},
        {"Low", RangeText(limits.veryLowBelow, limits.lowUpTo, unit), "under 4 %"},
        {"In range", RangeText(limits.lowUpTo + 1, limits.inRangeUpTo, unit), "over 70 %"},
        {"High", RangeText(limits.inRangeUpTo + 1, limits.highUpTo, unit), "under 25 %"},
        {"Very high", "above " + BgLimit(limits.highUpTo, unit), "under 5 %"},
    }};
}

namespace {

std::string RangeRow(std::string_view name, const std::string& limits, int count, int total,
                     std::string_view goal) {
    std::string line;
    PutAt(line, LabelColumn, name);
    PutAt(line, LimitsColumn, limits);
    PutEndingAt(line, RangeCountEnd, CountFigure(count, FigureWidth));
    PutEndingAt(line, RangePercentEnd, PercentFigure(count, total, FigureWidth));
    if (!goal.empty()) PutAt(line, GoalColumn, goal);
    return line;
}

Lines RangeLines(const SummaryContent& content) {
    const SummaryFigures& figures = content.figures;
    std::string heading = "CONSENSUS RANGES, " + UnitName(content.unit);
    PutEndingAt(heading, RangeCountEnd, "Readings");
    PutEndingAt(heading, RangePercentEnd, "%");
    PutAt(heading, GoalColumn, "Goal");
    Lines lines{heading};
    const std::array<BandRow, BandCount> rows = BandRows(content.unit);
    for (std::size_t band = 0; band < rows.size(); ++band) {
        lines.push_back(RangeRow(rows[band].name, rows[band].limits, figures.bandCounts[band],
                                 figures.spread.count, rows[band].goal));
    }
    lines.push_back(RangeRow("Own target",
                             RangeText(content.target.low, content.target.high, content.unit),
                             figures.target.within, figures.spread.count, ""));
    lines.push_back("");
    return lines;
}

}  // namespace

Lines EstimateLines(const SummaryContent& content) {
    const std::optional<GlucoseEstimates>& estimates = content.figures.estimates;
    if (!estimates) {
        return {"Estimated A1c and GMI: not enough readings (needs readings on 14 days, 3 a day)",
                ""};
    }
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
    if (joined.size() > Width) joined = joined.substr(0, Width - 2) + "+";
    return PrintableText(joined);
}

std::string EventName(const EventSetup& setup, std::size_t event) {
    const std::string name(TrimBlanks(PrintableText(FieldText(setup.name))));
    if (name.empty()) return "Event " + std::to_string(event + 1);
    return name;
}

bool HasEntries(const EventFigures& event) {
    return event.spread.count > 0 || event.doses > 0;
}

std::string EventRow(const std::string& name, const EventFigures& event, BgUnit unit) {
    const Spread& spread = event.spread;
    std::string line = name;
    PutEndingAt(line, EventReadingsEnd, CountFigure(spread.count, 6));
    PutEndingAt(line, EventMeanEnd, BgFigure(MeanOf(spread), unit, 5));
    PutEndingAt(line, EventSdEnd, BgFigure(spread.standardDeviation, unit, 5));
    PutEndingAt(line, EventLowEnd, BgFigure(Extreme(spread, spread.lowest), unit, 5));
    PutEndingAt(line, EventHighEnd, BgFigure(Extreme(spread, spread.highest), unit, 5));
    PutEndingAt(line, EventBelowEnd, PercentFigure(event.target.below, spread.count, 5));
    PutEndingAt(line, EventInEnd, PercentFigure(event.target.within, spread.count, 5));
    PutEndingAt(line, EventAboveEnd, PercentFigure(event.target.above, spread.count, 5));
    PutEndingAt(line, EventUnitsEnd, ExactDecimalFigure(AverageUnits(event), 6));
    PutAt(line, EventTypesColumn, TypesColumn(event.insulinTypes));
    return line;
}

}  // namespace

Lines EventLines(const SummaryContent& content) {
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
    Lines lines{heading, columns};
    for (std::size_t event = 0; event < content.events.size(); ++event) {
        const EventFigures& figures = content.figures.events[event];
        const bool named = !TrimBlanks(FieldText(content.events[event].name)).empty();
        if (!named && !HasEntries(figures)) continue;
        lines.push_back(EventRow(EventName(content.events[event], event), figures, content.unit));
    }
    lines.push_back("");
    return lines;
}

namespace {

std::string TypeName(char type) {
    return type == ' ' ? "none" : PrintableText(std::string(1, type));
}

// Units counted in tenths, as whole units where there is no tenth: 366, 110.5.
std::string UnitsText(long long tenths) {
    const std::string whole = std::to_string(tenths / 10);
    return tenths % 10 == 0 ? whole : whole + "." + std::to_string(tenths % 10);
}

// Each type with its units, as many as the line holds; the rest together.
std::string UnitsByType(const InsulinFigures& insulin) {
    constexpr std::size_t Room = PageWidth - InsulinValueColumn + 1;
    constexpr std::string_view Gap = "   ";
    std::vector<std::string> entries;
    std::vector<long long> units;
    for (const auto& [type, typeTenths] : insulin.unitTenthsByType) {
        entries.push_back(TypeName(type) + " " + UnitsText(typeTenths));
        units.push_back(typeTenths);
    }
    for (std::size_t shown = entries.size();; --shown) {
        std::string text;
        for (std::size_t entry = 0; entry < shown; ++entry) {
            text += (entry == 0 ? "" : std::string(Gap)) + entries[entry];
        }
        long long others = 0;
        for (std::size_t entry = shown; entry < units.size(); ++entry) others += units[entry];
        if (shown < entries.size()) {
            text += (shown == 0 ? "" : std::string(Gap)) + "others " + UnitsText(others);
        }
        if (text.size() <= Room || shown == 0) return text;
    }
}

}  // namespace

Lines InsulinLines(const SummaryContent& content) {
    const InsulinFigures& insulin = content.figures.insulin;
    std::string first = "INSULIN";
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
    PutAt(second, InsulinValueColumn, UnitsByType(insulin));
    return {first, second, ""};
}

namespace {

Lines ChartLines(const SummaryContent& content) {
    Lines lines =
        DrawDayChart(content.entries.readings, content.figures, content.unit, content.target);
    const Lines notes = ChartNoteLines(content.figures);
    lines.insert(lines.end(), notes.begin(), notes.end());
    lines.push_back("");
    return lines;
}

}  // namespace

Lines FooterLines() {
    return {
        "Readings are all BG values above 0. SD is the sample's (n - 1); CV = SD / mean.",
        "A1c (ADAG) % = (mean mg/dl + 46.7) / 28.7; mmol/mol = (% - 2.15) x 10.929.",
        "GMI % = 3.31 + 0.02392 x mean mg/dl. Both need 14 days with readings, 3 a day.",
        "Ranges: international consensus at 54, 70, 180 and 250 mg/dl (3.0, 3.9, 10.0 and",
        "13.9 mmol/l); mg/dl = mmol/l x 18.0. Insulin of type X is not counted.",
    };
}

namespace {

void Append(Lines& page, const Lines& lines) {
    page.insert(page.end(), lines.begin(), lines.end());
}

}  // namespace

std::string PeriodText(const SummaryContent& content) {
    return "Period: " + content.fromDate + " to " + content.toDate + ", " +
           Counted(content.figures.numberOfDays, "day");
}

std::string PreviousPeriodText(const SummaryContent& content) {
    // A daily log file holds one year, so a long period has no previous one.
    if (!content.previousFigures) return "No previous period within the file";
    return "Previous period: " + content.previousFromDate + " to " + content.previousToDate;
}

Lines ChartNoteLines(const SummaryFigures& figures) {
    Lines lines;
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

std::vector<std::string> LayOutSummaryPage(const SummaryContent& content) {
    Lines page;
    Append(page, HeadingLines(content));
    if (content.sensor) {
        const SensorSummary& sensor = *content.sensor;
        Append(page, SensorGlucoseLines(sensor, content.unit));
        Append(page, SensorRangeLines(sensor, content.unit));
        Append(page, SensorEpisodeLines(sensor));
        Append(page, SensorProfileLines(sensor, content.unit));
        Append(page, SensorEventLines(sensor, content.unit, content.events));
        Append(page, SensorFooterLines());
        page.push_back("");
        Append(page, EventLines(content));
        Append(page, InsulinLines(content));
        Append(page, ChartLines(content));
        Append(page, FooterLines());
        return page;
    }
    Append(page, ReadingsLines(content));
    Append(page, RangeLines(content));
    Append(page, EstimateLines(content));
    Append(page, EventLines(content));
    Append(page, InsulinLines(content));
    Append(page, ChartLines(content));
    Append(page, FooterLines());
    return page;
}

}  // namespace glu
