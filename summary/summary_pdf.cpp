#include "summary/summary_pdf.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "common/dates.h"
#include "common/session.h"
#include "common/text.h"
#include "summary/chart_figures.h"
#include "summary/figure_text.h"
#include "summary/range_bar.h"
#include "summary/reading_mark.h"
#include "summary/sensor_pdf.h"

namespace glu::summary {

namespace {

// In points, 72 to the inch: Letter is 8.5 by 11 inches, A4 is 210 by 297 mm.
constexpr PaperSize A4Size{595.28, 841.89};
constexpr PaperSize LetterSize{612, 792};

// The pages are laid out for the shorter paper, Letter; A4's extra height
// goes to the charts.
constexpr double LaidOutHeight = LetterSize.height;
constexpr double DayByDayShareOfExtra = 0.5;

constexpr double SideMargin = 36;
constexpr double TopMargin = 30;
constexpr double BottomMargin = 30;
constexpr double SectionGap = 10;

constexpr double HeaderHeight = 58;
constexpr double LaterHeaderHeight = 22;
constexpr double RangesHeight = 140;
constexpr double ChartHeadingHeight = 16;
constexpr double AxisGutter = 30;
constexpr double TimeOfDayPlotHeight = 290;
constexpr double TimeOfDayBelowPlot = 24;
constexpr double DayByDayPlotHeight = 150;
constexpr double DayByDayBelowPlot = 14;
constexpr double InsulinPlotHeight = 55;
constexpr double InsulinBelowPlot = 6;

constexpr double StatisticsLeading = 8.8;
constexpr double StatisticsGap = 4.5;
constexpr double FooterLeading = 7.6;

constexpr double MedianLineWidth = 1.6;
// Day-by-day bars and points grow with the room a day has, within limits.
constexpr double DayBarShare = 0.45;
constexpr double DayBarWidest = 4;
constexpr double DayBarNarrowest = 0.6;
constexpr double DayPointShare = 0.3;
constexpr double DayPointLargest = 2.2;
constexpr double DayPointSmallest = 0.9;
constexpr int MostDateLabels = 8;
// Must stay in ascending order, because DateLabelStep takes the first step that fits. From 7 on,
// every step is a whole number of weeks, so the labelled days share a weekday.
constexpr std::array<int, 8> DateLabelSteps{1, 2, 7, 14, 28, 56, 91, 182};

constexpr int HoursPerLabel = 2;
constexpr int MinutesPerHour = 60;

constexpr Colour Ink{0.1, 0.1, 0.1};
constexpr Colour White{1, 1, 1};
constexpr Colour Grey{0.4, 0.4, 0.4};
constexpr Colour GridGrey{0.85, 0.85, 0.85};
constexpr Colour FrameGrey{0.55, 0.55, 0.55};
constexpr Colour EmptyGrey{0.93, 0.93, 0.93};

const TextStyle TitleStyle{Font::Bold, 16, Ink};
const TextStyle HeadingStyle{Font::Bold, 10, Ink};
const TextStyle UserStyle{Font::Bold, 10, Ink};
const TextStyle BodyStyle{Font::Regular, 9, Ink};
const TextStyle SmallStyle{Font::Regular, 8, Ink};
const TextStyle SmallGreyStyle{Font::Regular, 8, Grey};
const TextStyle BandNameStyle{Font::Bold, 8, Ink};
const TextStyle BandPercentStyle{Font::Bold, 10, Ink};
const TextStyle SegmentStyle{Font::Bold, 7, Ink};
const TextStyle NoteStyle{Font::Regular, 7.5, Grey};
const TextStyle AxisStyle{Font::Regular, 7, Grey};
const TextStyle LegendStyle{Font::Regular, 7, Ink};
const TextStyle EmptyStyle{Font::Regular, 9, Grey};
// A fixed-width font, because the statistics lines are aligned in columns with blanks.
const TextStyle StatisticsStyle{Font::Mono, 7.6, Ink};
const TextStyle FooterStyle{Font::Regular, 6.5, Grey};

constexpr std::string_view NoReadings = "No readings in the period";

// Where each part of the pages lies.
struct PageGeometry {
    PaperSize size;
    double left = 0;
    double width = 0;
    // The first page.
    double headerTop = 0;
    double rangesTop = 0;
    ChartFrame rangeBar;
    double timeOfDayTop = 0;
    ChartFrame timeOfDay;
    double firstStatisticsTop = 0;
    // The second page.
    double dayByDayTop = 0;
    ChartFrame dayByDay;
    double insulinTop = 0;
    ChartFrame insulinByDay;
    double secondStatisticsTop = 0;
};

PageGeometry GeometryOf(Paper paper) {
    PageGeometry page;
    page.size = SizeOf(paper);
    page.left = SideMargin;
    page.width = page.size.width - 2 * SideMargin;
    const double extra = page.size.height - LaidOutHeight;
    const double plotLeft = page.left + AxisGutter;
    const double plotWidth = page.width - AxisGutter;
    page.headerTop = TopMargin;
    page.rangesTop = page.headerTop + HeaderHeight;
    page.rangeBar = {page.left, page.rangesTop + 24, page.width, 14};
    page.timeOfDayTop = page.rangesTop + RangesHeight + SectionGap;
    page.timeOfDay = {plotLeft, page.timeOfDayTop + ChartHeadingHeight, plotWidth,
                      TimeOfDayPlotHeight + extra * (1 - DayByDayShareOfExtra)};
    page.firstStatisticsTop = page.timeOfDay.Bottom() + TimeOfDayBelowPlot + SectionGap;
    page.dayByDayTop = TopMargin + LaterHeaderHeight;
    page.dayByDay = {plotLeft, page.dayByDayTop + ChartHeadingHeight, plotWidth,
                     DayByDayPlotHeight + extra * DayByDayShareOfExtra};
    page.insulinTop = page.dayByDay.Bottom() + DayByDayBelowPlot + SectionGap;
    page.insulinByDay = {plotLeft, page.insulinTop + ChartHeadingHeight, plotWidth,
                         InsulinPlotHeight};
    page.secondStatisticsTop = page.insulinByDay.Bottom() + InsulinBelowPlot + SectionGap;
    return page;
}

double Right(const PageGeometry& page) {
    return page.left + page.width;
}

// Wide enough for any figure, which is then shown without its padding.
constexpr int FigureWidth = 8;

// A share as the page prints it, "82.9 %", or "-" when there is no whole.
std::string PercentText(long long part, long long whole) {
    // The figure is padded to FigureWidth for use in columns, so the blanks are trimmed before the
    // sign is added.
    const std::string figure(TrimBlanks(PercentFigure(part, whole, FigureWidth)));
    return whole == 0 ? figure : figure + " %";
}

std::string BgText(std::optional<double> storedValue, BgUnit unit) {
    return std::string(TrimBlanks(BgFigure(storedValue, unit, FigureWidth)));
}

void DrawHeader(PdfCanvas& canvas, const PageGeometry& page, const SummaryContent& content) {
    const double top = page.headerTop;
    const double right = Right(page);
    canvas.Text(page.left, top + 14, SummaryTitle, TitleStyle);
    canvas.Text(right, top + 7, "Printed: " + content.printedDate, SmallStyle, Align::Right);
    canvas.Text(right, top + 16, std::string("glu-summary ") + GLU_VERSION, SmallGreyStyle,
                Align::Right);
    canvas.Text(page.left, top + 32, "User: " + content.userId + "  " + content.fullName,
                UserStyle);
    canvas.Text(right, top + 32, PeriodText(content), BodyStyle, Align::Right);
    const std::string meterDays = std::to_string(content.figures.daysWithReadings) + " of " +
                                  std::to_string(content.figures.numberOfDays);
    canvas.Text(page.left, top + 45,
                content.sensor ? "Days with sensor readings: " +
                                     std::to_string(content.sensor->coverage.daysCovered) +
                                     ", with meter readings: " + meterDays
                               : "Days with readings: " + meterDays,
                BodyStyle);
    canvas.Text(right, top + 45, PreviousPeriodText(content), BodyStyle, Align::Right);
    canvas.Line({page.left, top + 52}, {right, top + 52}, FrameGrey, 0.5);
}

// A range's colour, hatched for the lows.
void FillBand(PdfCanvas& canvas, const ChartFrame& area, std::size_t band) {
    canvas.FillRectangle(area, pdf_palette::Bands[band]);
    if (pdf_palette::IsHatched(static_cast<Band>(band))) {
        canvas.HatchRectangle(area, pdf_palette::Hatch, pdf_palette::HatchSpacing,
                              pdf_palette::HatchWidth);
    }
}

constexpr double SegmentLabelGap = 4;

std::string TooFewForSharesText(const SummaryFigures& figures) {
    return "Too few readings for shares (need " + std::to_string(ShareLeastReadings) + " on " +
           std::to_string(ShareLeastDays) + " days): " + Counted(figures.spread.count, "reading") +
           " on " + Counted(figures.daysWithReadings, "day");
}

// Each range's segment of the bar (range_bar.h), and its percentage written
// over it, moved along where neighbours would overlap and tied to its
// segment by a tick.
void DrawRangeBar(PdfCanvas& canvas, const ChartFrame& bar, const SummaryFigures& figures,
                  double labelBaseline) {
    const int total = figures.spread.count;
    // Segments in proportion to a handful of readings would show shares the
    // page withholds: one low among five reads as a fifth of the time low.
    if (!HasEnoughForShares(figures)) {
        canvas.FillRectangle(bar, EmptyGrey);
        canvas.Text(bar.left + bar.width / 2, bar.top + bar.height - 4,
                    total == 0 ? std::string(NoReadings) : TooFewForSharesText(figures),
                    SmallGreyStyle, Align::Centre);
        return;
    }
    double labelRight = bar.left - SegmentLabelGap;
    for (const RangeBarSegment& segment : RangeBarSegments(figures.bandCounts, bar.width)) {
        const auto band = static_cast<std::size_t>(segment.band);
        const double left = bar.left + segment.left;
        FillBand(canvas, {left, bar.top, segment.width, bar.height}, band);
        const std::string label = PercentText(figures.bandCounts[band], total);
        const double labelWidth = canvas.TextWidth(label, SegmentStyle);
        const double middle = left + segment.width / 2;
        const double start = std::max(middle - labelWidth / 2, labelRight + SegmentLabelGap);
        canvas.Text(start, labelBaseline, label, SegmentStyle);
        canvas.Line({middle, labelBaseline + 1.5}, {middle, bar.top}, FrameGrey, 0.4);
        labelRight = start + labelWidth;
    }
}

void DrawRanges(PdfCanvas& canvas, const PageGeometry& page, const SummaryContent& content) {
    const double top = page.rangesTop;
    const SummaryFigures& figures = content.figures;
    const int total = figures.spread.count;
    const bool enough = HasEnoughForShares(figures);
    canvas.Text(page.left, top + 10, "Readings in ranges, " + UnitName(content.unit), HeadingStyle);
    canvas.Text(Right(page), top + 10,
                "Own target " + RangeText(content.target.low, content.target.high, content.unit) +
                    ": " + (enough ? PercentText(figures.target.within, total) + ", " : "") +
                    Counted(figures.target.within, "reading"),
                SmallStyle, Align::Right);
    DrawRangeBar(canvas, page.rangeBar, figures, top + 21);
    const std::array<BandRow, BandCount> rows = BandRows(content.unit);
    const double columnWidth = page.width / BandCount;
    for (std::size_t band = 0; band < rows.size(); ++band) {
        const double left = page.left + columnWidth * static_cast<double>(band);
        const int count = figures.bandCounts[band];
        FillBand(canvas, {left, top + 45, 7, 7}, band);
        canvas.Text(left + 10, top + 52, rows[band].name, BandNameStyle);
        canvas.Text(left, top + 63, rows[band].limits, SmallStyle);
        canvas.Text(left, top + 76, enough ? PercentText(count, total) : "-", BandPercentStyle);
        canvas.Text(left, top + 86, Counted(count, "reading"), NoteStyle);
    }
    // The consensus goals, each for the ranges it adds up.
    canvas.Line({page.left, top + 93}, {Right(page), top + 93}, GridGrey, 0.5);
    for (std::size_t index = 0; index < RangeGoals.size(); ++index) {
        const RangeGoal& goal = RangeGoals[index];
        const GoalRow row = GoalRowOf(goal, content.unit);
        const int count = CountInGoalRange(figures.bandCounts, goal.range);
        const double left = page.left + columnWidth * static_cast<double>(index);
        canvas.Text(left, top + 104, row.range, BandNameStyle);
        const std::string percent = enough ? PercentText(count, total) : "-";
        canvas.Text(left, top + 116, percent, BandPercentStyle);
        canvas.Text(left + canvas.TextWidth(percent, BandPercentStyle) + 4, top + 116,
                    Counted(count, "reading"), NoteStyle);
        canvas.Text(left, top + 126, "goal " + row.goal, NoteStyle);
        canvas.Text(left, top + 136,
                    !enough                         ? "too few readings"
                    : IsGoalMet(goal, count, total) ? "met"
                                                    : "not met",
                    BandNameStyle);
    }
}

enum class Swatch { Dot, RangeDots, Line, Box, HatchedBox };

struct LegendItem {
    Swatch swatch;
    Colour colour;
    std::string text;
};

constexpr double SwatchWidth = 9;
constexpr double RangeDotsWidth = 17;
constexpr double SwatchGap = 3;
constexpr double LegendGap = 10;

double SwatchWidthOf(const LegendItem& item) {
    return item.swatch == Swatch::RangeDots ? RangeDotsWidth : SwatchWidth;
}

// The items in a row that ends at the right; each swatch drawn as the chart
// draws what it stands for.
void DrawLegend(PdfCanvas& canvas, double right, double baseline,
                const std::vector<LegendItem>& items) {
    double width = 0;
    for (const LegendItem& item : items) {
        width +=
            SwatchWidthOf(item) + SwatchGap + canvas.TextWidth(item.text, LegendStyle) + LegendGap;
    }
    double left = right - width + LegendGap;
    const double middle = baseline - 2.5;
    for (const LegendItem& item : items) {
        switch (item.swatch) {
            case Swatch::Dot:
                canvas.Dot({left + SwatchWidth / 2, middle}, ReadingRadius + 0.3, item.colour);
                break;
            case Swatch::RangeDots:
                for (std::size_t band = 0; band < BandCount; ++band) {
                    DrawReadingMark(canvas, {left + 1.5 + 3.5 * static_cast<double>(band), middle},
                                    static_cast<Band>(band));
                }
                break;
            case Swatch::Line:
                canvas.Line({left, middle}, {left + SwatchWidth, middle}, item.colour,
                            MedianLineWidth);
                break;
            case Swatch::Box:
                canvas.FillRectangle({left, middle - 3.5, SwatchWidth, 7}, item.colour);
                break;
            case Swatch::HatchedBox:
                canvas.FillRectangle({left, middle - 3.5, SwatchWidth, 7}, item.colour);
                canvas.HatchRectangle({left, middle - 3.5, SwatchWidth, 7}, pdf_palette::Hatch,
                                      pdf_palette::HatchSpacing, pdf_palette::HatchWidth);
                break;
        }
        left += SwatchWidthOf(item) + SwatchGap;
        canvas.Text(left, baseline, item.text, LegendStyle);
        left += canvas.TextWidth(item.text, LegendStyle) + LegendGap;
    }
}

const LegendItem TargetLegend{Swatch::Box, pdf_palette::TargetBand, "own target"};

// A line of the consensus between two bands, with its colour.
struct RangeLine {
    int firstAbove;  // the lowest value of the band above the line
    Colour colour;
};

std::array<RangeLine, 4> ConsensusLines(BgUnit unit) {
    const BandLimits limits = BandLimitsOf(unit);
    return {{{limits.veryLowBelow, pdf_palette::VeryLow},
             {limits.lowUpTo + 1, pdf_palette::Low},
             {limits.inRangeUpTo + 1, pdf_palette::HighLine},
             {limits.highUpTo + 1, pdf_palette::VeryHigh}}};
}

// The top of the scale: at least its least, and the period's highest reading.
int ScaleTopOf(const SummaryContent& content) {
    const Spread& spread = content.figures.spread;
    return ScaleTop(content.unit, spread.count > 0 ? spread.highest : 0);
}

// The target band, the consensus lines, the BG labels left of the plot and
// the plot's frame, which readings beyond the scale are drawn over. A line
// lies half-way between the two bands' nearest values (53.5 mg/dl between
// very low and low), so a reading never sits on the line of a band it is not
// in. Two lines lie close at the bottom (54 and 70 mg/dl), so the lower one's
// label hangs below its line and the upper one's stands on it; each label is
// the limit as the ranges are named.
void DrawBgScale(PdfCanvas& canvas, const ChartScale& scale, const SummaryContent& content) {
    const ChartFrame& frame = scale.Frame();
    const OwnTargetRange& target = content.target;
    if (target.low <= target.high && target.low < scale.Top()) {
        const double top = scale.Place(0, target.high + 0.5).y;
        const double bottom = scale.Place(0, target.low - 0.5).y;
        canvas.FillRectangle({frame.left, top, frame.width, bottom - top}, pdf_palette::TargetBand);
    }
    const double labelRight = frame.left - 4;
    const std::array<RangeLine, 4> lines = ConsensusLines(content.unit);
    const BandLimits limits = BandLimitsOf(content.unit);
    const std::array<int, 4> named{limits.veryLowBelow, limits.lowUpTo + 1, limits.inRangeUpTo,
                                   limits.highUpTo};
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const double y = scale.Place(0, lines[index].firstAbove - 0.5).y;
        canvas.Line({frame.left, y}, {frame.Right(), y}, lines[index].colour, 0.6, true);
        const double baseline = index == 0 ? y + 6.5 : index == 1 ? y - 0.8 : y + 2.5;
        canvas.Text(labelRight, baseline, BgLimit(named[index], content.unit), AxisStyle,
                    Align::Right);
    }
    canvas.Text(labelRight, frame.top + 2.5, BgLimit(scale.Top(), content.unit), AxisStyle,
                Align::Right);
    canvas.Text(labelRight, frame.Bottom() + 2.5, BgLimit(0, content.unit), AxisStyle,
                Align::Right);
    canvas.StrokeRectangle(frame, FrameGrey, 0.6);
}

// A value above the scale: a triangle on the top edge at its place.
constexpr double BeyondMarkWidth = 5;
constexpr double BeyondMarkHeight = 4;

void DrawBeyondMark(PdfCanvas& canvas, const ChartScale& scale, double along) {
    const PagePoint edge = scale.Place(along, scale.Top());
    canvas.Triangle({edge.x, edge.y - BeyondMarkHeight - 1}, BeyondMarkWidth, BeyondMarkHeight,
                    true, pdf_palette::BeyondMark);
}

// Said above the plot's top right corner whenever a value lies above the scale.
void DrawBeyondCount(PdfCanvas& canvas, const ChartScale& scale, int count, BgUnit unit) {
    if (count == 0) return;
    const ChartFrame& frame = scale.Frame();
    canvas.Text(frame.Right() - 2, frame.top + 8,
                Counted(count, "reading") + " above " + BgLimit(scale.Top(), unit) +
                    ", marked on the top edge",
                AxisStyle, Align::Right);
}

// On a blank of its own, clear of the lines behind it.
void DrawEmptyMessage(PdfCanvas& canvas, const ChartFrame& frame, std::string_view message) {
    // Leaves 6 points of blank on either side of the text.
    const double width = canvas.TextWidth(message, EmptyStyle) + 12;
    const double middle = frame.left + frame.width / 2;
    const double baseline = frame.top + frame.height / 2 + 3;
    canvas.FillRectangle({middle - width / 2, baseline - 11, width, 15}, White);
    canvas.Text(middle, baseline, message, EmptyStyle, Align::Centre);
}

// The ranges' marks in the order they are drawn, those furthest from the
// target last, on top: where two readings meet, a very low one is never
// hidden under a low one, nor a very high one under a high one.
constexpr std::array<Band, BandCount> MarkOrder{Band::InRange, Band::High, Band::Low,
                                                Band::VeryHigh, Band::VeryLow};

void DrawTimeOfDay(PdfCanvas& canvas, const PageGeometry& page, const SummaryContent& content) {
    const ChartFrame& frame = page.timeOfDay;
    const ChartScale scale = TimeOfDayScale(frame, ScaleTopOf(content));
    canvas.Text(page.left, page.timeOfDayTop + 10,
                "Readings by time of day, " + UnitName(content.unit), HeadingStyle);
    DrawLegend(canvas, Right(page), page.timeOfDayTop + 10,
               {{Swatch::RangeDots, Ink, "readings by range"},
                {Swatch::Line, pdf_palette::Median, "median, 2 hours"},
                {Swatch::Box, pdf_palette::MiddleHalf, "25th to 75th percentile"},
                TargetLegend});
    DrawBgScale(canvas, scale, content);
    for (int hour = HoursPerLabel; hour < 24; hour += HoursPerLabel) {
        const double x = scale.Place(hour * MinutesPerHour, 0).x;
        canvas.Line({x, frame.top}, {x, frame.Bottom()}, GridGrey, 0.3);
    }
    // The middle halves first, opaque, so the readings stay seen over them.
    const auto windows = TimeOfDayWindows(content.entries.readings, content.figures);
    for (std::size_t block = 0; block < windows.size(); ++block) {
        if (!windows[block]) continue;
        const double start = static_cast<double>(block) * MinutesPerBlock;
        const PagePoint upper = scale.Place(start, windows[block]->middleHalf.upper);
        const PagePoint lower =
            scale.Place(start + MinutesPerBlock, windows[block]->middleHalf.lower);
        canvas.FillRectangle({upper.x, upper.y, lower.x - upper.x, lower.y - upper.y},
                             pdf_palette::MiddleHalf);
    }
    bool anyTimed = false;
    int beyond = 0;
    for (const Reading& reading : content.entries.readings) {
        if (!reading.minuteOfDay) continue;
        anyTimed = true;
        if (scale.IsBeyond(reading.value)) {
            ++beyond;
            DrawBeyondMark(canvas, scale, *reading.minuteOfDay);
        }
    }
    for (const Band band : MarkOrder) {
        for (const Reading& reading : content.entries.readings) {
            if (!reading.minuteOfDay || scale.IsBeyond(reading.value) ||
                BandOf(reading.value, content.unit) != band) {
                continue;
            }
            DrawReadingMark(canvas, scale.Place(*reading.minuteOfDay, reading.value), band);
        }
    }
    for (std::size_t block = 0; block < windows.size(); ++block) {
        if (!windows[block]) continue;
        const double start = static_cast<double>(block) * MinutesPerBlock;
        canvas.Line(scale.Place(start, windows[block]->median),
                    scale.Place(start + MinutesPerBlock, windows[block]->median),
                    pdf_palette::Median, MedianLineWidth);
    }
    DrawBeyondCount(canvas, scale, beyond, content.unit);
    if (content.figures.spread.count == 0) {
        DrawEmptyMessage(canvas, frame, NoReadings);
    } else if (!anyTimed) {
        DrawEmptyMessage(canvas, frame, "No reading of the period has a time of day");
    }
    for (int hour = 0; hour <= 24; hour += HoursPerLabel) {
        canvas.Text(scale.Place(hour * MinutesPerHour, 0).x, frame.Bottom() + 9,
                    std::to_string(hour), AxisStyle, Align::Centre);
    }
    canvas.Text(frame.left - 4, frame.Bottom() + 19, "Median", AxisStyle, Align::Right);
    for (std::size_t block = 0; block < content.figures.blockMedians.size(); ++block) {
        const double middle = (static_cast<double>(block) + 0.5) * MinutesPerBlock;
        canvas.Text(scale.Place(middle, 0).x, frame.Bottom() + 19,
                    BgText(content.figures.blockMedians[block], content.unit), AxisStyle,
                    Align::Centre);
    }
}

// The date of the period's day, counted from 0 at its first day.
std::string DateOfPeriodDay(const SummaryContent& content, int day) {
    WorkArea work;
    DiaryDayToDate(content.days[static_cast<std::size_t>(day)], work);
    return work.WorkText;
}

// Every step-th day is labelled, the step the least that keeps the labels apart.
int DateLabelStep(int numberOfDays) {
    for (int step : DateLabelSteps) {
        // The division rounds up, as day 0 is labelled too. For 30 days, steps 1 and 2 would give
        // 30 and 15 labels, while 7 gives 5 and is taken; 90 days need step 14, with 7 labels.
        if ((numberOfDays + step - 1) / step <= MostDateLabels) return step;
    }
    // Reached only beyond 8 * 182 = 1456 days, where the number of labels may exceed the limit.
    return DateLabelSteps.back();
}

// A line down the plot where a new year begins, with the year beside it at
// the top, so that the dates on either side are read in their own year; near
// the plot's right edge the year is moved left over the line, to stay inside
// the plot and the paper's margin.
void DrawYearEnds(PdfCanvas& canvas, const ChartScale& scale, const SummaryContent& content) {
    const ChartFrame& frame = scale.Frame();
    for (std::size_t day = 1; day < content.days.size(); ++day) {
        if (content.days[day].dayOfYear != 1) continue;
        const double x = scale.Place(static_cast<double>(day), 0).x;
        canvas.Line({x, frame.top}, {x, frame.Bottom() + 3}, pdf_palette::YearEnd, 0.8, true);
        const std::string year = std::to_string(content.days[day].year);
        const double left =
            std::min(x + 2, frame.left + frame.width - 2 - canvas.TextWidth(year, AxisStyle));
        canvas.Text(left, frame.top + 8, year, AxisStyle);
    }
}

// The date labels under a plot of the period's days.
void DrawDateAxis(PdfCanvas& canvas, const ChartScale& scale, const SummaryContent& content) {
    const ChartFrame& frame = scale.Frame();
    const int numberOfDays = content.entries.numberOfDays;
    const int step = DateLabelStep(numberOfDays);
    for (int day = 0; day < numberOfDays; day += step) {
        const double x = scale.Place(day + 0.5, 0).x;
        canvas.Line({x, frame.Bottom()}, {x, frame.Bottom() + 2}, FrameGrey, 0.6);
        const std::string date = DateOfPeriodDay(content, day);
        const double half = canvas.TextWidth(date, AxisStyle) / 2;
        canvas.Text(std::clamp(x, frame.left + half, frame.Right() - half), frame.Bottom() + 10,
                    date, AxisStyle, Align::Centre);
    }
}

void DrawDayByDay(PdfCanvas& canvas, const PageGeometry& page, const SummaryContent& content) {
    const ChartFrame& frame = page.dayByDay;
    const int numberOfDays = content.entries.numberOfDays;
    const ChartScale scale = DayByDayScale(frame, ScaleTopOf(content), numberOfDays);
    canvas.Text(page.left, page.dayByDayTop + 10,
                "The period day by day, " + UnitName(content.unit), HeadingStyle);
    DrawLegend(canvas, Right(page), page.dayByDayTop + 10,
               {{Swatch::Dot, pdf_palette::DayMean, "mean of the day"},
                {Swatch::Box, pdf_palette::DayRange, "lowest to highest"},
                TargetLegend});
    DrawBgScale(canvas, scale, content);
    const double dayWidth = frame.width / std::max(numberOfDays, 1);
    const double barWidth = std::clamp(dayWidth * DayBarShare, DayBarNarrowest, DayBarWidest);
    const double pointRadius =
        std::clamp(dayWidth * DayPointShare, DayPointSmallest, DayPointLargest);
    const std::vector<Spread> days = DaySpreads(content.entries);
    int beyond = 0;
    for (std::size_t day = 0; day < days.size(); ++day) {
        const Spread& spread = days[day];
        if (spread.count == 0) continue;
        const double along = static_cast<double>(day) + 0.5;
        const PagePoint highest = scale.Place(along, spread.highest);
        const PagePoint lowest = scale.Place(along, spread.lowest);
        canvas.FillRectangle({highest.x - barWidth / 2, highest.y, barWidth, lowest.y - highest.y},
                             pdf_palette::DayRange);
        canvas.Dot(scale.Place(along, spread.mean), pointRadius, pdf_palette::DayMean);
        if (scale.IsBeyond(spread.highest)) {
            ++beyond;
            DrawBeyondMark(canvas, scale, along);
        }
    }
    DrawYearEnds(canvas, scale, content);
    if (beyond > 0) {
        canvas.Text(frame.Right() - 2, frame.top + 8,
                    Counted(beyond, "day") + " with readings above " +
                        BgLimit(scale.Top(), content.unit) + ", marked on the top edge",
                    AxisStyle, Align::Right);
    }
    if (content.figures.spread.count == 0) DrawEmptyMessage(canvas, frame, NoReadings);
    DrawDateAxis(canvas, scale, content);
}

// An insulin type's ink: the palette's in turn, hatched the second time round.
struct TypeInk {
    Colour colour;
    bool hatched = false;
};

void FillTypeInk(PdfCanvas& canvas, const ChartFrame& area, const TypeInk& ink) {
    canvas.FillRectangle(area, ink.colour);
    if (ink.hatched) {
        canvas.HatchRectangle(area, pdf_palette::Hatch, pdf_palette::HatchSpacing,
                              pdf_palette::HatchWidth);
    }
}

// Each day's units of each insulin type, stacked in the type's ink, under the
// days of the chart above; the units a day with insulin of each type in the
// legend, as many as the line holds (the figures below list them all).
void DrawInsulinByDay(PdfCanvas& canvas, const PageGeometry& page, const SummaryContent& content) {
    const ChartFrame& frame = page.insulinByDay;
    const InsulinFigures& insulin = content.figures.insulin;
    const int numberOfDays = content.entries.numberOfDays;
    // The legend after the heading gives each type's units a day with insulin.
    const std::string heading = insulin.doses == 0
                                    ? "Insulin units day by day, by type"
                                    : "Insulin units day by day, by type; a day with insulin:";
    canvas.Text(page.left, page.insulinTop + 10, heading, HeadingStyle);
    const double legendRoom = page.width - canvas.TextWidth(heading, HeadingStyle) - LegendGap;
    std::map<char, TypeInk> inks;
    std::vector<LegendItem> legend;
    double legendWidth = 0;
    for (const auto& [type, tenths] : insulin.unitTenthsByType) {
        const std::size_t turn = inks.size();
        const TypeInk ink{pdf_palette::InsulinTypes[turn % pdf_palette::InsulinTypes.size()],
                          turn / pdf_palette::InsulinTypes.size() % 2 == 1};
        inks[type] = ink;
        const LegendItem item{ink.hatched ? Swatch::HatchedBox : Swatch::Box, ink.colour,
                              (type == ' ' ? std::string("none") : std::string(1, type)) + " " +
                                  std::string(TrimBlanks(ExactDecimalFigure(
                                      Fraction{tenths, 10LL * insulin.daysWithInsulin}, 8)))};
        legendWidth +=
            SwatchWidthOf(item) + SwatchGap + canvas.TextWidth(item.text, LegendStyle) + LegendGap;
        if (legendWidth <= legendRoom) legend.push_back(item);
    }
    DrawLegend(canvas, Right(page), page.insulinTop + 10, legend);
    std::vector<std::map<char, long long>> days(static_cast<std::size_t>(numberOfDays));
    long long most = 0;
    for (const Dose& dose : content.entries.doses) {
        days[static_cast<std::size_t>(dose.day)][dose.insulinType] += dose.unitTenths;
    }
    for (const auto& day : days) {
        long long total = 0;
        for (const auto& [type, tenths] : day) total += tenths;
        most = std::max(most, total);
    }
    // The scale's top: the most units of a day, rounded up to ten.
    const long long topTenths = std::max(100LL, (most + 99) / 100 * 100);
    canvas.StrokeRectangle(frame, FrameGrey, 0.6);
    canvas.Text(frame.left - 4, frame.top + 2.5, std::to_string(topTenths / 10), AxisStyle,
                Align::Right);
    canvas.Text(frame.left - 4, frame.Bottom() + 2.5, "0", AxisStyle, Align::Right);
    if (insulin.doses == 0) {
        DrawEmptyMessage(canvas, frame, "No insulin doses recorded in the period");
        return;
    }
    const double dayWidth = frame.width / std::max(numberOfDays, 1);
    const double barWidth = std::clamp(dayWidth * 0.7, DayBarNarrowest, 8.0);
    for (std::size_t day = 0; day < days.size(); ++day) {
        double bottom = frame.Bottom();
        const double middle = frame.left + (static_cast<double>(day) + 0.5) * dayWidth;
        for (const auto& [type, tenths] : days[day]) {
            const double height =
                frame.height * static_cast<double>(tenths) / static_cast<double>(topTenths);
            FillTypeInk(canvas, {middle - barWidth / 2, bottom - height, barWidth, height},
                        inks[type]);
            bottom -= height;
        }
    }
}

// The user, the period and the page's number atop a page after the first.
void DrawLaterHeader(PdfCanvas& canvas, const PageGeometry& page, const SummaryContent& content,
                     int pageNumber) {
    const double baseline = TopMargin + 10;
    canvas.Text(page.left, baseline,
                std::string(SummaryTitle) + ", " + content.userId + "  " + content.fullName,
                UserStyle);
    canvas.Text(Right(page), baseline,
                PeriodText(content) + "   Page " + std::to_string(pageNumber), SmallStyle,
                Align::Right);
    canvas.Line({page.left, baseline + 5}, {Right(page), baseline + 5}, FrameGrey, 0.5);
}

double FooterTop(const PageGeometry& page) {
    return page.size.height - BottomMargin -
           FooterLeading * static_cast<double>(FooterLines().size()) - SectionGap;
}

// The lines in the printed page's type from the top down; lines that would
// reach below `bottom` go onto a new page, which then holds its header.
// Counts the pages begun.
void DrawLinesFlowing(PdfCanvas& canvas, const PageGeometry& page, const SummaryContent& content,
                      const std::vector<std::string>& lines, double top, double bottom,
                      int& pageNumber) {
    double baseline = top + StatisticsLeading;
    for (const std::string& line : lines) {
        if (line.empty()) {
            baseline += StatisticsGap;
            continue;
        }
        if (baseline > bottom) {
            canvas.NextPage();
            DrawLaterHeader(canvas, page, content, ++pageNumber);
            baseline = TopMargin + LaterHeaderHeight + StatisticsLeading;
        }
        canvas.Text(page.left, baseline, line, StatisticsStyle);
        baseline += StatisticsLeading;
    }
}

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> blocks) {
    std::vector<std::string> lines;
    for (const auto& block : blocks) lines.insert(lines.end(), block.begin(), block.end());
    return lines;
}

