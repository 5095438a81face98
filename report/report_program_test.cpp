// Whole reports printed by glu-rpt, compared with their fixtures, and the
// lines and figures the layouts fix column for column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "report/report_test_support.h"

namespace glu::testing {

using namespace glu::report;
namespace {

// Code 05 fits both its own line and "##", and the list line test expects its own text, "meal
// skipped". Codes such as 03 or 15 are covered by "##" alone, and "EX", which has no digits, fits
// no pattern here.
constexpr std::string_view CodeListText =
    "~ codes of the tests\r\n"
    "01   before exercise\r\n"
    "05   meal skipped\r\n"
    "#9   day off work\r\n"
    "##   other\r\n";

// Ten days of March 1995 (days 60 to 69): marks on both sides of the targets,
// units of type X, events with a time only or a code only, and days without
// any reading.
std::map<int, DayRecord> MarchDiary() {
    // The keys are days of the year: in 1995 day 60 is 03-01, so 65 is 03-06 and 66 is 03-07, the
    // days the two column tests print. Days 60 and 68 are left out so that the range also meets
    // days without a record. A reading's place in the list is its event number, so the empty {}
    // keeps 0300 in event 6. A changed value here also changes the fixtures of every report
    // printed from this diary.
    return {
        {61, DayOf({{.time = "0715", .bg = "55", .units = "10", .type = "R", .code = "01"},
                    {.time = "1210", .bg = "60", .units = "6", .type = "R"},
                    {.time = "1745", .bg = "141", .units = "8", .type = "R", .code = "03"},
                    {.time = "2200", .units = "12", .type = "N", .code = "04"},
                    {},
                    {.time = "0300", .bg = "59"}})},
        {62, DayOf({{.time = "0730", .bg = "120", .units = "10", .type = "R", .code = "01"},
                    {.units = "4", .type = "X", .code = "EX"},
                    {.time = "1730", .bg = "180", .units = "8", .type = "R", .code = "09"}})},
        {63, DayOf({{.time = "0730"}, {.time = "1200", .type = "R"}})},
        {64, DayOf({{.time = "0730", .bg = "100", .code = "15"}, {.time = "1200", .code = "25"}})},
        {65, DayOf({{.time = "0730", .bg = "98", .units = "10", .type = "R", .code = "01"},
                    {.time = "1200", .bg = "212", .units = "6", .type = "R", .code = "02"},
                    {.time = "1730", .bg = "143", .units = "8", .type = "R", .code = "03"}})},
        {66, DayOf({{.time = "0730", .bg = "212", .units = "10", .type = "R", .code = "05"}})},
        {67, DayOf({{.time = "0600", .bg = "110", .units = "10", .type = "R", .code = "01"},
                    {.time = "1130", .bg = "117", .units = "6", .type = "R", .code = "02"},
                    {.time = "1700", .bg = "118", .units = "8", .type = "R", .code = "03"},
                    {.time = "2130", .bg = "200", .units = "12", .type = "N", .code = "04"},
                    {.time = "1500", .bg = "45", .code = "35"},
                    {.time = "0300", .bg = "90"}})},
        {69, DayOf({{.time = "0730", .bg = "130", .units = "10", .type = "R", .code = "01"}})},
    };
}

// The same days for a user who keeps mmol/l in tenths.
std::map<int, DayRecord> MmolDiary() {
    // With the limits 40 and 100 of MmolUser, 39 and 101 fall just outside the targets and 40 lies
    // on the lower one, so the marks are tried at their edges.
    return {
        {61, DayOf({{.time = "0715", .bg = "39", .code = "01"},
                    {.time = "1210", .bg = "40"},
                    {.time = "1745", .bg = "101", .code = "03"}})},
        {62, DayOf({{.time = "0730", .bg = "55", .code = "01"},
                    {.time = "1200", .bg = "180", .code = "05"}})},
        {65, DayOf({{.time = "0730", .bg = "72"}, {.time = "1300", .bg = "98", .code = "02"}})},
        {69, DayOf({{.time = "0800", .bg = "65", .code = "01"}})},
    };
}

// The "Y" in bgUnit sets the printout's mmol flag, which makes FormatBg divide by ten: a stored 39
// prints as 3.9. Only three events are named, and times are kept in the 24-hour form.
UserFields MmolUser() {
    return {.id = "DEF",
            .name = "Dora E. Fisher",
            .events = {{.name = "Breakfast", .time = "0730"},
                       {.name = "Lunch", .time = "1230"},
                       {.name = "Supper", .time = "1800"}},
            .insulinDependent = "N",
            .timeFormat = "24",
            .low = "40",
            .high = "100",
            .bgUnit = "Y",
            .date = "01-02-89"};
}

// Differs from AnnCarter in this one field, so that over the same diary any difference between the
// paired fixtures comes from the insulin flag.
UserFields NotInsulinDependent() {
    UserFields user = AnnCarter();
    user.insulinDependent = "N";
    return user;
}

// One row of the fixture table. The type and the selection are views, so a row must be given
// literals or other text that outlives the loop.
struct FixtureCase {
    const char* fixture;
    UserFields user;
    std::map<int, DayRecord> days;
    std::string_view type;
    std::string_view selection;
};

// The code list, the clock and the ten-day range are the same for each row, so two fixtures can
// differ only through the user, the diary, the report type and the selection.
TEST(ReportProgramTest, PrintsEachReportTypeAsItsFixture) {
    // For "C" the selection is a code pattern: "#5" fits the codes 05, 15, 25 and 35 of the March
    // diary. For "L" the rows try "0" and the single event "2".
    const FixtureCase cases[] = {
        {"bg_mgdl.prn", AnnCarter(), MarchDiary(), "B", ""},
        {"bg_mmol.prn", MmolUser(), MmolDiary(), "B", ""},
        {"bg_not_insulin_dependent.prn", NotInsulinDependent(), MarchDiary(), "B", ""},
        {"insulin.prn", AnnCarter(), MarchDiary(), "I", ""},
        {"insulin_not_dependent.prn", NotInsulinDependent(), MarchDiary(), "I", ""},
        {"list.prn", AnnCarter(), MarchDiary(), "L", "0"},
        {"list_mmol.prn", MmolUser(), MmolDiary(), "L", "0"},
        {"list_event2.prn", AnnCarter(), MarchDiary(), "L", "2"},
        {"code_list.prn", AnnCarter(), MarchDiary(), "C", "#5"},
        // A letter without a layout of its own prints as "B" with unit averages.
        {"other_type.prn", AnnCarter(), MarchDiary(), "X", ""},
    };
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE(c.fixture);
        // A fresh runner for each row keeps printed output, scripted keys and data files of one
        // report out of the next.
        ReportRunner runner(c.user, c.days);
        runner.WriteDataFile("GLU-CODE.DAT", CodeListText);
        // The page header prints the clock's date, so it is part of the fixture and must be set
        // before the run.
        runner.Clock().date = "03-15-1995";
        runner.ScriptReport(c.type, "03-01-95", "03-10-95", c.selection);
        const RunOutcome outcome = runner.RunReport();
        EXPECT_EQ(outcome.exitStatus, 0) << outcome.failure;
        ExpectPrintedAs(c.fixture, runner.Printed());
    }
}

// The lines of a printed report that hold this text.
int LinesHolding(const std::string& printed, std::string_view text) {
    // Counts lines, not occurrences: a line that holds the text twice adds 1. A short text such as
    // "110" also matches inside a longer number, so callers need readings that turn up nowhere
    // else in the report.
    int count = 0;
    for (const std::string& line : PrintedLines(printed)) {
        if (line.find(text) != std::string::npos) ++count;
    }
    return count;
}

// Five entries meet the pattern "##". The codes "07", " 7" and "7 " fit it, while "A7" has a
// letter and the last entry has no code at all.
TEST(ReportProgramTest, TheCodeReportTakesHashForADigitAsTheCodeListDoes) {
    // A code of one digit is stored as typed, with its blank before or after.
    const std::map<int, DayRecord> days = {{60, DayOf({{.time = "0700", .bg = "110", .code = "07"},
                                                       {.time = "1200", .bg = "120", .code = " 7"},
                                                       {.time = "1700", .bg = "170", .code = "7 "},
                                                       {.time = "2200", .bg = "140", .code = "A7"},
                                                       {.time = "2300", .bg = "150"}})}};
    ReportRunner runner(AnnCarter(), days);
    runner.WriteDataFile("GLU-CODE.DAT", "##   a digit\r\n");
    runner.ScriptReport("C", "03-01-95", "03-01-95", "##");
    ASSERT_EQ(runner.RunReport().exitStatus, 0);
    const std::string printed = runner.Printed();
    // The description appears once for each entry listed, and the distinct readings then tell
    // which entries those were. Keep the readings clear of any average: the three listed have a
    // mean of 133, and all five one of 138.
    EXPECT_EQ(LinesHolding(printed, "a digit"), 3) << printed;
    for (const char* bg : {"110", "120", "170"}) EXPECT_EQ(LinesHolding(printed, bg), 1) << bg;
    for (const char* bg : {"140", "150"}) EXPECT_EQ(LinesHolding(printed, bg), 0) << bg;
}

TEST(ReportProgramTest, AnEntryOfCodeZeroBytesIsNoEventAndNoDamage) {
    // A record no program wrote: an event's every byte 0, as a copy may leave it.
    DayRecord day = DayOf({{.time = "0700", .bg = "101"}, {}, {.time = "1700", .bg = "103"}});
    // Index 1 is event 2, between the two readings. The bytes are overwritten after DayOf has
    // built the day, because a field left out of DayOf's list is not the same case as a field of
    // zero bytes.
    std::memset(&day.entries[1], 0, sizeof day.entries[1]);
    // Both types are run because their day lines come from different functions, PrintListDayLines
    // for "L" and PrintDetailDayLine for "B".
    for (const char* type : {"L", "B"}) {
        SCOPED_TRACE(type);
        ReportRunner runner(AnnCarter(), {{60, day}});
        runner.ScriptReport(type, "03-01-95", "03-01-95", "0");
        ASSERT_EQ(runner.RunReport().exitStatus, 0);
        const std::string printed = runner.Printed();
        EXPECT_EQ(LinesHolding(printed, "Damaged"), 0) << printed;
        // Only 101 and 103 count as tests. A zeroed event taken for a reading would make this 3.
        EXPECT_EQ(LinesHolding(printed, "Total BG Tests ------>    2"), 1) << printed;
        // The string_view compares the characters; comparing the two char pointers would compare
        // addresses.
        if (std::string_view(type) == "L") {
            // The event's name in the header only.
            EXPECT_EQ(LinesHolding(printed, "Lunch"), 1) << printed;
        }
    }
}

// Prints the single day 03-06, record 65 of the March diary. Its average is (98 + 212 + 143) / 3 =
// 151 and its units are 10 + 6 + 8 = 24.
TEST(ReportProgramTest, ExampleDayLineComesOutColumnForColumn) {
    ReportRunner runner(AnnCarter(), MarchDiary());
    runner.ScriptReport("B", "03-06-95", "03-06-95");
    runner.RunReport();
    const std::vector<std::string> lines = PrintedLines(runner.Printed());
    ASSERT_GT(lines.size(), 13u);
    // MON 03-06 at 5-13, tests 3 at 16, 151 at 21-23 with *H at 24-25, the
    // readings 98, 212 and 143 right-aligned at 28-30, 35-37 and 42-44, and
    // the day's 24 units at 71-72.
    EXPECT_EQ(lines[13], PrintedLine({{5, "MON 03-06"},
                                      {16, "3"},
                                      {21, "151"},
                                      {24, "*H"},
                                      {29, "98"},
                                      {35, "212"},
                                      {38, "*H"},
                                      {42, "143"},
                                      {45, "*H"},
                                      {71, "24"}}));
}

TEST(ReportProgramTest, ExampleListLineComesOutColumnForColumn) {
    ReportRunner runner(AnnCarter(), MarchDiary());
    // The program loads the code list at the start of each cycle, so the file has to be there
    // before RunReport for the description to be printed.
    runner.WriteDataFile("GLU-CODE.DAT", CodeListText);
    runner.ScriptReport("L", "03-07-95", "03-07-95", "0");
    runner.RunReport();
    const std::vector<std::string> lines = PrintedLines(runner.Printed());
    ASSERT_GT(lines.size(), 13u);
    EXPECT_EQ(lines[11], PrintedLine({{5, "--Date--  Event.......  -Time-"},
                                      {37, "B/G   Units Typ Code  Remarks....."}}));
    // TUE 03-07 at 5-13, the event name at 15-26, 7:30AM at 29-34 of the
    // time's seven columns, 212 at 37-39 with *HI, 10 at 45-46, R at 50, the
    // code at 54-55 and its description from 59.
    EXPECT_EQ(lines[13], PrintedLine({{5, "TUE 03-07"},
                                      {15, "AM-Fasting"},
                                      {29, "7:30AM"},
                                      {37, "212"},
                                      {40, "*HI"},
                                      {45, "10"},
                                      {50, "R"},
                                      {54, "05"},
                                      {59, "meal skipped"}}));
}

// Doses are added as stored and the sum rounded where it is printed: rounded
// dose by dose, four half units would make 0 and 4.5, 4.5, 0.5, 0.5 make 8.
TEST(ReportProgramTest, HalfUnitsCountInTheDayTotalsAndTheAverages) {
    // The first day sums to 2 units and the second to 10. Some doses are written ".5" and others
    // "0.5", to show that both spellings add up alike.
    const DayRecord halves = DayOf({{.time = "0700", .bg = "100", .units = ".5", .type = "R"},
                                    {.time = "1200", .units = "0.5", .type = "R"},
                                    {.time = "1800", .units = "0.5", .type = "R"},
                                    {.time = "2200", .units = ".5", .type = "N"}});
    const DayRecord mixed = DayOf({{.time = "0700", .bg = "100", .units = "4.5", .type = "R"},
                                   {.time = "1200", .units = "4.5", .type = "R"},
                                   {.time = "1800", .units = "0.5", .type = "R"},
                                   {.time = "2200", .units = "0.5", .type = "N"}});
    ReportRunner runner(AnnCarter(), {{1, halves}, {2, mixed}});
    runner.Clock().date = "03-15-1995";
    runner.ScriptReport("I", "01-01-95", "01-02-95");
    runner.RunReport();
    const std::vector<std::string> lines = PrintedLines(runner.Printed());
    ASSERT_GT(lines.size(), 17u);
    // Doses are printed as they were typed, with the type letter behind them. They are
    // right-aligned, so ".5R" begins at column 29 where "4.5R" on the next day begins at 28, and
    // both end at 31.
    EXPECT_EQ(lines[13], PrintedLine({{5, "SUN 01-01"},
                                      {16, "1"},
                                      {21, "100"},
                                      {29, ".5R"},
                                      {35, "0.5R"},
                                      {42, "0.5R"},
                                      {50, ".5N"},
                                      {72, "2"}}));
    EXPECT_EQ(lines[14], PrintedLine({{5, "MON 01-02"},
                                      {16, "1"},
                                      {21, "100"},
                                      {28, "4.5R"},
                                      {35, "4.5R"},
                                      {42, "0.5R"},
                                      {49, "0.5N"},
                                      {71, "10"}}));
    // The line is looked up by its opening words, so the check does not depend on how many lines
    // stand before it. The iterator is tested against the end before it is read.
    const auto averages = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("Average ->");
    });
    ASSERT_NE(averages, lines.end());
    // Event 1 has 2.5 units on average, event 3 0.5, a day 12 / 2 = 6.
    EXPECT_EQ(*averages,
              "Average ->   1.0    100      2      2      0      0                    6\r\n");
}

