// The totals block that ends every printed report, cancelled ones included:
// tests, highs and lows with their share of the tests, the days printed, the
// end line and the form feed.
#pragma once

#include "report/report_printout.h"

namespace glu::report {

void PrintTotalsBlock(ReportPrintout& printout);

}  // namespace glu::report
