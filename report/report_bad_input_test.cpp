// Files no program of the system wrote, files that cannot be opened, a
// printer that fails and ranges typed the wrong way round: the report program
// prints what the layouts make of them, never crashes, and writes no data file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>

#include "report/report_test_support.h"

namespace glu::testing {
namespace {

const std::string AnotherLine = "ESC to Exit  -  ENTER for another Report --> [ ]";

// Runs the report and checks that no data file changed and none was added
// beside the printed report.
RunOutcome RunWithoutTouchingTheData(ReportRunner& runner) {
    std::map<std::string, std::string> before = DataDirectoryFiles(runner);
    const RunOutcome outcome = runner.RunReport();
    EXPECT_TRUE(outcome.failure.empty()) << outcome.failure;
    std::map<std::string, std::string> after = DataDirectoryFiles(runner);
    after.erase(std::string(PrintFile));
    before.erase(std::string(PrintFile));
    EXPECT_EQ(after, before);
    return outcome;
}

// Four days that no program wrote: NUL bytes, letters in the number fields,
// "-" and "." for BG and units, and a last record cut short.
std::string StrangeDiary() {
    std::string nul(78, '\0');
    std::string bytes = nul + "\r\n";
    DayRecord letters = MakeDay({{"07a0", "1A2", "x9", "r", "ab"},
                                 {"ab:c", "abc", "1.5", "X", "\x01\x02"},
                                 {std::string_view("\0\0\0\0", 4), "99", "", "", ""}});
    bytes += RecordBytes(letters);
    DayRecord signs = MakeDay({{"0730", "-", ".", "R", "01"},
                               {"1200", "-5", "-10", "R", "02"},
                               {"1700", ".", "12", "N", ""},
                               {"2200", "1.5", "2.5", "R", "03"}});
    bytes += RecordBytes(signs);
    const DayRecord cut = MakeDay({{"0730", "100", "10", "R", "01"}, {"1200", "150"}});
    bytes += RecordBytes(cut).substr(0, 40);
    return bytes;
}

TEST(ReportBadInputTest, ADiaryNoProgramWrotePrintsWhatItsFieldsRead) {
    struct Case {
        const char* fixture;
        std::string_view type;
        std::string_view selection;
    };
    const Case cases[] = {
        {"strange_diary_bg.prn", "B", ""},
        {"strange_diary_insulin.prn", "I", ""},
        {"strange_diary_list.prn", "L", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        ReportRunner runner;
        runner.WriteDailyLog("ABC", 1995, StrangeDiary());
        runner.ScriptReport(c.type, "01-01-95", "01-04-95", c.selection);
        EXPECT_EQ(RunWithoutTouchingTheData(runner).exitStatus, 0);
        ExpectPrintedAs(c.fixture, runner.Printed());
    }
}

// Bytes of a user record overwritten, as an editor might leave them.
void Patch(UserSetupRecord& record, std::size_t offset, std::string_view bytes) {
    std::memcpy(reinterpret_cast<char*>(&record) + offset, bytes.data(), bytes.size());
}

UserSetupRecord LettersForTargets() {
    UserSetupRecord record = MakeUser({});
    Patch(record, offsetof(UserSetupRecord, targetLow), "LOWHI?");
    return record;
}

UserSetupRecord NulBytes() {
    UserSetupRecord record = MakeUser({});
    Patch(record, offsetof(UserSetupRecord, fullName), std::string(30, '\0'));
    Patch(record, offsetof(UserSetupRecord, events), std::string(sizeof(EventSetup), '\0'));
    // The insulin flag, the time format, the targets and the BG unit.
    Patch(record, offsetof(UserSetupRecord, insulinDependent), std::string(10, '\0'));
    return record;
}

TEST(ReportBadInputTest, AUserSetupNoProgramWrotePrintsWhatItsFieldsRead) {
    const std::map<int, DayRecord> days = {
        {1, MakeDay({{"0730", "100", "10", "R", "01"}, {"1200", "50"}, {"1700", "200"}})}};
    struct Case {
        const char* fixture;
        std::string records;
    };
    UserDefinition highBelowLow;
    highBelowLow.low = "150";
    highBelowLow.high = "90";
    const Case cases[] = {
        // A target high below the low: 100 is both high and low.
        {"setup_high_below_low.prn", std::string(RecordBytes(MakeUser(highBelowLow)))},
        // Letters for the targets: every reading sorts below them, none above.
        {"setup_letters.prn", std::string(RecordBytes(LettersForTargets()))},
        // NUL bytes for the name, the first event, the flags and the targets;
        // a second record cut short.
        {"setup_nul_bytes.prn", std::string(RecordBytes(NulBytes())) + std::string(100, 'Z')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        ReportRunner runner({}, days);
        runner.WriteDataFile("GLU-USU.DAT", c.records);
        runner.ScriptReport("B", "01-01-95", "01-01-95");
        EXPECT_EQ(RunWithoutTouchingTheData(runner).exitStatus, 0);
        ExpectPrintedAs(c.fixture, runner.Printed());
    }
}

TEST(ReportBadInputTest, ACodeListWithLongLinesControlCharactersAndTooManyEntries) {
    std::string codes = "01   " + std::string(5000, 'x') + "\r\n";
    codes += "02   bell\a and tab\there\r\n";
    codes +=
        "\x01"
        "3   a control character first: no entry\r\n";
    for (int n = 0; n < 98; ++n) {
        codes += "Z" + std::to_string(n % 10) + "   filler\r\n";
    }
    codes += "05   the 101st entry\r\n";
    codes += "##   other, never reached\r\n";
    ReportRunner runner({}, {{1, MakeDay({{"0730", "100", "", "", "01"},
                                          {"1200", "110", "", "", "02"},
                                          {"1500", "120", "", "",
                                           "\x01"
                                           "3"},
                                          {"1700", "130", "", "", "05"}})}});
    runner.WriteDataFile("GLU-CODE.DAT", codes);
    runner.ScriptReport("L", "01-01-95", "01-01-95", "0");
    EXPECT_EQ(RunWithoutTouchingTheData(runner).exitStatus, 0);
    ExpectPrintedAs("strange_code_list.prn", runner.Printed());
}

TEST(ReportBadInputTest, AFromDateAfterTheToDateRunsIntoTheNextYear) {
    // To day 64 (03-05-95) comes next in 1996, a leap year: on 03-04-96.
    ReportRunner runner({}, {{69, MakeDay({{"0730", "100"}})}});
    runner.ScriptReport("B", "03-10-95", "03-05-95");
    RunWithoutTouchingTheData(runner);
    const std::vector<std::string> lines = PrintedLines(runner.Printed());
    EXPECT_EQ(lines[3], PrintedLine({{1, "Date Range: 03-10-95 TO 03-05-95"},
                                     {48, "Blood Glucose Detail Report"}}));
    EXPECT_EQ(lines[13].substr(0, 13), "    FRI 03-10");
    EXPECT_NE(runner.Printed().find("Total Days Printed -->  361\r\n"), std::string::npos);
    // The last day line, before the averages rule.
    const auto rule =
        std::find(lines.begin(), lines.end(), PrintedLine({{15, std::string(58, '-')}}));
    ASSERT_NE(rule, lines.end());
    EXPECT_EQ((rule - 1)->substr(0, 13), "    MON 03-04");
}

TEST(ReportBadInputTest, AMissingUserSetupFileEndsAfterThePrompt) {
    ReportRunner runner;
    std::filesystem::remove(runner.DataFile("GLU-USU.DAT"));
    runner.Console().Press(KeyEnter);  // not another report: there is no user to find
    RunWithoutTouchingTheData(runner);
    EXPECT_EQ(runner.Row(4), "         A file OPEN error has occured - Err # = 53");
    EXPECT_EQ(runner.Row(6), "         Check DOS path or missing file...");
    EXPECT_EQ(runner.Row(8).substr(0, 24), "         Looking For .. ");
    EXPECT_EQ(runner.Row(25), AnotherLine);
    EXPECT_EQ(runner.Console().PendingKeys(), 0u);
    EXPECT_FALSE(runner.HasDataFile("GLU-USU.DAT"));
}

TEST(ReportBadInputTest, AMissingDataDirectoryIsPathNotFound) {
    ReportRunner runner;
    runner.Environment().values["GLUPATH"] = runner.DataPath() + "missing/";
    runner.Console().Press(KeyEsc);
    EXPECT_EQ(runner.RunReport().exitStatus, 0);
    EXPECT_EQ(runner.Row(4), "         A file OPEN error has occured - Err # = 76");
    EXPECT_FALSE(std::filesystem::exists(runner.DataPath() + "missing"));
}

TEST(ReportBadInputTest, AMissingDiaryLeadsToThePromptForAnotherReport) {
    ReportRunner runner;
    runner.RemoveDiary("ABC");
    runner.Console().Press(KeyEnd);
    runner.Console().Press(KeyEnter);
    runner.Console().Press(KeyEnter);  // another report: the same user, no ID asked for
    RunWithoutTouchingTheData(runner);
    EXPECT_FALSE(runner.HasDataFile("GLUP-ABC.DAT"));
    EXPECT_FALSE(runner.HasDataFile(std::string(PrintFile)));
    EXPECT_EQ(runner.Row(3), "User I.D.--> [ABC]");
    EXPECT_EQ(runner.Console().CursorRow(), 10);
    EXPECT_EQ(runner.Console().CursorColumn(), 46);
}

TEST(ReportBadInputTest, AMissingDiaryShowsTheFileOpenError) {
    ReportRunner runner;
    runner.RemoveDiary("ABC");
    runner.Console().Press(KeyEnd);
    runner.Console().Press(KeyEnter);
    runner.RunReport();
    // Below the parameter screen's rows, which stay readable.
    EXPECT_EQ(runner.Row(13),
              "    Report Date Range.....     From -> [02-13-89]   To -> [03-14-89]");
    EXPECT_EQ(runner.Row(15), "         A file OPEN error has occured - Err # = 53");
    EXPECT_EQ(runner.Row(17), "         Check DOS path or missing file...");
    EXPECT_EQ(runner.Row(19), "         Looking For .. " + runner.DataFile("GLUP-ABC.DAT"));
    EXPECT_EQ(runner.Row(25), AnotherLine);
}

TEST(ReportBadInputTest, APrinterFailureGivesItsMessageAndThePrompt) {
    struct Case {
        const char* name;
        std::string printer;
        std::string message;
    };
    ReportRunner probe;
    const std::string missing = probe.DataPath() + "no-such-folder/report.prn";
    const Case cases[] = {
        {"a file that cannot be opened", missing,
         "Printer \"" + missing + "\": No such file or directory"},
        {"a print command that fails", "|cat >/dev/null; exit 3",
         "Printer \"|cat >/dev/null; exit 3\": print command failed with exit status 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportRunner runner({}, {{61, MakeDay({{"0730", "100"}})}});
        runner.Environment().values["GLUPRN"] = c.printer;
        runner.ScriptParameters("B", "03-01-95", "03-10-95");
        runner.Console().Press(KeyEnter);
        runner.Console().PressAfterPolls(AfterTheReport, KeyEsc);
        RunWithoutTouchingTheData(runner);
        EXPECT_EQ(runner.Row(22), c.message.substr(0, 79));
        EXPECT_EQ(runner.Row(25), AnotherLine);
        EXPECT_FALSE(runner.HasDataFile(std::string(PrintFile)));
    }
}

TEST(ReportBadInputTest, AReportAfterAPrinterFailurePrintsWhole) {
    // The print command fails its first job and prints the next one.
    const std::map<int, DayRecord> days = {{61, MakeDay({{"0730", "100"}})},
                                           {69, MakeDay({{"0730", "200"}})}};
    ReportRunner reference({}, days);
    reference.ScriptReport("B", "03-01-95", "03-10-95");
    reference.RunReport();

    ReportRunner runner({}, days);
    const std::string folder = runner.DataPath();
    runner.Environment().values["GLUPRN"] = "|if [ -e '" + folder + "tried' ]; then cat >'" +
                                            folder + "second.prn'; else touch '" + folder +
                                            "tried'; cat >/dev/null; exit 3; fi";
    runner.ScriptParameters("B", "03-01-95", "03-10-95");
    runner.Console().Press(KeyEnter);
    runner.Console().PressAfterPolls(AfterTheReport, KeyEnter);  // another report
    runner.Console().Press(KeyEnd);
    runner.Console().Press(KeyEnter);
    runner.Console().PressAfterPolls(AfterTheReport, KeyEsc);
    EXPECT_EQ(runner.RunReport().exitStatus, 0);
    EXPECT_EQ(runner.Row(22), "");
    EXPECT_EQ(runner.ReadDataFile("second.prn"), reference.Printed());
}

}  // namespace
}  // namespace glu::testing