// The last ten printed lines of a report of these days (record 1 on): the
// averages rule and line, then the totals block, its form feed last.
std::vector<std::string> ClosingLines(const std::map<int, DayRecord>& days, int dayCount) {
    // Taking the lines from the end gives them the same index whatever the number of days: 0 is
    // the rule, 1 the averages, 3 the tests, 4 the high and 5 the low count, 6 the days and 9 the
    // form feed.
    ReportRunner runner(AnnCarter(), days);
    runner.Clock().date = "03-15-1995";
    // The range starts on January 1, so record n is the nth of the month and dayCount can be 31 at
    // most. The day is padded to two digits: 2 gives "01-02-95" and 30 gives "01-30-95".
    const std::string to =
        "01-" + std::string(dayCount < 10 ? "0" : "") + std::to_string(dayCount) + "-95";
    runner.ScriptReport("B", "01-01-95", to);
    runner.RunReport();
    const std::vector<std::string> lines = PrintedLines(runner.Printed());
    return {lines.end() - 10, lines.end()};
}

// Event 2 is the one that tells the rules apart: 116.5 prints as 116 here but would be 117 if
// halves went up. For event 1 both rules turn 117.5 into 118.
TEST(ReportProgramTest, AveragesRoundHalfToEven) {
    // Event 1 holds 117 and 118 (117.5), event 2 116 and 117 (116.5); the
    // report's 468 / 4 = 117.
    const std::vector<std::string> lines =
        ClosingLines({{1, DayOf({{.time = "0700", .bg = "117"}, {.time = "1200", .bg = "116"}})},
                      {2, DayOf({{.time = "0700", .bg = "118"}, {.time = "1200", .bg = "117"}})}},
                     2);
    EXPECT_EQ(lines[0], PrintedLine({{15, std::string(58, '-')}}));
    EXPECT_EQ(
        lines[1],
        PrintedLine(
            {{1, "Average ->"}, {14, "2.0"}, {21, "117"}, {28, "118"}, {35, "116"}, {66, ""}}));
}

