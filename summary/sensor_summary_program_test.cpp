// glu-summary for a user with a glucose sensor, from the command line to the
// printed page.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "data/sensor_day_codec.h"
#include "data/sensor_day_record.h"
#include "summary/pdf_word_boxes.h"
#include "summary/summary_program.h"
#include "testing/command_line_run.h"
#include "testing/program_runner.h"
#include "testing/record_builder.h"

namespace glu::summary {
namespace {

using glu::testing::DailyLogBytes;
using glu::testing::DayOf;
using glu::testing::TempDirectory;
using glu::testing::UserFields;
using glu::testing::UserSetupBytes;
using glu::testing::WriteDailyLog;
using glu::testing::WriteEarlierYearLog;
using glu::testing::WriteWholeFile;

constexpr int Hi = -1;

// A year's sensor file holding these days' readings (minute, mg/dl or Hi).
std::string SensorYearBytes(int year, const std::map<int, std::vector<std::pair<int, int>>>& days) {
    std::string bytes;
    const int last = days.rbegin()->first;
    for (int dayOfYear = 1; dayOfYear <= last; ++dayOfYear) {
        SensorDayRecord record;
        for (SensorSlot& slot : record.slots) {
            slot.minute.fill(' ');
            slot.value.fill(' ');
        }
        record.recordEnd = {'\r', '\n'};
        if (const auto found = days.find(dayOfYear); found != days.end()) {
            std::vector<SensorReading> readings;
            for (const auto& [minute, value] : found->second) {
                SensorReading reading{.day = {year, dayOfYear}, .minuteOfDay = minute};
                if (value == Hi) {
                    reading.mark = SensorMark::High;
                } else {
                    reading.mgdl = value;
                }
                readings.push_back(reading);
            }
            MergeSensorDay({year, dayOfYear}, readings, record);
        }
        bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
    }
    return bytes;
}

// Readings every 15 minutes from the minute on.
void Every15(std::vector<std::pair<int, int>>& day, int fromMinute, int count, int value) {
    for (int k = 0; k < count; ++k) day.emplace_back(fromMinute + 15 * k, value);
}

// Whole days of a 15-minute sensor at one value, the days first to last.
void WholeDays(std::map<int, std::vector<std::pair<int, int>>>& days, int first, int last,
               int value) {
    for (int day = first; day <= last; ++day) Every15(days[day], 0, 96, value);
}

// 03-10-2026 (day 69) of a 15-minute sensor, 88 readings standing for 1,320
// minutes: 00:00 to 05:45 at 100 (360 minutes), 06:00 to 06:30 at 50 (45,
// very low), 06:45 to 07:45 at 120 (75), 08:00 to 09:45 at 200 (120, high),
// 10:00 to 10:45 at 300 (60) and 11:00, 11:15 HI (30, very high), 11:30 to
// 17:45 at 140 (390), nothing from 18:00 to 19:45, 20:00 to 23:45 at 140 (240).
//
// Worked by hand: active 1320 / 1440 = 91.7 % on 1 day, not sufficient. Very
// low 45 / 1320 = 3.4 %, 49 min a day; in range 1065 / 1320 = 80.7 %, 1162
// min (19 h 22 min); high 120 = 9.1 %, 131 min; very high 90 = 6.8 %, 98 min.
// Below 70 and below 54 3.409 %: under 4, not under 1. Above 180 15.9 %.
// Tight range: 100, 120, 140 are all in it, 80.7 %. GRI: hypo 3.409, hyper
// 6.818 + 4.545 = 11.364, 3 x 3.409 + 1.6 x 11.364 = 28.4, zone B. HI counts
// as 400 (the highest reading is 300): sum 12630 / 88 = 143.52, 144; GMI
// 3.31 + 0.02392 x 143.52 = 6.74. One low and one very low episode (06:00, 45
// minutes), one high (10:00 to 11:30). Breakfast posted at 08:00: 200 then,
// HI (400) at 11:00 the peak, 180 minutes on; Lunch at its usual 12:00: 140,
// the first 140 after it at 12:15.
std::map<int, std::vector<std::pair<int, int>>> SensorDays() {
    std::vector<std::pair<int, int>> day;
    Every15(day, 0, 24, 100);
    Every15(day, 360, 3, 50);
    Every15(day, 405, 5, 120);
    Every15(day, 480, 8, 200);
    Every15(day, 600, 4, 300);
    Every15(day, 660, 2, Hi);
    Every15(day, 690, 26, 140);
    Every15(day, 1200, 16, 140);
    return {{69, day}};
}

const UserFields Sue{
    .id = "SUE",
    .name = "Sue Sensor",
    .events = {{.name = "Breakfast", .time = "0700"}, {.name = "Lunch", .time = "1200"}},
    .low = "70",
    .high = "180"};

// The same sensor readings for a user of mmol/l.
const UserFields Mo{.id = "MO",
                    .name = "Mo Mmol",
                    .events = {{.name = "Breakfast", .time = "0700"}},
                    .low = "39",
                    .high = "100",
                    .bgUnit = "Y"};

class SensorSummaryProgramTest : public ::testing::Test {
  protected:
    SensorSummaryProgramTest() {
        environment.values["GLUPATH"] = directory.Path();
        clock.date = "03-12-2026";
        clock.time = "12:00:00";
        WriteWholeFile(directory.Path() + "GLU-USU.DAT", UserSetupBytes({Sue, Mo}));
        WriteDailyLog(
            directory.Path(), "SUE", 2026,
            DailyLogBytes(std::map<int, DayRecord>{
                {69, DayOf({{.time = "0800", .bg = "118", .units = "6", .type = "R"}})}}));
        WriteWholeFile(directory.Path() + "GLUS-SUE-2026.DAT", SensorYearBytes(2026, SensorDays()));
        WriteDailyLog(directory.Path(), "MO", 2026, DailyLogBytes(std::map<int, DayRecord>{}));
        WriteWholeFile(directory.Path() + "GLUS-MO-2026.DAT", SensorYearBytes(2026, SensorDays()));
    }

