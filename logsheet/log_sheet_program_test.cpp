/*
 * Runs the whole log-sheet program against scripted keys and checks the printed bytes, the final
 * screen and the run's outcome. A test writes user records into a runner's data directory, queues
 * the keys, calls the program and then reads back the printer file or single screen rows. The
 * helpers near the top cut the printed bytes into lines, day lines and sheets, and complete sheets
 * are compared with fixture files. Tests with several cases build a fresh runner for each, so that
 * no file, key or screen row carries over. The order of the queued keys follows the program's
 * prompts: ID, date, then the answer about another sheet.
 */
#include "logsheet/log_sheet_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_system.h"
#include "data/user_setup_file.h"
#include "testing/memory_disk.h"
#include "testing/program_runner.h"
#include "testing/record_builder.h"

namespace glu::logsheet {
namespace {

using testing::DiskFault;
using testing::EventFields;
using testing::MemoryDisk;
using testing::ProgramRunner;
using testing::ReadWholeFile;
using testing::UserFields;
using testing::UserSetupBytes;

// Has to match the default file name the program prints to in the data directory.
constexpr const char* PrinterFile = "GLU-LOG.PRN";

// The users' events have the code A1.
const std::vector<EventFields> SixEvents = {
    {.name = "AM-Fasting", .time = "0730", .units = "10", .type = "R", .code = "A1"},
    {.name = "Lunch", .time = "1200", .units = "4", .type = "R", .code = "A1"},
    {.name = "Supper", .time = "1730", .units = "12", .type = "N", .code = "A1"},
    {.name = "Bedtime", .time = "2215", .code = "A1"},
    {.name = "Night", .code = "A1"},
    {.name = "Extra", .time = "0005", .units = "2", .type = "L", .code = "A1"},
};
// Empty braces leave a place unnamed, so the named events stand in places 2 and 5 of the record.
const std::vector<EventFields> EventsTwoAndFive = {
    {}, {.name = "Pre-Lunch", .time = "1145", .units = "6", .type = "R", .code = "A1"},   {},
    {}, {.name = "Pre-Supper", .time = "1930", .units = "14", .type = "N", .code = "A1"},
};
const UserFields JaneDoe{.id = "JD", .name = "Jane Doe", .events = SixEvents, .date = "12-01-95"};
const std::vector<UserFields> ThreeUsers = {
    JaneDoe,
    {.id = "TT",
     .name = "Tom Two",
     .events = EventsTwoAndFive,
     .timeFormat = "24",
     .date = "12-01-95"},
    {.id = "NE", .name = "No Events", .date = "12-01-95"},
};

void WriteUsers(const ProgramRunner& runner, const std::vector<UserFields>& users) {
    runner.WriteDataFile(std::string(UserSetupFileName), UserSetupBytes(users));
}

// The name is appended directly, so GLU_TESTDATA has to end with a path separator.
std::string Fixture(const std::string& name) {
    return ReadWholeFile(std::string(GLU_TESTDATA) + name);
}

// The printed lines without their CR LF; what follows the last CR LF is the
// last element (the form feed of a sheet).
std::vector<std::string> PrintedLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Searching goes on two bytes past each match, beyond the CR LF. An empty line between two
    // line ends is kept as an empty string, so the indexes used in the tests are true line numbers
    // from 0.
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(bytes.substr(start, end - start));
    }
    lines.push_back(bytes.substr(start));
    return lines;
}

// The date lines of a sheet: the lines that start with a weekday.
std::vector<std::string> DayLines(const std::string& sheet) {
    std::vector<std::string> days;
    for (const std::string& line : PrintedLines(sheet)) {
        // "FRI 01-05" has a blank at index 3 and a dash at index 6. The length is tested first,
        // which keeps both indexes in range. A day without events is exactly 10 characters long,
        // as a blank follows its date, so the limit may not be raised.
        if (line.size() >= 10 && line[3] == ' ' && line[6] == '-' && line.rfind("Day", 0) != 0) {
            // Keeps the weekday and mm-dd, nine characters, without the event and boxes that may
            // follow.
            days.push_back(line.substr(0, 9));
        }
    }
    return days;
}

// Each sheet keeps its closing form feed; bytes after the last form feed are left out of the
// result.
std::vector<std::string> SplitSheets(const std::string& bytes) {
    std::vector<std::string> sheets;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\f', start)) != std::string::npos; start = end + 1) {
        sheets.push_back(bytes.substr(start, end + 1 - start));
    }
    return sheets;
}

class LogSheetProgramTest : public ::testing::Test {
  protected:
    // Applies to the fixture's own runner. The runners built inside the tests are not given a
    // date, yet they too offer 01-05-96, so those tests lean on the runner's default clock.
    void SetUp() override {
        runner.Clock().date = "01-05-1996";
        WriteUsers(runner, ThreeUsers);
    }

    // A script that runs out of keys ends the run with status 1. Several tests use this to stop at
    // a prompt and look at the screen as it stands there.
    RunOutcome Run() { return runner.Run(RunLogSheetProgram); }
    std::string Printed() const { return runner.ReadDataFile(PrinterFile); }

    ProgramRunner runner;
};