void DrawFooter(PdfCanvas& canvas, const PageGeometry& page) {
    const std::vector<std::string> lines = FooterLines();
    // Counted up from the bottom margin, so that the last line lands on it: three lines on Letter
    // start at 792 - 30 - 15.2 = 746.8. There must be at least one line, because size() is
    // unsigned and 0 - 1 would wrap round.
    double baseline =
        page.size.height - BottomMargin - FooterLeading * static_cast<double>(lines.size() - 1);
    for (const std::string& line : lines) {
        canvas.Text(page.left, baseline, line, FooterStyle);
        baseline += FooterLeading;
    }
}

// The clock's "mm-dd-yyyy" and "hh:mm:ss" as the PDF's "yyyy-mm-ddThh:mm:ss".
std::string CreationDate(const std::string& systemDate, std::string_view time) {
    // Cuts by position, so the date must have a four-digit year, unlike the period's dates:
    // "01-05-1996" and "12:34:56" give "1996-01-05T12:34:56". The time is added as it is, with no
    // zone.
    return systemDate.substr(6, 4) + "-" + systemDate.substr(0, 2) + "-" + systemDate.substr(3, 2) +
           "T" + std::string(time);
}

// Returns where the next lines begin.
double DrawLines(PdfCanvas& canvas, double left, double top,
                 const std::vector<std::string>& lines) {
    double baseline = top + StatisticsLeading;
    for (const std::string& line : lines) {
        if (line.empty()) {
            baseline += StatisticsGap;
            continue;
        }
        canvas.Text(left, baseline, line, StatisticsStyle);
        baseline += StatisticsLeading;
    }
    return baseline - StatisticsLeading;
}