TEST(ReportProgramTest, SeventyFiveTestsInThirtyDaysArePrintedAsTwoAndAHalfPerDay) {
    std::map<int, DayRecord> days;
    // Odd days have three readings and even days two, which makes 15 * 3 + 15 * 2 = 75 tests, and
    // 75 / 30 = 2.5.
    for (int day = 1; day <= 30; ++day) {
        days[day] = day % 2 == 1
                        ? DayOf({{.time = "0700", .bg = "100"},
                                 {.time = "1200", .bg = "100"},
                                 {.time = "1800", .bg = "100"}})
                        : DayOf({{.time = "0700", .bg = "100"}, {.time = "1200", .bg = "100"}});
    }
    const std::vector<std::string> lines = ClosingLines(days, 30);
    // The first 23 characters end with the report's average, so the columns of the single events
    // are left out of this check.
    EXPECT_EQ(lines[1].substr(0, 23), "Average ->   2.5    100");
    EXPECT_EQ(lines[3], "Total BG Tests ------>   75\r\n");
    EXPECT_EQ(lines[6], "Total Days Printed -->   30\r\n");
}

TEST(ReportProgramTest, TotalsBlockWithItsPercentages) {
    // Every test high: 100.0 is too wide for "##.# %" and gets "%" in front.
    std::vector<std::string> lines = ClosingLines(
        {{1, DayOf({{.time = "0700", .bg = "200"}, {.time = "1200", .bg = "300"}})}}, 1);
    // Both readings are above the target, so the high share is 2 of 2. A count of 0, as on the low
    // line, is printed without any percentage.
    EXPECT_EQ(lines[2], "\r\n");
    EXPECT_EQ(lines[3], "Total BG Tests ------>    2\r\n");
    EXPECT_EQ(lines[4], "Total BG's High ----->    2   %100.0 %\r\n");
    EXPECT_EQ(lines[5], "Total BG's Low ------>    0\r\n");
    EXPECT_EQ(lines[6], "Total Days Printed -->    1\r\n");
    EXPECT_EQ(lines[7], "\r\n");
    EXPECT_EQ(lines[8], PrintedLine({{30, "*  *  *  End of Report  *  *  *"}}));
    EXPECT_EQ(lines[9], "\f");

    // One low of three: the share is a real number, 33.3.
    lines = ClosingLines({{1, DayOf({{.time = "0700", .bg = "50"},
                                     {.time = "1200", .bg = "100"},
                                     {.time = "1800", .bg = "120"}})}},
                         1);
    // Only 50 is below the target, one of three tests. Done in whole numbers, 1 / 3 would be 0 and
    // the share would be lost.
    EXPECT_EQ(lines[4], "Total BG's High ----->    0\r\n");
    EXPECT_EQ(lines[5], "Total BG's Low ------>    1   33.3 %\r\n");
}