// The line counts are the head plus the day blocks. Six events: 11 + 7 x 7 = 60. Two events: 7 +
// 17 x 3 = 58. No events: 6 + 51 x 1 = 57.
TEST_F(LogSheetProgramTest, PrintsWholeSheetsAsTheFixturesHoldThem) {
    struct Case {
        const char* id;
        const char* fixture;
        std::size_t lineEnds;
        std::size_t dayCount;
    } cases[] = {
        {"jd", "six_events.prn", 60, 7},
        {"tt", "two_events.prn", 58, 17},
        {"ne", "no_events.prn", 57, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        ProgramRunner sheetRunner;
        WriteUsers(sheetRunner, ThreeUsers);
        sheetRunner.Console().Type(c.id);
        // The first Enter ends the ID field and the second accepts the offered starting date.
        sheetRunner.Console().Press(KeyEnter, 2);
        sheetRunner.Console().Type("n");
        EXPECT_EQ(sheetRunner.Run(RunLogSheetProgram).exitStatus, 0);

        const std::string printed = sheetRunner.ReadDataFile(PrinterFile);
        EXPECT_EQ(printed, Fixture(c.fixture));
        std::vector<std::string> lines = PrintedLines(printed);
        // The last element is the form feed, not a line, hence the minus 1.
        EXPECT_EQ(lines.size() - 1, c.lineEnds);
        EXPECT_EQ(lines.back(), "\f");
        EXPECT_EQ(DayLines(printed).size(), c.dayCount);
    }
}

// The user set-up file on the in-memory disk: the sheet is the one of the
// real disk, and a set-up file that cannot be read ends the run naming it,
// with nothing printed.
TEST_F(LogSheetProgramTest, TheSetUpFileIsReadFromTheDiskTheProgramIsGiven) {
    // The fixture's SetUp has written this file; its bytes are what the in-memory disk is given
    // below.
    const std::string users = runner.DataFile(std::string(UserSetupFileName));
    for (const bool unreadable : {false, true}) {
        SCOPED_TRACE(unreadable ? "unreadable" : "readable");
        ProgramRunner sheetRunner;
        MemoryDisk disk;
        // Stored under the path in the new runner's data directory, because that is where its
        // program will look for the file.
        disk.PutFile(sheetRunner.DataFile(std::string(UserSetupFileName)), ReadWholeFile(users));
        // The file is present and opens, but reading it fails, which separates this case from a
        // missing file.
        if (unreadable) disk.SetFault({.on = DiskFault::On::Reads, .persistent = true});
        sheetRunner.UseDisk(disk);
        sheetRunner.Console().Type("jd");
        sheetRunner.Console().Press(KeyEnter, 2);
        sheetRunner.Console().Type("n");
        const RunOutcome outcome = sheetRunner.Run(RunLogSheetProgram);
        if (unreadable) {
            EXPECT_NE(outcome.exitStatus, 0);
            EXPECT_EQ(outcome.failure, "Cannot read " +
                                           sheetRunner.DataFile(std::string(UserSetupFileName)) +
                                           ": device input/output error (error 57)");
            EXPECT_FALSE(sheetRunner.HasDataFile(PrinterFile));
        } else {
            EXPECT_EQ(outcome.exitStatus, 0);
            // The sheet is read from the data directory as usual: the program hands the disk to
            // the user set-up file and not to the printer stream.
            EXPECT_EQ(sheetRunner.ReadDataFile(PrinterFile), Fixture("six_events.prn"));
        }
    }
}

// The set-up block shows each event's place in the record, 2 and 5, although they are the first
// and second to be printed.
TEST_F(LogSheetProgramTest, TwoNamedEventsKeepTheirNumbersInTheSetUpBlock) {
    runner.Console().Type("tt");
    runner.Console().Press(KeyEnter, 2);
    runner.Console().Type("n");
    Run();
    std::vector<std::string> lines = PrintedLines(Printed());
    EXPECT_EQ(lines[2], "Set-Up.:  2 Pre-Lunch       11:45    6 R");
    EXPECT_EQ(lines[3], "          5 Pre-Supper      19:30   14 N");
    EXPECT_EQ(lines[7],
              "FRI 01-05  Pre-Lunch     |____| |____| |___| |__| |___| |____________________|");
    EXPECT_EQ(lines[8],
              "           Pre-Supper    |____| |____| |___| |__| |___| |____________________|");
    // The empty line that closes a day block.
    EXPECT_EQ(lines[9], "");
}

TEST_F(LogSheetProgramTest, EveryBoxStandsUnderItsHeading) {
    runner.Console().Type("jd");
    runner.Console().Press(KeyEnter, 2);
    runner.Console().Type("n");
    Run();
    std::vector<std::string> lines = PrintedLines(Printed());
    const std::string& heading = lines[9];
    const std::string& boxes = lines[11];
    struct Column {
        const char* heading;
        std::size_t first;  // columns count from 1
        std::size_t last;
    } columns[] = {{"Time", 26, 31}, {"B/G", 33, 38},  {"Units", 40, 44},
                   {"Typ", 46, 49},  {"Code", 51, 55}, {"Remarks", 57, 78}};
    // Asserted rather than expected, since the checks below index up to column 78.
    ASSERT_EQ(boxes.size(), 78u);
    for (const Column& column : columns) {
        SCOPED_TRACE(column.heading);
        // Turns an index into a column. A heading that is not found gives npos, and npos + 1 wraps
        // to 0, which fails the next check.
        const std::size_t at = heading.find(column.heading) + 1;
        EXPECT_GE(at, column.first);
        EXPECT_LE(at + std::string(column.heading).size() - 1, column.last);
        EXPECT_EQ(boxes[column.first - 1], '|');
        EXPECT_EQ(boxes[column.last - 1], '|');
        // Index column.first is the column after the left bar. For Time, 26 to 31, that is 31 - 26
        // - 1 = 4 underscores.
        EXPECT_EQ(boxes.substr(column.first, column.last - column.first - 1),
                  std::string(column.last - column.first - 1, '_'));
    }
}

// Rows are read after the run, so each shows what was last written there.
TEST_F(LogSheetProgramTest, ShowsTheStartingDateAndTheProgressOfTheSheet) {
    runner.Console().Type("jd");
    runner.Console().Press(KeyEnter, 2);
    runner.Console().Type("n");
    Run();
    EXPECT_EQ(runner.Row(1),
              "Date: 01-05-1996                 GLU LOG SHEET                  Time: 10:30:00");
    EXPECT_EQ(runner.Row(3), "User I.D.--> [JD ]");
    EXPECT_EQ(runner.Row(5), "Print Log Sheet for Jane Doe");
    EXPECT_EQ(runner.Row(10), "Starting Date -------> [01-05-96] FRI");
    // Progress is written over itself at column 10, so the last of the seven days remains: 01-05
    // plus six.
    EXPECT_EQ(runner.Row(15), "         THU 01-11-96");
    EXPECT_EQ(runner.Row(25), "* * * *  Print Another  (y/N) --> [N]");
}

// A sheet of seven days is started shortly before a change of month or year, and the next date
// offered must follow directly on the last day printed.
TEST_F(LogSheetProgramTest, StepsOverTheYearsEndAndTheCentury) {
    struct Case {
        const char* typed;
        std::vector<std::string> days;
        const char* offeredNext;
    } cases[] = {
        {"12-28-95",
         {"THU 12-28", "FRI 12-29", "SAT 12-30", "SUN 12-31", "MON 01-01", "TUE 01-02",
          "WED 01-03"},
         "Starting Date -------> [01-04-96] THU"},
        // 00 is no leap year: February has no 29th, though the weekdays follow 2000.
        {"02-26-00",
         {"SAT 02-26", "SUN 02-27", "MON 02-28", "WED 03-01", "THU 03-02", "FRI 03-03",
          "SAT 03-04"},
         "Starting Date -------> [03-05-00] SUN"},
        {"02-26-96",
         {"MON 02-26", "TUE 02-27", "WED 02-28", "THU 02-29", "FRI 03-01", "SAT 03-02",
          "SUN 03-03"},
         "Starting Date -------> [03-04-96] MON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ProgramRunner sheetRunner;
        WriteUsers(sheetRunner, {JaneDoe});
        sheetRunner.Console().Type("jd");
        sheetRunner.Console().Press(KeyEnter);
        sheetRunner.Console().Type(c.typed);
        sheetRunner.Console().Press(KeyEnter);
        // Asks for another sheet so that the next date is offered, then cancels there; the x
        // answers the prompt to strike a key.
        sheetRunner.Console().Type("y");
        sheetRunner.Console().Press(KeyEsc);
        sheetRunner.Console().Type("x");
        sheetRunner.Run(RunLogSheetProgram);

        const std::string printed = sheetRunner.ReadDataFile(PrinterFile);
        EXPECT_EQ(DayLines(printed), c.days);
        // Index 69 is column 70, where the title line carries the starting date.
        EXPECT_EQ(PrintedLines(printed)[0].substr(69), c.typed);
        // Cancelling writes to rows 20 and 21, so the offered date is still on row 10.
        EXPECT_EQ(sheetRunner.Row(10), c.offeredNext);
    }
}

// The units stay in the same columns whatever the format: a shown time is right-aligned in seven
// columns, while a blank one takes six and moves the units one column to the left.
TEST_F(LogSheetProgramTest, PrintsUsualTimesInTheUsersTimeFormat) {
    struct Case {
        const char* timeFormat;
        const char* usualTime;
        const char* setupLine;
    } cases[] = {
        {"24", "1930", "Set-Up.:  1 Supper          19:30   12 N"},
        {"12", "1930", "Set-Up.:  1 Supper         7:30PM   12 N"},
        {"12", "0030", "Set-Up.:  1 Supper        12:30AM   12 N"},
        {"24", "0730", "Set-Up.:  1 Supper          07:30   12 N"},
        // A blank usual time takes six columns.
        {"24", "", "Set-Up.:  1 Supper                 12 N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.timeFormat) + " " + c.usualTime);
        ProgramRunner sheetRunner;
        WriteUsers(sheetRunner, {{.id = "AB",
                                  .name = "Al Bee",
                                  .events = {{.name = "Supper",
                                              .time = c.usualTime,
                                              .units = "12",
                                              .type = "N",
                                              .code = "A1"}},
                                  .timeFormat = c.timeFormat,
                                  .date = "12-01-95"}});
        sheetRunner.Console().Type("ab");
        sheetRunner.Console().Press(KeyEnter, 2);
        // No answer is queued for the question about another sheet. The job has ended by then, so
        // the printer file is complete although the script runs out.
        sheetRunner.Run(RunLogSheetProgram);
        EXPECT_EQ(PrintedLines(sheetRunner.ReadDataFile(PrinterFile))[2], c.setupLine);
    }
}

// Two runs: the first stops at the second date prompt to see what is offered, the second prints
// both sheets.
TEST_F(LogSheetProgramTest, AnotherSheetStartsTheDayAfterTheLastAndHasAsManyDays) {
    runner.Console().Type("jd");
    runner.Console().Press(KeyEnter, 2);
    runner.Console().Type("y");
    EXPECT_EQ(Run().exitStatus, 1);  // the script ran out at the starting date
    EXPECT_EQ(runner.Row(10), "Starting Date -------> [01-12-96] FRI");
    EXPECT_EQ(runner.Row(25), "Press ESC to Quit");

    ProgramRunner twoSheets;
    WriteUsers(twoSheets, {JaneDoe});
    twoSheets.Console().Type("jd");
    twoSheets.Console().Press(KeyEnter, 2);
    twoSheets.Console().Type("y");
    twoSheets.Console().Press(KeyEnter);
    // A key other than Y ends the program just as N does, and the prompt shows the key in upper
    // case.
    twoSheets.Console().Type("q");
    EXPECT_EQ(twoSheets.Run(RunLogSheetProgram).exitStatus, 0);
    std::vector<std::string> sheets = SplitSheets(twoSheets.ReadDataFile(PrinterFile));
    // Asserted because the lines below index both sheets.
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0], Fixture("six_events.prn"));
    EXPECT_EQ(PrintedLines(sheets[1]).size() - 1, 60u);
    EXPECT_EQ(PrintedLines(sheets[1])[0].substr(69), "01-12-96");
    std::vector<std::string> days = DayLines(sheets[1]);
    ASSERT_EQ(days.size(), 7u);
    // The first sheet covers 01-05 to 01-11, so the second runs from 01-12 to 01-18.
    EXPECT_EQ(days.front(), "FRI 01-12");
    EXPECT_EQ(days.back(), "THU 01-18");
    EXPECT_EQ(twoSheets.Row(25), "* * * *  Print Another  (y/N) --> [Q]");
}

TEST_F(LogSheetProgramTest, EscOrEndAtTheStartingDateCancels) {
    for (const Key& key : {KeyEsc, KeyEnd}) {
        SCOPED_TRACE(key == KeyEsc ? "Esc" : "End");
        ProgramRunner cancelRunner;
        WriteUsers(cancelRunner, {JaneDoe});
        cancelRunner.Console().Type("jd");
        cancelRunner.Console().Press(KeyEnter);
        // Typed before the cancelling key, so that the test also covers a field that has been
        // partly changed.
        cancelRunner.Console().Type("0101");
        cancelRunner.Console().Press(key);
        cancelRunner.Console().Type("k");
        EXPECT_EQ(cancelRunner.Run(RunLogSheetProgram).exitStatus, 0);
        // Shows that the program waited for the last key and took it before ending.
        EXPECT_EQ(cancelRunner.Console().PendingKeys(), 0u);
        EXPECT_EQ(cancelRunner.Row(20), "Procedure Cancelled by Operator ....:");
        EXPECT_EQ(cancelRunner.Row(21), "Strike any key to EXIT ..............[K]");
        // The four digits typed over "01-05-96" replace "01-0" and leave "5-96" behind. Cancelling
        // does not redraw the row.
        EXPECT_EQ(cancelRunner.Row(10), "Starting Date -------> [01015-96] FRI");
        // Cancelling before the first sheet must not leave even an empty printer file.
        EXPECT_FALSE(cancelRunner.HasDataFile(PrinterFile));
    }
}

// These keys return to the date prompt without printing. Each script ends there, so row 10 shows
// the date offered last.
TEST_F(LogSheetProgramTest, HomeUpAndDownOfferTheDateAgainOrStepADay) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        const char* row;
    } cases[] = {
        {"Home after typing", {"0", "2", KeyHome}, "Starting Date -------> [01-05-96] FRI"},
        {"Up", {KeyUp}, "Starting Date -------> [01-04-96] THU"},
        {"Up twice", {KeyUp, KeyUp}, "Starting Date -------> [01-03-96] WED"},
        {"Down", {KeyDown}, "Starting Date -------> [01-06-96] SAT"},
        {"Up over the year's end",
         {KeyUp, KeyUp, KeyUp, KeyUp, KeyUp},
         "Starting Date -------> [12-31-95] SUN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRunner dateRunner;
        WriteUsers(dateRunner, {JaneDoe});
        dateRunner.Console().Type("jd");
        dateRunner.Console().Press(KeyEnter);
        for (const Key& key : c.keys) dateRunner.Console().Press(key);
        // Status 1 is expected: the keys run out while the program waits at the date prompt.
        EXPECT_EQ(dateRunner.Run(RunLogSheetProgram).exitStatus, 1);
        EXPECT_EQ(dateRunner.Row(10), c.row);
        EXPECT_EQ(dateRunner.Row(25), "Press ESC to Quit");
    }
}