// A sensor user's first page: the consensus summary and the profile, then the
// previous period compared and the glucose around the events.
void DrawSensorPage(PdfCanvas& canvas, const PageGeometry& page, const SummaryContent& content) {
    const SensorSummary& sensor = *content.sensor;
    const double extra = page.size.height - LaidOutHeight;
    const double summaryTop = page.rangesTop;
    DrawSensorSummary(canvas, {page.left, summaryTop, page.width, SensorSummaryHeight}, sensor,
                      content.unit);
    const double profileTop = summaryTop + SensorSummaryHeight + SectionGap;
    const double profileHeight = SensorProfilePlotHeight + extra;
    DrawSensorProfile(canvas, {page.left, profileTop, page.width, profileHeight}, sensor,
                      content.unit);
    const double comparisonTop = profileTop + profileHeight + SectionGap;
    const double eventsTop =
        DrawLines(canvas, page.left, comparisonTop,
                  SensorComparisonLines(sensor, content.previousSensor, content.unit));
    DrawLines(canvas, page.left, eventsTop, SensorEventLines(sensor, content.unit, content.events));
    const std::vector<std::string> footer = SensorFooterLines(content.unit);
    double baseline =
        page.size.height - BottomMargin - FooterLeading * static_cast<double>(footer.size() - 1);
    for (const std::string& line : footer) {
        canvas.Text(page.left, baseline, line, FooterStyle);
        baseline += FooterLeading;
    }
}

}  // namespace

