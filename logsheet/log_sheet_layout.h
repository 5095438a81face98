// The printed form of a log sheet: the head (title line, set-up block, column
// heading) and one block of box lines per day.
#pragma once

#include <string>
#include <string_view>

#include "common/printer.h"
#include "data/user_setup_file.h"

namespace glu::logsheet {

// A sheet has room for 51 lines of day blocks.
inline constexpr int SheetDayLines = 51;

// The text as shown: a control character becomes "?", so that no byte of a
// record can steer the terminal. The printer stream has the same rule of its
// own (a NUL printing as a blank).
std::string PrintableText(std::string_view text);

// An event takes part in the sheet when its name is not blank.
bool IsNamedEvent(const EventSetup& event);
int CountNamedEvents(const EventSetups& events);

// A day block holds one line per named event and an empty line.
int DaysPerSheet(int namedEvents);

// The program title, the user's full name and the starting date at column 70.
void PrintTitleLine(PrinterStream& printer, std::string_view title, std::string_view fullName,
                    std::string_view startingDate);

// "Set-Up.:" and, from column 10, one line per named event: its number, name,
// usual time in the user's time format, usual units and insulin type.
void PrintSetupBlock(PrinterStream& printer, const EventSetups& events,
                     std::string_view timeFormat);

// The column heading and the line of dashes under it.
void PrintColumnHeading(PrinterStream& printer);

// The weekday and date (mm-dd) of a day, one line of boxes per named event,
// and an empty line.
void PrintDayBlock(PrinterStream& printer, std::string_view weekday, std::string_view date,
                   const EventSetups& events);

}  // namespace glu::logsheet