// The day holds a dose but no reading, so there are no tests to divide by: the averages give way
// to a message, and the high line stays without a share.
TEST(ReportProgramTest, AReportWithoutReadingsHasNoBgData) {
    const std::vector<std::string> lines =
        ClosingLines({{1, DayOf({{.time = "0700", .units = "10", .type = "R"}})}}, 1);
    EXPECT_EQ(lines[1], "Average ->** NO BG DATA **\r\n");
    EXPECT_EQ(lines[3], "Total BG Tests ------>    0\r\n");
    EXPECT_EQ(lines[4], "Total BG's High ----->    0\r\n");
}

// A day's first line: four blanks, then the weekday and "mm-dd".
bool IsDayLine(const std::string& line) {
    // The size is tested first, so the characters up to index 10 can be read. The column heading
    // fails on its "-" at index 4 and the rule above the averages on its blank there, which leaves
    // the lines that begin with a weekday.
    return line.size() > 14 && line.compare(0, 4, "    ") == 0 && line[4] >= 'A' &&
           line[4] <= 'Z' && line[7] == ' ' && line[10] == '-';
}

// The day prefixes of a printed report, "MON 03-06", in order.
std::vector<std::string> DayPrefixes(const std::string& printed) {
    std::vector<std::string> prefixes;
    for (const std::string& line : PrintedLines(printed)) {
        // Nine characters from index 4 are the weekday, a blank and "mm-dd", the text at columns 5
        // to 13.
        if (IsDayLine(line)) prefixes.push_back(line.substr(4, 9));
    }
    return prefixes;
}

