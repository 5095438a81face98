#include "report/report_page.h"

#include <algorithm>

#include "common/print_format.h"

namespace glu {
namespace {

constexpr int HeaderLines = 8;
constexpr int PageNumberColumn = 70;
constexpr int RangeTitleColumn = 48;
constexpr int UsualTimeColumn = 30;
constexpr int UsualUnitsColumn = 38;
constexpr int UsualTypeColumn = 43;
constexpr int BodyColumn = 5;

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

void PrintCentred(PrintBuffer& printer, const std::string& text) {
    printer.PrintAtColumn(CentredColumn(text.size()), text);
    printer.EndLine();
}

// The events the report covers, with their usual time and dose.
void PrintEventLines(ReportPrintout& printout) {
    PrintBuffer& printer = printout.out;
    for (int event = 1; event <= EventCount; ++event) {
        const EventSetup& setup = printout.events[static_cast<std::size_t>(event - 1)];
        if (!IsEventSelected(printout.parameters.selection, event)) continue;
        if (IsBlank(FieldView(setup.name))) continue;
        printer.Print("Daily Event #" + FormatNumber(event));
        printer.Print(FieldView(setup.name));
        const std::string_view usualTime = FieldView(setup.usualTime);
        printer.PrintAtColumn(UsualTimeColumn, IsBlank(usualTime)
                                                   ? std::string(usualTime)
                                                   : DisplayTime(usualTime, printout.timeFormat));
        printer.PrintAtColumn(UsualUnitsColumn, FieldView(setup.usualUnits));
        printer.PrintAtColumn(UsualTypeColumn, FieldView(setup.usualType));
        printer.EndLine();
        ++printout.run.lineCount;
    }
}

void PrintFirstPageBlock(ReportPrintout& printout) {
    PrintBuffer& printer = printout.out;
    const ReportParameters& parameters = printout.parameters;
    printer.Print("Date Range: " + parameters.fromDate + " TO " + parameters.toDate);
    printer.PrintAtColumn(RangeTitleColumn, parameters.reportTitle);
    printer.EndLine();
    printer.PrintAtColumn(RangeTitleColumn, FieldView(printout.user.fullName));
    printer.EndLine();
    if (parameters.reportType == "C") {
        printer.Print("Selecting by USER CODE - " + parameters.selection.codeSelection);
        printer.EndLine();
    } else {
        PrintEventLines(printout);
    }
}

void PrintColumnHeadings(const ReportPrintout& printout) {
    PrintBuffer& printer = printout.out;
    if (printout.listReport) {
        printer.PrintAtColumn(BodyColumn, "--Date--  Event.......  -Time- ");
        printer.PrintAtColumn(37, "B/G   Units Typ Code  Remarks.....");
    } else {
        printer.PrintAtColumn(BodyColumn, "--Date-- Tests  Avg.");
        if (printout.insulinDependent) {
            printer.Print("   #-1    #-2    #-3    #-4    #-5    #-6   Units");
        }
    }
    printer.EndLine();
    printer.PrintAtColumn(BodyColumn, std::string(69, '-'));
    printer.EndLine();
}

}  // namespace

void PrintPageHeader(ReportPrintout& printout) {
    PrintBuffer& printer = printout.out;
    ReportRun& run = printout.run;
    ++run.pageNumber;
    if (run.pageNumber > 1) printer.FormFeed();
    run.lineCount = HeaderLines;
    printer.Print("Date: " + printout.systemDate);
    printer.PrintAtColumn(PageNumberColumn, "Page: " + FormatNumber(run.pageNumber));
    printer.EndLine();
    PrintCentred(printer, printout.programTitle);
    if (run.pageNumber > 1) PrintCentred(printer, printout.parameters.reportTitle);
    printer.EndLine();
    if (run.pageNumber == 1) PrintFirstPageBlock(printout);
    printer.EndLine();
    PrintColumnHeadings(printout);
}

void PrintDayPrefix(ReportPrintout& printout) {
    const ReportRun& run = printout.run;
    std::string prefix;
    prefix.reserve(10);
    prefix.append(run.weekday).append(" ").append(run.dateText, 0, 5).append(" ");
    printout.out.PrintAtColumn(BodyColumn, prefix);
}

}  // namespace glu
