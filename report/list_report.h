// The list reports: "L" (daily event list) and "C" (user code list). One line
// per recorded event that the selections take: its name, time, BG with a
// mark, units, insulin type, user code and the code's description; without a
// selection each day closes with its average.
#pragma once

#include "report/report_printout.h"

namespace glu::report {

// Continues the day prefix with the day's event lines, or ends it alone.
void PrintListDayLines(ReportPrintout& printout);

// After the last day: the report's average BG and average units per insulin entry.
void PrintListClosingBlock(ReportPrintout& printout);

}  // namespace glu::report