// The diary of 2088 (a leap year) and 2089, each day's first reading the
// number of its record, 500 more in 2089: a reading tells the file and the
// record it was read from.
DiaryYears NumberedDiary() {
    // The two years cannot be confused: 2088 holds the readings 1 to 366 and 2089 holds 501 to
    // 865. None has more than three digits, so each fits the three columns that RecordsRead cuts
    // out.
    DiaryYears years;
    for (int day = 1; day <= 366; ++day) {
        years[2088][day] = DayOf({{.time = "0700", .bg = std::to_string(day)}});
    }
    for (int day = 1; day <= 365; ++day) {
        years[2089][day] = DayOf({{.time = "0700", .bg = std::to_string(500 + day)}});
    }
    return years;
}

// The first reading of each day line.
std::vector<int> RecordsRead(const std::string& printed) {
    std::vector<int> records;
    for (const std::string& line : PrintedLines(printed)) {
        // Index 27 is column 28, where the reading of event 1 begins. std::stoi skips the blanks
        // before a short number but throws if there is no digit at all, so each day line passed in
        // needs a reading for event 1.
        if (IsDayLine(line)) records.push_back(std::stoi(line.substr(27, 3)));
    }
    return records;
}

// The weekdays also check the century: in 1988, 12-20 was a Tuesday. The names must run on over
// the year end, from FRI 12-31 to SAT 01-01.
TEST(ReportProgramTest, ARangeAcrossTheYearEndVisitsEachDayWithItsWeekday) {
    ReportRunner runner(AnnCarter(), NumberedDiary());
    runner.ScriptReport("B", "12-20-88", "01-10-89");
    runner.RunReport();
    // 88 and 89 are 2088 and 2089 for the weekday: 12-20-2088 is a Monday.
    const std::vector<std::string> expected = {
        "MON 12-20", "TUE 12-21", "WED 12-22", "THU 12-23", "FRI 12-24", "SAT 12-25",
        "SUN 12-26", "MON 12-27", "TUE 12-28", "WED 12-29", "THU 12-30", "FRI 12-31",
        "SAT 01-01", "SUN 01-02", "MON 01-03", "TUE 01-04", "WED 01-05", "THU 01-06",
        "FRI 01-07", "SAT 01-08", "SUN 01-09", "MON 01-10"};
    EXPECT_EQ(DayPrefixes(runner.Printed()), expected);
    std::vector<int> records;
    // In the leap year 12-20 is day 335 + 20 = 355 and 12-31 is day 366. The next day has to come
    // from record 1 of the following year's file, which reads 501. Twelve days and ten make the 22
    // of the totals.
    for (int day = 355; day <= 366; ++day) records.push_back(day);
    for (int day = 1; day <= 10; ++day) records.push_back(500 + day);
    EXPECT_EQ(RecordsRead(runner.Printed()), records);
    EXPECT_NE(runner.Printed().find("Total Days Printed -->   22\r\n"), std::string::npos);
}

