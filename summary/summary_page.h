// The summary page: 80 columns and at most 60 lines, every figure labelled,
// BG figures in the user's unit. Lines carry no line ends; the page output
// adds them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/user_setup_file.h"
#include "summary/period_entries.h"
#include "summary/summary_statistics.h"

namespace glu {

inline constexpr int PageWidth = 80;
inline constexpr int PageLength = 60;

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
};

std::vector<std::string> LayOutSummaryPage(const SummaryContent& content);

}  // namespace glu
