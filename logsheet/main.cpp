/*
 * Entry point that lets the command line settle the run first and opens the terminal program only
 * when it did not; either way the result becomes the process's exit status.
 */
#include <iostream>
#include <string_view>

#include "common/screen_arguments.h"
#include "common/system_disk.h"
#include "common/terminal_main.h"
#include "logsheet/log_sheet_program.h"

namespace {

// Adjacent literals join into one string, so a line of the text ends only where \n is written.
constexpr std::string_view UsageText =
    "Usage: glu-log [ID]\n"
    "Prints blank log sheets headed by a user's daily events and usual doses, for\n"
    "writing readings down by hand and posting them later.\n"
    "\n"
    "  ID          the user of the sheets, the initials (default: GLUID; without\n"
    "              either the program asks for it)\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "\n"
    "The data directory is GLUPATH, a plain prefix ending in \"/\". The printer is\n"
    "GLUPRN (a file, a device or \"|command\"); unset, sheets are appended to\n"
    "GLUPATH + \"GLU-LOG.PRN\". The program needs a terminal of 80 columns by 25\n"
    "rows. More in the manual page, glu-log(1).\n";

}  // namespace

int main(int argc, char** argv) {
    // Tests whether there is an answer, not its value: a status of 0 also returns here, before
    // RunOnTerminal is called.
    if (auto answered =
            glu::AnswerScreenArguments(argc, argv, {"glu-log", UsageText}, std::cout, std::cerr))
        return *answered;
    // The disk is chosen here and passed in as an argument.
    return glu::RunOnTerminal(glu::logsheet::RunLogSheetProgram, argc, argv, glu::SystemDisk());
}