TEST(ReportProgramTest, DecemberIsReadFromTheRecordsOfItsYear) {
    struct Case {
        const char* from;
        const char* to;
        int first;
        int last;
    };
    // In the leap year 335 days come before December, so it begins at record 336; in 2089 there
    // are 334, and it begins at 335. Day numbers worked out for the wrong kind of year would be
    // off by one here.
    const Case cases[] = {{"12-01-88", "12-31-88", 336, 366},
                          {"12-01-89", "12-31-89", 500 + 335, 500 + 365}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        ReportRunner runner(AnnCarter(), NumberedDiary());
        runner.Clock().date = "01-05-1990";
        runner.ScriptReport("B", c.from, c.to);
        runner.RunReport();
        std::vector<int> records;
        for (int day = c.first; day <= c.last; ++day) records.push_back(day);
        EXPECT_EQ(RecordsRead(runner.Printed()), records);
    }
}

TEST(ReportProgramTest, EndAtTheFirstFieldPrintsThirtyDaysEndingYesterday) {
    // 01-05-1996: the report runs from 12-06-95 to 01-04-96, each day read
    // from the file of its year.
    DiaryYears years;
    // Readings of 101 to 104 belong to the 1996 file and 340 to 365 to the 1995 file, so the
    // fixture shows which file a day was read from. Day 340 is 12-06, and 26 days of December with
    // 4 of January make the 30.
    for (int day = 1; day <= 4; ++day) {
        years[1996][day] = DayOf({{.time = "0700", .bg = std::to_string(100 + day)}});
    }
    for (int day = 340; day <= 365; ++day) {
        years[1995][day] = DayOf({{.time = "0700", .bg = std::to_string(day)}});
    }
    ReportRunner runner(AnnCarter(), years);
    runner.Clock().date = "01-05-1996";
    runner.Console().Press(KeyEnd);
    runner.Console().Press(KeyEnter);
    // The day loop polls the keyboard before each day, and an Esc found there cancels the report.
    // This one is held back until the printing is over, so that it answers the prompt for another
    // report.
    runner.Console().PressAfterPolls(AfterTheReport, KeyEsc);
    EXPECT_EQ(runner.RunReport().exitStatus, 0);
    ExpectPrintedAs("default_30_days.prn", runner.Printed());
}

