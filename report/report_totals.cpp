#include "report/report_totals.h"

#include "common/print_format.h"

namespace glu::report {
namespace {

constexpr int EndLineColumn = 30;

// A count as "####" and, when it is above 0, its share of the tests as "##.# %".
void PrintCountLine(PrinterStream& out, std::string_view label, std::int64_t count,
                    std::int64_t tests) {
    out.Print(label);
    out.Print(FormatPicture(static_cast<double>(count), "####"));
    // The second condition prevents a division by zero. With 3 highs in 8 tests the line shows
    // 37.5 %; a count of 0 ends after its number.
    if (count > 0 && tests > 0) {
        out.Print("   ");
        out.Print(FormatPicture(static_cast<double>(count) * 100.0 / static_cast<double>(tests),
                                "##.# %"));
    }
    out.EndLine();
}

}  // namespace

void PrintTotalsBlock(ReportPrintout& printout) {
    PrinterStream& out = printout.out;
    const ReportCounters& report = printout.figures.report;
    out.EndLine();
    out.Print("Total BG Tests ------> ");
    out.Print(FormatPicture(static_cast<double>(report.tests), "####"));
    out.EndLine();
    PrintCountLine(out, "Total BG's High -----> ", report.highCount, report.tests);
    PrintCountLine(out, "Total BG's Low ------> ", report.lowCount, report.tests);
    out.Print("Total Days Printed --> ");
    out.Print(FormatPicture(static_cast<double>(printout.run.dayCounter), "####"));
    out.EndLine();
    // A field no program wrote is in none of the figures above; the reader
    // is told, so that a short count is not taken for the whole diary.
    if (report.damagedFields > 0) {
        out.Print("Damaged Fields -----> ");
        out.Print(FormatPicture(static_cast<double>(report.damagedFields), "####"));
        out.Print("   (time, BG or units) left out");
        out.EndLine();
    }
    out.EndLine();
    out.PrintAtColumn(EndLineColumn, "*  *  *  End of Report  *  *  *");
    out.EndLine();
    out.FormFeed();
}

}  // namespace glu::report
