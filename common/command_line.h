// The command line of the command-line programs, glu-export, glu-summary and
// glu-import:
//   PROGRAM [--user ID] [--from DATE] [--to DATE] [--output FILE] [OWN OPTIONS]
//   PROGRAM [--user ID] [OWN OPTIONS] ARGUMENT
//   PROGRAM --help | --version
// A run of one ends with exit status 0 when done, 1 when the call itself was
// wrong (a usage error, an unknown user) and 2 when a file let it down; a
// failure is one line on standard error.
#pragma once

#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/disk.h"
#include "common/platform.h"
#include "common/progress_line.h"
#include "common/time_zone.h"

namespace glu {

inline constexpr int UsageErrorStatus = 1;
inline constexpr int FileErrorStatus = 2;

// What a command-line program is given besides its arguments; its main()
// makes the real ones, a test its own.
struct CommandLineContext {
    const Environment& environment;
    const Clock& clock;
    const TimeZone& timeZone;
    Disk& disk;
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    ProgressLine& progress;  // how far a long run has come, on err's terminal
};

// The entry of every command-line program; returns the exit status.
using CommandLineMain = int (*)(int argc, char** argv, const CommandLineContext& context);

// The message holds the text of the command line and of the files as given;
// each program shows it its own way.
class CommandLineFailure : public std::runtime_error {
  public:
    CommandLineFailure(int exitStatus, const std::string& message)
        : std::runtime_error(message), exitStatus_(exitStatus) {}
    int ExitStatus() const { return exitStatus_; }

  private:
    int exitStatus_;
};

struct CommandLineOptions {
    std::string userId;  // as given; empty when not given
    std::optional<std::string> fromDate;
    std::optional<std::string> toDate;
    std::optional<std::string> outputFile;  // none: the program's own destination
    bool help = false;
    bool version = false;
    // The program's own options given, by name: the value, or "" for a flag.
    std::map<std::string, std::string, std::less<>> ownOptions;
    std::optional<std::string> operand;  // the argument after the options, where one is taken
};

// An option that only one program takes, such as --pdf FILE.
struct ProgramOption {
    const char* name;  // without the "--"
    bool takesValue;
};

// What makes one program's command line its own.
struct CommandLineProgram {
    std::string_view name;   // "glu-export"
    std::string_view usage;  // the text --help shows
    // Text from the command line or a data file as the program's messages show it.
    std::string (*messageText)(std::string_view text);
    std::span<const ProgramOption> ownOptions = {};
    // --from, --to and --output, for the programs that write a range of days.
    bool takesRangeAndOutput = true;
    // One argument besides the options, such as glu-import's FILE.
    bool takesOperand = false;
};

// Throws CommandLineFailure for an unknown option, a missing or empty value,
// or an argument that is no option; the message sends the user to
// programName's --help. ownOptions are taken besides the common ones.
CommandLineOptions ParseCommandLineOptions(int argc, char** argv, std::string_view programName,
                                           std::span<const ProgramOption> ownOptions = {});
// The same with the options and the argument the program takes.
CommandLineOptions ParseCommandLineOptions(int argc, char** argv,
                                           const CommandLineProgram& program);

// The user of --user, else of GLUID, as every program takes its user ID:
// upper case, padded with blanks to three, a longer ID kept whole. Throws
// CommandLineFailure when neither names one.
std::string CommandLineUserId(const CommandLineOptions& options, const Environment& environment);

// The system date "mm-dd-yyyy" as "mm-dd-yy".
std::string TodayDate(const Clock& clock);

// The whole run of a program: parses the arguments, answers --help and
// --version on out, and otherwise calls run with the options. A
// CommandLineFailure or a FatalError becomes one line on err. Returns the
// exit status.
int RunCommandLineProgram(int argc, char** argv, const CommandLineProgram& program,
                          std::ostream& out, std::ostream& err,
                          const std::function<void(CommandLineOptions)>& run);

}  // namespace glu
