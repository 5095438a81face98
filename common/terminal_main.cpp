/*
 * Turns the ways a run can end into one exit status and at most one line on standard error. Both
 * streams are checked before a console is built, so a refused start leaves the screen alone and
 * gives 2. After that the program runs on the console, and a standard exception it lets out
 * becomes status 1 with its text.
 */
#include "common/terminal_main.h"

#include <unistd.h>

#include <exception>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/terminal_console.h"

namespace glu {
namespace {

constexpr int NoTerminalStatus = 2;
constexpr int FailureStatus = 1;

std::string ProgramName(int argc, char** argv) {
    std::string path = argc > 0 && argv[0] != nullptr ? argv[0] : "glu";
    // "/usr/bin/glu" gives "glu"; a path without a slash is kept whole.
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

RunOutcome RunOnConsole(const std::function<RunOutcome(const Platform&)>& program,
                        TerminalConsole& console, Disk& disk, std::string argumentText) {
    SystemClock clock;
    ProcessEnvironment environment;
    Platform platform{console, clock, environment, disk, std::move(argumentText)};
    RunOutcome outcome;
    try {
        outcome = program(platform);
    } catch (const RunEnded& ended) {
        // The empty failure text keeps RunOnTerminal from printing a message for this ending.
        outcome = {ended.ExitStatus(), ""};
    } catch (const std::exception& failure) {
        outcome = {FailureStatus, failure.what()};
    }
    // The caller still owns the console when it prints the failure, so the terminal must be given
    // back here, not left to the destructor.
    console.Close();
    return outcome;
}

}  // namespace

int RunOnTerminal(const std::function<RunOutcome(const Platform&)>& program, int argc, char** argv,
                  Disk& disk) {
    std::string name = ProgramName(argc, argv);
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::cerr << name << ": needs a terminal\n";
        return NoTerminalStatus;
    }
    std::unique_ptr<TerminalConsole> console;
    try {
        console = std::make_unique<TerminalConsole>();
    } catch (const std::runtime_error& failure) {
        std::cerr << name << ": " << failure.what() << '\n';
        return NoTerminalStatus;
    }
    RunOutcome outcome = RunOnConsole(program, *console, disk, JoinArguments(argc, argv));
    if (!outcome.failure.empty()) std::cerr << name << ": " << outcome.failure << '\n';
    return outcome.exitStatus;
}

}  // namespace glu
