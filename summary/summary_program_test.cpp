/*
 * Runs the whole summary program in process through RunSummaryProgram and checks the text it sends
 * out, its error line and its exit status. The fixture puts a data directory, a fixed date,
 * environment variables and a disk around each run; a test changes any of these first, then calls
 * Run for the raw result or Page for the lines of a successful run. Expected pages are literal
 * text, with the arithmetic behind the figures worked out beside the diaries. Rows are compared
 * character for character, so a change of column width, wording or rounding shows up here.
 */
#include "summary/summary_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "testing/command_line_run.h"
#include "testing/memory_disk.h"
#include "testing/program_runner.h"
#include "testing/record_builder.h"

namespace glu::summary {
namespace {

using glu::testing::DailyLogBytes;
using glu::testing::DayOf;
using glu::testing::EntryFields;
using glu::testing::ReadWholeFile;
using glu::testing::TempDirectory;
using glu::testing::UserFields;
using glu::testing::UserSetupBytes;
using glu::testing::WriteDailyLog;
using glu::testing::WriteDiary;
using glu::testing::WriteEarlierYearLog;
using glu::testing::WriteWholeFile;

// File names are appended to this directly, so GLU_TESTDATA has to end with a path separator.
const std::string FixturePath = GLU_TESTDATA;

using SummaryRun = glu::testing::CommandLineRun;

// The page's lines without their CR LF; the form feed that ends the page is
// the last element.
std::vector<std::string> PageLines(const std::string& page) {
    // The text after the last CR LF is pushed even when it is empty, so the result has one element
    // more than the page has finished lines. For "a\r\nb\r\n\f" the elements are "a", "b" and
    // "\f". Code that counts lines therefore subtracts one.
    std::vector<std::string> lines;
    std::size_t start = 0;
    // end is found in the loop's condition, and the step moves start two characters on, past both
    // the CR and the LF. A lone LF would not split a line, so a page with the wrong line ends
    // shows up as one long line.
    for (std::size_t end; (end = page.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(page.substr(start, end - start));
    }
    lines.push_back(page.substr(start));
    return lines;
}

// The lines from the one that starts with `heading`, `count` of them.
std::vector<std::string> Block(const std::vector<std::string>& lines, const std::string& heading,
                               std::size_t count) {
    // The first match wins, and a block that would run past the end of the page is cut short. A
    // comparison with the expected rows then fails on its size instead of reading beyond the
    // vector.
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (lines[index].starts_with(heading)) {
            const std::size_t end = std::min(lines.size(), index + count);
            return {lines.begin() + static_cast<std::ptrdiff_t>(index),
                    lines.begin() + static_cast<std::ptrdiff_t>(end)};
        }
    }
    // No such heading gives an empty block. A test that indexes into the block has to check its
    // size first, while one that compares it with the expected rows simply fails.
    return {};
}

// The whole line must match, spaces included, so a row whose columns have shifted by one character
// counts as missing.
bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Both ends are included: 353 to 365 gives 13 days. The keys are days of the year counted from 1,
// and each day gets the same entries.
std::map<int, DayRecord> EveryDay(int first, int last, const std::vector<EntryFields>& entries) {
    std::map<int, DayRecord> days;
    for (int day = first; day <= last; ++day) days[day] = DayOf(entries);
    return days;
}

// ANN, mg/dl, target 70 to 180, whose diary holds 1995 and 1996. From
// 12-19-95 to 01-01-96 (days 353 to 365 of 1995, then day 1 of 1996) each day
// holds Breakfast 07:30 100 with 8 R, Lunch 12:15 150
// with 4 units of type X, Dinner 18:00 200 with 10 N; 01-01-96 also Bedtime
// 50 without a time. The previous period holds 90 and 300 on 12-10-95 (day
// 344); 01-02-96 (day 2), after the period, holds 400.
//
// Worked by hand: 43 readings, sum 6350, mean 147.67 (148); squares 1017500,
// (43 x 1017500 - 6350^2) / (43 x 42) = 1899.22, SD 43.58 (44); CV 29.5 %;
// per day 43 / 14 = 3.1; bands 1 very low (2.3 %), 28 in range (65.1 %), 14
// high (32.6 %); A1c (147.67 + 46.7) / 28.7 = 6.77 (6.8 %), (6.77 - 2.15) x
// 10.929 = 50.5 (51 mmol/mol); GMI 3.31 + 0.02392 x 147.67 = 6.84 (6.8 %);
// insulin 14 days, 252 units, 18.0 a day, N 140, R 112. Previous: 2
// readings, 0.1 a day, mean 195, 50.0 % in range.
const UserFields Ann{
    .id = "ANN",
    .name = "Ann Example",
    .events = {{.name = "Breakfast"}, {.name = "Lunch"}, {.name = "Dinner"}, {.name = "Bedtime"}},
    .low = "70",
    .high = "180"};

// Builds the two years of ANN's diary as the bytes of their daily logs. An entry's place in its
// day decides its event, so {} stands in for an event that was left out.
std::map<int, std::string> AnnYears() {
    std::map<int, DayRecord> december =
        EveryDay(353, 365,
                 {{.time = "0730", .bg = "100", .units = "8", .type = "R"},
                  {.time = "1215", .bg = "150", .units = "4", .type = "X"},
                  {.time = "1800", .bg = "200", .units = "10", .type = "N"}});
    // Day 344 lies outside the run of days above, so this adds a day. The empty second entry keeps
    // 300 at Dinner; without it the reading would move to Lunch. For the period from 12-19-95 to
    // 01-01-96, 14 days long, the previous one is 12-05-95 to 12-18-95, which contains this day.
    december[344] = DayOf({{.time = "0800", .bg = "90"}, {}, {.time = "1830", .bg = "300"}});
    const std::map<int, DayRecord> january = {
        {1, DayOf({{.time = "0730", .bg = "100", .units = "8", .type = "R"},
                   {.time = "1215", .bg = "150", .units = "4", .type = "X"},
                   {.time = "1800", .bg = "200", .units = "10", .type = "N"},
                   {.time = "    ", .bg = "50"}})},
        {2, DayOf({{.time = "0730", .bg = "400"}})},
    };
    // The result is keyed by year, as WriteDiary takes it. Day numbers start again in each year,
    // so day 1 of 1996 directly follows day 365 of 1995, and a period across the year's end has to
    // read both logs.
    return {{1995, DailyLogBytes(december)}, {1996, DailyLogBytes(january)}};
}

// BOB, mmol/l (tenths stored), target 4.0 to 10.0, whose diary holds only
// 1996. 1996 is a leap year:
// 03-01-96 to 03-03-96 are days 61 to 63, the previous period 02-27-96 to
// 02-29-96 (days 58 to 60), with 8.0 on the leap day.
//
// Worked by hand: readings 5.5, 10.1, 3.9, 14.0, 2.9, 10.0; sum 464 tenths,
// mean 7.73 (7.7); squares 45188, (6 x 45188 - 464^2) / 30 = 1861.07, SD 43.14
// tenths (4.3); CV 55.8 %, above 36 %; bands: 2.9 very low, 3.9 5.5 10.0 in
// range, 10.1 high, 14.0 very high; own target: 5.5 and 10.0 (33.3 %).
// Breakfast 5.5 3.9 2.9: mean 4.1, SD root(344 / 2) = 13.1 tenths (1.3), 2 of
// 3 below the own target; Dinner 10.1 14.0: mean 12.05 (12.0, the half to
// even), SD 27.6 tenths (2.8).
const UserFields Bob{.id = "BOB",
                     .name = "Bob Example",
                     .events = {{.name = "Breakfast"}, {.name = "Lunch"}, {.name = "Dinner"}},
                     .low = "40",
                     .high = "100",
                     .bgUnit = "Y"};

// BOB's days by day of the year. Values are tenths of a mmol/l, so "55" is 5.5 and "101" is 10.1.
// On days 61 and 62 the empty second entry keeps the evening reading at Dinner, which gives
// Breakfast three readings, Lunch one and Dinner two.
std::map<int, DayRecord> BobDays() {
    return {
        {60, DayOf({{.time = "0700", .bg = "80"}})},
        {61, DayOf({{.time = "0700", .bg = "55"}, {}, {.time = "1900", .bg = "101"}})},
        {62, DayOf({{.time = "0710", .bg = "39"}, {}, {.time = "1920", .bg = "140"}})},
        {63, DayOf({{.time = "0650", .bg = "29"}, {.time = "1200", .bg = "100"}})},
    };
}

// The surroundings of one run. Each test gets a fresh object and so a fresh directory, which means
// that files written by one test are not there for the next. Within a test the files stay from run
// to run unless they are written again or removed.
class SummaryProgramTest : public ::testing::Test {
  protected:
    // Sets up ANN with two years and BOB with 1996 alone. Neither a code list nor GLUID is set up
    // here: tests that need one add it themselves, and the others name their user with --user.
    SummaryProgramTest() {
        environment.values["GLUPATH"] = directory.Path();
        // Late enough for every period of the tests to lie before today.
        clock.date = "12-31-1996";
        // One set-up file holds all users. A test that writes this file again with a user of its
        // own replaces ANN and BOB, although their daily logs stay in the directory.
        WriteWholeFile(DataFile("GLU-USU.DAT"), UserSetupBytes({Ann, Bob}));
        WriteDiary(directory.Path(), "ANN", AnnYears());
        WriteDailyLog(directory.Path(), "BOB", 1996, DailyLogBytes(BobDays()));
    }