// One Enter is enough, as the ID prompt is skipped and the key accepts the offered date.
TEST_F(LogSheetProgramTest, TakesAnIdFromTheCommandLineWithoutAPrompt) {
    runner.SetArguments("tt");
    runner.Console().Press(KeyEnter);
    runner.Console().Type("n");
    EXPECT_EQ(Run().exitStatus, 0);
    // The field stays empty although a user was chosen, because the ID from the command line is
    // not written into it.
    EXPECT_EQ(runner.Row(3), "User I.D.--> [   ]");
    EXPECT_EQ(runner.Row(5), "Print Log Sheet for Tom Two");
    EXPECT_EQ(Printed(), Fixture("two_events.prn"));
}

TEST_F(LogSheetProgramTest, AnIdNotOnFileIsAskedForAgain) {
    runner.SetArguments("zz");
    // The ID from the command line is not found and no keys are queued, so the run stops at the
    // prompt that follows.
    EXPECT_EQ(Run().exitStatus, 1);
    EXPECT_EQ(runner.Row(3), "User I.D.--> [   ]   Not Found");
    EXPECT_EQ(runner.Row(25), "***  ESC or Enter Key to QUIT  **");

    ProgramRunner typed;
    WriteUsers(typed, {JaneDoe});
    typed.Console().Type("xy");
    typed.Console().Press(KeyEnter);
    typed.Console().Type("jd");
    typed.Console().Press(KeyEnter);
    EXPECT_EQ(typed.Run(RunLogSheetProgram).exitStatus, 1);
    // The notice shown for the first ID is gone from the row once the second one is found.
    EXPECT_EQ(typed.Row(3), "User I.D.--> [JD ]");
    EXPECT_EQ(typed.Row(5), "Print Log Sheet for Jane Doe");
    EXPECT_EQ(typed.Row(10), "Starting Date -------> [01-05-96] FRI");
}

