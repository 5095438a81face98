/*
 * Runs AnswerScreenArguments over a table of command lines and compares the status and both output
 * streams for each.
 */
#include "common/screen_arguments.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace glu {
namespace {

constexpr ScreenProgramText Program{"glu-su", "Usage: glu-su [ID]\n"};

struct Answer {
    std::optional<int> status;
    std::string out;
    std::string err;
};

// Puts a program name in front as argv[0], which the scan skips; without it the first real
// argument would go unseen. The vector is taken by value, so the table's own list stays unchanged.
Answer AnswerFor(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "glu-su");
    std::ostringstream out;
    std::ostringstream err;
    const std::optional<int> status = AnswerScreenArguments(static_cast<int>(arguments.size()),
                                                            arguments.data(), Program, out, err);
    return {status, out.str(), err.str()};
}

TEST(ScreenArguments, HelpVersionAndOptionsAreNeverAnId) {
    // Built from the same macro as the code under test, so a new version number needs no change
    // here.
    const std::string version = std::string("glu-su ") + GLU_VERSION + "\n";
    struct Case {
        const char* name;
        std::vector<const char*> arguments;
        std::optional<int> status;
        std::string out;
        std::string err;
    };
    // The dash cases show that options match whole and in exact case: "--H" is not taken for
    // "--help", and a lone "-" is refused rather than read as an ID. The two-option cases fix that
    // order decides, whether the first is known or not.
    const Case cases[] = {
        {"no argument runs the program", {}, std::nullopt, "", ""},
        {"an ID runs the program", {"jd"}, std::nullopt, "", ""},
        {"an ID of two words runs the program", {"j", "d"}, std::nullopt, "", ""},
        {"an empty argument runs the program", {""}, std::nullopt, "", ""},
        {"--help shows the usage", {"--help"}, 0, "Usage: glu-su [ID]\n", ""},
        {"--help after an ID", {"jd", "--help"}, 0, "Usage: glu-su [ID]\n", ""},
        {"--version", {"--version"}, 0, version, ""},
        {"the first option decides", {"--version", "--help"}, 0, version, ""},
        {"an unknown option", {"-x"}, 1, "", "glu-su: unknown option -x (see glu-su --help)\n"},
        {"help shortened is unknown",
         {"--H"},
         1,
         "",
         "glu-su: unknown option --H (see glu-su --help)\n"},
        {"a lone dash", {"-"}, 1, "", "glu-su: unknown option - (see glu-su --help)\n"},
        {"an unknown option before --help",
         {"-h", "--help"},
         1,
         "",
         "glu-su: unknown option -h (see glu-su --help)\n"},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, since all cases share the same expectations below.
        SCOPED_TRACE(c.name);
        const Answer answer = AnswerFor(c.arguments);
        // Comparing the optional itself keeps "run the program" (no value) apart from an answered
        // option's 0.
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.out, c.out);
        EXPECT_EQ(answer.err, c.err);
    }
}

}  // namespace
}  // namespace glu
