// The entry point every program's main() hands over to: it runs the program
// on the terminal of standard input and output.
#pragma once

#include <functional>

#include "common/platform.h"

namespace glu {

// Runs `program` with a TerminalConsole, the system clock, the process
// environment, the disk and the joined arguments, and gives the exit status. The
// terminal is restored before a failure is printed to standard error, after
// the program's name. Without a terminal on standard input and output it
// prints one line and gives 2, leaving the screen untouched.
int RunOnTerminal(const std::function<RunOutcome(const Platform&)>& program, int argc, char** argv,
                  Disk& disk);

}  // namespace glu