std::optional<Paper> PaperNamed(std::string_view name) {
    const std::string lower = LowerCase(name);
    if (lower == "a4") return Paper::A4;
    if (lower == "letter") return Paper::Letter;
    return std::nullopt;
}

PaperSize SizeOf(Paper paper) {
    return paper == Paper::Letter ? LetterSize : A4Size;
}

PdfChartFrames ChartFramesOf(Paper paper) {
    const PageGeometry page = GeometryOf(paper);
    return {page.rangeBar, page.timeOfDay, page.dayByDay, page.insulinByDay};
}

std::string SummaryPdf(const SummaryContent& content, Paper paper, std::string_view printedTime) {
    const PageGeometry page = GeometryOf(paper);
    PdfCanvas canvas(page.size.width, page.size.height);
    DrawHeader(canvas, page, content);
    int pageNumber = 1;
    // The first page is the sensor's where the period has sensor readings.
    if (content.sensor) {
        DrawSensorPage(canvas, page, content);
    } else {
        DrawRanges(canvas, page, content);
        DrawTimeOfDay(canvas, page, content);
        DrawLinesFlowing(canvas, page, content,
                         Joined({ReadingsLines(content), EstimateLines(content)}),
                         page.firstStatisticsTop, page.size.height - BottomMargin, pageNumber);
    }
    canvas.NextPage();
    DrawLaterHeader(canvas, page, content, ++pageNumber);
    double linesTop = page.secondStatisticsTop;
    // A sensor user's second page shows the sensor's last days and its
    // episodes where a meter user's shows the period day by day.
    if (content.sensor) {
        DrawSensorDays(canvas, {page.left, page.dayByDayTop, page.width, SensorDaysHeight},
                       *content.sensor, content.unit);
        const double episodesTop = page.dayByDayTop + SensorDaysHeight + SectionGap;
        linesTop =
            DrawSensorEpisodes(canvas, {page.left, episodesTop, page.width, SensorEpisodesHeight},
                               *content.sensor, content.unit) +
            SectionGap;
    } else {
        DrawDayByDay(canvas, page, content);
        DrawInsulinByDay(canvas, page, content);
    }
    const std::vector<std::string> lines =
        Joined({content.sensor ? SensorEpisodeLinesBelow(*content.sensor, content.unit)
                               : std::vector<std::string>{},
                EventLines(content), InsulinLines(content), ChartNoteLines(content.figures),
                PatternLines(content), CodeLines(content)});
    // The lines stop above the footer on every page, so it fits on the last.
    DrawLinesFlowing(canvas, page, content, lines, linesTop, FooterTop(page), pageNumber);
    DrawFooter(canvas, page);
    return canvas.Finish({std::string(SummaryTitle) + " of " + content.userId + ", " +
                              LongDate(content.days.front()) + " to " +
                              LongDate(content.days.back()),
                          std::string("glu-summary ") + GLU_VERSION,
                          CreationDate(content.printedDate, printedTime)});
}

}  // namespace glu::summary