    glu::testing::CommandLineRun Run(const std::vector<std::string>& arguments) {
        OperatingSystemDisk disk;
        return glu::testing::RunCommandLine(RunSummaryProgram, "glu-summary", arguments,
                                            environment, clock, disk);
    }

    std::vector<std::string> Page(std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), {"--output", "-"});
        const glu::testing::CommandLineRun run = Run(arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = run.out.find("\r\n", start)) != std::string::npos;
             start = end + 2) {
            lines.push_back(run.out.substr(start, end - start));
        }
        return lines;
    }

    TempDirectory directory;
    glu::testing::FixedClock clock;
    glu::testing::MapEnvironment environment;
};

// The lines from the one that starts with `heading` to the empty line after it.
std::vector<std::string> Block(const std::vector<std::string>& lines, const std::string& heading) {
    auto first = std::find_if(lines.begin(), lines.end(),
                              [&](const std::string& line) { return line.starts_with(heading); });
    return {first, std::find(first, lines.end(), "")};
}

TEST_F(SensorSummaryProgramTest, TheSensorsFiguresLeadThePageWorkedByHand) {
    const std::vector<std::string> lines =
        Page({"--user", "SUE", "--from", "3-10-26", "--to", "3-10-26"});
    // A page after the first begins with the form feed that ends the one before.
    for (const std::string& line : lines) {
        EXPECT_LE(line.size() - (line.starts_with('\f') ? 1 : 0), 80u) << line;
    }
    const std::vector<std::string> expected{
        "SENSOR GLUCOSE, mg/dl",
        "  Sensor active, %                   91.7   1 of 1 day, 88 readings",
        "  Not sufficient: the consensus asks for 14 days and 70 % of the time;",
        "  * marks the figures of too little data.",
        "  Mean                                144   GMI, %             6.7*",
        "  Standard deviation                   62   CV, %             42.9  above 36 %",
        "TIME IN RANGES, mg/dl                   %   a day",
        "  Very low     below 54               3.4*  0 h 49 min",
        "  Low          54 to 69               0.0*  0 h 0 min",
        "  In range     70 to 180             80.7*  19 h 22 min",
        "  High         181 to 250             9.1*  2 h 11 min",
        "  Very high    above 250              6.8*  1 h 38 min",
        "  Below 70, %                         3.4*  goal under 4 %   met",
        "  Below 54, %                         3.4*  goal under 1 %   not met",
        "  In range 70 to 180, %              80.7*  goal over 70 %   met",
        "  Above 180, %                       15.9*  goal under 25 %  met",
        "  Above 250, %                        6.8*  goal under 5 %   not met",
        "  Time in tight range 70 to 140, %   80.7*  19 h 22 min",
        "  GRI                                28.4*  zone B  hypo 3.4  hyper 11.4",
        "EPISODES of 15 min or more: low below 70, very low below 54, high above 250",
        "  Low episodes       1     Very low episodes     1     High episodes         1",
        "PROFILE BY TIME OF DAY, mg/dl: percentiles of all days' readings, by 2 hours",
        "           0-2   2-4   4-6   6-8  8-10 10-12 12-14 14-16 16-18 18-20 20-22 22-24",
        "  95th     100   100   100   120   200   400   140   140   140     -   140   140",
        "  75th     100   100   100   120   200   325   140   140   140     -   140   140",
        "  Median   100   100   100   120   200   300   140   140   140     -   140   140",
        "  25th     100   100   100    50   200   260   140   140   140     -   140   140",
        "  5th      100   100   100    50   200   140   140   140   140     -   140   140",
        "BY EVENT, SENSOR, mg/dl: medians of the days, from the event's time",
        "Event           Days      Then    Peak    Rise  To peak, min    Below 70",
        "Breakfast          1       200     400     200         180.0         0.0",
        "Lunch              1       140     140       0          15.0         0.0",
        "  The 3 hours after each event's time: posted that day, else its usual time.",
    };
    std::vector<std::string> sensorBlocks;
    for (const char* heading :
         {"SENSOR GLUCOSE", "TIME IN RANGES", "EPISODES", "PROFILE", "BY EVENT, SENSOR"}) {
        const std::vector<std::string> block = Block(lines, heading);
        sensorBlocks.insert(sensorBlocks.end(), block.begin(), block.end());
    }
    EXPECT_EQ(sensorBlocks, expected);
    // The meter's reading stays in the event table, one reading too few for
    // shares; the readings block is the sensor's.
    EXPECT_EQ(Block(lines, "BY EVENT, mg/dl").at(2),
              "Breakfast            1   118     -   118   118      -     -     -    6.0 R");
    EXPECT_TRUE(Block(lines, "READINGS").empty());
}

