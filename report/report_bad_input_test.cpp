// Files no program of the system wrote, files that cannot be opened, a
// printer that fails and ranges typed the wrong way round: the report program
// prints what the layouts make of them, never crashes, and writes no data file.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>

#include "common/print_format.h"
#include "report/report_test_support.h"
#include "testing/memory_disk.h"

namespace glu::testing {

using namespace glu::report;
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
    DayRecord letters =
        DayOf({{.time = "07a0", .bg = "1A2", .units = "x9", .type = "r", .code = "ab"},
               {.time = "ab:c", .bg = "abc", .units = "1.5", .type = "X", .code = "\x01\x02"},
               {.time = std::string("\0\0\0\0", 4), .bg = "99"}});
    bytes += RecordBytes(letters);
    DayRecord signs =
        DayOf({{.time = "0730", .bg = "-", .units = ".", .type = "R", .code = "01"},
               {.time = "1200", .bg = "-5", .units = "-10", .type = "R", .code = "02"},
               {.time = "1700", .bg = ".", .units = "12", .type = "N"},
               {.time = "2200", .bg = "1.5", .units = "2.5", .type = "R", .code = "03"}});
    bytes += RecordBytes(signs);
    const DayRecord cut =
        DayOf({{.time = "0730", .bg = "100", .units = "10", .type = "R", .code = "01"},
               {.time = "1200", .bg = "150"}});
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
    UserSetupRecord record = UserOf(AnnCarter());
    Patch(record, offsetof(UserSetupRecord, targetLow), "LOWHI?");
    return record;
}

UserSetupRecord NulBytes() {
    UserSetupRecord record = UserOf(AnnCarter());
    Patch(record, offsetof(UserSetupRecord, fullName), std::string(30, '\0'));
    Patch(record, offsetof(UserSetupRecord, events), std::string(sizeof(EventSetup), '\0'));
    // The insulin flag, the time format, the targets and the BG unit.
    Patch(record, offsetof(UserSetupRecord, insulinDependent), std::string(10, '\0'));
    return record;
}

