// The frame of the printed report: the page header with its column headings,
// and the weekday and date that begin each day's lines.
#pragma once

#include "report/report_printout.h"

namespace glu::report {

// Starts a page: a form feed from the second page on, the date and page line,
// the program title; later pages the report title, the first page the date
// range, the user and the events reported; then the column headings. The
// header counts as 8 lines, plus one per event line of the first page.
void PrintPageHeader(ReportPrintout& printout);

// From column 5: the weekday, a blank, "mm-dd", a blank; the line goes on.
void PrintDayPrefix(ReportPrintout& printout);

}  // namespace glu::report
