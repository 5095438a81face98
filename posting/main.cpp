/*
 * Starts the posting program: the command line is answered first, and unless that settles the run,
 * RunPostingProgram gets the terminal and the system disk, and its result becomes the exit status.
 */
#include <iostream>
#include <string_view>

#include "common/screen_arguments.h"
#include "common/system_disk.h"
#include "common/terminal_main.h"
#include "posting/posting_program.h"

namespace {

constexpr std::string_view UsageText =
    "Usage: glu-pst [ID]\n"
    "Posts the days of a user's diary: the time, BG reading, insulin units, insulin\n"
    "type and code of each of the six daily events, with the day's average BG and\n"
    "total units.\n"
    "\n"
    "  ID          the user whose diary is posted, the initials (default: GLUID;\n"
    "              without either the program asks for it)\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "\n"
    "The data directory is GLUPATH, a plain prefix ending in \"/\". The program\n"
    "needs a terminal of 80 columns by 25 rows. More in the manual page, glu-pst(1).\n";

}  // namespace

int main(int argc, char** argv) {
    // A value here is the exit status of a run already over, so main returns before the terminal
    // is touched.
    if (auto answered =
            glu::AnswerScreenArguments(argc, argv, {"glu-pst", UsageText}, std::cout, std::cerr))
        return *answered;
    return glu::RunOnTerminal(glu::posting::RunPostingProgram, argc, argv, glu::SystemDisk());
}
