#include "report/detail_report.h"

#include "common/dates.h"
#include "common/print_format.h"

namespace glu {
namespace {

constexpr int UnitsColumn = 70;
constexpr int AveragesRuleColumn = 15;
constexpr int TestsPerDayColumn = 13;
constexpr int ReportAverageColumn = 20;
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

void PrintReadings(const ReportPrintout& printout, PrintBuffer& line) {
    for (int event = 1; event <= EventCount; ++event) {
        const EventEntry& entry = printout.entries[static_cast<std::size_t>(event - 1)];
        const std::string_view bg = FieldView(entry.bg);
        const long value = ReadNumber(bg);
        if (value > 0 && printout.mmol) {
            line.PrintAtColumn(EventColumn(event),
                               FormatPicture(static_cast<double>(value) / 10.0, "##.#"));
        } else {
            line.PrintAtColumn(EventColumn(event), " ");
            line.Print(bg);
        }
        line.Print(MarkText(MarkReading(printout.targets, bg)));
    }
    line.PrintAtColumn(UnitsColumn,
                       FormatPicture(static_cast<double>(printout.figures.day.units), "###"));
}

void PrintUnits(const ReportPrintout& printout, PrintBuffer& line) {
    for (int event = 1; event <= EventCount; ++event) {
        const EventEntry& entry = printout.entries[static_cast<std::size_t>(event - 1)];
        if (entry.insulinType[0] == 'X') continue;
        line.PrintAtColumn(EventColumn(event) + 1, FieldView(entry.units));
        line.Print(FieldView(entry.insulinType));
    }
    line.PrintAtColumn(UnitsColumn,
                       FormatPicture(static_cast<double>(printout.figures.day.units), "###"));
}

std::string EventAverage(const ReportPrintout& printout, const EventCounter& counter) {
    if (printout.parameters.reportType == "B") {
        if (counter.bgSum <= 0) return "    ";
        const double average = static_cast<double>(RoundHalfEven(
            static_cast<double>(counter.bgSum) / static_cast<double>(counter.bgCount)));
        return FormatBg(printout, average);
    }
    if (counter.unitsSum <= 0) return "    ";
    return FormatPicture(
        static_cast<double>(counter.unitsSum) / static_cast<double>(counter.unitsCount), "####");
}

}  // namespace

void PrintDetailDayLine(ReportPrintout& printout) {
    PrintBuffer& line = printout.out;
    const DayFigures& day = printout.figures.day;
    line.Print(FormatNumber(day.tests));
    line.Print("  ");
    line.Print(FormatBg(printout, static_cast<double>(day.bgAverage)));
    line.Print(MarkText(MarkAverage(printout.targets, day.bgAverage)));
    if (printout.parameters.reportType != "I") {
        PrintReadings(printout, line);
    } else if (printout.insulinDependent) {
        PrintUnits(printout, line);
    }
    line.EndLine();
    ++printout.run.lineCount;
}

void PrintDetailAverages(ReportPrintout& printout) {
    PrintBuffer& printer = printout.out;
    const ReportCounters& report = printout.figures.report;
    printer.PrintAtColumn(AveragesRuleColumn, std::string(58, '-'));
    printer.EndLine();
    printer.Print("Average ->");
    if (report.tests == 0) {
        printer.Print("** NO BG DATA **");
        printer.EndLine();
        return;
    }
    const auto tests = static_cast<double>(report.tests);
    printer.PrintAtColumn(
        TestsPerDayColumn,
        FormatPicture(tests / static_cast<double>(printout.run.dayCounter), "##.#"));
    printer.PrintAtColumn(ReportAverageColumn,
                          FormatBg(printout, static_cast<double>(report.bgSum) / tests));
    for (const EventCounter& counter : printout.figures.events) {
        printer.Print("   ");
        printer.Print(EventAverage(printout, counter));
    }
    if (report.insulinDays > 0) {
        printer.PrintAtColumn(UnitsPerDayColumn,
                              FormatPicture(static_cast<double>(report.units) /
                                                static_cast<double>(report.insulinDays),
                                            "####"));
    }
    printer.EndLine();
}

}  // namespace glu
