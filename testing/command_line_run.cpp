#include "testing/command_line_run.h"

#include <sstream>

namespace glu::testing {

CommandLineRun RunCommandLine(CommandLineMain program, std::string_view programName,
                              std::vector<std::string> arguments, const Environment& environment,
                              const Clock& clock, Disk& disk, std::string_view input) {
    arguments.insert(arguments.begin(), std::string(programName));
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::istringstream in{std::string(input)};
    std::ostringstream out;
    std::ostringstream err;
    NoProgressLine progress;
    // The zone TZ names as the test has set it.
    const SystemTimeZone timeZone;
    CommandLineRun run;
    run.status = program(static_cast<int>(arguments.size()), argv.data(),
                         {environment, clock, timeZone, disk, in, out, err, progress});
    run.out = out.str();
    run.err = err.str();
    return run;
}

}  // namespace glu::testing
