/*
 * Reads the command line with getopt_long into a SummaryOptions and turns every mistake into a
 * SummaryFailure with the usage status. Dates and the user are taken as text and not checked here.
 * Parsing goes on after --help or --version, so a mistake later in the line still fails.
 */
#include "summary/summary_options.h"

#include <getopt.h>

#include <array>

#include "summary/printable_text.h"
#include "summary/summary_failure.h"

namespace glu {

namespace {

// The codes start at 1 because optopt is 0 for an unknown long option, and they stay clear of the
// ':' and '?' that getopt_long returns.
enum OptionCode { UserOption = 1, FromOption, ToOption, OutputOption, HelpOption, VersionOption };

// getopt_long finds the end of the table by the last entry of zeros.
constexpr std::array<option, 7> LongOptions{{
    {"user", required_argument, nullptr, UserOption},
    {"from", required_argument, nullptr, FromOption},
    {"to", required_argument, nullptr, ToOption},
    {"output", required_argument, nullptr, OutputOption},
    {"help", no_argument, nullptr, HelpOption},
    {"version", no_argument, nullptr, VersionOption},
    {nullptr, 0, nullptr, 0},
}};

[[noreturn]] void FailUsage(const std::string& message) {
    throw SummaryFailure(SummaryUsageError, message + " (see glu-summary --help)");
}

// The option getopt_long stopped at: optopt names a short option or the code
// of a long one that lacks its value, and is 0 for a long option it does not
// know, which is then the argument just passed.
std::string OffendingOption(char** argv) {
    for (const option& known : LongOptions) {
        // The test of the name skips the closing entry, whose code 0 would match an unknown
        // option.
        if (known.name != nullptr && known.val == optopt) return std::string("--") + known.name;
    }
    // No short options exist, so "-x" arrives here with optopt 'x' and is named as "-x".
    if (optopt != 0) return "-" + PrintableText(std::string(1, static_cast<char>(optopt)));
    return PrintableText(argv[optind - 1]);
}

// Called only for options that require an argument, so optarg is set; what remains to be caught is
// an empty one, as in --from "".
std::string OptionValue(const char* name) {
    std::string value = optarg;
    if (value.empty()) FailUsage(std::string("--") + name + " needs a value");
    return value;
}

}  // namespace

SummaryOptions ParseSummaryOptions(int argc, char** argv) {
    SummaryOptions options;
    // Messages are the program's own, and a second parse in the same process
    // starts afresh (optind 0 makes getopt_long start again).
    opterr = 0;
    optind = 0;
    int code;
    // The short option string holds only a colon, which makes getopt_long return ':' for a missing
    // value and '?' for other errors.
    while ((code = getopt_long(argc, argv, ":", LongOptions.data(), nullptr)) != -1) {
        switch (code) {
            case UserOption:
                // Unlike the other values, an empty user is accepted and counts as not given. An
                // option given twice keeps its last value.
                options.userId = optarg;
                break;
            case FromOption:
                options.fromDate = OptionValue("from");
                break;
            case ToOption:
                options.toDate = OptionValue("to");
                break;
            case OutputOption:
                options.outputFile = OptionValue("output");
                break;
            case HelpOption:
                options.help = true;
                break;
            case VersionOption:
                options.version = true;
                break;
            case ':':
                // FailUsage does not return, so no break is needed before the default case.
                FailUsage(OffendingOption(argv) + " needs a value");
            default:
                FailUsage("unknown option " + OffendingOption(argv));
        }
    }
    // After the loop optind stands at the first argument that is no option; one is enough to
    // refuse the call.
    if (optind < argc) FailUsage("unexpected argument " + PrintableText(argv[optind]));
    return options;
}

std::string SummaryUsageText() {
    return "Usage: glu-summary [--user ID] [--from DATE] [--to DATE] [--output FILE]\n"
           "Prints one page of a user's readings over a date range: counts, mean and\n"
           "spread, time in the consensus ranges, estimated A1c, each daily event,\n"
           "insulin, and a chart of the day.\n"
           "\n"
           "  --user ID       the user (default: GLUID)\n"
           "  --from DATE     the first day, typed as in the programs: 12-25-95, 1/5/96, 122595\n"
           "                  (default: 29 days before the last day)\n"
           "  --to DATE       the last day (default: yesterday)\n"
           "  --output FILE   write the page to FILE, replaced whole, instead of the printer;\n"
           "                  - is standard output\n"
           "  --help          show this text\n"
           "  --version       show the version\n"
           "\n"
           "The data directory is GLUPATH, a plain prefix ending in \"/\". The printer is\n"
           "GLUPRN (a file, a device or \"|command\"); unset, the page is appended to\n"
           "GLUPATH + \"GLU-SUM.PRN\".\n"
           "Exit status: 0 done, 1 usage error or unknown user, 2 file error.\n";
}

}  // namespace glu