// What a poppler tool says of a file, as a reader of the PDF sees it.
std::string CommandOutput(const std::string& command) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[4096];
    for (std::size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, read);
    }
    EXPECT_EQ(pclose(pipe), 0) << command << ": " << output;
    return output;
}

// The words that hold a figure, as often as each occurs.
std::map<std::string, int> FigureWords(const std::vector<std::string>& lines) {
    std::map<std::string, int> figures;
    for (const std::string& line : lines) {
        std::istringstream words(line);
        for (std::string word; words >> word;) {
            if (word.back() == ',' || word.back() == ':' || word.back() == '*') word.pop_back();
            if (word.find_first_of("0123456789") != std::string::npos) ++figures[word];
        }
    }
    return figures;
}

TEST_F(SensorSummaryProgramTest, ThePdfShowsEveryFigureOfTheSensorsPrintedBlocksAndEachEpisode) {
    const std::vector<std::string> period{"--user", "SUE", "--from", "3-10-26", "--to", "3-10-26"};
    const std::vector<std::string> lines = Page(period);
    std::vector<std::string> sensorLines;
    for (const char* heading :
         {"SENSOR GLUCOSE", "TIME IN RANGES", "EPISODES", "PROFILE", "BY EVENT, SENSOR"}) {
        const std::vector<std::string> block = Block(lines, heading);
        // The headings name the limits the PDF writes in its own words.
        sensorLines.insert(sensorLines.end(), block.begin() + 1, block.end());
    }
    std::vector<std::string> arguments = period;
    const std::string pdf = directory.Path() + "sue.pdf";
    arguments.insert(arguments.end(), {"--pdf", pdf});
    ASSERT_EQ(Run(arguments).status, 0);
    EXPECT_NE(CommandOutput("pdfinfo " + pdf).find("Pages:           2\n"), std::string::npos);
    // The first page alone carries the consensus summary and the profile.
    const std::string firstPage = CommandOutput("pdftotext -f 1 -l 1 " + pdf + " -");
    for (const char* words : {"Sensor active", "Glycaemia risk index", "Goals of the consensus",
                              "Profile by time of day"}) {
        EXPECT_NE(firstPage.find(words), std::string::npos) << words;
    }
    // The second page: each day's chart, each episode by day, time and length.
    const std::string secondPage = CommandOutput("pdftotext -f 2 -l 2 " + pdf + " -");
    for (const char* words :
         {"Tue 03-10", "Low (below 70): 1", "Very low (below 54): 1", "High (above 250): 1",
          "Tue 03-10 06:00 45 min", "Tue 03-10 10:00 90 min"}) {
        EXPECT_NE(secondPage.find(words), std::string::npos) << words;
    }
    std::istringstream pdfText(CommandOutput("pdftotext " + pdf + " -"));
    std::vector<std::string> pdfLines;
    for (std::string line; std::getline(pdfText, line);) pdfLines.push_back(line);
    const std::map<std::string, int> pdfFigures = FigureWords(pdfLines);
    for (const auto& [figure, times] : FigureWords(sensorLines)) {
        const auto found = pdfFigures.find(figure);
        EXPECT_GE(found == pdfFigures.end() ? 0 : found->second, times) << figure;
    }
    // The rest of the printed page is on the PDF too: the meter's events, the
    // insulin, the codes; the meter's picture of the day gives way to the profile.
    EXPECT_TRUE(Block(lines, "PICTURE OF THE DAY").empty());
    std::vector<std::string> rest;
    for (const char* heading : {"BY EVENT, mg/dl", "INSULIN", "USER CODES"}) {
        const std::vector<std::string> block = Block(lines, heading);
        rest.insert(rest.end(), block.begin(), block.end());
    }
    ASSERT_FALSE(rest.empty());
    for (const auto& [figure, times] : FigureWords(rest)) {
        const auto found = pdfFigures.find(figure);
        EXPECT_GE(found == pdfFigures.end() ? 0 : found->second, times) << figure;
    }
}

