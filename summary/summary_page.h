// The summary as printed pages: 80 columns and at most 60 lines a page, every
// figure labelled, BG figures in the user's unit. The page is made of blocks
// (the readings, the ranges, the events, ...), each ending with the empty
// line that follows it, laid onto as many pages as they take; a block is
// split only when it is longer than a page. Lines carry no line ends; the
// page output adds them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/dates.h"
#include "data/user_setup_file.h"
#include "summary/period_entries.h"
#include "summary/reading_patterns.h"
#include "summary/sensor_page.h"
#include "summary/summary_statistics.h"

namespace glu::summary {

inline constexpr int PageWidth = 80;
inline constexpr int PageLength = 60;
inline constexpr std::string_view SummaryTitle = "Blood Glucose Summary";

// A user code written in the period, with the code list's description.
struct CodeUse {
    std::string code;         // as stored
    std::string description;  // Latin-1; empty when the code list has none for it
    int count = 0;
};

struct SummaryContent {
    std::string userId;
    std::string fullName;
    std::string printedDate;  // the system date, "mm-dd-yyyy"
    std::vector<DiaryDay> days;
    std::vector<DiaryDay> previousDays;  // empty when there is no previous period
    // The last day asked for, when it lay after today and the period ends today.
    std::optional<DiaryDay> askedLastDay;
    BgUnit unit = BgUnit::MgPerDl;
    OwnTargetRange target;
    EventSetups events;     // the user's events, for their names
    PeriodEntries entries;  // the period's, for the chart
    SummaryFigures figures;
    std::optional<SummaryFigures> previousFigures;
    // The sensor's figures, for a period with sensor readings: they lead the
    // page, and the meter's readings stay in the event table.
    std::optional<SensorSummary> sensor;
    // The previous period's, from the same store, beside the sensor's; none
    // when there is no previous period.
    std::optional<SensorPeriodFigures> previousSensor;
    std::vector<CodeUse> codes;  // the most used first
};

using PageLines = std::vector<std::string>;

std::vector<PageLines> LayOutSummaryPages(const SummaryContent& content);

// The parts of the page that the PDF page shows as well, so that the two
// never disagree. A block of lines ends with the empty line that follows it
// on the page.
std::string PeriodText(const SummaryContent& content);
std::string PreviousPeriodText(const SummaryContent& content);
PageLines ReadingsLines(const SummaryContent& content);
PageLines RangeLines(const SummaryContent& content);
PageLines EstimateLines(const SummaryContent& content);
PageLines EventLines(const SummaryContent& content);
PageLines InsulinLines(const SummaryContent& content);
PageLines PatternLines(const SummaryContent& content);
PageLines CodeLines(const SummaryContent& content);
// What the chart leaves out: readings without a time, damaged fields.
PageLines ChartNoteLines(const SummaryFigures& figures);
PageLines FooterLines();

// "mm-dd-yyyy".
std::string LongDate(DiaryDay day);
// "mm-dd", for the days of a period the heading names.
std::string ShortDate(DiaryDay day);

// A consensus range: its name, its limits in the user's unit.
struct BandRow {
    std::string_view name;
    std::string limits;
};

std::array<BandRow, BandCount> BandRows(BgUnit unit);

// A goal of the consensus as the page prints it: its range ("Below 70"), its
// label ("Below 70, %"), its goal ("under 4 %"). The PDF writes the range
// alone, beside a share that carries its own %.
struct GoalRow {
    std::string range;
    std::string label;
    std::string goal;
};

GoalRow GoalRowOf(const RangeGoal& goal, BgUnit unit);

// "70 to 180", "3.9 to 10.0".
std::string RangeText(int low, int high, BgUnit unit);

}  // namespace glu::summary