TEST_F(LogSheetProgramTest, NothingTypedAtTheIdEndsTheProgram) {
    for (const Key& key : {KeyEnter, KeyEsc}) {
        SCOPED_TRACE(key == KeyEsc ? "Esc" : "Enter");
        ProgramRunner quitRunner;
        // No user file is written for this runner, so the test also covers a first start in an
        // empty data directory.
        quitRunner.Console().Press(key);
        EXPECT_EQ(quitRunner.Run(RunLogSheetProgram).exitStatus, 0);
        EXPECT_EQ(quitRunner.Row(3), "User I.D.--> [   ]");
        // A missing set-up file is created empty.
        EXPECT_TRUE(quitRunner.HasDataFile(std::string(UserSetupFileName)));
        EXPECT_EQ(quitRunner.ReadDataFile(std::string(UserSetupFileName)), "");
    }
}

// Days beyond a month's end run on into the next month: 12-32-95 is one day past 12-31, and
// 02-30-95 two days past 02-28. A date of zeros, or a lone dash, comes out as the last day of 99.
TEST_F(LogSheetProgramTest, MakesARealDateOfAnyTypedStartingDate) {
    struct Case {
        const char* typed;
        const char* row;
        const char* firstDay;
    } cases[] = {
        {"12-32-95", "Starting Date -------> [01-01-96] MON", "MON 01-01"},
        {"02-30-95", "Starting Date -------> [03-02-95] THU", "THU 03-02"},
        {"99-99-99", "Starting Date -------> [04-09-00] SUN", "SUN 04-09"},
        {"0-0-0", "Starting Date -------> [12-31-99] FRI", "FRI 12-31"},
        {"-", "Starting Date -------> [12-31-99] FRI", "FRI 12-31"},
        {"1/5/96", "Starting Date -------> [01-05-96] FRI", "FRI 01-05"},
        {"12/5/95", "Starting Date -------> [12-05-95] TUE", "TUE 12-05"},
        {"10/5/95", "Starting Date -------> [10-05-95] THU", "THU 10-05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ProgramRunner dateRunner;
        WriteUsers(dateRunner, {JaneDoe});
        dateRunner.Console().Type("jd");
        dateRunner.Console().Press(KeyEnter);
        dateRunner.Console().Type(c.typed);
        dateRunner.Console().Press(KeyEnter);
        dateRunner.Console().Type("n");
        EXPECT_EQ(dateRunner.Run(RunLogSheetProgram).exitStatus, 0);
        EXPECT_EQ(dateRunner.Row(10), c.row);
        const std::string printed = dateRunner.ReadDataFile(PrinterFile);
        // The 24 characters before the date on the screen row are its label and bracket. The title
        // must carry the corrected date, not the text as typed.
        EXPECT_EQ(PrintedLines(printed)[0].substr(69), std::string(c.row).substr(24, 8));
        // The day blocks are driven by the work pair rather than by the title's text, so their
        // first day is checked separately.
        EXPECT_EQ(DayLines(printed).front(), c.firstDay);
    }
}

// A year typed in four digits does not fit the 8-wide field: the digits past
// it are refused with a word on the message line, never dropped without one.
TEST_F(LogSheetProgramTest, ADateTypedPastItsFullFieldIsRefusedAloud) {
    ProgramRunner dateRunner;
    WriteUsers(dateRunner, {JaneDoe});
    dateRunner.Console().Type("jd");
    dateRunner.Console().Press(KeyEnter);
    // Ten characters for a field of eight: "12-31-19" is kept and the final "95" refused.
    dateRunner.Console().Type("12-31-1995");
    EXPECT_EQ(dateRunner.Run(RunLogSheetProgram).exitStatus, 1);
    // FRI still belongs to the offered 01-05-96; the weekday is rewritten after the typed date has
    // been accepted.
    EXPECT_EQ(dateRunner.Row(10), "Starting Date -------> [12-31-19] FRI");
    EXPECT_EQ(dateRunner.Row(25),
              "The date field is full: it takes mm-dd-yy, such as 12-25-26 or 1/5/27");
    EXPECT_EQ(dateRunner.Console().CursorRow(), 10);
    // The field starts at column 25 and is eight wide, so a cursor past its last character stands
    // at 33.
    EXPECT_EQ(dateRunner.Console().CursorColumn(), 33);
}

// Control characters in a record must reach neither the screen nor the paper: a raw form feed in
// an event name would break the sheet, and an escape sequence could steer the terminal.
TEST_F(LogSheetProgramTest, PrintsTheGarbageASetUpRecordHolds) {
    WriteUsers(
        runner,
        {{.id = "GB",
          .name = "Gar\x1b[2JBage",
          .events = {{},
                     {},
                     {.name = "#%&*!\tx\x7f\f", .time = "ab12", .units = "x9z", .type = "~"}},
          .date = "12-01-95"}});
    runner.Console().Type("gb");
    runner.Console().Press(KeyEnter, 2);
    runner.Console().Type("n");
    EXPECT_EQ(Run().exitStatus, 0);
    // Just the escape byte is replaced. The rest of the sequence prints as ordinary text, so the
    // name keeps its length.
    EXPECT_EQ(runner.Row(5), "Print Log Sheet for Gar?[2JBage");
    std::vector<std::string> lines = PrintedLines(Printed());
    EXPECT_EQ(lines[0],
              "GLU LOG SHEET     for.. Gar?[2JBage                                  01-05-96");
    // Tab, DEL and form feed each become one "?", which keeps the columns after the name in place.
    // A time that is no time is still printed as one.
    EXPECT_EQ(lines[2], "Set-Up.:  3 #%&*!?x??     12:12AM  x9z ~");
    EXPECT_EQ(lines[6],
              "FRI 01-05  #%&*!?x??     |____| |____| |___| |__| |___| |____________________|");
    // The head has 6 lines with one set-up line. A day takes 2 lines, and 51 / 2 gives 25 days.
    EXPECT_EQ(lines.size() - 1, 6u + 25 * 2);  // one named event: 25 days
}

// The first run answers Y after the failure to see which date is offered; the second stops at the
// prompt to see the message and the question together.
TEST_F(LogSheetProgramTest, APrinterFailureIsShownAndTheProgramGoesOn) {
    const std::string directory = runner.DataPath() + "printer-dir";
    std::filesystem::create_directory(directory);
    // A directory cannot be opened as a printer file, which gives a failure that does not depend
    // on a device.
    runner.Environment().values["GLUPRN"] = directory;
    // Kept for comparison after the run, since a failed print must leave the user records as they
    // were.
    const std::string users = runner.ReadDataFile(std::string(UserSetupFileName));
    runner.Console().Type("jd");
    runner.Console().Press(KeyEnter, 2);
    // Y returns to the date prompt, Esc cancels there, and x answers the last prompt.
    runner.Console().Type("y");
    runner.Console().Press(KeyEsc);
    runner.Console().Type("x");
    EXPECT_EQ(Run().exitStatus, 0);
    EXPECT_EQ(runner.Row(17), "Printer \"" + directory + "\": Is a directory");
    EXPECT_EQ(runner.Row(20), "Procedure Cancelled by Operator ....:");
    // Nothing was printed, so the same days are offered again.
    EXPECT_EQ(runner.Row(10), "Starting Date -------> [01-05-96] FRI");
    EXPECT_EQ(runner.ReadDataFile(std::string(UserSetupFileName)), users);
    EXPECT_FALSE(runner.HasDataFile(PrinterFile));

    ProgramRunner failed;
    WriteUsers(failed, {JaneDoe});
    // The data path is itself a directory, so it serves here without creating another.
    failed.Environment().values["GLUPRN"] = failed.DataPath();
    failed.Console().Type("jd");
    failed.Console().Press(KeyEnter, 2);
    EXPECT_EQ(failed.Run(RunLogSheetProgram).exitStatus, 1);
    EXPECT_EQ(failed.Row(17), "Printer \"" + failed.DataPath() + "\": Is a directory");
    EXPECT_EQ(failed.Row(25), "* * * *  Print Another  (y/N) --> [N]");
}

// A print command that takes the sheet and does not end holds the program
// only until Esc: the sheet is given up and offered again.
TEST_F(LogSheetProgramTest, EscGivesUpASheetThatThePrintCommandHolds) {
    // A leading bar makes the value a command that is fed the sheet. Here cat takes all of it, and
    // the sleep then keeps the command from ending.
    runner.Environment().values["GLUPRN"] = "|cat >/dev/null; exec sleep 30";
    runner.Console().Type("jd");
    runner.Console().Press(KeyEnter, 2);
    // The key is released by polling. The printer's stop check polls the keyboard, whereas a key
    // queued in the ordinary way could be taken by an earlier prompt.
    runner.Console().PressAfterPolls(1, KeyEsc);  // while the command holds the job
    runner.Console().Type("n");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Run().exitStatus, 0);
    // Well before the print command would have ended by itself.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
    // The destination is shortened to its end so that the reason shows whole.
    EXPECT_EQ(runner.Row(17),
              "Printer \"...ll; exec sleep 30\": printing stopped before the print command ended");
    // The sheet counts as not printed, so the work pair went back to its first day. The date row
    // itself was last written before printing.
    EXPECT_EQ(runner.Row(10), "Starting Date -------> [01-05-96] FRI");
    EXPECT_EQ(runner.Row(25), "* * * *  Print Another  (y/N) --> [N]");
}

