/*
 * Prints a list report's lines for one day and the averages that close the report. Each event
 * passes the recorded, event and code tests before it gets a line, and a day without a selection
 * in force ends with a summary. The first line continues a day prefix that is already printed, so
 * each day must end at least one line. The run's line count is raised together with the day's
 * lines, while the closing block leaves it alone.
 */
#include "report/list_report.h"

#include <algorithm>

#include "common/print_format.h"
#include "data/entry_fields.h"

namespace glu::report {
namespace {

constexpr int NameColumn = 15;
constexpr int TimeColumn = 28;
constexpr int BgColumn = 36;
constexpr int UnitsColumn = 44;
constexpr int TypeColumn = 50;
constexpr int CodeColumn = 54;
constexpr int RemarksColumn = 59;
constexpr int DayAverageColumn = 24;
constexpr int ReportAverageColumn = 17;
constexpr int DaySummaryLines = 3;

// The tests add up: an event must be recorded, have its number selected and, only while a code
// selection is in force, carry a matching code.
bool IsListed(const ReportPrintout& printout, const EventEntry& entry, int event) {
    if (!IsRecordedEvent(entry)) return false;
    const ReportSelection& selection = printout.parameters.selection;
    if (!IsEventSelected(selection, event)) return false;
    return !IsCodeSelectionInForce(selection) ||
           MatchCodeSelection(selection, FieldView(entry.userCode));
}

std::string_view MarkText(BgMark mark) {
    switch (mark) {
        case BgMark::High:
            return "*HI";
        case BgMark::Low:
            return "*LO";
        case BgMark::None:
            break;
    }
    return {};
}

// Ends its line but does not count it; the caller raises lineCount. Columns must stay ascending,
// or an item would move to the next line.
void PrintEventLine(ReportPrintout& printout, const EventEntry& entry, int event) {
    PrinterStream& out = printout.out;
    out.PrintAtColumn(NameColumn,
                      FieldView(printout.events[static_cast<std::size_t>(event - 1)].name));
    // A blank stored time shows as 7 blanks.
    out.PrintAtColumn(TimeColumn, printout.displayTimes.Of(FieldView(entry.time)));
    const std::string_view bg = FieldView(entry.bg);
    const long value = ReadEntryBg(bg).value.value_or(0);
    // Only a positive number can be shown in tenths, 100 as 10.0. Other text prints as stored, so
    // an unreadable reading stays visible.
    if (value > 0 && printout.mmol) {
        out.PrintAtColumn(BgColumn, FormatPicture(static_cast<double>(value) / 10.0, "##.#"));
    } else {
        out.PrintAtColumn(BgColumn, " ");
        out.Print(bg);
    }
    out.Print(MarkText(MarkReading(printout.targets, bg)));
    out.PrintAtColumn(UnitsColumn, FieldView(entry.units));
    out.PrintAtColumn(TypeColumn, FieldView(entry.insulinType));
    const std::string_view code = FieldView(entry.userCode);
    out.PrintAtColumn(CodeColumn, code);
    out.PrintAtColumn(RemarksColumn, printout.codeDescriptions.Of(code));
    out.EndLine();
}

// Ends three lines, the rule, the averages and a blank one, which DaySummaryLines must match to
// keep lineCount right.
void PrintDaySummary(ReportPrintout& printout) {
    PrinterStream& out = printout.out;
    const DayFigures& day = printout.figures.day;
    out.PrintAtColumn(BgColumn, std::string(11, '-'));
    out.EndLine();
    out.PrintAtColumn(DayAverageColumn, "Average ->");
    out.PrintAtColumn(BgColumn, FormatBg(printout, static_cast<double>(day.bgAverage)));
    out.Print("   ");
    out.Print(FormatPicture(UnitsOfTenths(day.unitTenths), "####"));
    out.EndLine();
    out.EndLine();
    printout.run.lineCount += DaySummaryLines;
}

// A quotient held as an integer, or 0 without a divisor.
std::int64_t RoundedAverage(std::int64_t sum, std::int64_t count) {
    if (count <= 0) return 0;
    // Ties go to the even neighbour: 245 over 2 is 122.5 and gives 122.
    return RoundHalfEven(static_cast<double>(sum) / static_cast<double>(count));
}

}  // namespace

void PrintListDayLines(ReportPrintout& printout) {
    PrinterStream& out = printout.out;
    bool noLineYet = true;
    for (int event = 1; event <= EventCount; ++event) {
        const EventEntry& entry = printout.entries[static_cast<std::size_t>(event - 1)];
        if (!IsListed(printout, entry, event)) continue;
        PrintEventLine(printout, entry, event);
        ++printout.run.lineCount;
        noLineYet = false;
    }
    // With no event listed, the day prefix still waits on an open line; ending it keeps the next
    // day off that line.
    if (noLineYet) {
        out.EndLine();
        ++printout.run.lineCount;
    }
    const ReportSelection& selection = printout.parameters.selection;
    // Either selection alone is enough to drop the summary and its three counted lines.
    if (!IsEventSelectionInForce(selection) && !IsCodeSelectionInForce(selection)) {
        PrintDaySummary(printout);
    }
}

void PrintListClosingBlock(ReportPrintout& printout) {
    PrinterStream& out = printout.out;
    const ReportCounters& report = printout.figures.report;
    out.PrintAtColumn(BgColumn, std::string(11, '='));
    out.EndLine();
    out.PrintAtColumn(ReportAverageColumn, "Report Average -> ");
    out.PrintAtColumn(
        BgColumn,
        FormatBg(printout, static_cast<double>(RoundedAverage(report.bgSum, report.tests))));
    out.Print("   ");
    // Divides by insulin entries, not days as the detail reports do: 300 tenths in 6 entries over
    // 3 days give 5 here, 10 there. Without entries the average is 0.
    const double averageUnits =
        report.insulinEntries > 0
            ? UnitsOfTenths(report.unitTenths) / static_cast<double>(report.insulinEntries)
            : 0.0;
    out.Print(FormatPicture(averageUnits, "####"));
    out.EndLine();
}

}  // namespace glu::report