// 14 whole days of a 15-minute sensor at 120 mg/dl: sufficient, so nothing is marked.
TEST_F(SensorSummaryProgramTest, FourteenWholeDaysAreSufficientAndNothingIsMarked) {
    std::map<int, std::vector<std::pair<int, int>>> days;
    for (int day = 60; day <= 73; ++day) Every15(days[day], 0, 96, 120);
    WriteWholeFile(directory.Path() + "GLUS-SUE-2026.DAT", SensorYearBytes(2026, days));
    clock.date = "03-20-2026";
    const std::vector<std::string> lines =
        Page({"--user", "SUE", "--from", "3-1-26", "--to", "3-14-26"});
    const std::vector<std::string> glucose = Block(lines, "SENSOR GLUCOSE");
    ASSERT_EQ(glucose.size(), 4u);
    EXPECT_EQ(glucose[1],
              "  Sensor active, %                  100.0   14 of 14 days, 1344 readings");
    EXPECT_EQ(glucose[2], "  Mean                                120   GMI, %             6.2");
    for (const std::string& line : Block(lines, "TIME IN RANGES")) {
        EXPECT_EQ(line.find('*'), std::string::npos) << line;
    }
}

// The 48 readings of 00:00 to 11:45 stand for the 720 minutes up to 12:00.
TEST_F(SensorSummaryProgramTest, APeriodEndingTodayIsCountedUpToNow) {
    clock.date = "03-10-2026";
    const std::vector<std::string> lines =
        Page({"--user", "SUE", "--from", "3-10-26", "--to", "3-10-26"});
    EXPECT_EQ(Block(lines, "SENSOR GLUCOSE").at(1),
              "  Sensor active, %                  100.0   1 of 1 day, 48 readings");
}