    // The name is added straight to the path, which therefore ends with a separator. GLUPATH gets
    // the same text, so files named through this function are the ones the program opens.
    std::string DataFile(const std::string& name) const { return directory.Path() + name; }

    // Takes the environment, the clock and the disk as they are at the moment of the call, so a
    // test may change them between two runs. Nothing is checked here: failures come back in status
    // and err for the test to judge.
    SummaryRun Run(std::vector<std::string> arguments) {
        return glu::testing::RunCommandLine(RunSummaryProgram, "glu-summary", std::move(arguments),
                                            environment, clock, *disk);
    }

    // For runs that should succeed. It appends --output - so that the page comes back as text
    // instead of going to the printer, and it also checks that nothing was written to err. The
    // arguments passed in should not hold an --output of their own.
    std::vector<std::string> Page(const std::vector<std::string>& arguments) {
        std::vector<std::string> withOutput = arguments;
        withOutput.insert(withOutput.end(), {"--output", "-"});
        const SummaryRun run = Run(withOutput);
        // These checks do not stop the test: a failed run still returns lines, usually too few,
        // and the caller's comparison then fails as well. Look at the status and err failures
        // first.
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        return PageLines(run.out);
    }

    TempDirectory directory;
    glu::testing::FixedClock clock;
    glu::testing::MapEnvironment environment;
    OperatingSystemDisk systemDisk;
    // Runs go through this pointer, so a test can switch to a disk in memory and back. Writing
    // test files with WriteWholeFile and its like still goes to the real directory, whichever disk
    // is chosen here.
    Disk* disk = &systemDisk;
};

// The one test that compares every line of a page. A deliberate change of the layout means a new
// fixture file as well as new rows in the other tests.
TEST_F(SummaryProgramTest, WholePageAcrossTheYearsEndMatchesTheFixture) {
    const SummaryRun run =
        Run({"--user", "ann", "--from", "12-19-95", "--to", "1/1/96", "--output", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string expected;
    // The fixture is kept with bare LF line ends, while the page has CR LF, so each LF is widened
    // before the comparison.
    for (char c : ReadWholeFile(FixturePath + "ann_year_end.txt")) {
        expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    // The form feed added here is the one that ends the second page. The one between the two pages
    // has to be in the fixture itself, since it is not put in by the conversion above.
    EXPECT_EQ(run.out, expected + "\f");
    // Two pages, each ended by a form feed.
    const std::size_t pageEnd = run.out.find('\f');
    ASSERT_NE(pageEnd, std::string::npos);
    for (const std::string& page : {run.out.substr(0, pageEnd), run.out.substr(pageEnd + 1)}) {
        const std::vector<std::string> lines = PageLines(page);
        // The element after the last CR LF is not a line of the page, hence the minus one. The
        // width is measured in bytes, which equals columns here because ANN's page has no letter
        // outside ASCII.
        EXPECT_LE(lines.size() - 1, 60u);
        for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
    }
}

// The whole run on the in-memory disk: the page it writes there is the page
// of the real disk, and a disk that stays full leaves no page and an old one
// as it was.
TEST_F(SummaryProgramTest, AFullDiskLeavesNoPageAndTheOldOneAsItWas) {
    // The list stops at --output without its value, so that each run can append its own: "-" for
    // the reference page, a file name for the runs that write.
    const std::vector<std::string> arguments = {"--user", "ann",    "--from",  "12-19-95",
                                                "--to",   "1/1/96", "--output"};
    std::vector<std::string> toStandardOutput = arguments;
    toStandardOutput.push_back("-");
    // The reference page comes from the real disk, before the switch. The run in memory must give
    // the same bytes, which shows that reading the diary and laying out the page do not depend on
    // the kind of disk.
    const std::string page = Run(toStandardOutput).out;
    glu::testing::MemoryDisk memory;
    // Copies the data files that exist at this point. Files written to the real directory
    // afterwards would not be seen by runs on the memory disk.
    memory.PutFilesOf(directory.Path());
    disk = &memory;
    std::vector<std::string> toFile = arguments;
    toFile.push_back(DataFile("page.txt"));

    const SummaryRun written = Run(toFile);
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(memory.FileBytes(DataFile("page.txt")), page);

    memory.PutFile(DataFile("page.txt"), "the old page");
    // The fault is persistent, so trying again within the run does not help. It is set after the
    // old page has been stored, because storing that page is part of the preparation and not of
    // what is tested.
    memory.SetFault({.errorNumber = ErrorDiskFull, .persistent = true});
    const SummaryRun full = Run(toFile);
    EXPECT_EQ(full.status, FileErrorStatus);
    EXPECT_EQ(full.err, "glu-summary: " + DataFile("page.txt") + ": disk full (error 61)\n");
    EXPECT_EQ(memory.FileBytes(DataFile("page.txt")), "the old page");
    // Checks the real directory: both runs were given this file name, and if the program wrote
    // past the Disk it is handed, the page would turn up here.
    EXPECT_FALSE(std::filesystem::exists(DataFile("page.txt")));
}

// The page names each code used with its description: a code list that is
// there but cannot be read is a file error naming it, never a page that
// calls every code "not in the code list"; a missing list is one without codes.
TEST_F(SummaryProgramTest, ACodeListThatCannotBeReadIsAFileError) {
    const std::vector<std::string> arguments = {"--user", "ann",    "--from",   "12-19-95",
                                                "--to",   "1/1/96", "--output", "-"};
    // The constructor writes no code list, so this name is free in the real directory. The first
    // part of the test puts a list on the memory disk alone; the second part makes a directory of
    // the same name on the real one.
    const std::string codeList = DataFile("GLU-CODE.DAT");
    glu::testing::MemoryDisk memory;
    memory.PutFilesOf(directory.Path());
    memory.PutFile(codeList, "01   before exercise\r\n");
    disk = &memory;
    // The same run succeeds with a readable list. The failure that follows can then come from
    // nothing but the fault.
    EXPECT_EQ(Run(arguments).status, 0);
    // The fault hits reads of this one file, so the set-up file and the daily logs still open and
    // the error has to name the code list. Standard output stays empty: the list is read before
    // any of the page is sent.
    memory.SetFault(
        {.on = glu::testing::DiskFault::On::Reads, .persistent = true, .fileName = codeList});
    const SummaryRun unreadable = Run(arguments);
    EXPECT_EQ(unreadable.status, FileErrorStatus);
    EXPECT_EQ(unreadable.out, "");
    EXPECT_EQ(unreadable.err,
              "glu-summary: " + codeList + ": device input/output error (error 57)\n");

    disk = &systemDisk;
    // A directory where the file should be cannot be read as a list, yet it exists, so it must not
    // pass for a missing one. The real system reports it as error 75, where the simulated read
    // fault gave error 57.
    std::filesystem::create_directory(codeList);
    const SummaryRun directoryInPlace = Run(arguments);
    EXPECT_EQ(directoryInPlace.status, FileErrorStatus);
    EXPECT_EQ(directoryInPlace.err,
              "glu-summary: " + codeList + ": path or file access error (error 75)\n");
}

TEST_F(SummaryProgramTest, MmolUserSeesTenthsAndWhatTooFewReadingsHide) {
    const std::vector<std::string> lines =
        Page({"--user", "BOB", "--from", "3-1-96", "--to", "3-3-96"});
    // Six readings on three days are too few for shares, SD and CV; the
    // previous period's one reading too few to compare.
    const std::vector<std::string> expected{
        "Period: 03-01-1996 to 03-03-1996, 3 days",
        "Previous period: 02-27-1996 to 02-29-1996, 3 days",
        "",
        "READINGS, mmol/l           This period    Previous",
        "  Days in period                     3           3    Lowest                 2.9",
        "  Days with readings                 3           1    Highest               14.0",
        "  Readings                           6           1    Days with 3+ readings    0",
        "  Readings per day                 2.0         0.3",
        "  Mean                             7.7           -",
        "  In range 3.9 to 10.0, %            -           -",
        "  Standard deviation                 -",
        "  Coefficient of variation, %        -",
        "  Too few for shares, SD and CV (need 30 on 7 days): 6 readings on 3 days.",
        "  Previous period not compared, too few readings: 1 reading on 1 day.",
        "",
        "READINGS IN RANGES, mmol/l    Readings         %   Goal",
        "  Very low     below 3.0             1         -",
        "  Low          3.0 to 3.8            0         -",
        "  In range     3.9 to 10.0           3         -",
        "  High         10.1 to 13.9          1         -",
        "  Very high    above 13.9            1         -",
        "  Below 3.9, %                       1         -   under 4 %   too few readings",
        "  Below 3.0, %                       1         -   under 1 %   too few readings",
        "  In range 3.9 to 10.0, %            3         -   over 70 %   too few readings",
        "  Above 10.0, %                      2         -   under 25 %  too few readings",
        "  Above 13.9, %                      1         -   under 5 %   too few readings",
        "  Own target   4.0 to 10.0           2         -",
        "",
        "Estimated A1c and GMI: too few readings (0 days with 3 or more; they need 14)",
        "",
        "BY EVENT, mmol/l                                % of own target   Avg insulin",
        "Event         Readings  Mean    SD   Low  High  Below    In Above  units types",
        "Breakfast            3   4.1     -   2.9   5.5      -     -     -      -",
        "Lunch                1  10.0     -  10.0  10.0      -     -     -      -",
        "Dinner               2  12.0     -  10.1  14.0      -     -     -      -",
        "An event's SD and shares need 10 of its readings: \"-\" where it has fewer.",
        "",
        "INSULIN   No insulin doses recorded in the period.",
    };
    // The bands and the own target are counted apart: 3.9, 5.5 and 10.0 make three readings in
    // range, but 3.9 lies under BOB's own low of 4.0, which leaves two. Counts are printed however
    // few readings there are; shares, SD and CV become dashes. Dinner's mean of 12.05 prints as
    // 12.0, the half going to the even digit.
    EXPECT_EQ(Block(lines, "Period:", expected.size()), expected);
    EXPECT_EQ(lines[1],
              "User: BOB  Bob Example                                      Printed: 12-31-1996");
}

// BOB's six readings of a day (2.9, 3.9, 5.5, 10.0, 10.1, 14.0) on each of
// 03-01-96 to 03-07-96: 42 readings on 7 days, enough for every figure.
// Worked by hand: mean 464 / 6 = 7.73 (7.7); SD root((42 x 316316 - 3248^2) /
// (42 x 41)) = 39.86 tenths (4.0); CV 51.5 %, above 36 %; each day 1 very low,
// 3 in range, 1 high, 1 very high: 16.7, 0.0, 50.0, 16.7 and 16.7 %; own
// target 4.0 to 10.0: 5.5 and 10.0, 33.3 %.
TEST_F(SummaryProgramTest, MmolFiguresInTenthsOnceThereAreEnoughReadings) {
    // Six entries a day although BOB has three named events. The rows checked below are those of
    // the whole period, which count a reading whether or not its event has a name.
    std::map<int, DayRecord> days;
    for (int day = 61; day <= 67; ++day) {
        std::vector<EntryFields> entries;
        for (const char* value : {"29", "39", "55", "100", "101", "140"}) {
            entries.push_back({.time = "0800", .bg = value});
        }
        days[day] = DayOf(entries);
    }
    // Replaces the log written by the constructor. The 8.0 on the leap day is gone with it, so the
    // previous period, 02-23-96 to 02-29-96, has 0 readings on 0 days.
    WriteDailyLog(directory.Path(), "BOB", 1996, DailyLogBytes(days));
    const std::vector<std::string> lines =
        Page({"--user", "BOB", "--from", "3-1-96", "--to", "3-7-96"});
    // Shares come from the counts, not from other printed shares: above 10.0 there are 14 of 42,
    // printed 33.3, although the two bands that make it up print 16.7 each and would add to 33.4.
    const std::vector<std::string> expected{
        "  Mean                             7.7           -",
        "  In range 3.9 to 10.0, %         50.0           -",
        "  Standard deviation               4.0",
        "  Coefficient of variation, %     51.5  above 36 %",
        "  Previous period not compared, too few readings: 0 readings on 0 days.",
        "",
        "READINGS IN RANGES, mmol/l    Readings         %   Goal",
        "  Very low     below 3.0             7      16.7",
        "  Low          3.0 to 3.8            0       0.0",
        "  In range     3.9 to 10.0          21      50.0",
        "  High         10.1 to 13.9          7      16.7",
        "  Very high    above 13.9            7      16.7",
        "  Below 3.9, %                       7      16.7   under 4 %   not met",
        "  Below 3.0, %                       7      16.7   under 1 %   not met",
        "  In range 3.9 to 10.0, %           21      50.0   over 70 %   not met",
        "  Above 10.0, %                     14      33.3   under 25 %  not met",
        "  Above 13.9, %                      7      16.7   under 5 %   not met",
        "  Own target   4.0 to 10.0          14      33.3",
    };
    EXPECT_EQ(Block(lines, "  Mean", expected.size()), expected);
}

// Places a reading on both sides of each border between bands, in both units. Both ends of a band
// belong to it: in mg/dl 54 and 69 are low, 70 and 180 in range, 181 and 250 high, while 53 and
// 251 fall into the outer bands. A border moved by one, or a < in place of a <=, changes a count.
TEST_F(SummaryProgramTest, ReadingsOnEveryBandEdge) {
    struct Case {
        const char* unit;
        const char* targetLow;
        const char* targetHigh;
        std::vector<const char*> readings;
        std::vector<std::string> block;
    } cases[] = {
        {"N",
         "70",
         "180",
         {"53", "54", "69", "70", "180", "181", "250", "251"},
         {"READINGS IN RANGES, mg/dl     Readings         %   Goal",
          "  Very low     below 54              1         -",
          "  Low          54 to 69              2         -",
          "  In range     70 to 180             2         -",
          "  High         181 to 250            2         -",
          "  Very high    above 250             1         -",
          "  Below 70, %                        3         -   under 4 %   too few readings",
          "  Below 54, %                        1         -   under 1 %   too few readings",
          "  In range 70 to 180, %              2         -   over 70 %   too few readings",
          "  Above 180, %                       3         -   under 25 %  too few readings",
          "  Above 250, %                       1         -   under 5 %   too few readings",
          "  Own target   70 to 180             2         -"}},
        {"Y",
         "39",
         "100",
         {"29", "30", "38", "39", "100", "101", "139", "140"},
         {"READINGS IN RANGES, mmol/l    Readings         %   Goal",
          "  Very low     below 3.0             1         -",
          "  Low          3.0 to 3.8            2         -",
          "  In range     3.9 to 10.0           2         -",
          "  High         10.1 to 13.9          2         -",
          "  Very high    above 13.9            1         -",
          "  Below 3.9, %                       3         -   under 4 %   too few readings",
          "  Below 3.0, %                       1         -   under 1 %   too few readings",
          "  In range 3.9 to 10.0, %            2         -   over 70 %   too few readings",
          "  Above 10.0, %                      3         -   under 25 %  too few readings",
          "  Above 13.9, %                      1         -   under 5 %   too few readings",
          "  Own target   3.9 to 10.0           2         -"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        // Each case replaces the set-up file and then the log of the same user, so the second case
        // sees nothing of the first. The targets are given as stored: "39" to "100" with unit "Y"
        // prints as 3.9 to 10.0.
        WriteWholeFile(DataFile("GLU-USU.DAT"), UserSetupBytes({{.id = "EDG",
                                                                 .name = "Edge Case",
                                                                 .low = c.targetLow,
                                                                 .high = c.targetHigh,
                                                                 .bgUnit = c.unit}}));
        // Day 152 is 06-01-95: six readings there, two the day after.
        std::vector<EntryFields> first;
        // Events are counted from 1 here and the readings from 0. The first six go on one day, and
        // the last two, readings[6] and readings[7], on the next.
        for (int event = 1; event <= 6; ++event) {
            first.push_back({.time = "0800", .bg = c.readings[event - 1]});
        }
        WriteDailyLog(directory.Path(), "EDG", 1995,
                      DailyLogBytes({{152, DayOf(first)},
                                     {153, DayOf({{.time = "0800", .bg = c.readings[6]},
                                                  {.time = "0800", .bg = c.readings[7]}})}}));
        const std::vector<std::string> lines =
            Page({"--user", "EDG", "--from", "06-01-95", "--to", "06-02-95"});
        // Twelve lines are the heading, five bands, five goals and the own target. Eight readings
        // are below the 30 that shares need, so the test rests on the counts alone.
        EXPECT_EQ(Block(lines, "READINGS IN RANGES", 12), c.block);
    }
}

// Each code once, the most used first and, as often used, in the order of
// their bytes: a blank first, a Latin-1 letter ("\351" is an e with an acute
// accent, printed in UTF-8) after every ASCII one.
TEST_F(SummaryProgramTest, UserCodesMostUsedFirstThenInTheOrderOfTheirBytes) {
    // The targets and the unit are left out because the rows checked below show codes and no
    // glucose figures.
    WriteWholeFile(DataFile("GLU-USU.DAT"), UserSetupBytes({{.id = "COD", .name = "Code Order"}}));
    // The list describes A1 alone, so the other three codes must still appear, marked as not in
    // it.
    WriteWholeFile(DataFile("GLU-CODE.DAT"), "A1   after a walk\r\n");
    WriteDailyLog(
        directory.Path(), "COD", 1995,
        DailyLogBytes(
            {{152,
              DayOf({{.bg = "120", .code = "B2"}, {.bg = "130", .code = "\351a"}, {.code = "A1"}})},
             {153, DayOf({{.code = "B2"}, {.code = " 1"}, {.code = "A1"}})}}));
    const std::vector<std::string> lines =
        Page({"--user", "COD", "--from", "06-01-95", "--to", "06-02-95"});
    // A1 and B2 are used twice each, A1 twice without a reading beside it, so codes count on
    // entries that have no BG. The byte \351 must be compared as unsigned: as a negative char it
    // would come before the blank. Its UTF-8 form is two bytes but one column, so its count stays
    // under the others. The empty last line shows that the list ends there.
    const std::vector<std::string> expected{
        "USER CODES         Times   Description",
        "  A1                   2   after a walk",
        "  B2                   2   (not in the code list)",
        "   1                   1   (not in the code list)",
        "  \303\251a                   1   (not in the code list)",
        "",
    };
    EXPECT_EQ(Block(lines, "USER CODES", expected.size()), expected);
}

// Readings over days from 01-01-96, six a day, so many of each value.
std::map<int, DayRecord> ReadingsFromNewYear(
    const std::vector<std::pair<int, std::string>>& counts) {
    // Days are filled in the order of counts, and a day may hold two values. With 2 of 60 and 35
    // of 120, day 1 gets 60, 60 and four times 120.
    std::map<int, std::vector<EntryFields>> entries;
    int slot = 0;
    for (const auto& [count, value] : counts) {
        for (int reading = 0; reading < count; ++reading, ++slot) {
            // slot runs on over all values, and slot / 6 gives the day: slots 0 to 5 fall on day
            // 1, slot 6 starts day 2. For 50 readings the last slot is 49, so day 9 is the last
            // and holds two. The end of the period in a test has to reach that day.
            entries[1 + slot / 6].push_back({.time = "0800", .bg = value});
        }
    }
    std::map<int, DayRecord> days;
    for (const auto& [day, dayEntries] : entries) days[day] = DayOf(dayEntries);
    return days;
}

// A period without readings is a valid page and not an error. A year without a file is treated the
// same as long as the diary has another year; a user with no daily log fails instead, as
// MissingDailyLogIsAFileError shows.
TEST_F(SummaryProgramTest, EmptyRangeShowsDashesAndNoEstimate) {
    struct Case {
        const char* user;
        std::string veryLow;
        std::string previous;
    } cases[] = {
        // BOB's diary begins with 1996: 1995 has no file, and no previous
        // period. ANN's days 152 to 181 of 1995 and the 30 before them are
        // empty records.
        {"BOB", "  Very low     below 3.0             0         -", "     -"},
        {"ANN", "  Very low     below 54              0         -", "    30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        const std::vector<std::string> lines =
            Page({"--user", c.user, "--from", "06-01-95", "--to", "06-30-95"});
        // The nine lines run from the days in the period to the line that says why figures are
        // missing. The size is asserted before the lines are taken by index.
        const std::vector<std::string> block = Block(lines, "  Days in period", 9);
        ASSERT_EQ(block.size(), 9u);
        // The previous column differs between the two users: ANN's diary reaches back over the 30
        // days before, so they are counted even though they are empty, while BOB has no previous
        // period and gets a dash.
        EXPECT_EQ(block[0], "  Days in period                    30      " + c.previous +
                                "    Lowest                   -");
        EXPECT_TRUE(block[1].starts_with("  Days with readings                 0"));
        EXPECT_EQ(block[4], "  Mean                               -           -");
        EXPECT_TRUE(block[5].starts_with("  In range ")) << block[5];
        EXPECT_TRUE(block[5].ends_with("  -           -")) << block[5];
        EXPECT_EQ(block[8],
                  "  Too few for shares, SD and CV (need 30 on 7 days): 0 readings on 0 days.");
        // A count of nothing is 0 and its share a dash, since there is no total to divide by. The
        // checks after this go through the remaining sections, each of which has its own way of
        // saying that it is empty.
        EXPECT_TRUE(HasLine(lines, c.veryLow));
        EXPECT_TRUE(HasLine(
            lines,
            "Estimated A1c and GMI: too few readings (0 days with 3 or more; they need 14)"));
        EXPECT_TRUE(HasLine(
            lines, "Breakfast            0     -     -     -     -      -     -     -      -"));
        EXPECT_TRUE(HasLine(lines, "INSULIN   No insulin doses recorded in the period."));
        EXPECT_TRUE(HasLine(
            lines,
            "Median    -     -     -     -     -     -     -     -     -     -     -     -"));
        EXPECT_TRUE(HasLine(lines, "  No lows or highs gather at one event or time of day."));
        EXPECT_TRUE(HasLine(lines, "  No user codes in the period."));
    }
}

// Fifty readings on nine days: 2 of 60, 35 of 120, 12 of 200 and 1 of 300.
// 4.0 % below 70 is not under 4 %, 70.0 % in range not over 70 %; 2.0 %
// above 250 is under 5 %.
TEST_F(SummaryProgramTest, GoalsAreMetOnlyStrictlyBeyondTheirShare) {
    WriteWholeFile(DataFile("GLU-USU.DAT"), UserSetupBytes({{.id = "GOL",
                                                             .name = "Goal Edge",
                                                             .events = {{.name = "Breakfast"}},
                                                             .low = "70",
                                                             .high = "180"}}));
    WriteDailyLog(
        directory.Path(), "GOL", 1996,
        DailyLogBytes(ReadingsFromNewYear({{2, "60"}, {35, "120"}, {12, "200"}, {1, "300"}})));
    const std::vector<std::string> lines =
        Page({"--user", "GOL", "--from", "01-01-96", "--to", "01-09-96"});
    // Fifty readings on nine days are enough for shares, so each goal gets a verdict. 2 of 50 is
    // exactly 4.0 % and 35 of 50 exactly 70.0 %: a comparison that lets the limit itself pass
    // would turn these two rows into "met".
    const std::vector<std::string> expected{
        "  Below 70, %                        2       4.0   under 4 %   not met",
        "  Below 54, %                        0       0.0   under 1 %   met",
        "  In range 70 to 180, %             35      70.0   over 70 %   not met",
        "  Above 180, %                      13      26.0   under 25 %  not met",
        "  Above 250, %                       1       2.0   under 5 %   met",
    };
    EXPECT_EQ(Block(lines, "  Below 70, %", 5), expected);
}

TEST_F(SummaryProgramTest, DamagedRecordIsLeftOutAndSaid) {
    // The name holds a control character between its two words. It has to print as one blank,
    // since a raw control byte on paper could act on the printer and would shift the columns after
    // it.
    WriteWholeFile(
        DataFile("GLU-USU.DAT"),
        UserSetupBytes({{.id = "CRP",
                         .name = "Carl\x07Roe",
                         .events = {{.name = "Breakfast"}, {.name = "Lunch"}, {.name = "Dinner"}},
                         .low = "70",
                         .high = "180"}}));
    DayRecord damaged = DayOf({{.time = "0730", .bg = "120", .units = "8", .type = "R"}});
    // In the order in which an entry is stored this is the time "9x:0", three control bytes for
    // the BG, "-3 " for the units and the type N. None of the first three can be read, which makes
    // the three damaged fields the page reports.
    const std::string garbage = "9x:0\x01\x02\x03-3 N  ";
    // Written over the second entry as raw bytes, in place of the one that DayOf left there. The
    // first entry stays whole, so the page still has one good reading and one good dose.
    std::copy(garbage.begin(), garbage.end(), reinterpret_cast<char*>(&damaged.entries[1]));
    // Day 11 is cut short: a partial record is no day.
    WriteDailyLog(directory.Path(), "CRP", 1996,
                  DailyLogBytes({{10, damaged}}) + "0800150 10R  0900160");
    // The period covers day 11, whose record is cut off. The day still counts in the length of the
    // period, hence 1 of 2 days with insulin, but its 150 and 160 are left out: the mean stays at
    // 120, and the units per day at 8.0 show that the -3 was not added.
    const std::vector<std::string> lines =
        Page({"--user", "CRP", "--from", "01-10-96", "--to", "01-11-96"});
    EXPECT_EQ(lines[1],
              "User: CRP  Carl Roe                                         Printed: 12-31-1996");
    EXPECT_TRUE(HasLine(lines, "  Mean                             120           -"));
    EXPECT_TRUE(HasLine(
        lines, "INSULIN   Days with insulin  1 of 2         Units per day with insulin       8.0"));
    EXPECT_TRUE(HasLine(lines, "3 damaged fields (time, BG or units) left out."));
}

// Doses are added as stored, to the tenth, and each total rounded once where
// it is printed: a half unit is never lost from the day's total.
TEST_F(SummaryProgramTest, HalfUnitsCountAsTyped) {
    WriteWholeFile(DataFile("GLU-USU.DAT"), UserSetupBytes({{.id = "HLF",
                                                             .name = "Hal Half",
                                                             .events = {{.name = "Breakfast"},
                                                                        {.name = "Lunch"},
                                                                        {.name = "Dinner"},
                                                                        {.name = "Bedtime"}},
                                                             .low = "70",
                                                             .high = "180"}}));
    // Doses as typed, with the three lines expected for them. A total by type drops a zero tenth,
    // so 10.0 units print as "10", while the figures per day keep it.
    struct Case {
        const char* name;
        std::vector<const char*> units;
        std::string insulin;
        std::string byType;
        std::string perDay;
    } cases[] = {
        {"4.5 and 6",
         {"4.5", "6"},
         "INSULIN   Days with insulin  1 of 1         Units per day with insulin      10.5",
         "          Units by type      R 10.5",
         "          Per day by type    R 10.5"},
        {"4.5 4.5 .5 .5",
         {"4.5", "4.5", ".5", ".5"},
         "INSULIN   Days with insulin  1 of 1         Units per day with insulin      10.0",
         "          Units by type      R 10",
         "          Per day by type    R 10.0"},
        {"four of .5",
         {".5", ".5", ".5", ".5"},
         "INSULIN   Days with insulin  1 of 1         Units per day with insulin       2.0",
         "          Units by type      R 2",
         "          Per day by type    R 2.0"},
    };
    // Rounding each dose first would show here: four doses of .5 would give 0 or 4 units instead
    // of 2. All the doses fall on one day, so the total and the figure per day are the same
    // amount.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<EntryFields> entries;
        for (const char* units : c.units) {
            entries.push_back({.time = "0730", .bg = "120", .units = units, .type = "R"});
        }
        WriteDailyLog(directory.Path(), "HLF", 1996, DailyLogBytes({{10, DayOf(entries)}}));
        const std::vector<std::string> lines =
            Page({"--user", "HLF", "--from", "01-10-96", "--to", "01-10-96"});
        EXPECT_EQ(Block(lines, "INSULIN", 3),
                  (std::vector<std::string>{c.insulin, c.byType, c.perDay}));
        // The form ".5" without a leading zero is a valid dose. If it were taken for damage, the
        // page would carry the note on damaged fields.
        for (const std::string& line : lines) EXPECT_EQ(line.find("damaged"), std::string::npos);
    }
}

// TIE, mg/dl: Breakfast 50, Lunch 111 and Dinner 131 on 01-10-96 to
// 01-19-96, 30 readings on 10 days: mean 97.3, SD 35.04, a CV of 36.0002 %
// printed 36.0; doses of .5 .5 .5 .5 .5 .8 units on 01-10-96 to 01-15-96,
// exactly 0.55 a day and a dose.
TEST_F(SummaryProgramTest, VariationMarkAndInsulinOnAnExactHalf) {
    WriteWholeFile(
        DataFile("GLU-USU.DAT"),
        UserSetupBytes({{.id = "TIE",
                         .name = "Tie Break",
                         .events = {{.name = "Breakfast"}, {.name = "Lunch"}, {.name = "Dinner"}},
                         .low = "70",
                         .high = "180"}}));
    // In tenths the doses add up to 33 over 6 days, which is exactly 0.55. The half goes to the
    // even digit, so 0.6 is printed both for the day and for the dose at Breakfast.
    const std::vector<const char*> units{".5", ".5", ".5", ".5", ".5", ".8"};
    std::map<int, DayRecord> days;
    for (int day = 10; day <= 19; ++day) {
        // The dose belongs to the day by its distance from day 10. From day 16 on the list is used
        // up, and the entry has a reading but neither units nor a type, which gives 6 of 10 days
        // with insulin.
        const auto dose = static_cast<std::size_t>(day - 10);
        days[day] = DayOf({{.time = "0730",
                            .bg = "50",
                            .units = dose < units.size() ? units[dose] : "",
                            .type = dose < units.size() ? "R" : ""},
                           {.time = "1230", .bg = "111"},
                           {.time = "1830", .bg = "131"}});
    }
    WriteDailyLog(directory.Path(), "TIE", 1996, DailyLogBytes(days));
    const std::vector<std::string> lines =
        Page({"--user", "TIE", "--from", "01-10-96", "--to", "01-19-96"});
    EXPECT_TRUE(HasLine(lines, "  Standard deviation                35"));
    // The mark is decided on the exact value and not on the printed one: 36.0002 is above 36,
    // although the line shows 36.0. Testing the rounded figure would lose the mark.
    EXPECT_TRUE(HasLine(lines, "  Coefficient of variation, %     36.0  above 36 %"));
    // Ten readings are just enough for an event to have an SD and shares. All ten are 50, hence an
    // SD of 0 and 100.0 % below the target.
    EXPECT_TRUE(HasLine(
        lines, "Breakfast           10    50     0    50    50  100.0   0.0   0.0    0.6 R"));
    EXPECT_TRUE(HasLine(
        lines, "INSULIN   Days with insulin  6 of 10        Units per day with insulin       0.6"));
}

TEST_F(SummaryProgramTest, EstimatesOnAnExactHalfPrintRoundedToEven) {
    // Means chosen so that one estimate ends exactly on a half. For the first, (149.895 + 46.7) /
    // 28.7 = 6.85, which prints as 6.8; for the second, 3.31 + 0.02392 x 45500 / 299 = 6.95, which
    // prints as 7.0. Both go to the even digit, so one falls and the other rises. An inexact sum
    // could land on the wrong side of the half.
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> readings;
        const char* to;
        const char* line;
    } cases[] = {
        // Mean 29979 / 200: A1c exactly 6.85 %.
        {"21 of 149 and 179 of 150 over 34 days",
         {{21, "149"}, {179, "150"}},
         "02-03-96",
         "Estimated A1c (ADAG)    6.8 %     51 mmol/mol         GMI   6.9 %"},
        // Mean 45500 / 299: GMI exactly 6.95 %.
        {"52 of 153 and 247 of 152 over 50 days",
         {{52, "153"}, {247, "152"}},
         "02-19-96",
         "Estimated A1c (ADAG)    6.9 %     52 mmol/mol         GMI   7.0 %"},
    };
    WriteWholeFile(DataFile("GLU-USU.DAT"), UserSetupBytes({{.id = "TIE",
                                                             .name = "Tie Break",
                                                             .events = {{.name = "Breakfast"}},
                                                             .low = "70",
                                                             .high = "180"}}));
    // The end of each period is the last day that ReadingsFromNewYear fills: 200 readings at six a
    // day end on day 34, 02-03-96, and 299 on day 50, 02-19-96. An earlier end would drop readings
    // and move the mean off the half.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteDailyLog(directory.Path(), "TIE", 1996,
                      DailyLogBytes(ReadingsFromNewYear(c.readings)));
        const std::vector<std::string> lines =
            Page({"--user", "TIE", "--from", "01-01-96", "--to", c.to});
        EXPECT_TRUE(HasLine(lines, c.line)) << Block(lines, "Estimated", 1)[0];
    }
}

TEST_F(SummaryProgramTest, DefaultsToTheThirtyDaysEndingYesterdayForGluid) {
    // Today is set back into ANN's diary so that the default period has readings. Yesterday is the
    // last full day, 01-04-96, and counting 30 days with both ends included leads back to
    // 12-06-95.
    clock.date = "01-05-1996";
    // The ID is in small letters while the set-up file has ANN: GLUID is matched without regard to
    // case, as --user is in other tests.
    environment.values["GLUID"] = "ann";
    const std::vector<std::string> lines = Page({});
    // The period line follows the page's title and the user line, and the previous period comes
    // right after it.
    EXPECT_EQ(lines[2], "Period: 12-06-1995 to 01-04-1996, 30 days");
    EXPECT_EQ(lines[3], "Previous period: 11-06-1995 to 12-05-1995, 30 days");
    // 90 and 300 on 12-10-95, 14 days of 100, 150 and 200, 50 on 01-01-96 and
    // 400 on 01-02-96: 46 readings on 16 days, 14 with 3 or more, 29 of them in range (63.0 %);
    // the previous period holds none.
    EXPECT_TRUE(HasLine(
        lines, "  Readings                          46           0    Days with 3+ readings   14"));
    EXPECT_TRUE(HasLine(lines, "  In range 70 to 180, %           63.0           -"));
}

// A period of a year, 1995, and the year before it: ANN's 1995 holds 90 and
// 300 on day 344, and 100, 150 and 200 on days 353 to 365: 41 readings on 14
// days, sum 6240, mean 152.2; 27 in range (65.9 %). Days 1 and 2 of 1996 are
// not 1995's. The previous period, 1994, is shown once the diary holds it: 120
// and 250 on 04-10-94 (day 100), too few readings to be compared.
TEST_F(SummaryProgramTest, APeriodOfAYearHasThePreviousYearWhenTheDiaryHoldsIt) {
    // The two cases differ in the file of 1994 alone. Figures of 1995 must be the same in both,
    // while the previous column changes from dashes to counts. The mean and the share stay dashes
    // there, since 2 readings on 1 day are too few.
    struct Case {
        const char* name;
        bool with1994;
        std::vector<std::string> expected;
    } cases[] = {
        {"the diary begins with 1995",
         false,
         {"Period: 01-01-1995 to 12-31-1995, 365 days", "No previous period within the diary", "",
          "READINGS, mg/dl            This period    Previous",
          "  Days in period                   365           -    Lowest                  90",
          "  Days with readings                14           -    Highest                300",
          "  Readings                          41           -    Days with 3+ readings   13",
          "  Readings per day                 0.1           -",
          "  Mean                             152           -",
          "  In range 70 to 180, %           65.9           -"}},
        {"1994 has a file of its own",
         true,
         {"Period: 01-01-1995 to 12-31-1995, 365 days",
          "Previous period: 01-01-1994 to 12-31-1994, 365 days", "",
          "READINGS, mg/dl            This period    Previous",
          "  Days in period                   365         365    Lowest                  90",
          "  Days with readings                14           1    Highest                300",
          "  Readings                          41           2    Days with 3+ readings   13",
          "  Readings per day                 0.1         0.0",
          "  Mean                             152           -",
          "  In range 70 to 180, %           65.9           -",
          "  Standard deviation                48", "  Coefficient of variation, %     31.3",
          "  Previous period not compared, too few readings: 2 readings on 1 day."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file stays in the directory once written, so the case without it has to come first
        // in the table.
        if (c.with1994) {
            WriteEarlierYearLog(
                directory.Path(), "ANN", 1994,
                DailyLogBytes(
                    {{100,
                      DayOf({{.time = "0800", .bg = "120"}, {}, {.time = "1800", .bg = "250"}})}}));
        }
        const std::vector<std::string> lines =
            Page({"--user", "ANN", "--from", "1-1-95", "--to", "12-31-95"});
        EXPECT_EQ(Block(lines, "Period:", c.expected.size()), c.expected);
    }
}

// A period that starts too early in the calendar (1992 to 2091) for one as
// long before it: thirty years from 1996 (10957 days to the end of 2025, the
// 2000 of the calendar no leap year, 195 of 2026, less 4 of 1996), or from
// the calendar's first day.
TEST_F(SummaryProgramTest, APeriodWithNoRoomBeforeItHasNoPreviousPeriod) {
    // today is part of the case because the first one gives no --to: its end is the day before
    // today, 07-14-2026. A period of 11148 days before 1996 would begin long before 1992, where
    // the calendar starts.
    struct Case {
        const char* today;
        std::vector<std::string> arguments;
        const char* periodLine;
    } cases[] = {
        {"07-15-2026",
         {"--user", "ANN", "--from", "1/5/96"},
         "Period: 01-05-1996 to 07-14-2026, 11148 days"},
        {"01-05-1996",
         {"--user", "ANN", "--from", "1/1/92", "--to", "1/30/92"},
         "Period: 01-01-1992 to 01-30-1992, 30 days"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.periodLine);
        clock.date = c.today;
        // The line is the same as for a diary that begins too late. The program has to reach it
        // without working out a date before the calendar's first day.
        EXPECT_EQ(Block(Page(c.arguments), "Period:", 2),
                  (std::vector<std::string>{c.periodLine, "No previous period within the diary"}));
    }
}

// The dates a user types back from the CSV, or with the year in full, are the
// days they name, never another day or the whole diary.
TEST_F(SummaryProgramTest, FourDigitYearsAndIsoDatesAreTheDaysTheyName) {
    struct Case {
        std::vector<std::string> range;
        const char* period;
    } cases[] = {
        {{"--from", "12/01/2026", "--to", "12/31/2026"},
         "Period: 12-01-2026 to 12-31-2026, 31 days"},
        {{"--from", "2026-12-01", "--to", "2026-12-31"},
         "Period: 12-01-2026 to 12-31-2026, 31 days"},
        {{"--from", "2026-12-31", "--to", "1/1/2027"}, "Period: 12-31-2026 to 01-01-2027, 2 days"},
    };
    // Today lies after every date in the table. With an earlier today the periods would be cut off
    // at it, and the line would no longer show the dates as typed.
    clock.date = "01-05-2027";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        std::vector<std::string> arguments{"--user", "ANN"};
        arguments.insert(arguments.end(), c.range.begin(), c.range.end());
        // ANN has no readings in these years. That does not matter here, as the period line is
        // printed from the dates alone.
        const std::vector<std::string> block = Block(Page(arguments), "Period:", 1);
        ASSERT_EQ(block.size(), 1u);
        // Compares as many characters as the expected text has. The number of days is part of that
        // text, so a wrong century or a swapped day and month would show.
        EXPECT_EQ(block[0].substr(0, std::string(c.period).size()), c.period);
    }
}

// Today is 12-31-96: the days after it hold nothing yet.
TEST_F(SummaryProgramTest, APeriodReachingPastTodayEndsTodayAndSaysSo) {
    // The period is cut to 12 days first, and the previous period is then measured from the
    // shortened one: 12 days ending 12-19-96, not the 43 days that were asked for. A period cut in
    // this way includes today, unlike the default one, which ends yesterday.
    const std::vector<std::string> lines =
        Page({"--user", "ANN", "--from", "12-20-96", "--to", "01-31-97"});
    EXPECT_EQ(Block(lines, "Period:", 2),
              (std::vector<std::string>{
                  "Period: 12-20-1996 to 12-31-1996, 12 days, ends today (asked to 01-31-1997)",
                  "Previous period: 12-08-1996 to 12-19-1996, 12 days"}));
}

// Without --output the page goes to GLU-SUM.PRN in the data directory, and nothing appears on
// standard output or err. A second run adds its page behind the first, so the file holds both in
// order.
TEST_F(SummaryProgramTest, PrinterGetsOneJobPerRunInItsOwnFile) {
    const SummaryRun first = Run({"--user", "BOB", "--from", "3-1-96", "--to", "3-3-96"});
    const SummaryRun second = Run({"--user", "BOB", "--from", "3-1-96", "--to", "3-3-96"});
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(first.out + first.err, "");
    // The reference page is produced with --output -, which leaves the printer file alone. If it
    // did not, the file would hold three pages.
    const std::string page =
        Run({"--user", "BOB", "--from", "3-1-96", "--to", "3-3-96", "--output", "-"}).out;
    EXPECT_EQ(ReadWholeFile(DataFile("GLU-SUM.PRN")), page + page);
}

// Jürgen Müller's page against the same page in ASCII letters: each "ü"
// stands where the "u" does, in UTF-8 on paper and in a file alike, or as the
// stored byte with GLUCHARSET=latin1. Any other GLUCHARSET is refused.
TEST_F(SummaryProgramTest, APageForJurgenMullerKeepsItsColumns) {
    // Returns the page for a user whose name and events contain u, after checking that paper and
    // --output - give the same bytes. The setting stays in the environment after the call, so the
    // next call has to set its own.
    const auto pageFor = [&](const std::string& u, const char* charset) {
        environment.values["GLUCHARSET"] = charset;
        const UserFields user{.id = "JMU",
                              .name = "J" + u + "rgen M" + u + "ller",
                              .events = {{.name = "Fr" + u + "hst" + u + "ck"},
                                         {.name = "Lunch"},
                                         {.name = "M" + u + "sli"}},
                              .low = "70",
                              .high = "180"};
        WriteWholeFile(DataFile("GLU-USU.DAT"), UserSetupBytes({user}));
        WriteDiary(directory.Path(), "JMU", AnnYears());
        // Printing appends to this file, so the page of an earlier call must go before the file
        // can be compared with a single page.
        std::filesystem::remove(DataFile("GLU-SUM.PRN"));
        const SummaryRun printed = Run({"--user", "jmu", "--from", "12-19-95", "--to", "1/1/96"});
        EXPECT_EQ(printed.status, 0) << printed.err;
        const std::string page =
            Run({"--user", "jmu", "--from", "12-19-95", "--to", "1/1/96", "--output", "-"}).out;
        EXPECT_EQ(ReadWholeFile(DataFile("GLU-SUM.PRN")), page);
        return page;
    };
    // Puts a plain u in place of each occurrence of from. The search goes on from the place just
    // changed; it ends because the u put there cannot match the bytes searched for.
    const auto replaced = [](std::string text, const std::string& from) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
            text.replace(at, from.size(), "u");
        }
        return text;
    };
    const std::string ascii = pageFor("u", "");
    const std::string utf8 = pageFor("\xfc", "");
    EXPECT_NE(utf8.find("User: JMU  J\xc3\xbcrgen M\xc3\xbcller"), std::string::npos);
    // Equal texts mean equal padding. If columns were filled by counting bytes, each two-byte
    // letter would cost its row a blank, and the row would differ from the ASCII one after the
    // replacement.
    EXPECT_EQ(replaced(utf8, "\xc3\xbc"), ascii);
    const std::string latin1 = pageFor("\xfc", "latin1");
    EXPECT_NE(latin1.find("User: JMU  J\xfcrgen M\xfcller"), std::string::npos);
    EXPECT_EQ(replaced(latin1, "\xfc"), ascii);

    // The name is checked before anything is written, so standard output stays empty. Falling back
    // to a default would print wrong letters without a word.
    environment.values["GLUCHARSET"] = "latin-9";
    const SummaryRun refused = Run({"--user", "jmu", "--output", "-"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err,
              "glu-summary: GLUCHARSET \"latin-9\" is not known: leave it unset for UTF-8, or set "
              "it to latin1\n");
}

TEST_F(SummaryProgramTest, OutputFileIsReplacedWholeOrLeftAlone) {
    // A directory of its own, so that the listing at the end shows nothing but what the run left
    // there.
    const TempDirectory output;
    const std::string name = output.Path() + "page.txt";
    // The old content is one letter repeated. If the new page were written over it without
    // replacing the file, a tail of x would remain behind a shorter page and the comparison would
    // fail.
    WriteWholeFile(name, std::string(20000, 'x'));
    // The user is unknown, so the run fails before there is a page. The file must not have been
    // opened for writing by then, or its old content would be gone.
    const SummaryRun failed = Run({"--user", "ZZ", "--output", name});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(ReadWholeFile(name), std::string(20000, 'x'));

    const SummaryRun run =
        Run({"--user", "BOB", "--from", "3-1-96", "--to", "3-3-96", "--output", name});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out + run.err, "");
    const std::string page =
        Run({"--user", "BOB", "--from", "3-1-96", "--to", "3-3-96", "--output", "-"}).out;
    EXPECT_EQ(ReadWholeFile(name), page);
    // The page was written beside it and renamed into place.
    std::vector<std::string> names;
    // Also covers the failed run: a temporary file left by either run would be listed here.
    for (const auto& entry : std::filesystem::directory_iterator(output.Path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"page.txt"});
}

TEST_F(SummaryProgramTest, FailuresAreOneLineAndAnExitStatus) {
    const std::string path = directory.Path();
    // One row per failure. Status 1 stands for something wrong with the options or the user, 2 for
    // a file or the printer. Dates given by the user are repeated in the message as typed, while
    // dates the program worked out appear as mm-dd-yy.
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string glupath;
        std::string gluprn;
        int status;
        std::string err;
    } cases[] = {
        {"no user", {}, path, "", 1, "glu-summary: no user: give --user ID or set GLUID\n"},
        {"unknown user",
         {"--user", "ZZ"},
         path,
         "",
         1,
         "glu-summary: " + path + "GLU-USU.DAT: no user 'ZZ'\n"},
        {"a key longer than an ID",
         {"--user", "ANNA"},
         path,
         "",
         1,
         "glu-summary: " + path + "GLU-USU.DAT: no user 'ANNA'\n"},
        {"missing data directory",
         {"--user", "ANN"},
         path + "gone/",
         "",
         2,
         "glu-summary: " + path + "gone/GLU-USU.DAT: path not found (error 76)\n"},
        {"missing set-up file",
         {"--user", "ANN"},
         path + "X-",
         "",
         2,
         "glu-summary: " + path + "X-GLU-USU.DAT: file not found (error 53)\n"},
        {"unwritable output",
         {"--user", "ANN", "--output", path + "gone/page.txt"},
         path,
         "",
         2,
         "glu-summary: " + path + "gone/page.txt: path not found (error 76)\n"},
        {"output to a directory",
         {"--user", "ANN", "--output", path},
         path,
         "",
         2,
         "glu-summary: " + path + ": is a directory\n"},
        {"printer command fails",
         {"--user", "ANN"},
         path,
         "|exit 3",
         2,
         "glu-summary: Printer \"|exit 3\": print command failed with exit status 3\n"},
        {"unknown option",
         {"--user", "ANN", "--form", "1-1-96"},
         path,
         "",
         1,
         "glu-summary: unknown option --form (see glu-summary --help)\n"},
        {"To before From",
         {"--user", "ANN", "--from", "01-02-96", "--to", "1/1/96"},
         path,
         "",
         1,
         "glu-summary: --to 1/1/96 is before --from 01-02-96\n"},
        {"To before From, in the CSV's ISO form",
         {"--user", "ANN", "--from", "1996-01-02", "--to", "1996-01-01"},
         path,
         "",
         1,
         "glu-summary: --to 1996-01-01 is before --from 1996-01-02\n"},
        {"From after the default To",
         {"--user", "ANN", "--from", "12/31/1996"},
         path,
         "",
         1,
         "glu-summary: --from 12/31/1996 is after the default --to, yesterday, 12-30-96\n"},
        {"option without its value",
         {"--user"},
         path,
         "",
         1,
         "glu-summary: --user needs a value (see glu-summary --help)\n"},
        {"stray argument",
         {"ANN"},
         path,
         "",
         1,
         "glu-summary: unexpected argument ANN (see glu-summary --help)\n"},
        {"a period that would begin after today",
         {"--user", "ANN", "--from", "01-01-97", "--to", "01-10-97"},
         path,
         "",
         1,
         "glu-summary: --from 01-01-97 is after today, 12-31-96\n"},
        {"a period that would begin after today, with four-digit years",
         {"--user", "ANN", "--from", "1/1/1997", "--to", "1997-01-10"},
         path,
         "",
         1,
         "glu-summary: --from 1/1/1997 is after today, 12-31-96\n"},
        {"a To date so far after today that the default From date is after it too",
         {"--user", "ANN", "--to", "1997-01-30"},
         path,
         "",
         1,
         "glu-summary: the default --from, 01-01-97, 29 days before --to 1997-01-30, is after "
         "today, 12-31-96\n"},
        {"a To date whose default From date is today",
         {"--user", "ANN", "--to", "01/29/1997"},
         path,
         "",
         0,
         ""},
        {"no date",
         {"--user", "ANN", "--to", "soon"},
         path,
         "",
         1,
         "glu-summary: --to 'soon' is not a date such as mm-dd-yy, mm/dd/yy, mm-dd-yyyy, "
         "mm/dd/yyyy or yyyy-mm-dd\n"},
    };
    // Dates after today turn on the 30 days of the default period: --to 1997-01-30 less 29 days is
    // 01-01-97, after today, and is refused; --to 01/29/1997 less 29 days is 12-31-96, today
    // itself, and is accepted. That row is the one with status 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GLUPATH is put before the file name as it stands. With "gone/" the directory does not
        // exist, error 76; with "X-" the directory does, but it has no file X-GLU-USU.DAT, error
        // 53.
        environment.values["GLUPATH"] = c.glupath;
        // Set in every row, so the failing printer command does not carry over to the rows after
        // it. The command's own exit status, 3, appears in the message, while the program ends
        // with 2.
        environment.values["GLUPRN"] = c.gluprn;
        const SummaryRun run = Run(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        // No part of a page may come out when a run fails. The row that succeeds has no --output,
        // so its page does not go to standard output either.
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(SummaryProgramTest, MissingDailyLogIsAFileError) {
    // The user exists in the set-up file but has no daily log, which separates this failure from
    // an unknown user.
    WriteWholeFile(DataFile("GLU-USU.DAT"),
                   UserSetupBytes({{.id = "NEW", .name = "New User", .low = "70", .high = "180"}}));
    const SummaryRun run = Run({"--user", "new"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "glu-summary: " + directory.Path() + "GLUP-NEW.DAT: file not found (error 53)\n");
    // The page must not reach the printer. The file would exist if even an empty job had been
    // started.
    EXPECT_FALSE(glu::testing::FileExists(DataFile("GLU-SUM.PRN")));
}

TEST_F(SummaryProgramTest, HelpAndVersion) {
    // Neither option needs a user, although GLUID is not set here and a plain run without --user
    // would fail. Both answers go to standard output with status 0.
    const SummaryRun help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with(
        "Usage: glu-summary [--user ID] [--from DATE] [--to DATE] [--output FILE]\n"));
    const SummaryRun version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("glu-summary ") + GLU_VERSION + "\n");
}

// A user copies a date from the help: each one it shows is taken.
TEST_F(SummaryProgramTest, TakesEveryDateItsHelpShows) {
    // The dates are taken from the help text itself, so an example added there later is tested
    // without a change here.
    const std::vector<std::string> dates = glu::testing::HelpDateExamples(Run({"--help"}).out);
    // With no dates found the loop would check nothing and the test would pass, so an empty list
    // has to fail.
    ASSERT_FALSE(dates.empty());
    for (const std::string& date : dates) {
        SCOPED_TRACE(date);
        // The end is fixed at 1/31/96, so a date shown in the help must not be later than that, or
        // the run is refused because --to is before --from.
        const SummaryRun run =
            Run({"--user", "ann", "--from", date, "--to", "1/31/96", "--output", "-"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
    }
}

}  // namespace
}  // namespace glu::summary
