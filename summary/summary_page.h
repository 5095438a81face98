// The summary page: 80 columns and at most 60 lines, every figure labelled,
// BG figures in the user's unit. Lines carry no line ends; the page output
// adds them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/user_setup_file.h"
#include "summary/period_entries.h"
#include "summary/sensor_page.h"
#include "summary/summary_statistics.h"

namespace glu {

inline constexpr int PageWidth = 80;
inline constexpr int PageLength = 60;
inline constexpr std::string_view SummaryTitle = "Blood Glucose Summary";

struct SummaryContent {
    std::string userId;
    std::string fullName;
    std::string printedDate;  // the system date, "mm-dd-yyyy"
    std::string fromDate;     // "mm-dd-yy"
    std::string toDate;
    std::string previousFromDate;  // empty when there is no previous period
    std::string previousToDate;
    BgUnit unit = BgUnit::MgPerDl;
    OwnTargetRange target;
    EventSetups events;     // the user's events, for their names
    PeriodEntries entries;  // the period's, for the chart
    SummaryFigures figures;
    std::optional<SummaryFigures> previousFigures;
    // The sensor's figures, for a period with sensor readings: they lead the
    // page, and the meter's readings stay in the event table.
    std::optional<SensorSummary> sensor;
};

std::vector<std::string> LayOutSummaryPage(const SummaryContent& content);

// The parts of the page that the PDF page shows as well, so that the two
// never disagree. A block of lines ends with the empty line that follows it
// on the page.
std::string PeriodText(const SummaryContent& content);
std::string PreviousPeriodText(const SummaryContent& content);
std::vector<std::string> ReadingsLines(const SummaryContent& content);
std::vector<std::string> EstimateLines(const SummaryContent& content);
std::vector<std::string> EventLines(const SummaryContent& content);
std::vector<std::string> InsulinLines(const SummaryContent& content);
// What the chart leaves out: readings without a time, damaged fields.
std::vector<std::string> ChartNoteLines(const SummaryFigures& figures);
std::vector<std::string> FooterLines();

// A consensus range: its name, its limits in the user's unit, its goal.
struct BandRow {
    std::string_view name;
    std::string limits;
    std::string_view goal;
};

std::array<BandRow, BandCount> BandRows(BgUnit unit);
// "70 to 180", "3.9 to 10.0".
std::string RangeText(int low, int high, BgUnit unit);

}  // namespace glu
