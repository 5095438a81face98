/*
 * Starts the set-up program from the command line: it answers arguments that need no screen, or
 * else hands RunSetupProgram to the terminal runner with the system's disk.
 */
#include <iostream>
#include <string_view>

#include "common/screen_arguments.h"
#include "common/system_disk.h"
#include "common/terminal_main.h"
#include "setup/setup_program.h"

namespace {

constexpr std::string_view UsageText =
    "Usage: glu-su [ID]\n"
    "Sets up the users of the diary: the full name, insulin dependent or not, 12- or\n"
    "24-hour times, mg/dl or mmol/l, the target range, and six daily events with\n"
    "their usual time and dose.\n"
    "\n"
    "  ID          the user to set up, the initials (default: GLUID; without\n"
    "              either the program asks for it)\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "\n"
    "The data directory is GLUPATH, a plain prefix ending in \"/\". The program\n"
    "needs a terminal of 80 columns by 25 rows. More in the manual page, glu-su(1).\n";

}  // namespace

int main(int argc, char** argv) {
    // Any answer ends the program here with its exit code, before RunOnTerminal is reached; the
    // test is for an answer, not for a code other than zero.
    if (auto answered =
            glu::AnswerScreenArguments(argc, argv, {"glu-su", UsageText}, std::cout, std::cerr))
        return *answered;
    return glu::RunOnTerminal(glu::setup::RunSetupProgram, argc, argv, glu::SystemDisk());
}
