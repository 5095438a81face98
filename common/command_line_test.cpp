/*
 * Checks the way from argv to an exit status: parsing the common options, a program's own options
 * and an operand, then finding the user and today's date, and last the wrapper that runs a whole
 * program. Arguments builds a real argv for the parser, and the small Parse helpers choose which
 * options it knows. RunTestProgram sends the wrapper's two output streams to strings and records
 * whether the work was reached. Wrong calls are listed in tables, and their usage errors must
 * carry the exact message.
 */
#include "common/command_line.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/console.h"
#include "testing/program_runner.h"

namespace glu {
namespace {

// argv as a program gets it: the program's name first, then the arguments.
class Arguments {
  public:
    // The program's name goes in before any pointer is taken, because inserting moves the strings
    // and would leave earlier pointers stale. The closing null pointer is what C promises at
    // argv[argc].
    explicit Arguments(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {
        arguments_.insert(arguments_.begin(), "glu-test");
        for (std::string& argument : arguments_) argv_.push_back(argument.data());
        argv_.push_back(nullptr);
    }

    // Counts the strings and not the closing null: for {"--all"} it is 2, while argv_ holds 3
    // entries.
    int Count() const { return static_cast<int>(arguments_.size()); }
    char** Values() { return argv_.data(); }

  private:
    std::vector<std::string> arguments_;
    // Points into arguments_, which must not change after construction. A copy of the object would
    // still point into the original's strings.
    std::vector<char*> argv_;
};

// The argv built here is gone when the options come back, so a result that pointed into it would
// fail the callers' checks.
CommandLineOptions Parse(std::vector<std::string> arguments) {
    Arguments argv(std::move(arguments));
    return ParseCommandLineOptions(argv.Count(), argv.Values(), "glu-test");
}

TEST(ParseCommandLineOptionsTest, TakesEachOptionAndItsValue) {
    // Mixes both ways of giving a value, as the next argument and after an equals sign. The dates
    // come back just as typed; parsing does not check them.
    const CommandLineOptions all = Parse({"--user", "ann", "--from=12-1-95", "--to", "1/5/96",
                                          "--output", "page.txt", "--help", "--version"});
    EXPECT_EQ(all.userId, "ann");
    EXPECT_EQ(all.fromDate, "12-1-95");
    EXPECT_EQ(all.toDate, "1/5/96");
    EXPECT_EQ(all.outputFile, "page.txt");
    EXPECT_TRUE(all.help);
    EXPECT_TRUE(all.version);

    // A second parse in the same process starts afresh; an empty user is no
    // user, left to GLUID.
    const CommandLineOptions none = Parse({"--user", ""});
    EXPECT_EQ(none.userId, "");
    // A date or file not given is nullopt, which keeps it apart from a text.
    EXPECT_EQ(none.fromDate, std::nullopt);
    EXPECT_EQ(none.toDate, std::nullopt);
    EXPECT_EQ(none.outputFile, std::nullopt);
    EXPECT_FALSE(none.help);
    EXPECT_FALSE(none.version);
}

TEST(ParseCommandLineOptionsTest, AWrongCallIsAUsageErrorThatPointsToHelp) {
    // A value can be missing in three ways, all with the same message: nothing follows the option,
    // nothing follows the equals sign, or the next argument is empty. Only --user accepts an empty
    // value, as the test above shows.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--user", "ann", "-x"}, "unknown option -x"},
        {{"-\x01"}, "unknown option -\x01"},
        {{"--from"}, "--from needs a value"},
        {{"--to="}, "--to needs a value"},
        {{"--output", ""}, "--output needs a value"},
        {{"--user", "ann", "12-30-95"}, "unexpected argument 12-30-95"},
        // The text goes into the message as given; the program shows it.
        {{"--user", "ann", "d\xe9j\x01"}, "unexpected argument d\xe9j\x01"},
    };
    // A case that fails to throw is recorded and the loop goes on, so one run reports every wrong
    // row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            Parse(c.arguments);
            ADD_FAILURE() << "no failure";
        } catch (const CommandLineFailure& failure) {
            EXPECT_EQ(failure.ExitStatus(), UsageErrorStatus);
            // One operand is a std::string, so this compares the text and not the pointers.
            EXPECT_EQ(failure.what(), c.message + " (see glu-test --help)");
        }
    }
}

// The flag says whether the option takes a value: --pdf needs one, --all refuses one.
constexpr std::array<ProgramOption, 2> OwnOptions{{{"pdf", true}, {"all", false}}};

CommandLineOptions ParseWithOwnOptions(std::vector<std::string> arguments) {
    Arguments argv(std::move(arguments));
    return ParseCommandLineOptions(argv.Count(), argv.Values(), "glu-test", OwnOptions);
}