TEST_F(SensorSummaryProgramTest, AnMmolUsersLimitsAndFiguresInMmol) {
    const std::vector<std::string> lines =
        Page({"--user", "MO", "--from", "3-10-26", "--to", "3-10-26"});
    const std::vector<std::string> glucose = Block(lines, "SENSOR GLUCOSE");
    ASSERT_EQ(glucose.size(), 6u);
    // 143.52 / 18 = 7.97; SD 61.59 / 18 = 3.42.
    EXPECT_EQ(glucose[4], "  Mean                                8.0   GMI, %             6.7*");
    EXPECT_EQ(glucose[5],
              "  Standard deviation                  3.4   CV, %             42.9  above 36 %");
    const std::vector<std::string> ranges = Block(lines, "TIME IN RANGES");
    const std::vector<std::string> expected{
        "TIME IN RANGES, mmol/l                  %   a day",
        "  Very low     below 3.0              3.4*  0 h 49 min",
        "  Low          3.0 to 3.8             0.0*  0 h 0 min",
        "  In range     3.9 to 10.0           80.7*  19 h 22 min",
        "  High         10.1 to 13.9           9.1*  2 h 11 min",
        "  Very high    above 13.9             6.8*  1 h 38 min",
        "  Below 3.9, %                        3.4*  goal under 4 %   met",
        "  Below 3.0, %                        3.4*  goal under 1 %   not met",
        "  In range 3.9 to 10.0, %            80.7*  goal over 70 %   met",
        "  Above 10.0, %                      15.9*  goal under 25 %  met",
        "  Above 13.9, %                       6.8*  goal under 5 %   not met",
        "  Time in tight range 3.9 to 7.8, %  80.7*  19 h 22 min",
        "  GRI                                28.4*  zone B  hypo 3.4  hyper 11.4",
    };
    EXPECT_EQ(ranges, expected);
    EXPECT_EQ(Block(lines, "PROFILE").at(4),
              "  Median   5.6   5.6   5.6   6.7  11.1  16.7   7.8   7.8   7.8     -   7.8   7.8");
    // The episodes' limits are the user's unit too, on the page and the PDF.
    EXPECT_EQ(Block(lines, "EPISODES").at(0),
              "EPISODES of 15 min or more: low below 3.9, very low below 3.0, high above 13.9");
    // HI and LO are told in mmol/l in the footer too.
    const std::vector<std::string> footer = Block(lines, "Sensor: a reading stands");
    ASSERT_GE(footer.size(), 3u);
    EXPECT_EQ(footer[1],
              "are shares of that time. HI counts as 22.2 mmol/l or the period's highest,");
    EXPECT_EQ(footer[2],
              "LO as 2.2 or its lowest, in the mean, SD, profile and events. Not sufficient:");
    const std::string pdf = directory.Path() + "mo.pdf";
    ASSERT_EQ(Run({"--user", "MO", "--from", "3-10-26", "--to", "3-10-26", "--pdf", pdf}).status,
              0);
    const std::string secondPage = CommandOutput("pdftotext -f 2 -l 2 " + pdf + " -");
    // The tight range's figures stand apart from its label, the time a day on a row of its own.
    const std::string firstPage = CommandOutput("pdftotext -layout -f 1 -l 1 " + pdf + " -");
    EXPECT_TRUE(std::regex_search(
        firstPage, std::regex("Time in tight range 3\\.9 to 7\\.8 {2,}80\\.7 % \\*")))
        << firstPage;
    EXPECT_NE(firstPage.find("HI counts as 22.2 mmol/l"), std::string::npos) << firstPage;
    for (const char* words : {"mmol/l, against the target range 3.9-10.0", "Low (below 3.9): 1",
                              "Very low (below 3.0): 1", "High (above 13.9): 1"}) {
        EXPECT_NE(secondPage.find(words), std::string::npos) << words;
    }
}

// The period's own figures (SensorDays) beside the previous period's, which
// is compared only when it is sufficient by the period's own rule: readings
// on 14 days and for 70 % of its time. A 20-day period asks for 20,160
// minutes, 14 whole days; a 14-day period for 14 days. The previous days'
// readings stand at 120: all in range, mean 120, GMI 3.31 + 0.02392 x 120 =
// 6.18, no spread, GRI 0.
TEST_F(SensorSummaryProgramTest, ThePreviousPeriodIsComparedOnlyWhenSufficient) {
    const std::string columns[] = {
        "           Sensor  In range  Below  Below  Above  Above         GMI    CV",
        "           active    70-180     70     54    180    250  Mean     %     %   GRI",
    };
    // The day of SensorDays over 20 days (1320 of 28,800 minutes) and over 14 (of 20,160).
    const std::string period20 =
        "  Period*     4.6      80.7    3.4    3.4   15.9    6.8   144   6.7  42.9  28.4";
    const std::string period14 =
        "  Period*     6.5      80.7    3.4    3.4   15.9    6.8   144   6.7  42.9  28.4";
    const std::string heading = "COMPARED WITH THE PREVIOUS PERIOD, SENSOR";
    const std::string notSufficient =
        "  Previous period not compared, not sufficient (14 days and 70 % of the time):";
    std::map<int, std::vector<std::pair<int, int>>> exactly70;
    WholeDays(exactly70, 49, 62, 120);
    std::map<int, std::vector<std::pair<int, int>>> justUnder70 = exactly70;
    justUnder70[62].pop_back();
    std::map<int, std::vector<std::pair<int, int>>> thirteenDays;
    WholeDays(thirteenDays, 55, 67, 120);
    std::map<int, std::vector<std::pair<int, int>>> fourteenDays = thirteenDays;
    fourteenDays[68].emplace_back(0, 120);
    const struct {
        const char* name;
        const char* from;
        const char* to;
        std::map<int, std::vector<std::pair<int, int>>> previousDays;
        std::vector<std::string> block;
    } cases[] = {
        {"20 days, 14 whole days before: exactly 70 %",
         "3-10-26",
         "3-29-26",
         exactly70,
         {heading + ", mg/dl: time in %", columns[0], columns[1], period20,
          "  Previous   70.0     100.0    0.0    0.0    0.0    0.0   120   6.2   0.0   0.0"}},
        {"one reading fewer: 20,145 minutes, 69.9 %",
         "3-10-26",
         "3-29-26",
         justUnder70,
         {heading, notSufficient, "  Sensor active 69.9 %, 14 of 20 days, 1343 readings."}},
        {"14 days, readings on 13 of the 14 before",
         "3-10-26",
         "3-23-26",
         thirteenDays,
         {heading, notSufficient, "  Sensor active 92.9 %, 13 of 14 days, 1248 readings."}},
        {"14 days, readings on all 14 before: 18,735 of 20,160 minutes",
         "3-10-26",
         "3-23-26",
         fourteenDays,
         {heading + ", mg/dl: time in %", columns[0], columns[1], period14,
          "  Previous   92.9     100.0    0.0    0.0    0.0    0.0   120   6.2   0.0   0.0"}},
        {"no readings before",
         "3-10-26",
         "3-23-26",
         {},
         {heading, "  Previous period not compared: no sensor readings in its 14 days."}},
    };
    clock.date = "04-01-2026";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<int, std::vector<std::pair<int, int>>> days = SensorDays();
        days.insert(c.previousDays.begin(), c.previousDays.end());
        WriteWholeFile(directory.Path() + "GLUS-SUE-2026.DAT", SensorYearBytes(2026, days));
        EXPECT_EQ(Block(Page({"--user", "SUE", "--from", c.from, "--to", c.to}), heading), c.block);
    }
}

