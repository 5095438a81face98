// The detail reports: "B" (blood glucose), "I" (insulin) and any letter
// without a layout of its own, which prints as "B" with the unit averages of
// "I" in its averages line. One line per day: the tests, the day's average BG
// with its mark, the six events' readings (or units) and the day's units.
#pragma once

#include "report/report_printout.h"

namespace glu::report {

// Continues the day prefix with the day's line and ends it.
void PrintDetailDayLine(ReportPrintout& printout);

// After the last day: tests per day, the report's average BG, each event's
// average and the average units per day with insulin.
void PrintDetailAverages(ReportPrintout& printout);

}  // namespace glu::report