// Two sheets are printed in one run, and the command has to be started once for each.
TEST_F(LogSheetProgramTest, EachSheetIsOnePrintJob) {
    const std::string jobs = runner.DataPath() + "jobs/";
    std::filesystem::create_directory(jobs);
    // mktemp makes a new file each time the command starts, so the number of files is the number
    // of jobs.
    runner.Environment().values["GLUPRN"] = "|cat >\"$(mktemp " + jobs + "job.XXXXXX)\"";
    runner.Console().Type("jd");
    runner.Console().Press(KeyEnter, 2);
    runner.Console().Type("y");
    runner.Console().Press(KeyEnter);
    runner.Console().Type("n");
    EXPECT_EQ(Run().exitStatus, 0);
    std::vector<std::string> printedJobs;
    for (const auto& job : std::filesystem::directory_iterator(jobs)) {
        printedJobs.push_back(ReadWholeFile(job.path().string()));
    }
    ASSERT_EQ(printedJobs.size(), 2u);
    // A directory is listed in no set order. The two sheets first differ at the date in the title
    // line, so sorting puts 01-05-96 before 01-12-96.
    std::sort(printedJobs.begin(), printedJobs.end());
    EXPECT_EQ(printedJobs[0], Fixture("six_events.prn"));
    EXPECT_EQ(PrintedLines(printedJobs[1])[0].substr(69), "01-12-96");
    // A single form feed in the second file shows that the first sheet was not sent again with it.
    EXPECT_EQ(SplitSheets(printedJobs[1]).size(), 1u);
    // No printer failure was shown during the run.
    EXPECT_EQ(runner.Row(17), "");
}

