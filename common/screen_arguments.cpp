/*
 * Scans the arguments in order and lets the first that starts with a dash settle the answer. A
 * returned status means the arguments have been dealt with; an empty result leaves them to the
 * program.
 */
#include "common/screen_arguments.h"

#include <string>

#include "common/command_line.h"

namespace glu {

std::optional<int> AnswerScreenArguments(int argc, const char* const* argv,
                                         const ScreenProgramText& program, std::ostream& out,
                                         std::ostream& err) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // The empty test comes first because front() needs at least one character. Plain words are
        // passed over without ending the scan, so "jd --help" still shows the usage.
        if (argument.empty() || argument.front() != '-') continue;
        if (argument == "--help") {
            out << program.usage;
            return 0;
        }
        if (argument == "--version") {
            out << program.name << " " << GLU_VERSION << "\n";
            return 0;
        }
        err << program.name << ": unknown option " << argument << " (see " << program.name
            << " --help)\n";
        return UsageErrorStatus;
    }
    return std::nullopt;
}

}  // namespace glu