TEST(ReportBadInputTest, AUserSetupNoProgramWrotePrintsWhatItsFieldsRead) {
    const std::map<int, DayRecord> days = {
        {1, DayOf({{.time = "0730", .bg = "100", .units = "10", .type = "R", .code = "01"},
                   {.time = "1200", .bg = "50"},
                   {.time = "1700", .bg = "200"}})}};
    struct Case {
        const char* fixture;
        std::string records;
    };
    UserFields highBelowLow = AnnCarter();
    highBelowLow.low = "150";
    highBelowLow.high = "90";
    const Case cases[] = {
        // A target high below the low: 100 is both high and low.
        {"setup_high_below_low.prn", std::string(RecordBytes(UserOf(highBelowLow)))},
        // Letters for the targets: every reading sorts below them, none above.
        {"setup_letters.prn", std::string(RecordBytes(LettersForTargets()))},
        // NUL bytes for the name, the first event, the flags and the targets;
        // a second record cut short.
        {"setup_nul_bytes.prn", std::string(RecordBytes(NulBytes())) + std::string(100, 'Z')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        ReportRunner runner(AnnCarter(), days);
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
    ReportRunner runner(AnnCarter(), {{1, DayOf({{.time = "0730", .bg = "100", .code = "01"},
                                                 {.time = "1200", .bg = "110", .code = "02"},
                                                 {.time = "1500",
                                                  .bg = "120",
                                                  .code = "\x01"
                                                          "3"},
                                                 {.time = "1700", .bg = "130", .code = "05"}})}});
    runner.WriteDataFile("GLU-CODE.DAT", codes);
    runner.ScriptReport("L", "01-01-95", "01-01-95", "0");
    EXPECT_EQ(RunWithoutTouchingTheData(runner).exitStatus, 0);
    ExpectPrintedAs("strange_code_list.prn", runner.Printed());
}

TEST(ReportBadInputTest, AFromDateAfterTheToDateRunsIntoTheNextYear) {
    // To day 64 (03-05-95) comes next in 1996, a leap year: on 03-04-96.
    ReportRunner runner(AnnCarter(), {{69, DayOf({{.time = "0730", .bg = "100"}})}});
    runner.ScriptReport("B", "03-10-95", "03-05-95");
    RunWithoutTouchingTheData(runner);
    const std::vector<std::string> lines = PrintedLines(runner.Printed());
    // The header names the days printed, never the To date as typed.
    EXPECT_EQ(lines[3], PrintedLine({{1, "Date Range: 03-10-95 TO 03-04-96"},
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

// A year's file that cannot be read, on a disk that fails every read of it:
// the report stops at its first day with the error screen, prints nothing and
// offers another report.
TEST(ReportBadInputTest, AnUnreadableYearFileShowsTheFileOpenError) {
    ReportRunner runner(AnnCarter(), DiaryYears{{2088, {{360, DayOf({{.bg = "120"}})}}},
                                                {2089, {{2, DayOf({{.bg = "130"}})}}}});
    MemoryDisk disk;
    disk.PutFilesOf(runner.DataPath());
    const std::string yearFile = runner.DataFile("GLUP-ABC-2088.DAT");
    disk.SetFault({.on = DiskFault::On::Reads, .persistent = true, .fileName = yearFile});
    runner.UseDisk(disk);
    runner.ScriptReport("B", "12-20-88", "01-10-89");
    const RunOutcome outcome = runner.RunReport();
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(runner.Row(15), "         A file OPEN error has occured - Err # = 57");
    EXPECT_EQ(runner.Row(19), "         Looking For .. " + yearFile);
    EXPECT_EQ(runner.Row(20), "");
    EXPECT_EQ(runner.Row(25), AnotherLine);
    EXPECT_GE(disk.FaultsHit(), 1);
    EXPECT_EQ(runner.Printed(), "");
}

// The list and code reports print each code's description: a code list that
// is there but cannot be read stops them with the error screen naming it,
// where they would print every code as if the list held none. The other
// reports print no description and go on.
TEST(ReportBadInputTest, AnUnreadableCodeListStopsTheReportsThatPrintDescriptions) {
    const struct {
        const char* type;
        const char* selection;
        bool stopped;
    } cases[] = {{"L", "0", true}, {"C", "01", true}, {"B", "", false}, {"I", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ReportRunner runner(AnnCarter(),
                            DiaryYears{{2089, {{60, DayOf({{.bg = "130", .code = "01"}})}}}});
        runner.WriteDataFile("GLU-CODE.DAT", "01   before exercise\r\n");
        MemoryDisk disk;
        disk.PutFilesOf(runner.DataPath());
        const std::string codeList = runner.DataFile("GLU-CODE.DAT");
        disk.SetFault({.on = DiskFault::On::Reads, .persistent = true, .fileName = codeList});
        runner.UseDisk(disk);
        runner.ScriptReport(c.type, "03-01-89", "03-02-89", c.selection);
        const RunOutcome outcome = runner.RunReport();
        EXPECT_EQ(outcome.exitStatus, 0);
        if (c.stopped) {
            EXPECT_EQ(runner.Row(15), "         A file OPEN error has occured - Err # = 57");
            EXPECT_EQ(runner.Row(17), "         Check DOS path or missing file...");
            EXPECT_EQ(runner.Row(19), "         Looking For .. " + codeList);
            EXPECT_EQ(runner.Row(25), AnotherLine);
            EXPECT_EQ(runner.Printed(), "");
        } else {
            EXPECT_NE(runner.Printed().find("Total Days Printed -->    2\r\n"), std::string::npos)
                << runner.Printed();
        }
    }
}

// A year record later than the clock's year (89 is 2089) names a year no day
// can have been posted in: taken, it would print this year's days as that
// year's. The report names it and prints nothing.
TEST(ReportBadInputTest, AYearRecordLaterThanTheClocksYearIsNamedAndLeftAlone) {
    for (const char* year : {"2091", "2090"}) {
        SCOPED_TRACE(year);
        ReportRunner runner(AnnCarter(), DiaryYears{{2089, {{60, DayOf({{.bg = "130"}})}}}});
        runner.WriteDataFile("GLUP-ABC.YR", std::string(year) + "\r\n");
        const std::map<std::string, std::string> before = DataDirectoryFiles(runner);
        runner.ScriptReport("B", "03-01-89", "03-02-89");
        const RunOutcome outcome = runner.RunReport();
        EXPECT_EQ(outcome.exitStatus, 0);
        EXPECT_EQ(runner.Row(15), "         A file OPEN error has occured - Err # = 75");
        EXPECT_EQ(runner.Row(19), "         Looking For .. " + runner.DataFile("GLUP-ABC.YR"));
        EXPECT_EQ(runner.Row(20),
                  "         names the year " + std::string(year) + ", later than this year, 2089");
        EXPECT_EQ(runner.Row(25), AnotherLine);
        EXPECT_EQ(runner.Printed(), "");
        EXPECT_EQ(DataDirectoryFiles(runner), before);
    }
}

// A failure message keeps its reason: a long destination is shortened to its
// end, and a long reason goes on rows of its own.
TEST(ReportBadInputTest, APrinterFailureGivesItsMessageAndThePrompt) {
    struct Case {
        const char* name;
        std::string printer;
        std::vector<std::string> rows;  // rows 22 to 24
    };
    ReportRunner probe;
    const std::string missing = probe.DataPath() + "no-such-folder/report.prn";
    const std::string longPath =
        probe.DataPath() + "a-folder-with-a-rather-long-name/and-another-below-it/report.prn";
    // The row of 79 columns keeps the path's end after "...".
    auto shortened = [](const std::string& path) {
        const std::string reason = "\": No such file or directory";
        const std::string whole = "Printer \"" + path + reason;
        if (whole.size() <= 79) return whole;
        const std::size_t kept = 79 - std::string("Printer \"...").size() - reason.size();
        return "Printer \"..." + path.substr(path.size() - kept) + reason;
    };
    ASSERT_GT(("Printer \"" + longPath).size(), 79u);
    const Case cases[] = {
        {"a file that cannot be opened", missing, {shortened(missing), "", ""}},
        {"a long path that cannot be opened", longPath, {shortened(longPath), "", ""}},
        {"a print command that fails",
         "|cat >/dev/null; exit 3",
         {"Printer \"|cat >/dev/null; exit 3\": print command failed with exit status 3", "", ""}},
        {"a print command that is not there",
         "|lp-nonexistent -d office",
         {"Printer \"|lp-nonexistent -d office\":",
          "print command failed with exit status 127: sh: 1: lp-nonexistent: not found", ""}},
        {"a print command that cannot write",
         "|cat > /dev/full",
         {"Printer \"|cat > /dev/full\":",
          "print command failed with exit status 1: cat: write error: No space left on", "device"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportRunner runner(AnnCarter(), {{61, DayOf({{.time = "0730", .bg = "100"}})}});
        runner.Environment().values["GLUPRN"] = c.printer;
        runner.ScriptParameters("B", "03-01-95", "03-10-95");
        runner.Console().Press(KeyEnter);
        runner.Console().PressAfterPolls(AfterTheReport, KeyEsc);
        RunWithoutTouchingTheData(runner);
        EXPECT_EQ(runner.Row(22), c.rows[0]);
        EXPECT_EQ(runner.Row(23), c.rows[1]);
        EXPECT_EQ(runner.Row(24), c.rows[2]);
        EXPECT_EQ(runner.Row(25), AnotherLine);
        EXPECT_FALSE(runner.HasDataFile(std::string(PrintFile)));
    }
}

TEST(ReportBadInputTest, AReportAfterAPrinterFailurePrintsWhole) {
    // The print command fails its first job and prints the next one.
    const std::map<int, DayRecord> days = {{61, DayOf({{.time = "0730", .bg = "100"}})},
                                           {69, DayOf({{.time = "0730", .bg = "200"}})}};
    ReportRunner reference(AnnCarter(), days);
    reference.ScriptReport("B", "03-01-95", "03-10-95");
    reference.RunReport();

    ReportRunner runner(AnnCarter(), days);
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

// A year of six readings a day: a list report of it is several times what a
// pipe holds.
std::map<int, DayRecord> AFullYear() {
    std::map<int, DayRecord> days;
    for (int day = 1; day <= 366; ++day) {
        days[day] = DayOf({{.time = "0700", .bg = "100", .units = "10", .type = "R", .code = "01"},
                           {.time = "1200", .bg = "150", .units = "6", .type = "R", .code = "02"},
                           {.time = "1800", .bg = "90", .units = "8", .type = "R", .code = "03"},
                           {.time = "2200", .bg = "200", .units = "12", .type = "N", .code = "04"},
                           {.time = "0100", .bg = "80"},
                           {.time = "0300", .bg = "70"}});
    }
    return days;
}

// How many days of the report begin within its first bytes: the day loop has
// polled for Esc that many times when the printing of the last of them is
// held by a pipe that fills there.
int DaysBegunWithin(const std::string& printed, std::size_t bytes) {
    int days = 0;
    for (std::size_t line = 0; line < printed.size() && line < bytes;) {
        const std::string_view text = std::string_view(printed).substr(line, 14);
        const bool dayLine = text.size() == 14 && text.substr(0, 4) == "    " &&
                             std::isupper(static_cast<unsigned char>(text[4])) && text[10] == '-';
        if (dayLine) ++days;
        const std::size_t end = printed.find("\r\n", line);
        if (end == std::string::npos) break;
        line = end + 2;
    }
    return days;
}

TEST(ReportBadInputTest, EscStopsAReportThatThePrintCommandDoesNotRead) {
    ReportRunner reference(AnnCarter(), AFullYear());
    reference.ScriptReport("L", "01-01-95", "12-31-95", "0");
    reference.RunReport();
    const std::string printed = reference.Printed();
    constexpr std::size_t PipeHolds = 65536;
    ASSERT_GT(printed.size(), 2 * PipeHolds);
    // The first block written is the first 64 KB and a little more: the pipe
    // takes 64 KB of it, and the printing of that day waits for room.
    const int heldDay = DaysBegunWithin(printed, PipeHolds);

    ReportRunner runner(AnnCarter(), AFullYear());
    TempDirectory elsewhere;  // not the data directory, which must stay as it was
    const std::string pidFile = elsewhere.Path() + "command.pid";
    runner.Environment().values["GLUPRN"] = "|echo $$ >'" + pidFile + "'; exec sleep 30";
    runner.ScriptParameters("L", "01-01-95", "12-31-95", "0");
    runner.Console().Press(KeyEnter);
    // Esc comes a few polls after the day loop's: while the printer holds the report.
    runner.Console().PressAfterPolls(heldDay + 3, KeyEsc);
    runner.Console().Press(KeyEsc);  // at the prompt for another report
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RunWithoutTouchingTheData(runner).exitStatus, 0);
    // Well before the print command would have ended by itself.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));

    // The row as the screen shows it, without the number's trailing blank.
    EXPECT_EQ(runner.Row(16) + " ", "         Printing Item # --> " + FormatNumber(heldDay));
    EXPECT_EQ(runner.Row(20), "Procedure Cancelled by Operator ....:");
    EXPECT_TRUE(runner.Row(22).ends_with("\": printing stopped while the printer took no more"))
        << runner.Row(22);
    EXPECT_EQ(runner.Row(25), AnotherLine);
    const pid_t command = static_cast<pid_t>(std::stol(ReadWholeFile(pidFile)));
    EXPECT_NE(kill(command, 0), 0) << "the print command is ended with the job";
}

}  // namespace
}  // namespace glu::testing
