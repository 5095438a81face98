// Test support for the command-line programs: a run from its arguments, as a
// shell would start it, with what it wrote on standard output and standard
// error and its exit status.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/command_line.h"

namespace glu::testing {

struct CommandLineRun {
    int status = 0;
    std::string out;
    std::string err;
};

// Runs program with programName and then the arguments as its argv, on the
// environment, clock and disk given, in the time zone TZ names, with input as
// its standard input and no progress line.
CommandLineRun RunCommandLine(CommandLineMain program, std::string_view programName,
                              std::vector<std::string> arguments, const Environment& environment,
                              const Clock& clock, Disk& disk, std::string_view input = {});

// The dates a --help text shows, comma-separated after "yyyy-mm-dd: " to the
// end of that line, as a user would copy them.
std::vector<std::string> HelpDateExamples(std::string_view help);

}  // namespace glu::testing
