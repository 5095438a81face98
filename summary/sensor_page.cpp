/*
 * Turns a timeline of sensor readings into one summary of figures, then lays those figures out as
 * text lines in fixed columns. ComputeSensorSummary does the reckoning; the functions ending in
 * Lines only read its result, so they can run in any order once it is filled. Glucose stays in
 * mg/dl as exact fractions until SensorBgFigure converts and rounds it for the unit asked for.
 * Missing values travel as empty optionals down to the formatting calls. Label and figure
 * positions are constants shared between rows, so changing one shifts several blocks together.
 */
#include "summary/sensor_page.h"

#include <algorithm>

#include "common/text.h"
#include "summary/figure_text.h"
#include "summary/page_line.h"
#include "summary/printable_text.h"
#include "summary/summary_page.h"

namespace glu::summary {

namespace {

using Lines = std::vector<std::string>;

// Divides mg/dl to give mmol/l. It is multiplied into a fraction's denominator where it can be, so
// that nothing is rounded before the final figure.
constexpr int MgPerDlPerMmol = 18;
// BgFigure takes mmol/l as a number of tenths, so 39 is shown as 3.9; values are scaled by this
// before they reach it.
constexpr int TenthsPerMmol = 10;

constexpr int LabelColumn = 3;
// A figure of FigureWidth 6 that ends here fills positions 36 to 41, which leaves 42 for the mark
// and 45 onwards for notes. Labels starting at 3 therefore have room up to 35.
constexpr int FigureEnd = 41;
constexpr int MarkColumn = 42;  // "*" beside a figure of too little data
constexpr int NoteColumn = 45;
constexpr int RightFigureEnd = 66;
constexpr int RightMarkColumn = 67;
constexpr int VariationNoteColumn = 69;
// Lies inside the span of the right-hand figure that ends at 66. The two don't collide because
// goal rows use this one and the mean and deviation rows use the other.
constexpr int MetColumn = 62;
constexpr int FigureWidth = 6;

// The episodes line: three counts side by side.
constexpr int EpisodeFigureEnds[] = {22, 50, 78};
// Pairs by index with EpisodeFigureEnds. Each label must end before its count of four begins:
// "Very low episodes" takes 28 to 44, and its count 47 to 50.
constexpr int EpisodeLabelColumns[] = {3, 28, 56};

// The comparison: each figure's last position.
constexpr int ComparedEnds[] = {17, 27, 34, 41, 48, 55, 61, 67, 73, 79};

// The profile: a column of 6 for each window, after the percentile's name.
constexpr int ProfileFirstEnd = 14;
constexpr int ProfileColumnWidth = 6;

// The event table's columns' last positions.
constexpr int EventDaysEnd = 20;
constexpr int EventThenEnd = 30;
constexpr int EventPeakEnd = 38;
constexpr int EventRiseEnd = 46;
constexpr int EventMinutesEnd = 60;
constexpr int EventLowsEnd = 72;

constexpr std::string_view TooLittle = "*";

// Builds the common left half of a row; callers then put notes or a second figure to the right of
// it on the same string.
std::string Row(std::string_view label, const std::string& figure, bool tooLittle = false) {
    std::string line;
    PutAt(line, LabelColumn, label);
    PutEndingAt(line, FigureEnd, figure);
    if (tooLittle) PutAt(line, MarkColumn, TooLittle);
    return line;
}

std::string PercentOf(std::optional<Fraction> percent) {
    return ExactDecimalFigure(percent, FigureWidth);
}

// A difference of two mg/dl values in the user's unit.
std::string SensorBgDifference(std::optional<Fraction> mgdl, BgUnit unit, int width) {
    // Missing, zero and positive differences need no sign handling, so they take the ordinary
    // path.
    if (!mgdl || mgdl->numerator >= 0) return SensorBgFigure(mgdl, unit, width);
    // The size is formatted without its sign, then the blanks are trimmed so that the minus sits
    // against the first digit, and the result is aligned again. A change of -36 mg/dl in mmol/l
    // becomes 36 x 10 / 18 = 20 tenths, "2.0", then "-2.0".
    return RightAligned("-" + std::string(TrimBlanks(SensorBgFigure(
                                  Fraction{-mgdl->numerator, mgdl->denominator}, unit, width))),
                        width);
}

// The SD of mg/dl values in the unit BgFigure takes: mg/dl, or tenths of mmol/l.
std::optional<double> SdInStoredUnit(const Spread& spread, BgUnit unit) {
    // Also passes an empty deviation through, which makes the dereference below valid.
    if (!spread.standardDeviation || unit == BgUnit::MgPerDl) return spread.standardDeviation;
    // A deviation scales by the same factor as the values, with no offset: 36 mg/dl gives 36 x 10
    // / 18 = 20 tenths, shown as 2.0 mmol/l.
    return *spread.standardDeviation * TenthsPerMmol / MgPerDlPerMmol;
}

// A limit in mg/dl as a label shows it: "70", "3.9".
std::string LimitText(int mgdl, BgUnit unit) {
    // Uses the same rounding as the figures, so labels and values agree: 70 mg/dl gives 700 / 18 =
    // 38.9, rounded to 39 tenths, "3.9". The padding is trimmed because the text goes inside a
    // sentence or heading.
    return std::string(TrimBlanks(SensorBgFigure(Fraction{mgdl, 1}, unit, FigureWidth)));
}

// The share of the active time in one of the goals' ranges.
std::optional<Fraction> GoalPercentOf(const SensorTimeInRanges& time, GoalRange range) {
    for (const RangeGoal& goal : RangeGoals) {
        if (goal.range != range) continue;
        if (const std::optional<GoalFigure> figure = GoalFigureOf(time, goal)) {
            return figure->percent;
        }
    }
    // Reached when no goal has this range or when its figure can't be had; the caller passes on
    // both as a missing percentage.
    return std::nullopt;
}

// The figures a clinician sets side by side, in the comparison's order: the
// time the sensor was active, in range 70 to 180, below 70 and 54, above 180
// and 250, then the mean, the GMI, the CV and the GRI.
std::vector<std::string> ComparedFigures(const SensorPeriodFigures& figures, BgUnit unit) {
    const SensorTimeInRanges& time = figures.time;
    const SensorGlucose& glucose = figures.glucose;
    // The order is a contract with ComparedEnds and with the two header rows in
    // SensorComparisonLines. A figure added or moved here must be added or moved in all of them.
    return {
        PercentOf(figures.coverage.activePercent),
        PercentOf(GoalPercentOf(time, GoalRange::InRange)),
        PercentOf(GoalPercentOf(time, GoalRange::Below70)),
        PercentOf(GoalPercentOf(time, GoalRange::Below54)),
        PercentOf(GoalPercentOf(time, GoalRange::Above180)),
        PercentOf(GoalPercentOf(time, GoalRange::Above250)),
        SensorBgFigure(glucose.mean, unit, FigureWidth),
        ExactDecimalFigure(glucose.gmiPercent, FigureWidth),
        DecimalFigure(glucose.variationPercent, FigureWidth),
        PercentOf(figures.risk ? std::optional(figures.risk->index) : std::nullopt),
    };
}

std::string ComparedRow(std::string_view label, const std::vector<std::string>& figures) {
    std::string line;
    PutAt(line, LabelColumn, label);
    // The index picks the column, so a row may be shorter than ComparedEnds, as the upper header
    // row is, but must not be longer than its ten entries.
    for (std::size_t k = 0; k < figures.size(); ++k) {
        PutEndingAt(line, ComparedEnds[k], std::string(TrimBlanks(figures[k])));
    }
    return line;
}

}  // namespace

// With SensorDrawings::Left, drawnProfile, recentDays and recentReadings stay empty; the other
// members are filled either way.
SensorSummary ComputeSensorSummary(const SensorTimeline& timeline,
                                   const std::array<std::vector<EventTime>, EventCount>& eventTimes,
                                   SensorDrawings drawings) {
    // The figures of all the readings are fed by one pass over them.
    const SensorPeriod& period = timeline.period;
    SensorPeriodCount periodFigures;
    SensorEpisodeSearches episodes(period);
    SensorProfileCount printedProfile(MinutesPerPrintedWindow);
    for (const TimedReading& reading : timeline.readings) {
        periodFigures.Add(reading);
        episodes.Add(reading);
        printedProfile.Add(reading);
    }
    SensorSummary sensor;
    // Assigns only the base part of the summary. The cast to a reference is what allows a plain
    // SensorPeriodFigures to be stored without touching the derived members.
    static_cast<SensorPeriodFigures&>(sensor) = periodFigures.Result(period);
    // The searches are finished only after the loop has fed them the last reading, since an
    // episode may still be open until then.
    sensor.lowEpisodes = episodes.Low().Finish();
    sensor.veryLowEpisodes = episodes.VeryLow().Finish();
    sensor.highEpisodes = episodes.High().Finish();
    sensor.printedProfile = printedProfile.Result();
    sensor.events = EventGlucosesOf(timeline, eventTimes);
    if (drawings == SensorDrawings::Left) return sensor;
    sensor.drawnProfile = SensorProfileOf(timeline, MinutesPerDrawnWindow);
    // Caps the count for short periods: 30 days give 14, while 9 days give 9 and so keep the whole
    // period.
    const int recent = std::min(period.days, RecentDayCount);
    DiaryDay day = period.firstDay;
    for (int index = 0; index < period.days; ++index, day = NextDiaryDay(day)) {
        // Days are stepped through from the first because each comes from the one before. With 30
        // days and 14 recent ones, indexes 16 to 29 are kept, oldest first.
        if (index >= period.days - recent) sensor.recentDays.push_back(day);
    }
    // The first minute of the first recent day, on the same scale as a reading's start. For 30
    // days it is 16 x MinutesInADay; when every day is recent it is 0. Widening before the
    // multiplication keeps the product in long long.
    const long long recentStart = static_cast<long long>(period.days - recent) * MinutesInADay;
    for (const TimedReading& reading : timeline.readings) {
        if (reading.start >= recentStart) sensor.recentReadings.push_back(reading);
    }
    return sensor;
}

std::string SensorBgFigure(std::optional<Fraction> mgdl, BgUnit unit, int width) {
    // A missing value prints as a dash at the right edge, so the column stays aligned.
    if (!mgdl) return RightAligned("-", width);
    if (unit == BgUnit::MmolPerL) {
        // Scales to tenths as a fraction and rounds once, below. Rounding to whole mg/dl first
        // could change the last digit. For 180 mg/dl this is 1800 / 18 = 100 tenths, shown as
        // 10.0.
        const Fraction tenths{mgdl->numerator * TenthsPerMmol, mgdl->denominator * MgPerDlPerMmol};
        return BgFigure(RoundedToDecimals(tenths, 0), unit, width);
    }
    return BgFigure(RoundedToDecimals(*mgdl, 0), unit, width);
}

std::string HoursAndMinutes(Fraction minutes) {
    // Rounding comes before the split, so the minutes can't read 60: 119.6 becomes 120 and prints
    // "2 h 0 min", not "1 h 60 min".
    const auto whole = static_cast<long long>(RoundedToDecimals(minutes, 0));
    return std::to_string(whole / 60) + " h " + std::to_string(whole % 60) + " min";
}

// The longest form, "Time in tight range 3.9 to 7.8, %", is 33 characters and ends at position 35
// in a Row, just before the figure begins.
std::string TightRangeLabel(BgUnit unit) {
    return "Time in tight range " + LimitText(TightRangeLow, unit) + " to " +
           LimitText(TightRangeHigh, unit) + ", %";
}

Lines SensorGlucoseLines(const SensorSummary& sensor, BgUnit unit) {
    const SensorCoverage& coverage = sensor.coverage;
    const SensorGlucose& glucose = sensor.glucose;
    const bool tooLittle = !coverage.sufficient;
    Lines lines{"SENSOR GLUCOSE, " + UnitName(unit)};
    // Carries no mark even when data are scarce, because this share is part of what decides
    // whether they suffice.
    std::string active = Row("Sensor active, %", PercentOf(coverage.activePercent));
    PutAt(active, NoteColumn,
          std::to_string(coverage.daysCovered) + " of " + Counted(sensor.period.days, "day") +
              ", " + Counted(sensor.readings, "reading"));
    lines.push_back(active);
    if (tooLittle) {
        lines.push_back("  Not sufficient: the consensus asks for 14 days and 70 % of the time;");
        lines.push_back("  * marks the figures of too little data.");
    }
    std::string mean = Row("Mean", SensorBgFigure(glucose.mean, unit, FigureWidth));
    PutAt(mean, NoteColumn, "GMI, %");
    PutEndingAt(mean, RightFigureEnd, ExactDecimalFigure(glucose.gmiPercent, FigureWidth));
    // Set by hand because Row can mark only the left figure; here the mark belongs to the GMI.
    if (tooLittle) PutAt(mean, RightMarkColumn, TooLittle);
    lines.push_back(mean);
    std::string spread = Row("Standard deviation",
                             BgFigure(SdInStoredUnit(glucose.spread, unit), unit, FigureWidth));
    PutAt(spread, NoteColumn, "CV, %");
    PutEndingAt(spread, RightFigureEnd, DecimalFigure(glucose.variationPercent, FigureWidth));
    if (glucose.variationAbove) PutAt(spread, VariationNoteColumn, "above 36 %");
    lines.push_back(spread);
    lines.push_back("");
    return lines;
}

Lines SensorRangeLines(const SensorSummary& sensor, BgUnit unit) {
    const SensorTimeInRanges& time = sensor.time;
    const bool tooLittle = !sensor.coverage.sufficient;
    std::string heading = "TIME IN RANGES, " + UnitName(unit);
    PutEndingAt(heading, FigureEnd, "%");
    PutAt(heading, NoteColumn, "a day");
    Lines lines{heading};
    const std::array<BandRow, BandCount> rows = BandRows(unit);
    // One index serves both the row texts and bandMinutes, so BandRows must list the bands in the
    // order in which the minutes are stored.
    for (std::size_t band = 0; band < rows.size(); ++band) {
        std::string line;
        PutAt(line, LabelColumn, rows[band].name);
        PutAt(line, 16, rows[band].limits);
        PutEndingAt(line, FigureEnd, PercentOf(PercentOfActiveTime(time.bandMinutes[band], time)));
        if (tooLittle) PutAt(line, MarkColumn, TooLittle);
        // Without an average day to reckon, the note is left out but the row is still printed, so
        // the block keeps its number of lines.
        if (const auto perDay = MinutesPerAverageDay(time.bandMinutes[band], time)) {
            PutAt(line, NoteColumn, HoursAndMinutes(*perDay));
        }
        lines.push_back(line);
    }
    for (const RangeGoal& goal : RangeGoals) {
        const std::optional<GoalFigure> figure = GoalFigureOf(time, goal);
        const GoalRow row = GoalRowOf(goal, unit);
        std::string line =
            Row(row.label, PercentOf(figure ? std::optional(figure->percent) : std::nullopt),
                tooLittle);
        PutAt(line, NoteColumn, "goal " + row.goal);
        // Without a figure the goal is neither met nor missed, so the row shows only the goal
        // itself.
        if (figure) PutAt(line, MetColumn, figure->met ? "met" : "not met");
        lines.push_back(line);
    }
    std::string tight = Row(TightRangeLabel(unit),
                            PercentOf(PercentOfActiveTime(time.tightMinutes, time)), tooLittle);
    if (const auto perDay = MinutesPerAverageDay(time.tightMinutes, time)) {
        PutAt(tight, NoteColumn, HoursAndMinutes(*perDay));
    }
    lines.push_back(tight);
    const std::optional<GlycemiaRisk>& risk = sensor.risk;
    std::string gri =
        Row("GRI", PercentOf(risk ? std::optional(risk->index) : std::nullopt), tooLittle);
    // Zone and components exist only together with the index; without them the row keeps its label
    // and an empty value is passed to the figure.
    if (risk) {
        PutAt(gri, NoteColumn,
              "zone " + std::string(1, risk->zone) + "  hypo " +
                  std::string(TrimBlanks(ExactDecimalFigure(risk->hypoComponent, 6))) + "  hyper " +
                  std::string(TrimBlanks(ExactDecimalFigure(risk->hyperComponent, 6))));
    }
    lines.push_back(gri);
    lines.push_back("");
    return lines;
}

Lines SensorComparisonLines(const SensorPeriodFigures& now,
                            const std::optional<SensorPeriodFigures>& previous, BgUnit unit) {
    const std::string heading = "COMPARED WITH THE PREVIOUS PERIOD, SENSOR";
    if (!previous) return {heading, "  No previous period within the diary.", ""};
    const SensorCoverage& coverage = previous->coverage;
    // Tested before sufficiency, since a period without readings would otherwise get the longer
    // message about too few days.
    if (previous->readings == 0) {
        return {heading,
                "  Previous period not compared: no sensor readings in its " +
                    Counted(previous->period.days, "day") + ".",
                ""};
    }
    // Only the previous period is held to this rule. The current one is compared even when its
    // data are scarce, and its row label then ends in "*".
    if (!coverage.sufficient) {
        return {heading,
                "  Previous period not compared, not sufficient (" +
                    std::to_string(SufficientSensorDays) + " days and " +
                    std::to_string(SufficientActivePercent) + " % of the time):",
                "  Sensor active " + std::string(TrimBlanks(PercentOf(coverage.activePercent))) +
                    " %, " + std::to_string(coverage.daysCovered) + " of " +
                    Counted(previous->period.days, "day") + ", " +
                    Counted(previous->readings, "reading") + ".",
                ""};
    }
    // Nine entries against ten columns: the GRI has no upper word. The empty one holds the place
    // of the mean, so that GMI and CV stay over their own figures.
    const std::vector<std::string> tops{"Sensor", "In range", "Below", "Below", "Above",
                                        "Above",  "",         "GMI",   "CV"};
    const std::vector<std::string> bottoms{"active",
                                           LimitText(70, unit) + "-" + LimitText(180, unit),
                                           LimitText(70, unit),
                                           LimitText(54, unit),
                                           LimitText(180, unit),
                                           LimitText(250, unit),
                                           "Mean",
                                           "%",
                                           "%",
                                           "GRI"};
    // The row labels are the heading's words for the two periods.
    return {heading + ", " + UnitName(unit) + ": time in %",
            ComparedRow("", tops),
            ComparedRow("", bottoms),
            ComparedRow("Period" + std::string(now.coverage.sufficient ? "" : TooLittle),
                        ComparedFigures(now, unit)),
            ComparedRow("Previous", ComparedFigures(*previous, unit)),
            ""};
}

Lines SensorEpisodeLines(const SensorSummary& sensor, BgUnit unit) {
    const std::array<std::pair<std::string_view, std::size_t>, 3> counts{{
        {"Low episodes", sensor.lowEpisodes.size()},
        {"Very low episodes", sensor.veryLowEpisodes.size()},
        {"High episodes", sensor.highEpisodes.size()},
    }};
    std::string line;
    // Label, count and both column arrays share the index, so a fourth count would need an entry
    // in each array as well.
    for (std::size_t k = 0; k < counts.size(); ++k) {
        PutAt(line, EpisodeLabelColumns[k], counts[k].first);
        PutEndingAt(line, EpisodeFigureEnds[k],
                    CountFigure(static_cast<long long>(counts[k].second), 4));
    }
    // "15 min": the limits in mmol/l take the room of the page's 80 columns.
    return {"EPISODES of 15 min or more: low below " + LimitText(70, unit) + ", very low below " +
                LimitText(54, unit) + ", high above " + LimitText(250, unit),
            line, ""};
}

std::string ProfileWindowHours(std::size_t window) {
    // Whole hours only: a window length that isn't a multiple of 60 minutes would be cut down here
    // and mislabel the columns.
    constexpr int HoursPerWindow = MinutesPerPrintedWindow / 60;
    // With two-hour windows, window 3 starts at 3 x 2 = 6 and reads "6-8"; the last, window 11,
    // reads "22-24".
    const int from = static_cast<int>(window) * HoursPerWindow;
    return std::to_string(from) + "-" + std::to_string(from + HoursPerWindow);
}

Lines SensorProfileLines(const SensorSummary& sensor, BgUnit unit) {
    Lines lines{"PROFILE BY TIME OF DAY, " + UnitName(unit) +
                ": percentiles of all days' readings, by 2 hours"};
    std::string hours;
    for (std::size_t window = 0; window < sensor.printedProfile.size(); ++window) {
        // Window 0 ends at 14, window 1 at 20 and window 11 at 14 + 11 x 6 = 80. The percentile
        // rows use the same formula, which keeps the hours above their figures.
        PutEndingAt(hours, ProfileFirstEnd + static_cast<int>(window) * ProfileColumnWidth,
                    ProfileWindowHours(window));
    }
    lines.push_back(hours);
    // Counts down so that the 95th percentile is the top row and the 5th the bottom one, as on a
    // chart. The test comes before the decrement because the index is unsigned and can't go below
    // zero.
    for (std::size_t k = ProfilePercents.size(); k-- > 0;) {
        std::string line;
        PutAt(line, LabelColumn, ProfilePercentNames[k]);
        for (std::size_t window = 0; window < sensor.printedProfile.size(); ++window) {
            const ProfileWindow& shown = sensor.printedProfile[window];
            PutEndingAt(line, ProfileFirstEnd + static_cast<int>(window) * ProfileColumnWidth,
                        SensorBgFigure(shown.readings >= ProfileLeastReadings
                                           ? std::optional(shown.percentiles[k])
                                           : std::nullopt,
                                       unit, ProfileColumnWidth - 1));
        }
        lines.push_back(line);
    }
    lines.push_back("");
    return lines;
}

Lines SensorEventLines(const SensorSummary& sensor, BgUnit unit, const EventSetups& events) {
    std::string heading =
        "BY EVENT, SENSOR, " + UnitName(unit) + ": medians of the days, from the event's time";
    std::string columns = "Event";
    PutEndingAt(columns, EventDaysEnd, "Days");
    PutEndingAt(columns, EventThenEnd, "Then");
    PutEndingAt(columns, EventPeakEnd, "Peak");
    PutEndingAt(columns, EventRiseEnd, "Rise");
    PutEndingAt(columns, EventMinutesEnd, "To peak, min");
    PutEndingAt(columns, EventLowsEnd, "Below " + LimitText(EventLowBelow, unit));
    Lines lines{heading, columns};
    for (std::size_t event = 0; event < events.size(); ++event) {
        const std::string name(TrimBlanks(PrintableText(FieldText(events[event].name))));
        // Events whose name has nothing printable get no row. The index still advances, so later
        // names stay paired with their own entry in sensor.events.
        if (name.empty()) continue;
        const EventGlucose& glucose = sensor.events[event];
        std::string line = name;
        PutEndingAt(line, EventDaysEnd,
                    CountFigure(static_cast<long long>(glucose.days.size()), 4));
        PutEndingAt(line, EventThenEnd, SensorBgFigure(glucose.medianThen, unit, 6));
        PutEndingAt(line, EventPeakEnd, SensorBgFigure(glucose.medianPeak, unit, 6));
        // The rise can be negative when glucose falls after the event, hence the signed
        // formatting; the other glucose medians are plain values.
        PutEndingAt(line, EventRiseEnd, SensorBgDifference(glucose.medianRise, unit, 6));
        PutEndingAt(line, EventMinutesEnd, ExactDecimalFigure(glucose.medianMinutesToPeak, 6));
        PutEndingAt(line, EventLowsEnd, ExactDecimalFigure(glucose.medianReadingsBelow70, 6));
        lines.push_back(line);
    }
    lines.push_back("  The 3 hours after each event's time: posted that day, else its usual time.");
    lines.push_back("");
    return lines;
}

Lines SensorFooterLines(BgUnit unit) {
    // HI and LO stand for 400 and 40 mg/dl, told in the page's own unit.
    const bool mmol = unit == BgUnit::MmolPerL;
    // The line breaks are set by hand for the page width, so the two variants of a line have to be
    // kept in step. By the printed formula, very low 1, low 3, very high 4 and high 20 give 3.0 x
    // 3.4 + 1.6 x 14 = 32.6, which falls in zone B.
    return {
        "Sensor: a reading stands for the time to the next, at most 15 minutes; ranges",
        mmol ? "are shares of that time. HI counts as 22.2 mmol/l or the period's highest,"
             : "are shares of that time. HI counts as 400 mg/dl or the period's highest reading,",
        mmol ? "LO as 2.2 or its lowest, in the mean, SD, profile and events. Not sufficient:"
             : "LO as 40 or its lowest, in the mean, SD, profile and events. Not sufficient:",
        "under 14 days or 70 % of the period's time. GRI = 3.0 x (very low + 0.8 x low) +",
        "1.6 x (very high + 0.5 x high), at most 100; zones A to E up to 20, 40, 60, 80.",
        "An episode ends once readings stay back across the limit for 15 minutes.",
    };
}

}  // namespace glu::summary