// An mmol/l user's comparison names the limits and the means in mmol/l:
// 143.52 mg/dl is 8.0, 120 is 6.7; the shares, GMI, CV and GRI are the same.
TEST_F(SensorSummaryProgramTest, AnMmolUsersComparisonIsInMmol) {
    std::map<int, std::vector<std::pair<int, int>>> days = SensorDays();
    WholeDays(days, 49, 62, 120);
    WriteWholeFile(directory.Path() + "GLUS-MO-2026.DAT", SensorYearBytes(2026, days));
    clock.date = "04-01-2026";
    const std::string heading = "COMPARED WITH THE PREVIOUS PERIOD, SENSOR";
    EXPECT_EQ(Block(Page({"--user", "MO", "--from", "3-10-26", "--to", "3-29-26"}), heading),
              (std::vector<std::string>{
                  heading + ", mmol/l: time in %",
                  "           Sensor  In range  Below  Below  Above  Above         GMI    CV",
                  "           active  3.9-10.0    3.9    3.0   10.0   13.9  Mean     %     %   GRI",
                  "  Period*     4.6      80.7    3.4    3.4   15.9    6.8   8.0   6.7  42.9  28.4",
                  "  Previous   70.0     100.0    0.0    0.0    0.0    0.0   6.7   6.2   0.0   0.0",
              }));
}

