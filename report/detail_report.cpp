/*
 * Builds a detail report's day line from left to right on the printer stream, and the averages
 * line that closes the report. The test count and day average come first, then the report type
 * picks BG readings or insulin units for the event columns. Sums and counts arrive ready in
 * printout.figures; here they are only divided and formatted. Items go out in ascending column
 * order, because a column already passed lands on the next line.
 */
#include "report/detail_report.h"

#include "common/print_format.h"
#include "data/entry_fields.h"

namespace glu::report {
namespace {

constexpr int UnitsColumn = 70;
constexpr int AveragesRuleColumn = 15;
constexpr int TestsPerDayColumn = 13;
constexpr int ReportAverageColumn = 20;
// Four digits from 69 end at column 72, as do the day lines' three digits from 70 and the 58-dash
// rule from 15.
constexpr int UnitsPerDayColumn = 69;

// Event k's reading starts at column 7k + 20, its units at 7k + 21.
int EventColumn(int event) {
    return 7 * event + 20;
}

std::string_view MarkText(BgMark mark) {
    switch (mark) {
        case BgMark::High:
            return "*H";
        case BgMark::Low:
            return "*L";
        case BgMark::None:
            break;
    }
    return {};
}

void PrintReadings(const ReportPrintout& printout) {
    PrinterStream& out = printout.out;
    for (int event = 1; event <= EventCount; ++event) {
        const EventEntry& entry = printout.entries[static_cast<std::size_t>(event - 1)];
        const std::string_view bg = FieldView(entry.bg);
        const long value = ReadEntryBg(bg).value.value_or(0);
        // A stored 55 prints as 5.5 in mmol. Zero, unreadable text and readings in the other unit
        // print as stored, after one blank.
        if (value > 0 && printout.mmol) {
            out.PrintAtColumn(EventColumn(event),
                              FormatPicture(static_cast<double>(value) / 10.0, "##.#"));
        } else {
            out.PrintAtColumn(EventColumn(event), " ");
            out.Print(bg);
        }
        out.Print(MarkText(MarkReading(printout.targets, bg)));
    }
    out.PrintAtColumn(UnitsColumn,
                      FormatPicture(UnitsOfTenths(printout.figures.day.unitTenths), "###"));
}

void PrintUnits(const ReportPrintout& printout) {
    PrinterStream& out = printout.out;
    for (int event = 1; event <= EventCount; ++event) {
        const EventEntry& entry = printout.entries[static_cast<std::size_t>(event - 1)];
        // A skipped event needs no filler, since the next one is placed by its absolute column.
        if (entry.insulinType[0] == 'X') continue;
        out.PrintAtColumn(EventColumn(event) + 1, FieldView(entry.units));
        out.Print(FieldView(entry.insulinType));
    }
    out.PrintAtColumn(UnitsColumn,
                      FormatPicture(UnitsOfTenths(printout.figures.day.unitTenths), "###"));
}

std::string EventAverage(const ReportPrintout& printout, const EventCounter& counter) {
    if (printout.parameters.reportType == "B") {
        // The blanks hold the event's place, because the averages line sets these items one after
        // another, not by column. A positive sum must come with a nonzero count.
        if (counter.bgSum <= 0) return "    ";
        const double average = static_cast<double>(RoundHalfEven(
            static_cast<double>(counter.bgSum) / static_cast<double>(counter.bgCount)));
        return FormatBg(printout, average);
    }
    if (counter.unitTenthsSum <= 0) return "    ";
    return FormatPicture(
        UnitsOfTenths(counter.unitTenthsSum) / static_cast<double>(counter.unitsCount), "####");
}

}  // namespace

void PrintDetailDayLine(ReportPrintout& printout) {
    PrinterStream& out = printout.out;
    const DayFigures& day = printout.figures.day;
    out.Print(FormatNumber(day.tests));
    out.Print("  ");
    out.Print(FormatBg(printout, static_cast<double>(day.bgAverage)));
    out.Print(MarkText(MarkAverage(printout.targets, day.bgAverage)));
    // Only "I" leaves out the readings; for a user who is not insulin dependent, its line ends
    // after the day average.
    if (printout.parameters.reportType != "I") {
        PrintReadings(printout);
    } else if (printout.insulinDependent) {
        PrintUnits(printout);
    }
    out.EndLine();
    ++printout.run.lineCount;
}

void PrintDetailAverages(ReportPrintout& printout) {
    PrinterStream& out = printout.out;
    const ReportCounters& report = printout.figures.report;
    out.PrintAtColumn(AveragesRuleColumn, std::string(58, '-'));
    out.EndLine();
    out.Print("Average ->");
    // Leaving here also keeps the divisions by tests below from a zero divisor.
    if (report.tests == 0) {
        out.Print("** NO BG DATA **");
        out.EndLine();
        return;
    }
    const auto tests = static_cast<double>(report.tests);
    out.PrintAtColumn(TestsPerDayColumn,
                      FormatPicture(tests / static_cast<double>(printout.run.dayCounter), "##.#"));
    out.PrintAtColumn(ReportAverageColumn,
                      FormatBg(printout, static_cast<double>(report.bgSum) / tests));
    // With four-character averages, three blanks between them repeat the readings' step of 7: 27,
    // 34, up to 62.
    for (const EventCounter& counter : printout.figures.events) {
        out.Print("   ");
        out.Print(EventAverage(printout, counter));
    }
    // Days without insulin stay out of the divisor: 600 tenths over 3 insulin days give 20 units.
    if (report.insulinDays > 0) {
        out.PrintAtColumn(UnitsPerDayColumn,
                          FormatPicture(UnitsOfTenths(report.unitTenths) /
                                            static_cast<double>(report.insulinDays),
                                        "####"));
    }
    out.EndLine();
}

}  // namespace glu::report
