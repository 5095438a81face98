#include "summary/summary_pdf.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "common/dates.h"
#include "common/session.h"
#include "common/text.h"
#include "summary/chart_figures.h"
#include "summary/figure_text.h"
#include "summary/sensor_pdf.h"

namespace glu {

namespace {

constexpr PaperSize A4Size{595.28, 841.89};
constexpr PaperSize LetterSize{612, 792};

// The page is laid out for the shorter paper, Letter; A4's extra height goes
// to the charts.
constexpr double LaidOutHeight = LetterSize.height;
constexpr double TimeOfDayShareOfExtra = 0.7;

constexpr double SideMargin = 36;
constexpr double TopMargin = 30;
constexpr double BottomMargin = 30;
constexpr double SectionGap = 10;

constexpr double HeaderHeight = 58;
constexpr double RangesHeight = 88;
constexpr double ChartHeadingHeight = 16;
constexpr double AxisGutter = 30;
constexpr double TimeOfDayPlotHeight = 155;
constexpr double TimeOfDayBelowPlot = 24;
constexpr double DayByDayPlotHeight = 95;
constexpr double DayByDayBelowPlot = 14;

constexpr double StatisticsLeading = 8.8;
constexpr double StatisticsGap = 4.5;
constexpr double FooterLeading = 7.6;

constexpr double ReadingRadius = 1.5;
constexpr double MedianLineWidth = 1.6;
constexpr double MiddleHalfOpacity = 0.35;
// Day-by-day bars and points grow with the room a day has, within limits.
constexpr double DayBarShare = 0.45;
constexpr double DayBarWidest = 4;
constexpr double DayBarNarrowest = 0.6;
constexpr double DayPointShare = 0.3;
constexpr double DayPointLargest = 2.2;
constexpr double DayPointSmallest = 0.9;
constexpr int MostDateLabels = 8;
constexpr std::array<int, 8> DateLabelSteps{1, 2, 7, 14, 28, 56, 91, 182};

constexpr int HoursPerLabel = 2;
constexpr int MinutesPerHour = 60;

constexpr Colour Ink{0.1, 0.1, 0.1};
constexpr Colour White{1, 1, 1};
constexpr Colour Grey{0.4, 0.4, 0.4};
constexpr Colour GridGrey{0.85, 0.85, 0.85};
constexpr Colour FrameGrey{0.55, 0.55, 0.55};
constexpr Colour EmptyGrey{0.93, 0.93, 0.93};
// The high band's yellow is too light for a thin line on white.
constexpr Colour HighLine{0.80, 0.64, 0.0};

const TextStyle TitleStyle{Font::Bold, 16, Ink};
const TextStyle HeadingStyle{Font::Bold, 10, Ink};
const TextStyle UserStyle{Font::Bold, 10, Ink};
const TextStyle BodyStyle{Font::Regular, 9, Ink};
const TextStyle SmallStyle{Font::Regular, 8, Ink};
const TextStyle SmallGreyStyle{Font::Regular, 8, Grey};
const TextStyle BandNameStyle{Font::Bold, 8, Ink};
const TextStyle BandPercentStyle{Font::Bold, 10, Ink};
const TextStyle NoteStyle{Font::Regular, 7.5, Grey};
const TextStyle AxisStyle{Font::Regular, 7, Grey};
const TextStyle LegendStyle{Font::Regular, 7, Ink};
const TextStyle EmptyStyle{Font::Regular, 9, Grey};
const TextStyle StatisticsStyle{Font::Mono, 7.6, Ink};
const TextStyle FooterStyle{Font::Regular, 6.5, Grey};

constexpr std::string_view NoReadings = "No readings in the period";

// Where each part of the page lies.
struct PageGeometry {
    PaperSize size;
    double left = 0;
    double width = 0;
    double headerTop = 0;
    double rangesTop = 0;
    double timeOfDayTop = 0;
    ChartFrame timeOfDay;
    double dayByDayTop = 0;
    ChartFrame dayByDay;
    double statisticsTop = 0;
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
    page.timeOfDayTop = page.rangesTop + RangesHeight + SectionGap;
    page.timeOfDay = {plotLeft, page.timeOfDayTop + ChartHeadingHeight, plotWidth,
                      TimeOfDayPlotHeight + extra * TimeOfDayShareOfExtra};
    page.dayByDayTop = page.timeOfDay.Bottom() + TimeOfDayBelowPlot + SectionGap;
    page.dayByDay = {plotLeft, page.dayByDayTop + ChartHeadingHeight, plotWidth,
                     DayByDayPlotHeight + extra * (1 - TimeOfDayShareOfExtra)};
    page.statisticsTop = page.dayByDay.Bottom() + DayByDayBelowPlot + SectionGap;
    return page;
}

double Right(const PageGeometry& page) {
    return page.left + page.width;
}

std::string Counted(long long count, std::string_view thing) {
    return std::to_string(count) + " " + std::string(thing) + (count == 1 ? "" : "s");
}

// Wide enough for any figure, which is then shown without its padding.
constexpr int FigureWidth = 8;

// A share as the page prints it, "82.9 %", or "-" when there is no whole.
std::string PercentText(long long part, long long whole) {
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
    canvas.Text(page.left, top + 45,
                "Days with readings: " + std::to_string(content.figures.daysWithReadings) + " of " +
                    std::to_string(content.figures.numberOfDays),
                BodyStyle);
    canvas.Text(right, top + 45, PreviousPeriodText(content), BodyStyle, Align::Right);
    canvas.Line({page.left, top + 52}, {right, top + 52}, FrameGrey, 0.5);
}

constexpr std::array<Colour, BandCount> BandColours{pdf_colours::VeryLow, pdf_colours::Low,
                                                    pdf_colours::InRange, pdf_colours::High,
                                                    pdf_colours::VeryHigh};

void DrawRangeBar(PdfCanvas& canvas, const ChartFrame& bar, const SummaryFigures& figures) {
    const int total = figures.spread.count;
    if (total == 0) {
        canvas.FillRectangle(bar, EmptyGrey);
        canvas.Text(bar.left + bar.width / 2, bar.top + bar.height - 4, NoReadings, SmallGreyStyle,
                    Align::Centre);
        return;
    }
    double left = bar.left;
    for (std::size_t band = 0; band < BandColours.size(); ++band) {
        const double width = bar.width * figures.bandCounts[band] / total;
        canvas.FillRectangle({left, bar.top, width, bar.height}, BandColours[band]);
        left += width;
    }
}

void DrawRanges(PdfCanvas& canvas, const PageGeometry& page, const SummaryContent& content) {
    const double top = page.rangesTop;
    const SummaryFigures& figures = content.figures;
    const int total = figures.spread.count;
    canvas.Text(page.left, top + 10, "Time in ranges, " + UnitName(content.unit), HeadingStyle);
    canvas.Text(Right(page), top + 10,
                "Own target " + RangeText(content.target.low, content.target.high, content.unit) +
                    ": " + PercentText(figures.target.within, total) + ", " +
                    Counted(figures.target.within, "reading"),
                SmallStyle, Align::Right);
    DrawRangeBar(canvas, {page.left, top + 15, page.width, 14}, figures);
    const std::array<BandRow, BandCount> rows = BandRows(content.unit);
    const double columnWidth = page.width / BandCount;
    for (std::size_t band = 0; band < rows.size(); ++band) {
        const double left = page.left + columnWidth * static_cast<double>(band);
        const int count = figures.bandCounts[band];
        canvas.FillRectangle({left, top + 34, 7, 7}, BandColours[band]);
        canvas.Text(left + 10, top + 41, rows[band].name, BandNameStyle);
        canvas.Text(left, top + 52, rows[band].limits, SmallStyle);
        canvas.Text(left, top + 65, PercentText(count, total), BandPercentStyle);
        canvas.Text(left, top + 75, Counted(count, "reading"), NoteStyle);
        canvas.Text(left, top + 84, "goal " + std::string(rows[band].goal), NoteStyle);
    }
}

enum class Swatch { Dot, Line, Box };

struct LegendItem {
    Swatch swatch;
    Colour colour;
    double opacity;
    std::string text;
};

constexpr double SwatchWidth = 9;
constexpr double SwatchGap = 3;
constexpr double LegendGap = 10;

// The items in a row that ends at the right.
void DrawLegend(PdfCanvas& canvas, double right, double baseline,
                const std::vector<LegendItem>& items) {
    double width = 0;
    for (const LegendItem& item : items) {
        width += SwatchWidth + SwatchGap + canvas.TextWidth(item.text, LegendStyle) + LegendGap;
    }
    double left = right - width + LegendGap;
    const double middle = baseline - 2.5;
    for (const LegendItem& item : items) {
        switch (item.swatch) {
            case Swatch::Dot:
                canvas.Dot({left + SwatchWidth / 2, middle}, ReadingRadius + 0.3, item.colour);
                break;
            case Swatch::Line:
                canvas.Line({left, middle}, {left + SwatchWidth, middle}, item.colour,
                            MedianLineWidth);
                break;
            case Swatch::Box:
                canvas.FillRectangle({left, middle - 3.5, SwatchWidth, 7}, item.colour,
                                     item.opacity);
                break;
        }
        left += SwatchWidth + SwatchGap;
        canvas.Text(left, baseline, item.text, LegendStyle);
        left += canvas.TextWidth(item.text, LegendStyle) + LegendGap;
    }
}

const LegendItem TargetLegend{Swatch::Box, pdf_colours::TargetBand, 1, "own target"};

// A line of the consensus at a value, with its colour.
struct RangeLine {
    int storedValue;
    Colour colour;
};

std::array<RangeLine, 4> ConsensusLines(BgUnit unit) {
    const BandLimits limits = BandLimitsOf(unit);
    return {{{limits.veryLowBelow, pdf_colours::VeryLow},
             {limits.lowUpTo + 1, pdf_colours::Low},
             {limits.inRangeUpTo, HighLine},
             {limits.highUpTo, pdf_colours::VeryHigh}}};
}

// The target band, the consensus lines, the BG labels left of the plot and
// the plot's frame, which readings beyond the scale are drawn over.
// Two lines lie close at the bottom (54 and 70 mg/dl), so the lower one's
// label hangs below its line and the upper one's stands on it.
void DrawBgScale(PdfCanvas& canvas, const ChartScale& scale, const SummaryContent& content) {
    const ChartFrame& frame = scale.Frame();
    const OwnTargetRange& target = content.target;
    if (target.low <= target.high && target.low < ScaleTop(content.unit)) {
        const double top = scale.Place(0, target.high).y;
        const double bottom = scale.Place(0, target.low).y;
        canvas.FillRectangle({frame.left, top, frame.width, bottom - top}, pdf_colours::TargetBand);
    }
    const double labelRight = frame.left - 4;
    const std::array<RangeLine, 4> lines = ConsensusLines(content.unit);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const double y = scale.Place(0, lines[index].storedValue).y;
        canvas.Line({frame.left, y}, {frame.Right(), y}, lines[index].colour, 0.6, true);
        const double baseline = index == 0 ? y + 6.5 : index == 1 ? y - 0.8 : y + 2.5;
        canvas.Text(labelRight, baseline, BgLimit(lines[index].storedValue, content.unit),
                    AxisStyle, Align::Right);
    }
    canvas.Text(labelRight, frame.top + 2.5, BgLimit(ScaleTop(content.unit), content.unit),
                AxisStyle, Align::Right);
    canvas.Text(labelRight, frame.Bottom() + 2.5, BgLimit(0, content.unit), AxisStyle,
                Align::Right);
    canvas.StrokeRectangle(frame, FrameGrey, 0.6);
}

// On a blank of its own, clear of the lines behind it.
void DrawEmptyMessage(PdfCanvas& canvas, const ChartFrame& frame, std::string_view message) {
    const double width = canvas.TextWidth(message, EmptyStyle) + 12;
    const double middle = frame.left + frame.width / 2;
    const double baseline = frame.top + frame.height / 2 + 3;
    canvas.FillRectangle({middle - width / 2, baseline - 11, width, 15}, White);
    canvas.Text(middle, baseline, message, EmptyStyle, Align::Centre);
}

void DrawTimeOfDay(PdfCanvas& canvas, const PageGeometry& page, const SummaryContent& content) {
    const ChartFrame& frame = page.timeOfDay;
    const ChartScale scale = TimeOfDayScale(frame, content.unit);
    canvas.Text(page.left, page.timeOfDayTop + 10,
                "Readings by time of day, " + UnitName(content.unit), HeadingStyle);
    DrawLegend(
        canvas, Right(page), page.timeOfDayTop + 10,
        {{Swatch::Dot, pdf_colours::Reading, 1, "reading"},
         {Swatch::Line, pdf_colours::Median, 1, "median of 2 hours"},
         {Swatch::Box, pdf_colours::MiddleHalf, MiddleHalfOpacity, "25th to 75th percentile"},
         TargetLegend});
    DrawBgScale(canvas, scale, content);
    for (int hour = HoursPerLabel; hour < 24; hour += HoursPerLabel) {
        const double x = scale.Place(hour * MinutesPerHour, 0).x;
        canvas.Line({x, frame.top}, {x, frame.Bottom()}, GridGrey, 0.3);
    }
    bool anyTimed = false;
    for (const Reading& reading : content.entries.readings) {
        if (!reading.minuteOfDay) continue;
        anyTimed = true;
        canvas.Dot(scale.Place(*reading.minuteOfDay, reading.value), ReadingRadius,
                   pdf_colours::Reading);
    }
    const auto windows = TimeOfDayWindows(content.entries.readings, content.figures);
    for (std::size_t block = 0; block < windows.size(); ++block) {
        if (!windows[block]) continue;
        const TimeOfDayWindow& window = *windows[block];
        const double start = static_cast<double>(block) * MinutesPerBlock;
        const double end = start + MinutesPerBlock;
        const PagePoint upper = scale.Place(start, window.middleHalf.upper);
        const PagePoint lower = scale.Place(end, window.middleHalf.lower);
        canvas.FillRectangle({upper.x, upper.y, lower.x - upper.x, lower.y - upper.y},
                             pdf_colours::MiddleHalf, MiddleHalfOpacity);
        canvas.Line(scale.Place(start, window.median), scale.Place(end, window.median),
                    pdf_colours::Median, MedianLineWidth);
    }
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
std::string DateOfPeriodDay(const std::string& fromDate, int day) {
    WorkArea work;
    work.WorkText = fromDate;
    DateToDayNumber(work);
    work.WorkDayNumber += day;
    DayNumberToDate(work);
    return work.WorkText;
}

// Every step-th day is labelled, the step the least that keeps the labels apart.
int DateLabelStep(int numberOfDays) {
    for (int step : DateLabelSteps) {
        if ((numberOfDays + step - 1) / step <= MostDateLabels) return step;
    }
    return DateLabelSteps.back();
}

void DrawDayByDay(PdfCanvas& canvas, const PageGeometry& page, const SummaryContent& content) {
    const ChartFrame& frame = page.dayByDay;
    const int numberOfDays = content.entries.numberOfDays;
    const ChartScale scale = DayByDayScale(frame, content.unit, numberOfDays);
    canvas.Text(page.left, page.dayByDayTop + 10,
                "The period day by day, " + UnitName(content.unit), HeadingStyle);
    DrawLegend(canvas, Right(page), page.dayByDayTop + 10,
               {{Swatch::Dot, pdf_colours::Median, 1, "mean of the day"},
                {Swatch::Box, pdf_colours::DayRange, 1, "lowest to highest"},
                TargetLegend});
    DrawBgScale(canvas, scale, content);
    const double dayWidth = frame.width / std::max(numberOfDays, 1);
    const double barWidth = std::clamp(dayWidth * DayBarShare, DayBarNarrowest, DayBarWidest);
    const double pointRadius =
        std::clamp(dayWidth * DayPointShare, DayPointSmallest, DayPointLargest);
    const std::vector<Spread> days = DaySpreads(content.entries);
    for (std::size_t day = 0; day < days.size(); ++day) {
        const Spread& spread = days[day];
        if (spread.count == 0) continue;
        const double along = static_cast<double>(day) + 0.5;
        const PagePoint highest = scale.Place(along, spread.highest);
        const PagePoint lowest = scale.Place(along, spread.lowest);
        canvas.FillRectangle({highest.x - barWidth / 2, highest.y, barWidth, lowest.y - highest.y},
                             pdf_colours::DayRange);
        canvas.Dot(scale.Place(along, spread.mean), pointRadius, pdf_colours::Median);
    }
    if (content.figures.spread.count == 0) DrawEmptyMessage(canvas, frame, NoReadings);
    const int step = DateLabelStep(numberOfDays);
    for (int day = 0; day < numberOfDays; day += step) {
        const double x = scale.Place(day + 0.5, 0).x;
        canvas.Line({x, frame.Bottom()}, {x, frame.Bottom() + 2}, FrameGrey, 0.6);
        const std::string date = DateOfPeriodDay(content.fromDate, day);
        const double half = canvas.TextWidth(date, AxisStyle) / 2;
        canvas.Text(std::clamp(x, frame.left + half, frame.Right() - half), frame.Bottom() + 10,
                    date, AxisStyle, Align::Centre);
    }
}

void DrawStatistics(PdfCanvas& canvas, const PageGeometry& page, const SummaryContent& content) {
    std::vector<std::string> lines = ReadingsLines(content);
    for (const auto& block : {EstimateLines(content), EventLines(content), InsulinLines(content),
                              ChartNoteLines(content.figures)}) {
        lines.insert(lines.end(), block.begin(), block.end());
    }
    double baseline = page.statisticsTop + StatisticsLeading;
    for (const std::string& line : lines) {
        if (line.empty()) {
            baseline += StatisticsGap;
            continue;
        }
        canvas.Text(page.left, baseline, line, StatisticsStyle);
        baseline += StatisticsLeading;
    }
}

void DrawFooter(PdfCanvas& canvas, const PageGeometry& page) {
    const std::vector<std::string> lines = FooterLines();
    double baseline =
        page.size.height - BottomMargin - FooterLeading * static_cast<double>(lines.size() - 1);
    for (const std::string& line : lines) {
        canvas.Text(page.left, baseline, line, FooterStyle);
        baseline += FooterLeading;
    }
}

// The clock's "mm-dd-yyyy" and "hh:mm:ss" as the PDF's "yyyy-mm-ddThh:mm:ss".
std::string CreationDate(const std::string& systemDate, std::string_view time) {
    return systemDate.substr(6, 4) + "-" + systemDate.substr(0, 2) + "-" + systemDate.substr(3, 2) +
           "T" + std::string(time);
}

void DrawLines(PdfCanvas& canvas, double left, double top, const std::vector<std::string>& lines) {
    double baseline = top + StatisticsLeading;
    for (const std::string& line : lines) {
        if (line.empty()) {
            baseline += StatisticsGap;
            continue;
        }
        canvas.Text(left, baseline, line, StatisticsStyle);
        baseline += StatisticsLeading;
    }
}

// A sensor user's first page: the consensus summary and the profile, then the
// glucose around the events.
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
    DrawLines(canvas, page.left, profileTop + profileHeight + SectionGap,
              SensorEventLines(sensor, content.unit, content.events));
    const std::vector<std::string> footer = SensorFooterLines();
    double baseline =
        page.size.height - BottomMargin - FooterLeading * static_cast<double>(footer.size() - 1);
    for (const std::string& line : footer) {
        canvas.Text(page.left, baseline, line, FooterStyle);
        baseline += FooterLeading;
    }
}

}  // namespace

