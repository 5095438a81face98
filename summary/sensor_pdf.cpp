/*
 * Draws a finished sensor summary onto a PDF page: its figures beside the ranges bar and goals,
 * the profile over the day, small charts of the recent days, and columns of episodes. The outer
 * drawing functions take the summary and an area and place their parts by fixed offsets, with y
 * growing downwards. Glucose stays in mg/dl for scales, bands and positions; the user's unit
 * enters only where text is made. The episode columns and the lines for what they leave out share
 * one rule for how many fit, so no episode is lost or listed twice.
 */
#include "summary/sensor_pdf.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/dates.h"
#include "common/session.h"
#include "common/text.h"
#include "data/entry_fields.h"
#include "summary/figure_text.h"
#include "summary/reading_mark.h"
#include "summary/summary_page.h"
#include "summary/summary_pdf.h"

namespace glu::summary {

namespace {

constexpr Colour Ink{0.1, 0.1, 0.1};
constexpr Colour Grey{0.4, 0.4, 0.4};
constexpr Colour GridGrey{0.85, 0.85, 0.85};
constexpr Colour FrameGrey{0.55, 0.55, 0.55};
constexpr Colour Warning{0.60, 0.05, 0.05};
// The profile's outer band (5th to 95th) light, its middle half darker: both
// opaque, so they read as two greys too.
constexpr Colour OuterBand{0.85, 0.89, 0.96};
constexpr Colour InnerBand{0.56, 0.67, 0.86};

const TextStyle HeadingStyle{Font::Bold, 10, Ink};
const TextStyle BodyStyle{Font::Regular, 8.5, Ink};
const TextStyle BoldBodyStyle{Font::Bold, 8.5, Ink};
const TextStyle WarningStyle{Font::Bold, 8, Warning};
const TextStyle SmallStyle{Font::Regular, 7.5, Ink};
const TextStyle NoteStyle{Font::Regular, 7, Grey};
const TextStyle AxisStyle{Font::Regular, 7, Grey};
const TextStyle DayStyle{Font::Bold, 7, Ink};

// From one text row to the next, for the 8.5 point body text.
constexpr double Leading = 11;
constexpr double BarWidth = 34;
constexpr double LeastSegment = 2;  // a band of any time shows
constexpr double SegmentGap = 0.8;

constexpr int DayChartColumns = 7;
constexpr double DayLineWidth = 0.8;
// Wider than DayLineWidth, so that 0.3 of casing shows on either side of the coloured line. A
// change to one width needs a look at the other.
constexpr double DayCasingWidth = 1.4;
constexpr double DayMarkSize = 0.5;
// Room kept under the profile's plot for the printed table. DrawSensorProfile takes it off the
// plot's height and adds it again to place the legend, so both uses must keep the same value.
constexpr double PrintedProfileHeight = 50;

// Indexed by Band, like bandMinutes and the rows of BandRows: the order of the three must stay the
// same.
constexpr const std::array<Colour, BandCount>& BandColours = pdf_palette::Bands;

std::string Trimmed(const std::string& figure) {
    return std::string(TrimBlanks(figure));
}

// A missing share prints as a bare dash without the percent sign. The figure is trimmed first
// because it is made for a column and would otherwise bring its blanks along.
std::string PercentText(std::optional<Fraction> percent) {
    if (!percent) return "-";
    return Trimmed(ExactDecimalFigure(percent, 8)) + " %";
}

std::string BgWithUnit(std::optional<Fraction> mgdl, BgUnit unit) {
    if (!mgdl) return "-";
    return Trimmed(SensorBgFigure(mgdl, unit, 8)) + " " + UnitName(unit);
}

// A limit in mg/dl as the user's unit writes it.
std::string LimitText(int mgdl, BgUnit unit) {
    return Trimmed(SensorBgFigure(Fraction{mgdl, 1}, unit, 8));
}

// The height of a value on a scale from 0 to top, counted up from the frame's bottom. In a frame
// 100 high with top 400, 180 lies 45 above the bottom. Values outside the scale are held at its
// edge, so nothing is drawn beyond the frame. Top must be above 0.
double YOf(const ChartFrame& frame, double mgdl, int top) {
    return frame.Bottom() - frame.height * std::clamp(mgdl, 0.0, double(top)) / top;
}

// The target range 70 to 180 behind a chart's readings.
void DrawTargetBand(PdfCanvas& canvas, const ChartFrame& frame, int top) {
    // The upper limit gives the smaller y, hence the rectangle starts at 180 and its height is the
    // y of 70 less the y of 180.
    const double bandTop = YOf(frame, 180, top);
    canvas.FillRectangle({frame.left, bandTop, frame.width, YOf(frame, 70, top) - bandTop},
                         pdf_palette::TargetBand);
}

// The consensus lines over a chart's readings, with their labels at the left.
void DrawLimitLines(PdfCanvas& canvas, const ChartFrame& frame, int top, BgUnit unit, bool labels) {
    struct Limit {
        int mgdl;
        Colour colour;
    };
    // In mg/dl whatever the unit, as YOf expects; only the labels are converted.
    const Limit limits[] = {{54, pdf_palette::VeryLow},
                            {70, pdf_palette::Low},
                            {180, pdf_palette::HighLine},
                            {250, pdf_palette::VeryHigh}};
    for (const Limit& limit : limits) {
        const double y = YOf(frame, limit.mgdl, top);
        canvas.Line({frame.left, y}, {frame.Right(), y}, limit.colour, 0.6, true);
        if (labels) {
            // 54 and 70 lie close: the lower label hangs below its line.
            const double baseline = limit.mgdl == 54 ? y + 6.5 : y - 0.8;
            canvas.Text(frame.left - 3, baseline, LimitText(limit.mgdl, unit), AxisStyle,
                        Align::Right);
        }
    }
    if (labels) {
        // The scale's highest value, set against the frame's upper edge, where no limit line is
        // drawn for it.
        canvas.Text(frame.left - 3, frame.top + 2.5, LimitText(top, unit), AxisStyle, Align::Right);
    }
}

void DrawFigureRow(PdfCanvas& canvas, double left, double right, double baseline,
                   const std::string& label, const std::string& figure, bool bold = false) {
    canvas.Text(left, baseline, label, bold ? BoldBodyStyle : BodyStyle);
    canvas.Text(right, baseline, figure, bold ? BoldBodyStyle : BodyStyle, Align::Right);
}

// The left column of the summary. Rows are placed one under the other by a running baseline, so a
// row left out or added moves all that follow, and the caller must leave room for the longest
// case, the one with the two warning lines.
void DrawFigures(PdfCanvas& canvas, double left, double right, double top,
                 const SensorSummary& sensor, BgUnit unit) {
    const SensorCoverage& coverage = sensor.coverage;
    const SensorGlucose& glucose = sensor.glucose;
    // Put behind GMI, the risk index and the tight range; the warning below explains the star, so
    // the two depend on the same flag.
    const std::string tooLittle = coverage.sufficient ? "" : " *";
    double baseline = top + 10;
    // Holds the baseline by reference: each call draws at the current height and then moves it
    // down one row, which makes the order of the calls the order on the page.
    const auto row = [&](const std::string& label, const std::string& figure, bool bold = false) {
        DrawFigureRow(canvas, left, right, baseline, label, figure, bold);
        baseline += Leading;
    };
    row("Sensor active", PercentText(coverage.activePercent), true);
    row("Days with sensor readings",
        std::to_string(coverage.daysCovered) + " of " + std::to_string(sensor.period.days));
    row("Readings", std::to_string(sensor.readings));
    if (!coverage.sufficient) {
        canvas.Text(left, baseline, "Not sufficient: the consensus asks for 14 days and 70 %.",
                    WarningStyle);
        baseline += Leading;
        canvas.Text(left, baseline, "* marks the figures of too little data.", WarningStyle);
        baseline += Leading;
    }
    baseline += 3;
    row("Mean glucose", BgWithUnit(glucose.mean, unit), true);
    row("GMI", PercentText(glucose.gmiPercent) + tooLittle, true);
    // The deviation is held in mg/dl as a double. For mmol/l it is turned into tenths: 36 mg/dl
    // gives 36 * 10 / 18 = 20, that is 2.0 mmol/l. A missing deviation stays missing rather than
    // becoming 0.
    const std::optional<double> sd =
        glucose.spread.standardDeviation
            ? std::optional<double>(unit == BgUnit::MmolPerL
                                        ? *glucose.spread.standardDeviation * 10 / 18
                                        : *glucose.spread.standardDeviation)
            : std::nullopt;
    row("Standard deviation", Trimmed(BgFigure(sd, unit, 8)) + " " + UnitName(unit));
    // Above the limit, the words in front of the figure and the bold type both mark it, so the
    // mark does not rest on colour.
    row("Coefficient of variation (CV)",
        (glucose.variationAbove ? "above 36 %:  " : "") +
            Trimmed(DecimalFigure(glucose.variationPercent, 8)) + " %",
        glucose.variationAbove);
    baseline += 3;
    const std::optional<GlycemiaRisk>& risk = sensor.risk;
    row("Glycaemia risk index (GRI)",
        risk ? Trimmed(ExactDecimalFigure(risk->index, 8)) + ", zone " +
                   std::string(1, risk->zone) + tooLittle
             : "-",
        true);
    // Without a risk index there are no components either, and the row is dropped instead of
    // filled with dashes.
    if (risk) {
        row("  hypoglycaemia, hyperglycaemia component",
            Trimmed(ExactDecimalFigure(risk->hypoComponent, 8)) + ", " +
                Trimmed(ExactDecimalFigure(risk->hyperComponent, 8)));
    }
    const std::optional<Fraction> tightPerDay =
        MinutesPerAverageDay(sensor.time.tightMinutes, sensor.time);
    // The time a day on a row of its own: beside the label it runs into it.
    row(TightRangeLabel(unit).substr(0, TightRangeLabel(unit).size() - 3),
        PercentText(PercentOfActiveTime(sensor.time.tightMinutes, sensor.time)) + tooLittle);
    if (tightPerDay) row("  a day", HoursAndMinutes(*tightPerDay));
    baseline += 3;
    row("Low episodes (15 min below " + LimitText(70, unit) + ")",
        std::to_string(sensor.lowEpisodes.size()));
    row("Very low episodes (below " + LimitText(54, unit) + ")",
        std::to_string(sensor.veryLowEpisodes.size()));
    row("High episodes (above " + LimitText(250, unit) + ")",
        std::to_string(sensor.highEpisodes.size()));
}

// The five ranges as one bar from very low at the bottom to very high at the
// top, each segment at least 2 points and labelled beside it, its share
// marked where the period's data are not sufficient.
void DrawRangesBar(PdfCanvas& canvas, double left, double right, double top, double height,
                   const SensorSummary& sensor, BgUnit unit) {
    const SensorTimeInRanges& time = sensor.time;
    const std::array<BandRow, BandCount> rows = BandRows(unit);
    const std::string tooLittle = sensor.coverage.sufficient ? "" : " *";
    canvas.Text(left, top + 10, "Time in ranges", HeadingStyle);
    const double barTop = top + 20;
    const double barHeight = height - 26;
    // Without active time there are no shares: a plain grey bar stands in, and the divisions by
    // activeMinutes below are not reached.
    if (time.activeMinutes == 0) {
        canvas.FillRectangle({left, barTop, BarWidth, barHeight}, GridGrey);
        return;
    }
    // Each band's share of what is left after every band's least height and the gaps.
    int shown = 0;
    // Bands with time only, as an empty band takes neither a least height nor a gap.
    for (long long minutes : time.bandMinutes) shown += minutes > 0 ? 1 : 0;
    // With a height of 150 the bar is 124 high; five bands leave 124 - 10 - 3.2 = 110.8 to share
    // out. A band with 70 % of the time then gets 2 + 77.56 = 79.56. Where the bands' minutes add
    // up to activeMinutes, segments and gaps fill the bar exactly.
    const double free = barHeight - shown * LeastSegment - (shown - 1) * SegmentGap;
    // The labels stand evenly down the bar, very high at the top, each joined
    // to its segment, so that none hides another however thin its band.
    const double labelStep = barHeight / BandCount;
    // The lower edge of the next segment. It moves up the page, so it grows smaller from band to
    // band.
    double bottom = barTop + barHeight;
    for (std::size_t band = 0; band < rows.size(); ++band) {
        const long long minutes = time.bandMinutes[band];
        double segment = 0;
        if (minutes > 0) {
            segment = LeastSegment +
                      free * static_cast<double>(minutes) / static_cast<double>(time.activeMinutes);
            const ChartFrame area{left, bottom - segment, BarWidth, segment};
            canvas.FillRectangle(area, BandColours[band]);
            if (pdf_palette::IsHatched(static_cast<Band>(band))) {
                canvas.HatchRectangle(area, pdf_palette::Hatch, pdf_palette::HatchSpacing,
                                      pdf_palette::HatchWidth);
            }
        }
        // For a band without time the segment is 0 and this is the edge where it would have stood;
        // its label is still drawn and joined to that place.
        const double middle = bottom - segment / 2;
        // Band 0 gets the lowest label. With a bar 124 high the step is 24.8, so the labels stand
        // at 12.4, 37.2 and so on above the bar's foot, less one point to centre the text on its
        // slot.
        const double baseline =
            barTop + barHeight - labelStep * (static_cast<double>(band) + 0.5) + 1;
        const double labelLeft = left + BarWidth + 10;
        canvas.Line({left + BarWidth, middle}, {labelLeft - 2, baseline - 3}, FrameGrey, 0.4);
        canvas.Text(labelLeft, baseline, std::string(rows[band].name) + "  " + rows[band].limits,
                    SmallStyle);
        canvas.Text(right, baseline, PercentText(PercentOfActiveTime(minutes, time)) + tooLittle,
                    BoldBodyStyle, Align::Right);
        if (const auto perDay = MinutesPerAverageDay(minutes, time)) {
            canvas.Text(labelLeft, baseline + 9, HoursAndMinutes(*perDay) + " a day", NoteStyle);
        }
        // An empty band must not move the edge, or the gaps would no longer match the count used
        // for the free height.
        if (minutes > 0) bottom -= segment + SegmentGap;
    }
}

void DrawGoals(PdfCanvas& canvas, double left, double right, double top,
               const SensorSummary& sensor, BgUnit unit) {
    double baseline = top + 10;
    canvas.Text(left, baseline, "Goals of the consensus", HeadingStyle);
    baseline += Leading + 2;
    // The measured share ends 8 points before this column and the goal begins at it, so the two
    // read as a pair; the verdict is set against the right edge.
    const double goalColumn = left + (right - left) * 0.55;
    const std::string tooLittle = sensor.coverage.sufficient ? "" : " *";
    for (const RangeGoal& goal : RangeGoals) {
        const std::optional<GoalFigure> figure = GoalFigureOf(sensor.time, goal);
        const GoalRow row = GoalRowOf(goal, unit);
        canvas.Text(left, baseline, row.range, BodyStyle);
        canvas.Text(goalColumn - 8, baseline,
                    PercentText(figure ? std::optional(figure->percent) : std::nullopt) + tooLittle,
                    BoldBodyStyle, Align::Right);
        canvas.Text(goalColumn, baseline, "goal " + row.goal, BodyStyle);
        // Without a figure the row keeps its goal and shows a dash, but gives no verdict.
        if (figure) {
            canvas.Text(right, baseline, figure->met ? "met" : "not met",
                        figure->met ? BodyStyle : WarningStyle, Align::Right);
        }
        baseline += Leading;
    }
}

// Keeps the first letter as it is and lowers the rest: MONDAY becomes Monday. An empty word comes
// back empty.
std::string Capitalised(const std::string& word) {
    std::string text = word;
    for (std::size_t k = 1; k < text.size(); ++k) {
        text[k] = LowerCase(text[k]);
    }
    return text;
}

std::string ShortDayText(DiaryDay day) {
    WorkArea work;
    DiaryDayToDate(day, work);
    // Copied before the weekday is asked for, because WeekdayName writes its answer into the same
    // WorkText and would overwrite the date.
    const std::string date = work.WorkText;
    WeekdayName(work);
    return Capitalised(work.WorkText) + " " + date.substr(0, 5);
}

std::string EpisodeText(const SensorEpisode& episode) {
    return ShortDayText(episode.day) + " " + TimeOfDayText(episode.minuteOfDay) + "  " +
           std::to_string(episode.minutes) + " min";
}

// A day's readings as a line from each to the next in the range colour of
// the first, which stands for the time between them, over a dark casing that
// keeps the high band's yellow seen on white paper; each low reading, and
// each one without a neighbour, as the main chart's mark: the lows'
// triangles stand apart in grey and to any eye.
void DrawDayReadings(PdfCanvas& canvas, const ChartFrame& plot, int top, long long dayStart,
                     const std::vector<TimedReading>& readings) {
    struct Placed {
        long long start;
        PagePoint place;
        Band band;
    };
    std::vector<Placed> day;
    for (const TimedReading& reading : readings) {
        // The day is half open: a reading exactly at the following midnight belongs to the next
        // day's chart, so none is drawn in two charts.
        if (reading.start < dayStart || reading.start >= dayStart + MinutesInADay) continue;
        // The place across is the share of the day gone by: a reading 360 minutes after dayStart
        // lies a quarter of the way along. The band is found in mg/dl, since the readings are held
        // so.
        day.push_back({reading.start,
                       {plot.left + plot.width * static_cast<double>(reading.start - dayStart) /
                                        MinutesInADay,
                        YOf(plot, reading.mgdl, top)},
                       BandOf(reading.mgdl, BgUnit::MgPerDl)});
    }
    // The runs of readings each within 15 minutes of the next, first to last.
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    // Stored as first and last index, both included. Readings at minutes 0, 5, 10 and 40 give the
    // runs 0 to 2 and 3 to 3, so the gap stays white. This needs the readings in order of time: a
    // step backwards would count as a short one and be joined.
    for (std::size_t first = 0; first < day.size();) {
        std::size_t last = first;
        while (last + 1 < day.size() &&
               day[last + 1].start - day[last].start <= LongestMinutesPerReading) {
            ++last;
        }
        runs.emplace_back(first, last);
        first = last + 1;
    }
    // Both ends belong to the line, so it takes at least two readings to draw one.
    const auto line = [&](std::size_t from, std::size_t to, Colour colour, double width) {
        std::vector<PagePoint> points;
        for (std::size_t k = from; k <= to; ++k) points.push_back(day[k].place);
        canvas.Polyline(points, colour, width);
    };
    // Every casing first, so that none runs over a colour drawn before it.
    for (const auto& [first, last] : runs) {
        if (last > first) line(first, last, pdf_palette::ReadingRing, DayCasingWidth);
    }
    for (const auto& [first, last] : runs) {
        // The steps from one reading to the next taken together while their range holds.
        for (std::size_t from = first; from < last;) {
            // With bands A, A, B, B the first line runs through readings 0, 1 and 2 in A's colour
            // and the second from 2 to 3 in B's. Each piece starts on the point where the one
            // before it ended, so a change of colour leaves no hole.
            std::size_t to = from + 1;
            while (to < last && day[to].band == day[from].band) ++to;
            line(from, to, BandColours[static_cast<std::size_t>(day[from].band)], DayLineWidth);
            from = to;
        }
    }
    // A pass of its own after the lines, so that no line drawn later covers a mark. A run of one
    // reading has had no line at all and would vanish without its mark.
    for (const auto& [first, last] : runs) {
        for (std::size_t k = first; k <= last; ++k) {
            if (first == last || pdf_palette::IsHatched(day[k].band)) {
                DrawReadingMark(canvas, day[k].place, day[k].band, DayMarkSize);
            }
        }
    }
}

// The printed page's profile of 2-hour windows, under the chart's windows.
void DrawPrintedProfile(PdfCanvas& canvas, const ChartFrame& plot, const SensorSummary& sensor,
                        BgUnit unit) {
    // The table's windows divide the plot's width evenly, which sets each column under the hours
    // it stands for.
    const double windowWidth = plot.width / static_cast<double>(sensor.printedProfile.size());
    double baseline = plot.Bottom() + 19;
    canvas.Text(plot.left - 3, baseline, "hours", AxisStyle, Align::Right);
    for (std::size_t window = 0; window < sensor.printedProfile.size(); ++window) {
        canvas.Text(plot.left + windowWidth * (static_cast<double>(window) + 0.5), baseline,
                    ProfileWindowHours(window), AxisStyle, Align::Centre);
    }
    baseline += 8;
    // From the highest percentile down, as the bands lie in the chart above. The index is
    // unsigned, so it is tested before it is lowered and the loop ends at 0 without wrapping.
    for (std::size_t k = ProfilePercents.size(); k-- > 0;) {
        canvas.Text(plot.left - 3, baseline, std::string(ProfilePercentNames[k]), AxisStyle,
                    Align::Right);
        for (std::size_t window = 0; window < sensor.printedProfile.size(); ++window) {
            // A window with too few readings passes no value on, so the table shows no percentile
            // there, just as the chart leaves its window out.
            const ProfileWindow& shown = sensor.printedProfile[window];
            canvas.Text(plot.left + windowWidth * (static_cast<double>(window) + 0.5), baseline,
                        Trimmed(SensorBgFigure(shown.readings >= ProfileLeastReadings
                                                   ? std::optional(shown.percentiles[k])
                                                   : std::nullopt,
                                               unit, 8)),
                        AxisStyle, Align::Centre);
        }
        baseline += 8;
    }
}

// The legend's swatches are the inks drawn.
void DrawProfileLegend(PdfCanvas& canvas, double left, double baseline, BgUnit unit) {
    struct Item {
        Colour colour;
        bool line;
        std::string text;
    };
    const Item items[] = {
        {OuterBand, false, "5th to 95th percentile"},
        {InnerBand, false, "25th to 75th percentile"},
        {pdf_palette::Median, true, "median"},
        {pdf_palette::TargetBand, false,
         "target range " + LimitText(70, unit) + " to " + LimitText(180, unit)},
    };
    double x = left;
    for (const Item& item : items) {
        if (item.line) {
            canvas.Line({x, baseline - 2.5}, {x + 10, baseline - 2.5}, item.colour, 1.6);
        } else {
            canvas.FillRectangle({x, baseline - 6, 10, 7}, item.colour);
        }
        canvas.Text(x + 13, baseline, item.text, AxisStyle);
        // Past the swatch of 10 and its gap of 3, the measured text, and 12 before the next item.
        // The width is measured because the limits in the last text change with the unit.
        x += 13 + canvas.TextWidth(item.text, AxisStyle) + 12;
    }
}

}  // namespace

void DrawSensorSummary(PdfCanvas& canvas, const ChartFrame& area, const SensorSummary& sensor,
                       BgUnit unit) {
    canvas.Text(
        area.left, area.top + 10,
        "Sensor glucose, " + UnitName(unit) + ": the international consensus on time in range",
        HeadingStyle);
    const double columnGap = 24;
    // Two equal columns: an area 500 wide gives 238 each, the right one starting 262 from the left
    // edge.
    const double half = (area.width - columnGap) / 2;
    DrawFigures(canvas, area.left, area.left + half, area.top + 18, sensor, unit);
    const double right = area.left + half + columnGap;
    // The bar's block runs from 14 to 164 below the area's top and the goals start at 166. A
    // taller bar means moving the goals too.
    DrawRangesBar(canvas, right, area.Right(), area.top + 14, 150, sensor, unit);
    DrawGoals(canvas, right, area.Right(), area.top + 166, sensor, unit);
}

// Draws from back to front: target band, percentile bands with the median, limit lines, hours, and
// the frame last, so that the lines stay visible over the fills.
void DrawSensorProfile(PdfCanvas& canvas, const ChartFrame& area, const SensorSummary& sensor,
                       BgUnit unit) {
    canvas.Text(area.left, area.top + 10,
                "Profile by time of day, " + UnitName(unit) + ": all days' readings in 30 minutes",
                HeadingStyle);
    // The 26 at the left hold the scale's labels. The plot ends 72 above the area's foot: 70 down
    // to the legend's baseline, with the hours and the table between, and 2 to spare.
    const ChartFrame plot{area.left + 26, area.top + 18, area.width - 26,
                          area.height - 40 - PrintedProfileHeight};
    int highest = 0;
    for (const ProfileWindow& window : sensor.drawnProfile) {
        if (window.readings > 0) {
            // The last percentile is the highest of a window, and adding 0.5 before the cast
            // rounds to the nearest whole number: 412.6 counts as 413.
            highest = std::max(highest, static_cast<int>(window.percentiles.back().Value() + 0.5));
        }
    }
    // The scale of every chart of the page: 400, or the highest drawn rounded up to 50.
    const int top = ScaleTop(BgUnit::MgPerDl, highest);
    DrawTargetBand(canvas, plot, top);
    const double windowWidth = plot.width / static_cast<double>(sensor.drawnProfile.size());
    // Empty at the start and after a window left out; otherwise the median point of the window
    // just before.
    std::optional<PagePoint> lastMedian;
    for (std::size_t k = 0; k < sensor.drawnProfile.size(); ++k) {
        const ProfileWindow& window = sensor.drawnProfile[k];
        const double left = plot.left + windowWidth * static_cast<double>(k);
        if (window.readings < ProfileLeastReadings) {
            // Forgetting the last point breaks the median line here, so that it does not bridge
            // hours with too few readings.
            lastMedian.reset();
            continue;
        }
        const auto y = [&](std::size_t percentile) {
            return YOf(plot, window.percentiles[percentile].Value(), top);
        };
        // Percentile 4 is the highest and so has the smaller y: each band starts there and reaches
        // down to its lower partner, 4 to 0 outside and 3 to 1 within. The inner band must come
        // second, or the outer one would hide it.
        canvas.FillRectangle({left, y(4), windowWidth, y(0) - y(4)}, OuterBand);
        canvas.FillRectangle({left, y(3), windowWidth, y(1) - y(3)}, InnerBand);
        const PagePoint median{left + windowWidth / 2, y(2)};
        // Drawn after this window's own fills, since half of the line lies over them. The next
        // window's fills begin at its left edge and leave the line whole.
        if (lastMedian) canvas.Line(*lastMedian, median, pdf_palette::Median, 1.6);
        canvas.Dot(median, 1.1, pdf_palette::Median);
        lastMedian = median;
    }
    DrawLimitLines(canvas, plot, top, unit, true);
    for (int hour = 0; hour <= 24; hour += 3) {
        const double x = plot.left + plot.width * hour / 24;
        // Grid lines inside the plot only; at 0 and 24 the frame already marks the edge.
        if (hour > 0 && hour < 24) canvas.Line({x, plot.top}, {x, plot.Bottom()}, GridGrey, 0.3);
        // The end of the day is written out, as minute 1440 is no longer a time within a day of
        // minutes 0 to 1439.
        canvas.Text(x, plot.Bottom() + 9, hour == 24 ? "24" : TimeOfDayText(hour * 60), AxisStyle,
                    Align::Centre);
    }
    DrawPrintedProfile(canvas, plot, sensor, unit);
    DrawProfileLegend(canvas, area.left, plot.Bottom() + 20 + PrintedProfileHeight, unit);
    canvas.StrokeRectangle(plot, FrameGrey, 0.6);
}

// Places one chart in a grid of seven columns and two rows. In an area 548 wide the columns are
// (548 - 22 - 36) / 7 = 70 wide; index 9 falls in column 2 of the second row, 22 + 2 * 76 = 174
// from the left. An index of 14 or more would land below the area.
ChartFrame SensorDayFrame(const ChartFrame& area, std::size_t index) {
    constexpr double Gap = 6;
    const double left = area.left + 22;
    const double width = (area.Right() - left - Gap * (DayChartColumns - 1)) / DayChartColumns;
    const double rowHeight = (area.height - 16) / 2;
    const auto column = static_cast<double>(index % DayChartColumns);
    const auto row = static_cast<double>(index / DayChartColumns);
    // Of each row's height, 10 above the plot are for the day's name and 12 below for the hours.
    return {left + column * (width + Gap), area.top + 16 + row * rowHeight + 10, width,
            rowHeight - 22};
}

void DrawSensorDays(PdfCanvas& canvas, const ChartFrame& area, const SensorSummary& sensor,
                    BgUnit unit) {
    canvas.Text(area.left, area.top + 10,
                "The last " + std::to_string(sensor.recentDays.size()) + " days, " +
                    UnitName(unit) + ", against the target range " + LimitText(70, unit) + "-" +
                    LimitText(180, unit),
                HeadingStyle);
    // Taken over the readings of all the days, so that the charts share one scale and can be
    // compared at sight.
    int highest = 0;
    for (const TimedReading& reading : sensor.recentReadings)
        highest = std::max(highest, reading.mgdl);
    // The scale of every chart of the page: 400, or the highest drawn rounded up to 50.
    const int top = ScaleTop(BgUnit::MgPerDl, highest);
    // Readings count their minutes from the start of the period, and the recent days are its last
    // ones. With 14 of 21 days the first chart starts at 7 * 1440 = 10080. The size is made signed
    // before the subtraction, which would otherwise be done without sign.
    const long long firstStart =
        static_cast<long long>(sensor.period.days - static_cast<int>(sensor.recentDays.size())) *
        MinutesInADay;
    for (std::size_t index = 0; index < sensor.recentDays.size(); ++index) {
        const int column = static_cast<int>(index) % DayChartColumns;
        const int row = static_cast<int>(index) / DayChartColumns;
        const ChartFrame plot = SensorDayFrame(area, index);
        canvas.Text(plot.left, plot.top - 2, ShortDayText(sensor.recentDays[index]), DayStyle);
        DrawTargetBand(canvas, plot, top);
        // The labels stand in the margin left of the first column; in the others they would run
        // into the neighbouring chart.
        DrawLimitLines(canvas, plot, top, unit, column == 0);
        for (int hour = 6; hour < 24; hour += 6) {
            const double x = plot.left + plot.width * hour / 24;
            canvas.Line({x, plot.top}, {x, plot.Bottom()}, GridGrey, 0.3);
        }
        // The readings over the lines, so each shows its own range's colour.
        const long long dayStart = firstStart + static_cast<long long>(index) * MinutesInADay;
        DrawDayReadings(canvas, plot, top, dayStart, sensor.recentReadings);
        // The hours at the grid lines, clear of the next chart's.
        if (row == 1 || index + DayChartColumns >= sensor.recentDays.size()) {
            // Reached for the second row and for a chart with none beneath it. With 10 days, index
            // 3 has no chart below and gets its hours, while index 2 leaves them to index 9.
            for (int hour = 6; hour < 24; hour += 6) {
                canvas.Text(plot.left + plot.width * hour / 24, plot.Bottom() + 8,
                            std::to_string(hour), AxisStyle, Align::Centre);
            }
        }
        canvas.StrokeRectangle(plot, FrameGrey, 0.5);
    }
}

namespace {

// One column's heading and its list. The episodes are pointed to, not copied, so the summary must
// outlive the column.
struct EpisodeColumn {
    std::string_view name;
    std::string limit;  // "below 70"
    const std::vector<SensorEpisode>* episodes;
};

// Both the columns and the continued lines are built from this, which keeps their order, names and
// limits the same.
std::array<EpisodeColumn, 3> EpisodeColumns(const SensorSummary& sensor, BgUnit unit) {
    return {{
        {"Low", "below " + LimitText(70, unit), &sensor.lowEpisodes},
        {"Very low", "below " + LimitText(54, unit), &sensor.veryLowEpisodes},
        {"High", "above " + LimitText(250, unit), &sensor.highEpisodes},
    }};
}

constexpr double EpisodeLeading = 9;
// The rows under a column's heading.
constexpr auto EpisodeRows = static_cast<std::size_t>((SensorEpisodesHeight - 24) / EpisodeLeading);

// How many of a column's episodes it shows: all that fit, else one row fewer,
// for the line that says how many more are listed below.
std::size_t EpisodesInColumn(std::size_t count) {
    // If 10 rows fit, 10 episodes are all shown, but 11 show 9 and the last row says that 2 more
    // follow. EpisodeRows must be at least 1, or the subtraction wraps.
    return count <= EpisodeRows ? count : EpisodeRows - 1;
}

constexpr std::size_t EpisodesPerLine = 3;
constexpr std::size_t EpisodeWidth = 26;

}  // namespace

// Returns the baseline after the last row of the longest column, so that what follows can be
// placed under it. Without any episode that is 34 below the area's top.
double DrawSensorEpisodes(PdfCanvas& canvas, const ChartFrame& area, const SensorSummary& sensor,
                          BgUnit unit) {
    canvas.Text(area.left, area.top + 10,
                "Episodes of 15 minutes or more: the day, the time they began, how long",
                HeadingStyle);
    const double columnWidth = area.width / 3;
    double bottom = area.top + 22;
    const std::array<EpisodeColumn, 3> columns = EpisodeColumns(sensor, unit);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const double left = area.left + columnWidth * static_cast<double>(c);
        const std::vector<SensorEpisode>& episodes = *columns[c].episodes;
        canvas.Text(left, area.top + 24,
                    std::string(columns[c].name) + " (" + columns[c].limit +
                        "): " + std::to_string(episodes.size()),
                    BoldBodyStyle);
        double baseline = area.top + 34;
        const std::size_t shown = EpisodesInColumn(episodes.size());
        for (std::size_t k = 0; k < shown; ++k) {
            canvas.Text(left, baseline, EpisodeText(episodes[k]), SmallStyle);
            baseline += EpisodeLeading;
        }
        if (shown < episodes.size()) {
            canvas.Text(left, baseline,
                        "and " + std::to_string(episodes.size() - shown) + " more, listed below",
                        SmallStyle);
            baseline += EpisodeLeading;
        }
        // The columns differ in length; the lowest one decides where the block ends.
        bottom = std::max(bottom, baseline);
    }
    return bottom;
}

