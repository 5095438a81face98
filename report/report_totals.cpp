#include "report/report_totals.h"

#include "common/print_format.h"

namespace glu {
namespace {

constexpr int EndLineColumn = 30;

// A count as "####" and, when it is above 0, its share of the tests as "##.# %".
void PrintCountLine(PrintBuffer& printer, std::string_view label, std::int64_t count,
                    std::int64_t tests) {
    printer.Print(label);
    printer.Print(FormatPicture(static_cast<double>(count), "####"));
    if (count > 0 && tests > 0) {
        printer.Print("   ");
        printer.Print(FormatPicture(static_cast<double>(count) * 100.0 / static_cast<double>(tests),
                                    "##.# %"));
    }
    printer.EndLine();
}

}  // namespace

void PrintTotalsBlock(ReportPrintout& printout) {
    PrintBuffer& printer = printout.out;
    const ReportCounters& report = printout.figures.report;
    printer.EndLine();
    printer.Print("Total BG Tests ------> ");
    printer.Print(FormatPicture(static_cast<double>(report.tests), "####"));
    printer.EndLine();
    PrintCountLine(printer, "Total BG's High -----> ", report.highCount, report.tests);
    PrintCountLine(printer, "Total BG's Low ------> ", report.lowCount, report.tests);
    printer.Print("Total Days Printed --> ");
    printer.Print(FormatPicture(static_cast<double>(printout.run.dayCounter), "####"));
    printer.EndLine();
    printer.EndLine();
    printer.PrintAtColumn(EndLineColumn, "*  *  *  End of Report  *  *  *");
    printer.EndLine();
    printer.FormFeed();
}

}  // namespace glu