// Across the year's end the previous period reads the earlier year's sensor
// file: 12-22-2025 to 01-04-2026 holds 10 whole days at 200 in 2025 and 4 at
// 100 in 2026, 14 days of 14. Without the 2025 sensor file the 4 days alone
// are too few; without a daily log or a sensor file of 2025 the diary holds
// no previous period, and the sensor's file alone reaches back to it.
TEST_F(SensorSummaryProgramTest, APreviousPeriodAcrossTheYearsEndReadsBothYearsFiles) {
    std::map<int, std::vector<std::pair<int, int>>> lastYear;
    WholeDays(lastYear, 356, 365, 200);
    std::map<int, std::vector<std::pair<int, int>>> thisYear;
    WholeDays(thisYear, 1, 4, 100);
    WholeDays(thisYear, 5, 18, 150);
    WriteWholeFile(directory.Path() + "GLUS-SUE-2026.DAT", SensorYearBytes(2026, thisYear));
    clock.date = "01-20-2026";
    const std::vector<std::string> arguments{"--user", "SUE",  "--from",
                                             "1-5-26", "--to", "1-18-26"};
    const std::string heading = "COMPARED WITH THE PREVIOUS PERIOD, SENSOR";
    EXPECT_EQ(Block(Page(arguments), heading),
              (std::vector<std::string>{heading, "  No previous period within the diary."}));
    WriteEarlierYearLog(directory.Path(), "SUE", 2025, DailyLogBytes(std::map<int, DayRecord>{}));
    EXPECT_EQ(Block(Page(arguments), heading),
              (std::vector<std::string>{
                  heading,
                  "  Previous period not compared, not sufficient (14 days and 70 % of "
                  "the time):",
                  "  Sensor active 28.6 %, 4 of 14 days, 384 readings."}));
    WriteWholeFile(directory.Path() + "GLUS-SUE-2025.DAT", SensorYearBytes(2025, lastYear));
    const std::vector<std::string> lines = Page(arguments);
    EXPECT_EQ(lines.at(3), "Previous period: 12-22-2025 to 01-04-2026, 14 days");
    // 10 days at 200 (high) and 4 at 100: mean 171.43, GMI 7.41, SD 45.19 and
    // CV 26.4; GRI 1.6 x 0.5 x 71.43 = 57.1.
    EXPECT_EQ(Block(lines, heading),
              (std::vector<std::string>{
                  heading + ", mg/dl: time in %",
                  "           Sensor  In range  Below  Below  Above  Above         GMI    CV",
                  "           active    70-180     70     54    180    250  Mean     %     %   GRI",
                  "  Period    100.0     100.0    0.0    0.0    0.0    0.0   150   6.9   0.0   0.0",
                  "  Previous  100.0      28.6    0.0    0.0   71.4    0.0   171   7.4  26.4  57.1",
              }));
    std::filesystem::remove(directory.Path() + "GLUP-SUE-2025.DAT");
    EXPECT_EQ(Page(arguments), lines);
    // The PDF's first page shows the two periods' figures, from the same lines.
    std::vector<std::string> pdfArguments = arguments;
    const std::string pdf = directory.Path() + "sue.pdf";
    pdfArguments.insert(pdfArguments.end(), {"--pdf", pdf});
    ASSERT_EQ(Run(pdfArguments).status, 0);
    std::istringstream firstPage(CommandOutput("pdftotext -f 1 -l 1 " + pdf + " -"));
    std::vector<std::string> pdfLines;
    for (std::string line; std::getline(firstPage, line);) pdfLines.push_back(line);
    const std::map<std::string, int> pdfFigures = FigureWords(pdfLines);
    for (const auto& [figure, times] : FigureWords(Block(lines, heading))) {
        const auto found = pdfFigures.find(figure);
        EXPECT_GE(found == pdfFigures.end() ? 0 : found->second, times) << figure;
    }
    const std::string layout = CommandOutput("pdftotext -layout -f 1 -l 1 " + pdf + " -");
    EXPECT_TRUE(std::regex_search(layout, std::regex("Previous +100\\.0 +28\\.6 .* 57\\.1")))
        << layout;
}

// The sensor's pages at their fullest: six events, the previous period
// compared, episodes of every kind; on both papers every word stands clear of
// every other and of the paper's edge, and the first page holds the summary,
// the profile, the comparison and the events.
TEST_F(SensorSummaryProgramTest, TheSensorsPdfPagesKeepEveryWordApartOnBothPapers) {
    UserFields six = Sue;
    six.events = {{.name = "Breakfast", .time = "0700"}, {.name = "Lunch", .time = "1200"},
                  {.name = "Dinner", .time = "1800"},    {.name = "Bedtime", .time = "2200"},
                  {.name = "Night", .time = "0300"},     {.name = "Exercise", .time = "1600"}};
    WriteWholeFile(directory.Path() + "GLU-USU.DAT", UserSetupBytes({six, Mo}));
    std::map<int, std::vector<std::pair<int, int>>> days;
    WholeDays(days, 40, 68, 120);
    days.insert_or_assign(69, SensorDays().at(69));
    WriteWholeFile(directory.Path() + "GLUS-SUE-2026.DAT", SensorYearBytes(2026, days));
    clock.date = "03-20-2026";
    for (const char* paper : {"a4", "letter"}) {
        SCOPED_TRACE(paper);
        const std::string pdf = directory.Path() + "sue-" + paper + ".pdf";
        ASSERT_EQ(Run({"--user", "SUE", "--from", "2-24-26", "--to", "3-10-26", "--pdf", pdf,
                       "--paper", paper})
                      .status,
                  0);
        const std::string firstPage = CommandOutput("pdftotext -f 1 -l 1 " + pdf + " -");
        for (const char* words : {"Goals of the consensus", "Profile by time of day",
                                  "COMPARED WITH THE PREVIOUS PERIOD", "Exercise",
                                  "The 3 hours after each event's time"}) {
            EXPECT_NE(firstPage.find(words), std::string::npos) << words;
        }
        EXPECT_TRUE(std::regex_search(
            CommandOutput("pdftotext -layout -f 1 -l 1 " + pdf + " -"),
            std::regex("Previous +100\\.0 +100\\.0 +0\\.0 +0\\.0 +0\\.0 +0\\.0 +120 ")));
        const double height = std::string_view(paper) == "letter" ? 792 : 841.89;
        const double width = std::string_view(paper) == "letter" ? 612 : 595.28;
        const std::vector<pdf_words::WordBox> words =
            pdf_words::WordBoxes(CommandOutput("pdftotext -bbox " + pdf + " -"));
        for (const pdf_words::WordBox& word : words) {
            EXPECT_GE(word.xMin, pdf_words::LeastMargin) << word.text;
            EXPECT_GE(word.yMin, pdf_words::LeastMargin) << word.text;
            EXPECT_LE(word.xMax, width - pdf_words::LeastMargin) << word.text;
            EXPECT_LE(word.yMax, height - pdf_words::LeastMargin) << word.text;
        }
        EXPECT_EQ(pdf_words::OverlappingWords(words), std::vector<std::string>{});
    }
}

