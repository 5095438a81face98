/*
 * Calls a program's main function in-process with a C-style argv and string streams, and returns
 * its status and output.
 */
#include "testing/command_line_run.h"

#include <sstream>

namespace glu::testing {

CommandLineRun RunCommandLine(std::string_view programName, std::vector<std::string> arguments,
                              const CommandLineMain& program) {
    arguments.insert(arguments.begin(), std::string(programName));
    std::vector<char*> argv;
    // The pointers lead into the strings themselves, so arguments must not grow from here on; the
    // name is inserted first for that reason.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::ostringstream out;
    std::ostringstream err;
    CommandLineRun run;
    run.status = program(static_cast<int>(arguments.size()), argv.data(), out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

}  // namespace glu::testing