TEST(ParseCommandLineOptionsTest, TakesAProgramsOwnOptionsBesideTheCommonOnes) {
    const CommandLineOptions given =
        ParseWithOwnOptions({"--pdf", "page.pdf", "--user", "ann", "--all", "--output=-"});
    // An option without a value is stored with an empty text, so a program must ask whether the
    // key is present and not look at its value.
    EXPECT_EQ(given.ownOptions,
              (std::map<std::string, std::string, std::less<>>{{"pdf", "page.pdf"}, {"all", ""}}));
    EXPECT_EQ(given.userId, "ann");
    EXPECT_EQ(given.outputFile, "-");
    EXPECT_TRUE(ParseWithOwnOptions({"--user", "ann"}).ownOptions.empty());

    // With ownOptions false the row is parsed without OwnOptions, so the same --pdf that is valid
    // above becomes unknown.
    const struct {
        std::vector<std::string> arguments;
        bool ownOptions;
        std::string message;
    } cases[] = {
        {{"--pdf", "page.pdf"}, false, "unknown option --pdf"},
        {{"--all"}, false, "unknown option --all"},
        {{"--pdf"}, true, "--pdf needs a value"},
        {{"--pdf="}, true, "--pdf needs a value"},
        {{"--all=yes"}, true, "--all takes no value"},
        {{"--help=yes"}, true, "--help takes no value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            if (c.ownOptions) {
                ParseWithOwnOptions(c.arguments);
            } else {
                Parse(c.arguments);
            }
            ADD_FAILURE() << "no failure";
        } catch (const CommandLineFailure& failure) {
            EXPECT_EQ(failure.ExitStatus(), UsageErrorStatus);
            EXPECT_EQ(failure.what(), c.message + " (see glu-test --help)");
        }
    }
}

// The tests give this only to the parser and never run it as a program, so its usage can be empty
// and its messageText null. With takesRangeAndOutput false the parser does not know --from, --to
// and --output; takesOperand lets it accept one bare argument.
constexpr CommandLineProgram FileProgram{.name = "glu-test",
                                         .usage = {},
                                         .messageText = nullptr,
                                         .ownOptions = OwnOptions,
                                         .takesRangeAndOutput = false,
                                         .takesOperand = true};

TEST(ParseCommandLineOptionsTest, AProgramMayTakeOneArgumentAndLeaveTheRangeOptionsOut) {
    // The operand comes first here, so options must still be recognised after it.
    Arguments argv({"data.csv", "--all", "--user", "ann"});
    const CommandLineOptions given =
        ParseCommandLineOptions(argv.Count(), argv.Values(), FileProgram);
    EXPECT_EQ(given.operand, "data.csv");
    EXPECT_EQ(given.userId, "ann");
    // A lone dash is an operand and not an option with a missing name.
    Arguments dash({"-"});
    EXPECT_EQ(ParseCommandLineOptions(dash.Count(), dash.Values(), FileProgram).operand, "-");
    Arguments none({"--all"});
    EXPECT_EQ(ParseCommandLineOptions(none.Count(), none.Values(), FileProgram).operand,
              std::nullopt);

    // A second operand is the one reported, not the first. An unknown option is quoted as the
    // whole argument, so --to=01-01-26 keeps its value in the message.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"a.csv", "b.csv"}, "unexpected argument b.csv"},
        {{"--from", "01-01-26", "a.csv"}, "unknown option --from"},
        {{"--to=01-01-26", "a.csv"}, "unknown option --to=01-01-26"},
        {{"--output", "x", "a.csv"}, "unknown option --output"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Arguments wrong(c.arguments);
        try {
            ParseCommandLineOptions(wrong.Count(), wrong.Values(), FileProgram);
            ADD_FAILURE() << "no failure";
        } catch (const CommandLineFailure& failure) {
            EXPECT_EQ(failure.ExitStatus(), UsageErrorStatus);
            EXPECT_EQ(failure.what(), c.message + " (see glu-test --help)");
        }
    }
}

TEST(CommandLineUserIdTest, TakesTheUserAsEveryProgramDoes) {
    // The option wins over GLUID unless it is empty or blank. The result is in capitals and padded
    // to three characters, so "b" becomes "B" and two blanks, while the four of "anna" are not
    // cut. Only ASCII letters are raised: the byte \xe9 stays as it is.
    const struct {
        std::string option;
        std::string gluid;
        std::string userId;
    } cases[] = {
        {"ann", "BOB", "ANN"}, {"  ", "bob", "BOB"}, {"", "b", "B  "},
        {"a1", "", "A1 "},     {"anna", "", "ANNA"}, {"\xe9t", "", "\xe9T "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option + "/" + c.gluid);
        glu::testing::MapEnvironment environment;
        // Set in every row, even to an empty text, so the outcome does not hang on the environment
        // of whoever runs the tests.
        environment.values["GLUID"] = c.gluid;
        CommandLineOptions options;
        options.userId = c.option;
        EXPECT_EQ(CommandLineUserId(options, environment), c.userId);
    }
}

