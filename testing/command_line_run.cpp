/*
 * Calls a command-line program's entry function inside the test process, with string streams in
 * place of its standard streams, and separately picks the example dates out of a help text.
 */
#include "testing/command_line_run.h"

#include <sstream>

namespace glu::testing {

CommandLineRun RunCommandLine(CommandLineMain program, std::string_view programName,
                              std::vector<std::string> arguments, const Environment& environment,
                              const Clock& clock, Disk& disk, std::string_view input) {
    arguments.insert(arguments.begin(), std::string(programName));
    // The pointers lead into the strings of arguments, so the program name goes in first and the
    // vector must not change until program returns. The closing null is not counted in argc.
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

std::vector<std::string> HelpDateExamples(std::string_view help) {
    constexpr std::string_view Lead = "yyyy-mm-dd: ";
    std::vector<std::string> dates;
    const std::size_t start = help.find(Lead);
    if (start == std::string_view::npos) return dates;
    std::string_view rest = help.substr(start + Lead.size());
    rest = rest.substr(0, rest.find('\n'));
    // With "2026-01-02, 2026-03-04" the loop takes the first date and the push after it the last;
    // an empty line gives one empty string.
    for (std::size_t comma; (comma = rest.find(", ")) != std::string_view::npos;) {
        dates.emplace_back(rest.substr(0, comma));
        rest.remove_prefix(comma + 2);
    }
    dates.emplace_back(rest);
    return dates;
}

}  // namespace glu::testing