// The figures the printed page marks "*", as often as each: a word that ends
// in the mark, the mark stripped.
std::map<std::string, int> MarkedOnThePrintedPage(const std::vector<std::string>& lines) {
    std::map<std::string, int> marked;
    for (const std::string& line : lines) {
        std::istringstream words(line);
        for (std::string word; words >> word;) {
            if (word.size() > 1 && word.back() == '*') ++marked[word.substr(0, word.size() - 1)];
        }
    }
    return marked;
}

// The figures the PDF marks, as often as each: the PDF sets the mark apart
// after the figure's unit or zone ("0.3 % *", "28.4, zone B *"), so a line of
// its text that ends in the mark marks its first figure.
std::map<std::string, int> MarkedOnThePdf(const std::string& text) {
    std::map<std::string, int> marked;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.ends_with(" *")) continue;
        std::istringstream words(line);
        for (std::string word; words >> word;) {
            if (word.find_first_of("0123456789") == std::string::npos) continue;
            if (word.back() == ',') word.pop_back();
            ++marked[word];
            break;
        }
    }
    return marked;
}

// A day is not sufficient: every figure the printed page marks as of too
// little data is marked on the PDF too, the five ranges beside the bar among
// them, so that no thin figure is shown there as firm.
TEST_F(SensorSummaryProgramTest, ThePdfMarksEachFigureThePrintedPageMarks) {
    const std::vector<std::string> period{"--user", "SUE", "--from", "3-10-26", "--to", "3-10-26"};
    const std::map<std::string, int> printed = MarkedOnThePrintedPage(Page(period));
    ASSERT_FALSE(printed.empty());
    std::vector<std::string> arguments = period;
    const std::string pdf = directory.Path() + "sue.pdf";
    arguments.insert(arguments.end(), {"--pdf", pdf});
    ASSERT_EQ(Run(arguments).status, 0);
    EXPECT_EQ(MarkedOnThePdf(CommandOutput("pdftotext -f 1 -l 1 " + pdf + " -")), printed);
}

// 03-11-2026 holds 12 episodes below 54 (so below 70 too) in the morning,
// each hour's first 30 minutes at 50, and 12 above 250 in the afternoon at
// 300, more than the episodes' columns hold: each is on the PDF with its
// time and length, those the columns have no room for in the lines below.
TEST_F(SensorSummaryProgramTest, ThePdfListsEveryEpisodeHoweverMany) {
    std::map<int, std::vector<std::pair<int, int>>> days;
    for (int hour = 0; hour < 24; ++hour) {
        Every15(days[70], hour * 60, 2, hour < 12 ? 50 : 300);
        Every15(days[70], hour * 60 + 30, 2, 120);
    }
    WriteWholeFile(directory.Path() + "GLUS-SUE-2026.DAT", SensorYearBytes(2026, days));
    const std::string pdf = directory.Path() + "sue.pdf";
    ASSERT_EQ(Run({"--user", "SUE", "--from", "3-11-26", "--to", "3-11-26", "--pdf", pdf}).status,
              0);
    // In its layout, as the lines of three episodes are read across.
    const std::string text = CommandOutput("pdftotext -layout " + pdf + " -");
    for (int hour = 0; hour < 24; ++hour) {
        SCOPED_TRACE(hour);
        char time[8];
        std::snprintf(time, sizeof time, "%02d:00", hour);
        const std::regex episode(std::string("Wed 03-11 ") + time + " +30 min");
        const auto found = std::distance(std::sregex_iterator(text.begin(), text.end(), episode),
                                         std::sregex_iterator());
        // A morning episode is both low and very low.
        EXPECT_EQ(found, hour < 12 ? 2 : 1);
    }
}

}  // namespace
}  // namespace glu::summary
