/*
 * Writes the parts of a log sheet to a printer stream, from the title line down to the day blocks.
 * The functions keep no state between calls: the caller chooses the order and passes the same
 * events to the set-up block and the day blocks. Events with a blank name are skipped in both, and
 * DaysPerSheet turns the count of the others into the number of day blocks that fit.
 */
#include "logsheet/log_sheet_layout.h"

#include <algorithm>

#include "common/dates.h"
#include "common/print_format.h"

namespace glu::logsheet {
namespace {

constexpr int StartingDateColumn = 70;
constexpr int SetupEventColumn = 10;
constexpr int DayEventColumn = 12;
// BoxLine is 53 characters long, so from column 26 it ends at column 78, level with the rule of
// RuleLength dashes.
constexpr int BoxColumn = 26;
constexpr std::string_view HeadingLine =
    "Day -Date  Event.......   Time    B/G  Units  Typ  Code  Remarks........";
// Time, B/G, Units, Typ, Code and Remarks, each under its heading.
constexpr std::string_view BoxLine = "|____| |____| |___| |__| |___| |____________________|";
constexpr std::size_t RuleLength = 78;
// A blank usual time takes one column less than a time shown.
constexpr std::string_view BlankUsualTime = "      ";

// Works in a WorkArea of its own, so the caller's date and day number stay untouched while a time
// is formatted.
std::string UsualTimeText(const EventSetup& event, std::string_view timeFormat) {
    WorkArea work;
    work.WorkText = FieldText(event.usualTime);
    work.TimeFormat = std::string(timeFormat);
    NormalizeTime(work);
    if (work.WorkText == "     ") return std::string(BlankUsualTime);
    FormatTime(work);
    return work.WorkText;
}

}  // namespace

std::string PrintableText(std::string_view text) {
    std::string shown(text);
    for (char& c : shown) {
        // Where char is signed, a Latin-1 letter such as 0xFC is negative; compared without the
        // cast it would count as below 32 and become "?".
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 || code == 127) c = '?';
    }
    return shown;
}

bool IsNamedEvent(const EventSetup& event) {
    return std::any_of(event.name.begin(), event.name.end(), [](char c) { return c != ' '; });
}

int CountNamedEvents(const EventSetups& events) {
    return static_cast<int>(std::count_if(events.begin(), events.end(), IsNamedEvent));
}

// Six named events give 51 / 7 = 7 days, two give 51 / 3 = 17. The added line also keeps the
// divisor above zero: no events give 51 days.
int DaysPerSheet(int namedEvents) {
    return SheetDayLines / (namedEvents + 1);
}

void PrintTitleLine(PrinterStream& printer, std::string_view title, std::string_view fullName,
                    std::string_view startingDate) {
    printer.Print(title);
    printer.Print("     for.. ");
    printer.Print(fullName);
    printer.PrintAtColumn(StartingDateColumn, startingDate);
    printer.EndLine();
}

void PrintSetupBlock(PrinterStream& printer, const EventSetups& events,
                     std::string_view timeFormat) {
    printer.Print("Set-Up.:");
    // The first named event shares the line of "Set-Up.:". With no named event that line is still
    // open after the loop and has to be ended there.
    bool lineOpen = true;
    for (std::size_t index = 0; index < events.size(); ++index) {
        const EventSetup& event = events[index];
        if (!IsNamedEvent(event)) continue;
        // The number is the event's place in the record, not a running count: named events in
        // places 2 and 5 print as 2 and 5.
        printer.PrintAtColumn(SetupEventColumn, FormatNumber(static_cast<long long>(index) + 1));
        printer.Print(FieldText(event.name));
        printer.Print("  ");
        printer.Print(UsualTimeText(event, timeFormat));
        printer.Print("  ");
        printer.Print(FieldText(event.usualUnits));
        printer.Print(" ");
        printer.Print(FieldText(event.usualType));
        printer.EndLine();
        lineOpen = false;
    }
    if (lineOpen) printer.EndLine();
}

void PrintColumnHeading(PrinterStream& printer) {
    printer.Print(HeadingLine);
    printer.EndLine();
    printer.Print(std::string(RuleLength, '-'));
    printer.EndLine();
}

void PrintDayBlock(PrinterStream& printer, std::string_view weekday, std::string_view date,
                   const EventSetups& events) {
    printer.Print(weekday);
    printer.Print(" ");
    printer.Print(date.substr(0, 5));
    printer.Print(" ");
    // The first event's boxes go on the line of the date. Without named events the last EndLine
    // ends the date line itself, so the block is one line long, as DaysPerSheet reckons.
    for (const EventSetup& event : events) {
        if (!IsNamedEvent(event)) continue;
        printer.PrintAtColumn(DayEventColumn, FieldText(event.name));
        printer.Print("  ");
        printer.PrintAtColumn(BoxColumn, BoxLine);
        printer.EndLine();
    }
    printer.EndLine();
}

}  // namespace glu::logsheet
