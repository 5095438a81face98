/*
 * Starts the report program: arguments that can be answered at once end the run with their own
 * status, and otherwise the report runs on the terminal against the system's disk.
 */
#include <iostream>
#include <string_view>

#include "common/screen_arguments.h"
#include "common/system_disk.h"
#include "common/terminal_main.h"
#include "report/report_program.h"

namespace {

constexpr std::string_view UsageText =
    "Usage: glu-rpt [ID]\n"
    "Prints reports of a user's diary over a date range: blood glucose, insulin,\n"
    "a daily-event list and a user-code list, each closed by totals.\n"
    "\n"
    "  ID          the user whose diary is reported, the initials (default: GLUID;\n"
    "              without either the program asks for it)\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "\n"
    "The data directory is GLUPATH, a plain prefix ending in \"/\". The printer is\n"
    "GLUPRN (a file, a device or \"|command\"); unset, reports are appended to\n"
    "GLUPATH + \"GLU-RPT.PRN\". The program needs a terminal of 80 columns by 25\n"
    "rows. More in the manual page, glu-rpt(1).\n";

}  // namespace

int main(int argc, char** argv) {
    // A result here is the exit status, returned before RunOnTerminal is reached, so answered
    // arguments never start the report program.
    if (auto answered =
            glu::AnswerScreenArguments(argc, argv, {"glu-rpt", UsageText}, std::cout, std::cerr))
        return *answered;
    // RunReportProgram is handed over, not called here.
    return glu::RunOnTerminal(glu::report::RunReportProgram, argc, argv, glu::SystemDisk());
}
