// Test support for the command-line programs: a run from its arguments, as a
// shell would start it, with what it wrote on standard output and standard
// error and its exit status.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace glu::testing {

struct CommandLineRun {
    int status = 0;
    std::string out;
    std::string err;
};

// The program's own run, given argc and argv (the program's name first) and
// the two streams.
using CommandLineMain =
    std::function<int(int argc, char** argv, std::ostream& out, std::ostream& err)>;

// Runs program with programName and then the arguments as its argv.
CommandLineRun RunCommandLine(std::string_view programName, std::vector<std::string> arguments,
                              const CommandLineMain& program);

}  // namespace glu::testing