// The text starts at row 4 and the prompt stands one empty row below it: at row 7 after two lines,
// at row 6 after one.
TEST_F(LogSheetProgramTest, ShowsTheInformationFileOfTheDataDirectoryFirst) {
    runner.WriteDataFile("GLU-LOG.INF", "Print a sheet a week.\r\nPost it on Sunday.\r\n");
    EXPECT_EQ(Run().exitStatus, 1);
    EXPECT_EQ(runner.Row(4), "Print a sheet a week.");
    EXPECT_EQ(runner.Row(5), "Post it on Sunday.");
    EXPECT_EQ(runner.Row(6), "");
    EXPECT_EQ(runner.Row(7), "Strike ANY Key to Continue ----> [ ]");

    ProgramRunner quit;
    quit.WriteDataFile("GLU-LOG.INF", "Hello\r\n");
    // Esc at the information screen ends the program normally, with status 0, before an ID is
    // asked for.
    quit.Console().Press(KeyEsc);
    EXPECT_EQ(quit.Run(RunLogSheetProgram).exitStatus, 0);
    EXPECT_EQ(quit.Row(6), "Strike ANY Key to Continue ----> [ ]");
}

// The program opens the file without a lock of its own; with one, the open would clash with the
// exclusive lock held here.
TEST_F(LogSheetProgramTest, ReadsTheSetUpFileWhileTheSetUpProgramHoldsIt) {
    // Declared in the test's own scope, so that it outlives the run and the lock is held
    // throughout.
    File writer;
    ASSERT_EQ(writer.Open(runner.DataFile(std::string(UserSetupFileName)), FileAccess::RandomAccess,
                          FileLock::Exclusive),
              std::nullopt);
    runner.Console().Type("jd");
    runner.Console().Press(KeyEnter, 2);
    runner.Console().Type("n");
    EXPECT_EQ(Run().exitStatus, 0);
    EXPECT_EQ(Printed(), Fixture("six_events.prn"));
}