TEST(ReportProgramTest, SecondPageBeginsWithItsHeaderAndKeepsDaysWhole) {
    std::map<int, DayRecord> days;
    // Days 60 to 119 are 03-01 to 04-29, sixty day lines and so more than one page can take. The
    // two readings differ from day to day, so a lost or repeated day shows in the fixture.
    for (int day = 60; day <= 119; ++day) {
        days[day] = DayOf({{.time = "0700", .bg = std::to_string(60 + day)},
                           {.time = "1200", .bg = std::to_string(day)}});
    }
    ReportRunner runner(AnnCarter(), days);
    runner.Clock().date = "05-01-1995";
    runner.ScriptReport("B", "03-01-95", "04-29-95");
    runner.RunReport();
    ExpectPrintedAs("two_pages.prn", runner.Printed());
    // The first page holds 51 day lines less its five event lines.
    const std::vector<std::string> lines = PrintedLines(runner.Printed());
    ASSERT_GT(lines.size(), 67u);
    // Index 58 is the 59th line. PrintDays begins a page only once more than 58 lines are counted,
    // so this day still goes on the first page, which holds 46 days, from index 13 to 58. The
    // other 14 follow on the second.
    EXPECT_TRUE(IsDayLine(lines[58])) << lines[58];
    // The form feed is the first character of the new page's header line, not a line of its own.
    EXPECT_EQ(lines[59], PrintedLine({{1, "\fDate: 05-01-1995"}, {71, "Page:  2 "}}));
    EXPECT_EQ(lines[60], PrintedLine({{30, "GLU Report - GLUP-ABC"}}));
    EXPECT_EQ(lines[61], PrintedLine({{26, "Blood Glucose Detail Report"}}));
    EXPECT_EQ(lines[62], "\r\n");
    EXPECT_EQ(lines[63], "\r\n");
    EXPECT_EQ(lines[64],
              PrintedLine(
                  {{5, "--Date-- Tests  Avg.   #-1    #-2    #-3    #-4    #-5    #-6   Units"}}));
    // The second header is shorter than the first: its days begin 7 lines after the date line,
    // where on the first page they begin 13 lines after it.
    EXPECT_TRUE(IsDayLine(lines[66])) << lines[66];
}