// Takes up each column where DrawSensorEpisodes stopped and gives the rest as lines of text. When
// every column fits, the result is empty.
std::vector<std::string> SensorEpisodeLinesBelow(const SensorSummary& sensor, BgUnit unit) {
    std::vector<std::string> lines;
    for (const EpisodeColumn& column : EpisodeColumns(sensor, unit)) {
        const std::vector<SensorEpisode>& episodes = *column.episodes;
        // The same count as in the drawn columns. Working it out in another way here would repeat
        // or drop episodes.
        const std::size_t shown = EpisodesInColumn(episodes.size());
        if (shown == episodes.size()) continue;
        lines.push_back(UpperCase(column.name) + " EPISODES, " + column.limit + ", continued");
        // Three to a line: 7 episodes left over make lines of 3, 3 and 1.
        for (std::size_t k = shown; k < episodes.size(); k += EpisodesPerLine) {
            std::string line = "  ";
            for (std::size_t next = k; next < std::min(k + EpisodesPerLine, episodes.size());
                 ++next) {
                const std::string text = EpisodeText(episodes[next]);
                // Fills each text up to 26 characters so that the entries line up in a fixed-width
                // font. The minimum keeps the count from wrapping when a text is longer; it then
                // gets no blanks. The filling after the last entry is taken off again below.
                line += text + std::string(EpisodeWidth - std::min(EpisodeWidth, text.size()), ' ');
            }
            while (line.ends_with(' ')) line.pop_back();
            lines.push_back(line);
        }
        // An empty line closes each column's block, the last one included.
        lines.emplace_back();
    }
    return lines;
}

}  // namespace glu::summary