std::optional<Paper> PaperNamed(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "a4") return Paper::A4;
    if (lower == "letter") return Paper::Letter;
    return std::nullopt;
}

PaperSize SizeOf(Paper paper) {
    return paper == Paper::Letter ? LetterSize : A4Size;
}

PdfChartFrames ChartFramesOf(Paper paper) {
    const PageGeometry page = GeometryOf(paper);
    return {page.timeOfDay, page.dayByDay};
}

std::string SummaryPdf(const SummaryContent& content, Paper paper, std::string_view printedTime) {
    const PageGeometry page = GeometryOf(paper);
    PdfCanvas canvas(page.size.width, page.size.height);
    DrawHeader(canvas, page, content);
    if (content.sensor) {
        DrawSensorPage(canvas, page, content);
        return canvas.Finish({std::string(SummaryTitle) + " of " + content.userId + ", " +
                                  content.fromDate + " to " + content.toDate,
                              std::string("glu-summary ") + GLU_VERSION,
                              CreationDate(content.printedDate, printedTime)});
    }
    DrawRanges(canvas, page, content);
    DrawTimeOfDay(canvas, page, content);
    DrawDayByDay(canvas, page, content);
    DrawStatistics(canvas, page, content);
    DrawFooter(canvas, page);
    return canvas.Finish({std::string(SummaryTitle) + " of " + content.userId + ", " +
                              content.fromDate + " to " + content.toDate,
                          std::string("glu-summary ") + GLU_VERSION,
                          CreationDate(content.printedDate, printedTime)});
}

}  // namespace glu