TEST(ReportProgramTest, ListDaysAreNeverSplitAcrossPages) {
    // Nine lines a day (six events and the day summary): a day that starts
    // on line 58 runs on past it, and the next day begins a page.
    std::map<int, DayRecord> days;
    for (int day = 1; day <= 20; ++day) {
        // All six events have a reading, so each day fills six event lines. With fewer events the
        // days would be shorter and the page breaks below would move.
        days[day] = DayOf({{.time = "0700", .bg = "100"},
                           {.time = "0900", .bg = "110"},
                           {.time = "1200", .bg = "120"},
                           {.time = "1500", .bg = "130"},
                           {.time = "1800", .bg = "140"},
                           {.time = "2100", .bg = "150"}});
    }
    ReportRunner runner(AnnCarter(), days);
    runner.ScriptReport("L", "01-01-95", "01-20-95", "0");
    runner.RunReport();
    const std::string printed = runner.Printed();
    std::vector<std::string> pages;
    // Cuts the text at each form feed and leaves the form feed out. The one that ends the report
    // is the last character, so start then equals the size and no empty fifth page is added.
    for (std::size_t start = 0, end; start < printed.size(); start = end + 1) {
        end = printed.find('\f', start);
        if (end == std::string::npos) end = printed.size();
        pages.push_back(printed.substr(start, end - start));
    }
    ASSERT_EQ(pages.size(), 4u);  // the last form feed ends the report
    // A header of 13 lines and five days of nine make 58, which is not over the limit, so a sixth
    // day is still begun and ends at 67. The next day then starts a page, and twenty days fall
    // into 6, 6, 6 and 2.
    const int daysPerPage[] = {6, 6, 6, 2};
    for (std::size_t page = 0; page < 4; ++page) {
        SCOPED_TRACE(page + 1);
        const std::vector<std::string> lines = PrintedLines(pages[page]);
        const int prefixes = static_cast<int>(DayPrefixes(pages[page]).size());
        // The short rule at column 36 belongs to a day's summary, its closing part. As many rules
        // as day prefixes on a page mean that each day begun there also ends there.
        const auto summaries =
            std::count(lines.begin(), lines.end(), PrintedLine({{36, "-----------"}}));
        EXPECT_EQ(prefixes, daysPerPage[page]);
        EXPECT_EQ(summaries, prefixes);
        // The clock is not set in this test, so the header shows the runner's own date.
        EXPECT_TRUE(lines[0].starts_with("Date: 03-15-1989")) << lines[0];
    }
}

TEST(ReportProgramTest, EscBeforeTheFirstDayPrintsNothingAtAll) {
    ReportRunner runner(AnnCarter(), MarchDiary());
    runner.ScriptParameters("B", "03-01-95", "03-10-95");
    // Enter starts the report. The first Esc stops it before a page is begun, so pageNumber stays
    // 0 and EndReport prints no totals; the second Esc answers the prompt and ends the program.
    runner.Console().Press(KeyEnter);
    runner.Console().Press(KeyEsc);  // seen by the first poll of the day loop
    runner.Console().Press(KeyEsc);
    EXPECT_EQ(runner.RunReport().exitStatus, 0);
    // Not even an empty print file may be left behind by a report that printed nothing.
    EXPECT_FALSE(runner.HasDataFile(std::string(PrintFile)));
    EXPECT_EQ(runner.Row(20), "Procedure Cancelled by Operator ....:");
    EXPECT_EQ(runner.Row(25), "ESC to Exit  -  ENTER for another Report --> [ ]");
}

TEST(ReportProgramTest, EscInTheDayLoopPrintsTheTotalsOfTheDaysPrinted) {
    ReportRunner runner(AnnCarter(), MarchDiary());
    runner.ScriptParameters("B", "03-01-95", "03-10-95");
    runner.Console().Press(KeyEnter);
    // The two letters use up one poll each and four more polls find no key, so six days are
    // printed before Esc is seen. That is the 6 the progress row shows.
    runner.Console().Type("xy");  // keys typed while printing are dropped
    runner.Console().PressAfterPolls(4, KeyEsc);
    runner.Console().PressAfterPolls(AfterTheReport, KeyEsc);
    EXPECT_EQ(runner.RunReport().exitStatus, 0);
    EXPECT_EQ(runner.Row(16), "         Printing Item # -->  6");
    EXPECT_EQ(runner.Row(20), "Procedure Cancelled by Operator ....:");
    // The totals cover the six days, because EndReport prints them whenever a page was begun. The
    // averages are absent: PrintDays prints them after its loop, and a cancelled report returns
    // from inside it.
    ExpectPrintedAs("cancelled.prn", runner.Printed());
}

}  // namespace
}  // namespace glu::testing