TEST(CommandLineUserIdTest, NoUserIsAUsageError) {
    glu::testing::MapEnvironment environment;
    // Both sources are blank but not empty, so a test for emptiness alone would let them through.
    environment.values["GLUID"] = "   ";
    CommandLineOptions options;
    options.userId = " ";
    try {
        CommandLineUserId(options, environment);
        ADD_FAILURE() << "no failure";
    } catch (const CommandLineFailure& failure) {
        EXPECT_EQ(failure.ExitStatus(), UsageErrorStatus);
        // This message carries its own advice and lacks the pointer to --help that the parser's
        // errors end with.
        EXPECT_STREQ(failure.what(), "no user: give --user ID or set GLUID");
    }
}

TEST(TodayDateTest, IsTheSystemDateWithATwoDigitYear) {
    glu::testing::FixedClock clock;
    // The year shrinks from 1999 to 99; the rest of the text stays.
    clock.date = "12-31-1999";
    EXPECT_EQ(TodayDate(clock), "12-31-99");
}

// Text in a test program's messages: a control character shows as "?".
std::string MarkedText(std::string_view text) {
    std::string marked(text);
    for (char& c : marked) {
        // Where char is signed, Latin-1 bytes such as \xe9 are negative and would count as below a
        // blank; the first test keeps them as they are.
        if (c >= 0 && c < ' ') c = '?';
    }
    return marked;
}

// The order is name, usage and messageText; the other members keep their defaults.
constexpr CommandLineProgram TestProgram{"glu-test", "Usage: glu-test\n", MarkedText};

struct ProgramRun {
    int status = 0;
    std::string out;
    std::string err;
    std::optional<CommandLineOptions> options;  // what the run was given; none when not run
};

// Runs TestProgram with its output kept in strings. The options are stored before work is called,
// so a run whose work throws can still be seen to have started.
ProgramRun RunTestProgram(
    std::vector<std::string> arguments, const std::function<void()>& work = [] {}) {
    Arguments argv(std::move(arguments));
    std::ostringstream out;
    std::ostringstream err;
    ProgramRun run;
    run.status = RunCommandLineProgram(argv.Count(), argv.Values(), TestProgram, out, err,
                                       [&](CommandLineOptions options) {
                                           run.options = std::move(options);
                                           work();
                                       });
    run.out = out.str();
    run.err = err.str();
    return run;
}

TEST(RunCommandLineProgramTest, HelpAndVersionAnswerWithoutARun) {
    // With both options given, help alone answers.
    ProgramRun run = RunTestProgram({"--help", "--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Usage: glu-test\n");
    EXPECT_FALSE(run.options);
    // The user given beside --version changes nothing: the version is printed and the work is not
    // called.
    run = RunTestProgram({"--version", "--user", "ann"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("glu-test ") + GLU_VERSION + "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(run.options);
}

TEST(RunCommandLineProgramTest, RunsWithTheOptions) {
    const ProgramRun run = RunTestProgram({"--user", "ann", "--output", "-"});
    EXPECT_EQ(run.status, 0);
    // Joined, the two texts are empty only if both are, so a good run prints nothing of its own.
    EXPECT_EQ(run.out + run.err, "");
    // Stops the test here if the work was not called, since the lines below read through the
    // optional.
    ASSERT_TRUE(run.options);
    EXPECT_EQ(run.options->userId, "ann");
    EXPECT_EQ(run.options->outputFile, "-");
}

TEST(RunCommandLineProgramTest, AFailureIsOneLineAndItsExitStatus) {
    // The first row fails in parsing, so its work is never reached; the other two throw from the
    // work itself. MarkedText is applied to the message of a CommandLineFailure, where \x02 turns
    // into "?", but not to that of a FatalError, where \x03 stays.
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::function<void()> work;
        int status;
        std::string err;
    } cases[] = {
        {"usage error",
         {"--user", "ann", "x\x01y"},
         [] {},
         UsageErrorStatus,
         "glu-test: unexpected argument x?y (see glu-test --help)\n"},
        {"failure of the run",
         {},
         [] { throw CommandLineFailure(FileErrorStatus, "page\x02.txt: disk full"); },
         FileErrorStatus,
         "glu-test: page?.txt: disk full\n"},
        // A read or write failure of the platform is a file error, its
        // message as the platform words it.
        {"fatal error",
         {},
         [] { throw FatalError("Cannot read a\x03.DAT: Input/output error"); },
         FileErrorStatus,
         "glu-test: Cannot read a\x03.DAT: Input/output error\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = RunTestProgram(c.arguments, c.work);
        EXPECT_EQ(run.status, c.status);
        // A failure goes to the error stream alone, so output sent on to another program holds no
        // message.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
}

}  // namespace
}  // namespace glu
