/*
 * Reads a program's arguments with getopt_long against a table built for that program, and wraps a
 * whole run so that failures become a message and an exit status. Own options are numbered in
 * table order, so a returned code leads back to its entry by subtraction. The helpers that fetch
 * values and word refusals read getopt's globals optarg, optopt and optind, so they must run
 * before the next getopt_long call. Bad usage is thrown from wherever it is found and caught in
 * RunCommandLineProgram.
 */
#include "common/command_line.h"

#include <getopt.h>

#include <array>
#include <vector>

#include "common/console.h"
#include "common/dates.h"
#include "common/startup.h"

namespace glu {

namespace {

// Above every character, so that an unknown short option is never taken
// for a long one; a program's own options follow from FirstOwnOption, in the
// order it gives them.
enum OptionCode {
    UserOption = 256,
    FromOption,
    ToOption,
    OutputOption,
    HelpOption,
    VersionOption,
    FirstOwnOption
};

constexpr std::array<option, 3> CommonOptions{{
    {"user", required_argument, nullptr, UserOption},
    {"help", no_argument, nullptr, HelpOption},
    {"version", no_argument, nullptr, VersionOption},
}};

// Kept apart from the common options so that a program without a date range does not have these in
// its table.
constexpr std::array<option, 3> RangeAndOutputOptions{{
    {"from", required_argument, nullptr, FromOption},
    {"to", required_argument, nullptr, ToOption},
    {"output", required_argument, nullptr, OutputOption},
}};

// The common options, then the program's own, ended as getopt_long wants.
std::vector<option> LongOptions(const CommandLineProgram& program) {
    std::vector<option> options(CommonOptions.begin(), CommonOptions.end());
    if (program.takesRangeAndOutput) {
        options.insert(options.end(), RangeAndOutputOptions.begin(), RangeAndOutputOptions.end());
    }
    const std::span<const ProgramOption> ownOptions = program.ownOptions;
    // The codes must follow the order of ownOptions, as the parser uses code - FirstOwnOption as
    // the index: the second own option gets 263, and 263 - 262 is 1.
    int code = FirstOwnOption;
    for (const ProgramOption& own : ownOptions) {
        options.push_back(
            {own.name, own.takesValue ? required_argument : no_argument, nullptr, code++});
    }
    options.push_back({nullptr, 0, nullptr, 0});
    return options;
}

[[noreturn]] void FailUsage(std::string_view programName, const std::string& message) {
    throw CommandLineFailure(UsageErrorStatus,
                             message + " (see " + std::string(programName) + " --help)");
}

std::string OptionValue(std::string_view programName, const char* name) {
    // Called only for options declared with required_argument, for which getopt_long has set
    // optarg. An empty value can still arrive, as in "--from=".
    std::string value = optarg;
    if (value.empty()) FailUsage(programName, std::string("--") + name + " needs a value");
    return value;
}

void TakeOwnOption(std::string_view programName, const ProgramOption& own,
                   CommandLineOptions& options) {
    // A repeated option replaces its earlier value. A flag is stored with an empty value, so its
    // presence in the map is what counts.
    options.ownOptions[own.name] = own.takesValue ? OptionValue(programName, own.name) : "";
}

// The option getopt_long stopped at: optopt names a short option or the code
// of a long one that lacks its value or was given one it does not take, and
// is 0 for a long option it does not know, which is then the argument just
// passed.
std::string OffendingOption(char** argv, const std::vector<option>& longOptions) {
    // The name test skips the closing entry: its val is 0, which would match the optopt of an
    // unknown long option.
    for (const option& known : longOptions) {
        if (known.name != nullptr && known.val == optopt) return std::string("--") + known.name;
    }
    if (optopt != 0) return "-" + std::string(1, static_cast<char>(optopt));
    return argv[optind - 1];
}

// "--help=yes" names an option that is known but takes no value.
std::string RefusedOptionMessage(char** argv, const std::vector<option>& longOptions) {
    // Tested before the general wording, because OffendingOption would find the same option and
    // the message would call it unknown.
    for (const option& known : longOptions) {
        if (known.name != nullptr && known.val == optopt && known.has_arg == no_argument) {
            return std::string("--") + known.name + " takes no value";
        }
    }
    return "unknown option " + OffendingOption(argv, longOptions);
}

}  // namespace

CommandLineOptions ParseCommandLineOptions(int argc, char** argv, std::string_view programName,
                                           std::span<const ProgramOption> ownOptions) {
    // messageText may be null here because parsing never calls it; only RunCommandLineProgram
    // does. The fields left out keep their defaults, so the range and output options are accepted
    // and an operand is refused.
    return ParseCommandLineOptions(
        argc, argv, CommandLineProgram{.name = programName,
                                               .usage = {},
                                               .messageText = nullptr,
                                               .ownOptions = ownOptions});
}

CommandLineOptions ParseCommandLineOptions(int argc, char** argv,
                                           const CommandLineProgram& program) {
    const std::string_view programName = program.name;
    const std::span<const ProgramOption> ownOptions = program.ownOptions;
    const std::vector<option> longOptions = LongOptions(program);
    CommandLineOptions options;
    // Messages are the program's own, and a second parse in the same process
    // starts afresh (optind 0 makes getopt_long start again).
    opterr = 0;
    optind = 0;
    int code;
    // The leading colon makes getopt_long return ':' for a missing value instead of '?'. No
    // letters follow it, so every short option is refused.
    while ((code = getopt_long(argc, argv, ":", longOptions.data(), nullptr)) != -1) {
        switch (code) {
            case UserOption:
                // Taken without OptionValue's check, so an empty --user looks the same as none
                // given.
                options.userId = optarg;
                break;
            case FromOption:
                options.fromDate = OptionValue(programName, "from");
                break;
            case ToOption:
                options.toDate = OptionValue(programName, "to");
                break;
            case OutputOption:
                options.outputFile = OptionValue(programName, "output");
                break;
            case HelpOption:
                options.help = true;
                break;
            case VersionOption:
                options.version = true;
                break;
            case ':':
                FailUsage(programName, OffendingOption(argv, longOptions) + " needs a value");
            default:
                // The '?' of a refused option lies below FirstOwnOption and so ends here; the
                // range test also keeps the index below within ownOptions.
                if (code < FirstOwnOption || code >= FirstOwnOption + std::ssize(ownOptions)) {
                    FailUsage(programName, RefusedOptionMessage(argv, longOptions));
                }
                TakeOwnOption(programName,
                              ownOptions[static_cast<std::size_t>(code - FirstOwnOption)], options);
        }
    }
    // GNU getopt_long moves other arguments behind the options as it goes, unless POSIXLY_CORRECT
    // is set, so the operand may also come before them. Whatever is left after it is an error.
    if (program.takesOperand && optind < argc) options.operand = argv[optind++];
    if (optind < argc) FailUsage(programName, std::string("unexpected argument ") + argv[optind]);
    return options;
}

std::string CommandLineUserId(const CommandLineOptions& options, const Environment& environment) {
    std::string id = DefaultUserId(options.userId, environment.Value("GLUID"));
    // The ID is padded with blanks, so a missing one shows as all blanks rather than as an empty
    // string; this test covers both.
    if (id.find_first_not_of(' ') == std::string::npos) {
        throw CommandLineFailure(UsageErrorStatus, "no user: give --user ID or set GLUID");
    }
    return id;
}

std::string TodayDate(const Clock& clock) {
    return TwoDigitYearDate(clock.SystemDate());
}

int RunCommandLineProgram(int argc, char** argv, const CommandLineProgram& program,
                          std::ostream& out, std::ostream& err,
                          const std::function<void(CommandLineOptions)>& run) {
    try {
        CommandLineOptions options = ParseCommandLineOptions(argc, argv, program);
        // Answered only once the whole line has parsed, so --help beside an unknown option still
        // fails. Help wins when both are given, and neither needs a user.
        if (options.help) {
            out << program.usage;
            return 0;
        }
        if (options.version) {
            out << program.name << " " << GLU_VERSION << "\n";
            return 0;
        }
        run(std::move(options));
        return 0;
    } catch (const CommandLineFailure& failure) {
        // Only this message goes through messageText, which must therefore be set for programs run
        // this way; a FatalError's text is written as it is. Exceptions of other types pass on to
        // the caller.
        err << program.name << ": " << program.messageText(failure.what()) << "\n";
        return failure.ExitStatus();
    } catch (const FatalError& failure) {
        err << program.name << ": " << failure.what() << "\n";
        return FileErrorStatus;
    }
}

}  // namespace glu
