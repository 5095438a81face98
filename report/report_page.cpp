/*
 * Lays out the top of a report page and the opening of a body line, writing straight to the
 * printout's printer stream. The header routine advances the page number and resets the line count
 * in the shared run state, then hands over to the helpers. The first-page block adds its event
 * lines to that count, so it has to run after the reset.
 */
#include "report/report_page.h"

#include <algorithm>

#include "common/column_placement.h"
#include "common/dates.h"
#include "common/day_sequence.h"
#include "common/print_format.h"
#include "common/text.h"
#include "data/entry_fields.h"

namespace glu::report {
namespace {

constexpr int HeaderLines = 8;
constexpr int PageNumberColumn = 70;
constexpr int RangeTitleColumn = 48;
constexpr int UsualTimeColumn = 30;
constexpr int UsualUnitsColumn = 38;
constexpr int UsualTypeColumn = 43;
constexpr int BodyColumn = 5;

// The conversion reads the year and day number from a work area and leaves the text in it; a local
// one keeps any shared work area untouched.
std::string DateOf(YearDay day) {
    WorkArea work;
    work.WorkYear = day.year;
    work.WorkDayNumber = day.dayNumber;
    DayNumberToDate(work);
    return work.WorkText;
}

void PrintCentred(PrinterStream& out, const std::string& text) {
    out.PrintAtColumn(CentredColumn(text.size()), text);
    out.EndLine();
}

// The events the report covers, with their usual time and dose.
void PrintEventLines(ReportPrintout& printout) {
    PrinterStream& out = printout.out;
    for (int event = 1; event <= EventCount; ++event) {
        // Events are numbered from 1 but stored from 0, so event 1 reads element 0.
        const EventSetup& setup = printout.events[static_cast<std::size_t>(event - 1)];
        if (!IsEventSelected(printout.parameters.selection, event)) continue;
        if (IsBlank(FieldView(setup.name))) continue;
        out.Print("Daily Event #" + FormatNumber(event));
        out.Print(FieldView(setup.name));
        const std::string_view usualTime = FieldView(setup.usualTime);
        // A blank time is printed as it stands; only a filled one is converted to the printout's
        // time format.
        out.PrintAtColumn(UsualTimeColumn, IsBlank(usualTime)
                                               ? std::string(usualTime)
                                               : ShownStoredTime(usualTime, printout.timeFormat));
        out.PrintAtColumn(UsualUnitsColumn, FieldView(setup.usualUnits));
        out.PrintAtColumn(UsualTypeColumn, FieldView(setup.usualType));
        out.EndLine();
        // Only printed events count: three of them raise a count of 8 to 11.
        ++printout.run.lineCount;
    }
}

void PrintFirstPageBlock(ReportPrintout& printout) {
    PrinterStream& out = printout.out;
    const ReportParameters& parameters = printout.parameters;
    // The days the report covers, as the day loop walks them: a To date
    // earlier in the year than the From date is a day of the next year.
    const DaySequence sequence(parameters.fromYear, parameters.fromDay, parameters.toDay);
    // Both dates come from the sequence, so the heading names the days actually walked.
    out.Print("Date Range: " + DateOf(sequence.First()) + " TO " + DateOf(sequence.Last()));
    out.PrintAtColumn(RangeTitleColumn, parameters.reportTitle);
    out.EndLine();
    out.PrintAtColumn(RangeTitleColumn, FieldView(printout.user.fullName));
    out.EndLine();
    if (parameters.reportType == "C") {
        out.Print("Selecting by USER CODE - " + parameters.selection.codeSelection);
        out.EndLine();
    } else {
        PrintEventLines(printout);
    }
}

void PrintColumnHeadings(const ReportPrintout& printout) {
    PrinterStream& out = printout.out;
    if (printout.listReport) {
        out.PrintAtColumn(BodyColumn, "--Date--  Event.......  -Time- ");
        // The first heading part is 31 characters from column 5, ending in column 35, so this part
        // starts after one blank column.
        out.PrintAtColumn(37, "B/G   Units Typ Code  Remarks.....");
    } else {
        out.PrintAtColumn(BodyColumn, "--Date-- Tests  Avg.");
        if (printout.insulinDependent) {
            out.Print("   #-1    #-2    #-3    #-4    #-5    #-6   Units");
        }
    }
    out.EndLine();
    out.PrintAtColumn(BodyColumn, std::string(69, '-'));
    out.EndLine();
}

}  // namespace

void PrintPageHeader(ReportPrintout& printout) {
    PrinterStream& out = printout.out;
    ReportRun& run = printout.run;
    ++run.pageNumber;
    // With a page number starting at 0, the first page becomes 1 and prints without a feed.
    if (run.pageNumber > 1) out.FormFeed();
    run.lineCount = HeaderLines;
    out.Print("Date: " + printout.systemDate);
    out.PrintAtColumn(PageNumberColumn, "Page: " + FormatNumber(run.pageNumber));
    out.EndLine();
    PrintCentred(out, printout.programTitle);
    // Page 1 shows this title beside the date range instead.
    if (run.pageNumber > 1) PrintCentred(out, printout.parameters.reportTitle);
    out.EndLine();
    if (run.pageNumber == 1) PrintFirstPageBlock(printout);
    out.EndLine();
    PrintColumnHeadings(printout);
}

void PrintDayPrefix(ReportPrintout& printout) {
    const ReportRun& run = printout.run;
    PrinterStream& out = printout.out;
    out.PrintAtColumn(BodyColumn, run.weekday);
    out.Print(" ");
    // Takes "03-14" from "03-14-95"; a shorter text is printed whole, and an empty one prints
    // nothing.
    out.Print(std::string_view(run.dateText).substr(0, 5));
    out.Print(" ");
}

}  // namespace glu::report