// The key is taken by the error screen. Status 0 with a single queued key shows that the program
// did not go on to the ID prompt.
TEST_F(LogSheetProgramTest, AFailedOpenOfTheSetUpFileEndsAfterAKey) {
    // Names a directory that is not created, so the failure is about the path and not about the
    // file's content.
    runner.Environment().values["GLUPATH"] = runner.DataPath() + "missing/";
    runner.Console().Type("k");
    EXPECT_EQ(Run().exitStatus, 0);
    EXPECT_EQ(runner.Row(4), "         A file OPEN error has occured - Err # = 76");
    EXPECT_EQ(runner.Row(8),
              "         Looking For .. " + runner.DataPath() + "missing/GLU-USU.DAT");
    EXPECT_EQ(runner.Row(9), "Strike any key to EXIT ..............[K]");
}

// The sheet printed for Jürgen Müller, whose name and events hold Latin-1
// letters, against the same sheet in ASCII letters: each "ü" stands where the
// "u" does, in UTF-8 or, with GLUCHARSET=latin1, as the stored byte. A name
// of NULs (a damaged record) prints as blanks.
TEST_F(LogSheetProgramTest, ASheetForJurgenMullerKeepsItsColumns) {
    // Prints two sheets for one user, with the given string wherever the names have the letter u.
    // The sheets made this way may differ in that letter alone.
    const auto sheetFor = [](const std::string& u, const char* charset) {
        ProgramRunner sheetRunner;
        sheetRunner.Environment().values["GLUCHARSET"] = charset;
        WriteUsers(sheetRunner, {{.id = "JMU",
                                  .name = "J" + u + "rgen M" + u + "ller",
                                  .events = {{.name = "Fr" + u + "hst" + u + "ck",
                                              .time = "0730",
                                              .units = "10",
                                              .type = "R",
                                              .code = "A1"},
                                             {},
                                             {.name = "M" + u + "sli",
                                              .time = "1730",
                                              .units = "4",
                                              .type = "R",
                                              .code = "A1"}},
                                  .date = "12-01-95"}});
        sheetRunner.Console().Type("jmu");
        sheetRunner.Console().Press(KeyEnter, 2);
        sheetRunner.Console().Type("y");
        sheetRunner.Console().Press(KeyEnter);
        sheetRunner.Console().Type("n");
        EXPECT_EQ(sheetRunner.Run(RunLogSheetProgram).exitStatus, 0);
        return sheetRunner.ReadDataFile(PrinterFile);
    };
    // Puts "u" back for the encoded letter. The search resumes at the replacement, which does not
    // contain the sought bytes, so the loop ends.
    const auto replaced = [](std::string text, const std::string& from) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
            text.replace(at, from.size(), "u");
        }
        return text;
    };
    const std::string ascii = sheetFor("u", "");
    // Two form feeds confirm that both sheets are there before the text is used as the yardstick.
    EXPECT_EQ(std::count(ascii.begin(), ascii.end(), '\f'), 2);
    const std::string utf8 = sheetFor("\xfc", "");
    // The 13 characters of the title, 11 of "     for.. " and 13 of the name make 37. The date
    // starts after 69, so 32 blanks fill the gap, although in UTF-8 the name has 15 bytes.
    EXPECT_EQ(PrintedLines(utf8)[0], "GLU LOG SHEET     for.. J\xc3\xbcrgen M\xc3\xbcller" +
                                         std::string(32, ' ') + "01-05-96");
    // Equal only if padding was counted in characters: counted in bytes, the lines would have lost
    // a blank for each two-byte letter.
    EXPECT_EQ(replaced(utf8, "\xc3\xbc"), ascii);
    const std::string latin1 = sheetFor("\xfc", "latin1");
    EXPECT_EQ(PrintedLines(latin1)[0],
              "GLU LOG SHEET     for.. J\xfcrgen M\xfcller" + std::string(32, ' ') + "01-05-96");
    EXPECT_EQ(replaced(latin1, "\xfc"), ascii);

    ProgramRunner damaged;
    // The length is given explicitly, because a string built from a literal would end at its first
    // NUL.
    WriteUsers(
        damaged,
        {{.id = "NUL", .name = std::string(30, '\0'), .events = SixEvents, .date = "12-01-95"}});
    damaged.Console().Type("nul");
    damaged.Console().Press(KeyEnter, 2);
    damaged.Console().Type("n");
    damaged.Run(RunLogSheetProgram);
    // Thirty NULs take up the name's columns as blanks: 13 + 11 characters and 45 blanks again
    // reach column 69.
    EXPECT_EQ(PrintedLines(damaged.ReadDataFile(PrinterFile))[0],
              "GLU LOG SHEET     for.. " + std::string(45, ' ') + "01-05-96");
}

// Built without the fixture, whose SetUp writes a user set-up file and would defeat the last
// check.
TEST(LogSheetCharsetTest, AnUnknownGluCharsetEndsTheProgramBeforeAnythingIsDone) {
    ProgramRunner runner;
    runner.Environment().values["GLUCHARSET"] = "utf-16";
    // With this file in place an information screen would appear if start-up went ahead, so the
    // empty screen below shows that it did not.
    runner.WriteDataFile("GLU-LOG.INF", "How to use it\r\n");

    const RunOutcome outcome = runner.Run(RunLogSheetProgram);

    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(outcome.failure,
              "GLUCHARSET \"utf-16\" is not known: leave it unset for UTF-8, or set it to latin1");
    EXPECT_EQ(runner.Screen(), "");
    // A missing set-up file is created when it is opened, so its absence shows that the run ended
    // before that point.
    EXPECT_FALSE(runner.HasDataFile(std::string(UserSetupFileName)));
}

}  // namespace
}  // namespace glu::logsheet
