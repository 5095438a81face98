#include "export/export_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/dates.h"
#include "common/file_system.h"
#include "data/day_record.h"
#include "data/user_setup_file.h"
#include "testing/command_line_run.h"
#include "testing/memory_disk.h"
#include "testing/program_runner.h"
#include "testing/record_builder.h"
#include "testing/text_samples.h"

namespace glu::exporting {
namespace {

using glu::testing::DailyLogBytes;
using glu::testing::DayBytes;
using glu::testing::DayOf;
using glu::testing::FileExists;
using glu::testing::ReadWholeFile;
using glu::testing::TempDirectory;
using glu::testing::UserSetupBytes;
using glu::testing::WriteWholeFile;

// File names are appended to this directly, so GLU_TESTDATA has to end in a separator.
const std::string FixturePath = GLU_TESTDATA;

// Every CSV line ends in CR LF, the header included.
constexpr std::string_view Header =
    "date,weekday,event,event_name,time,bg,bg_unit,units,insulin_type,code,code_description\r\n";

// The fixture user ANN from 12-30-95 to 01-02-96.
const std::string AnnCsv = std::string(Header) +
                           "1995-12-30,SAT,1,AM-Fasting,07:30,120,mg/dL,10,R,01,before exercise\r\n"
                           "1995-12-30,SAT,2,\"Lunch, \"\"big\"\"\",12:15,0,mg/dL,,,AB,AB\r\n"
                           "1995-12-30,SAT,3,Supper,18:00,,mg/dL,8,N,,\r\n"
                           "1995-12-30,SAT,4,Bedtime,22:00,,mg/dL,,,03,Entra\xc3\xaenement\r\n"
                           "1995-12-30,SAT,5,Caf\xc3\xa9,10:30,95,mg/dL,,,29,day off work\r\n"
                           "1995-12-30,SAT,6,,23:30,210,mg/dL,,,02,\"after run, \"\"hard\"\"\"\r\n"
                           "1996-01-01,MON,6,,03:00,140,mg/dL,,, 7,other\r\n"
                           "1996-01-02,TUE,1,AM-Fasting,ab12,12,mg/dL,x5,,Z,Z\r\n";

// The fixture user BOB, in mmol/l, from 12-30-96 to 01-03-97: his diary holds
// only 1997, so the two days of 1996 are empty.
const std::string BobCsv =
    std::string(Header) +
    "1997-01-01,WED,1,Fr\xc3\xbchst\xc3\xbc"
    "ck,06:45,5.5,mmol/L,12,R,01,before exercise\r\n"
    "1997-01-01,WED,2,Mittag,12:00,0,mmol/L,,,,\r\n"
    "1997-01-01,WED,3,Abend,18:00,10.0,mmol/L,,,,\r\n"
    "1997-01-02,THU,1,Fr\xc3\xbchst\xc3\xbc"
    "ck,06:50,0.5,mmol/L,,,45,other\r\n"
    "1997-01-03,FRI,4,Nacht,23:59,7.2,mmol/L,4,L,02,\"after run, \"\"hard\"\"\"\r\n";

using ExportRun = glu::testing::CommandLineRun;

// Splits at LF only, so each line keeps its CR, and the expected lines end in "\r" for that
// reason. The LF that ends the text adds no empty last line: a header and two rows give three
// lines. A line break inside a quoted field would also split, so this suits only data without one.
std::vector<std::string> CsvLines(const std::string& csv) {
    std::vector<std::string> lines;
    std::istringstream stream(csv);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// The names are sorted because directory_iterator gives them in no specified order, while callers
// compare whole vectors.
std::vector<std::string> FileNames(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class ExportProgramTest : public ::testing::Test {
  protected:
    ExportProgramTest() {
        environment.values["GLUPATH"] = FixturePath;
        // After the last day of every fixture: no diary is of a later year.
        clock.date = "01-05-1997";
    }

    ExportRun Run(std::vector<std::string> arguments) {
        return glu::testing::RunCommandLine(RunExportProgram, "glu-export", std::move(arguments),
                                            environment, clock, *disk);
    }

    // A user EVE in dataPath whose diary holds every day of these years
    // (four digits), each with a reading at event 1 equal to
    // its record number and the year's last two digits as its units: a row
    // tells the file and the record it was read from.
    void WriteNumberedDiary(const std::string& dataPath, const std::vector<int>& years) {
        // One event name is enough, since the generated days hold a reading at event 1 only; it
        // shows up as "Morning" in each row.
        WriteWholeFile(dataPath + "GLU-USU.DAT",
                       UserSetupBytes({{.id = "EVE", .events = {{.name = "Morning"}}}}));
        std::map<int, std::string> files;
        for (const int year : years) {
            // The key is the day of the year, from 1 to 365, or to 366 in a leap year. YearLength
            // takes the two-digit year, while the files map is keyed by the four-digit one.
            std::map<int, DayRecord> days;
            for (int number = 1; number <= YearLength(TwoDigitYear(year)); ++number) {
                // Adding 100 and dropping the first digit keeps the leading zero: 1995 gives 195
                // and then "95", 2000 gives 100 and then "00".
                days[number] = DayOf({{.bg = std::to_string(number),
                                       .units = std::to_string(100 + year % 100).substr(1)}});
            }
            files[year] = DailyLogBytes(days);
        }
        glu::testing::WriteDiary(dataPath, "EVE", files);
        // Also redirects the environment, so a test that calls this need not set GLUPATH itself.
        environment.values["GLUPATH"] = dataPath;
    }

    glu::testing::MapEnvironment environment;
    glu::testing::FixedClock clock;
    OperatingSystemDisk systemDisk;
    Disk* disk = &systemDisk;
};

// The code list's descriptions in the CSV by the programs' one rule for
// text (the same texts glu-rpt shows and prints), and an event name with
// Latin-1 letters in UTF-8.
TEST_F(ExportProgramTest, TextOfTheFilesIsExportedByTheOneRule) {
    for (const glu::testing::TextSample& sample : glu::testing::CodeDescriptionSamples()) {
        SCOPED_TRACE(sample.what);
        const TempDirectory data;
        environment.values["GLUPATH"] = data.Path();
        // The name is written in Latin-1, where \xfc is one byte. The literal is split before "ck"
        // because c is a hexadecimal digit and would otherwise be read as part of the escape.
        WriteWholeFile(data.Path() + "GLU-USU.DAT",
                       UserSetupBytes({{.id = "EVE",
                                        .events = {{.name = "Fr\xfchst\xfc"
                                                            "ck"}}}}));
        glu::testing::WriteDailyLog(data.Path(), "EVE", 1996,
                                    DayBytes({{.bg = "120", .code = "01"}}));
        WriteWholeFile(data.Path() + "GLU-CODE.DAT", "01   " + sample.written + "\r\n");

        const ExportRun run = Run({"--user", "eve", "--from", "01-01-96", "--to", "01-01-96"});

        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, std::string(Header) + "1996-01-01,MON,1,Frühstück,,120,mg/dL,,,01," +
                               sample.csv + "\r\n");
    }
}

TEST_F(ExportProgramTest, ExportsEveryRecordedEventOfTheFixtures) {
    struct Case {
        std::vector<std::string> arguments;
        const std::string& csv;
        const char* err;
    } cases[] = {
        // ANN's diary holds a time "ab12", units "x5" and fields of code 0,
        // exported as stored and counted.
        {{"--user", "ann", "--from", "12-30-95", "--to", "1/2/96"},
         AnnCsv,
         "glu-export: 3 damaged fields (time, BG or units) written as stored\n"},
        {{"--user", "BOB", "--from", "12/30/1996", "--to", "1997-01-03"}, BobCsv, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        const ExportRun run = Run(c.arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, c.csv);
        EXPECT_EQ(run.err, c.err);
    }
}

// The fixtures on the in-memory disk export as on the real one, and a year's
// file that cannot be read is a file error naming it, with no CSV at all.
TEST_F(ExportProgramTest, AYearFileThatCannotBeReadIsAFileError) {
    glu::testing::MemoryDisk memory;
    memory.PutFilesOf(FixturePath);
    disk = &memory;
    const std::vector<std::string> arguments = {"--user",   "ann",  "--from",
                                                "12-30-95", "--to", "1/2/96"};
    EXPECT_EQ(Run(arguments).out, AnnCsv);

    const std::string yearFile = FixturePath + "GLUP-ANN-1995.DAT";
    memory.SetFault(
        {.on = glu::testing::DiskFault::On::Reads, .persistent = true, .fileName = yearFile});
    const ExportRun run = Run(arguments);
    EXPECT_EQ(run.status, FileErrorStatus);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "glu-export: " + yearFile + ": device input/output error (error 57)\n");
}

TEST_F(ExportProgramTest, TheUserComesFromGluidAsInTheOtherPrograms) {
    environment.values["GLUID"] = "ann";
    EXPECT_EQ(Run({"--from", "12-30-95", "--to", "01-02-96"}).out, AnnCsv);
    // A --user of blanks counts as not given and falls back to GLUID.
    EXPECT_EQ(Run({"--user", "  ", "--from", "12-30-95", "--to", "01-02-96"}).out, AnnCsv);
    // A real --user wins over GLUID, which still names ann.
    EXPECT_EQ(Run({"--user", "bob", "--from", "12-30-96", "--to", "01-03-97"}).out, BobCsv);
}

TEST_F(ExportProgramTest, RangesAreCalendarDaysEachReadFromItsYear) {
    const TempDirectory data;
    WriteNumberedDiary(data.Path(), {1995, 1996, 1997, 1999, 2000});
    clock.date = "01-05-2000";
    struct Case {
        std::optional<std::string> from;
        std::optional<std::string> to;
        std::size_t days;
        std::string first;  // the first row: its date and weekday, and the record read
        std::string last;
    } cases[] = {
        // The default: the 30 days ending yesterday, 01-04-00.
        {std::nullopt, std::nullopt, 30, "1999-12-06,MON,1,Morning,,340,mg/dL,99",
         "2000-01-04,TUE,1,Morning,,4,mg/dL,00"},
        {std::nullopt, "12-31-96", 30, "1996-12-02,MON,1,Morning,,337,mg/dL,96",
         "1996-12-31,TUE,1,Morning,,366,mg/dL,96"},
        {"12-25-99", std::nullopt, 11, "1999-12-25,SAT,1,Morning,,359,mg/dL,99",
         "2000-01-04,TUE,1,Morning,,4,mg/dL,00"},
        {"1/5/00", "1/5/00", 1, "2000-01-05,WED,1,Morning,,5,mg/dL,00",
         "2000-01-05,WED,1,Morning,,5,mg/dL,00"},
        // 1996 has a 29 February, so its 1 March is record 61; in 1997 it is 60.
        {"03-01-96", "02-28-97", 365, "1996-03-01,FRI,1,Morning,,61,mg/dL,96",
         "1997-02-28,FRI,1,Morning,,59,mg/dL,97"},
        // A year is no limit: three years, the last a leap year.
        {"01-01-95", "12-31-97", 365 + 366 + 365, "1995-01-01,SUN,1,Morning,,1,mg/dL,95",
         "1997-12-31,WED,1,Morning,,365,mg/dL,97"},
        {"12-20-99", "01-10-00", 22, "1999-12-20,MON,1,Morning,,354,mg/dL,99",
         "2000-01-10,MON,1,Morning,,10,mg/dL,00"},
        // The dates the CSV writes, and four-digit years, read as the days they name.
        {"1995-12-30", "1996-01-02", 4, "1995-12-30,SAT,1,Morning,,364,mg/dL,95",
         "1996-01-02,TUE,1,Morning,,2,mg/dL,96"},
        {"12/01/1995", "12/31/1995", 31, "1995-12-01,FRI,1,Morning,,335,mg/dL,95",
         "1995-12-31,SUN,1,Morning,,365,mg/dL,95"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.value_or("-") + " to " + c.to.value_or("-"));
        std::vector<std::string> arguments{"--user", "eve"};
        if (c.from) arguments.insert(arguments.end(), {"--from", *c.from});
        if (c.to) arguments.insert(arguments.end(), {"--to", *c.to});
        const ExportRun run = Run(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = CsvLines(run.out);
        ASSERT_EQ(lines.size(), c.days + 1);
        EXPECT_EQ(lines[1], c.first + ",,,\r");
        EXPECT_EQ(lines.back(), c.last + ",,,\r");
    }
}

// --all: from the first day of the oldest year on file to the last day
// stored; a year without a file in between gives no rows.
TEST_F(ExportProgramTest, AllExportsEveryDayOnFile) {
    const TempDirectory data;
    WriteNumberedDiary(data.Path(), {1995, 1997});
    const ExportRun run = Run({"--user", "eve", "--all"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = CsvLines(run.out);
    // No file exists for 1996, so its 366 days add nothing to the count.
    ASSERT_EQ(lines.size(), 1 + 365 + 365u);
    EXPECT_EQ(lines[1], "1995-01-01,SUN,1,Morning,,1,mg/dL,95,,,\r");
    EXPECT_EQ(lines[365], "1995-12-31,SUN,1,Morning,,365,mg/dL,95,,,\r");
    EXPECT_EQ(lines[366], "1997-01-01,WED,1,Morning,,1,mg/dL,97,,,\r");
    EXPECT_EQ(lines.back(), "1997-12-31,WED,1,Morning,,365,mg/dL,97,,,\r");

    // The last day stored, not the end of its year.
    const std::string log = ReadWholeFile(data.Path() + "GLUP-EVE.DAT");
    // Keeps the first three records, so the diary now ends on 01-03-97.
    glu::testing::WriteDailyLog(data.Path(), "EVE", 1997, log.substr(0, 3 * DayRecordLength));
    EXPECT_EQ(CsvLines(Run({"--user", "eve", "--all"}).out).back(),
              "1997-01-03,FRI,1,Morning,,3,mg/dL,97,,,\r");
}

// A daily log file from before years were recorded, last changed on
// 01-06-96, holds 1996 up to that day and, after it, the days 1995 left:
// 12-31-95 is exported under 1995, and no day of 1996 after the last change
// is made up from 1995's.
TEST_F(ExportProgramTest, AFileFromBeforeYearsWereRecordedGivesEachDayItsOwnYear) {
    glu::testing::MemoryDisk memory;
    disk = &memory;
    const std::string path = "/data/";
    environment.values["GLUPATH"] = path;
    clock.date = "01-10-1996";
    memory.PutFile(path + "GLU-USU.DAT",
                   UserSetupBytes({{.id = "EVE", .events = {{.name = "Morning"}}}}));
    std::map<int, DayRecord> days;
    for (int number = 1; number <= 365; ++number) {
        days[number] = DayOf({{.bg = std::to_string(number), .units = number <= 6 ? "96" : "95"}});
    }
    memory.PutFile(path + "GLUP-EVE.DAT", DailyLogBytes(days));
    memory.SetLastChange(path + "GLUP-EVE.DAT", {1996, 1, 6});

    ExportRun run = Run({"--user", "eve", "--all"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = CsvLines(run.out);
    ASSERT_EQ(lines.size(), 1 + 359 + 6u);
    EXPECT_EQ(lines[1], "1995-01-07,SAT,1,Morning,,7,mg/dL,95,,,\r");
    EXPECT_EQ(lines[359], "1995-12-31,SUN,1,Morning,,365,mg/dL,95,,,\r");
    EXPECT_EQ(lines[360], "1996-01-01,MON,1,Morning,,1,mg/dL,96,,,\r");
    EXPECT_EQ(lines.back(), "1996-01-06,SAT,1,Morning,,6,mg/dL,96,,,\r");
    // The days of 1996 after the change, up to today, hold 1995's records.
    run = Run({"--user", "eve", "--from", "01-07-96", "--to", "01-10-96"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, Header);
    // A reader leaves the file as it found it, for a writer to divide.
    EXPECT_EQ(memory.ChangeCount(), 0);
    EXPECT_EQ(memory.Names(),
              (std::vector<std::string>{path + "GLU-USU.DAT", path + "GLUP-EVE.DAT"}));
}

// A file from before last changed on 03-01-98, 1997 no leap year: its
// record 366 was last written on 12-31-96 and is exported as that day, the
// days after the change as 1997's, and nothing of 1998 after it.
TEST_F(ExportProgramTest, AFileFromBeforeGivesItsRecord366TheLastLeapYearBefore) {
    glu::testing::MemoryDisk memory;
    disk = &memory;
    const std::string path = "/data/";
    environment.values["GLUPATH"] = path;
    clock.date = "03-05-1998";
    memory.PutFile(path + "GLU-USU.DAT",
                   UserSetupBytes({{.id = "EVE", .events = {{.name = "Morning"}}}}));
    std::map<int, DayRecord> days;
    for (const int number : {1, 60, 61, 365, 366}) {
        days[number] = DayOf({{.bg = std::to_string(number)}});
    }
    memory.PutFile(path + "GLUP-EVE.DAT", DailyLogBytes(days));
    memory.SetLastChange(path + "GLUP-EVE.DAT", {1998, 3, 1});

    const ExportRun run = Run({"--user", "eve", "--all"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, std::string(Header) +
                           "1996-12-31,TUE,1,Morning,,366,mg/dL,,,,\r\n"
                           "1997-03-02,SUN,1,Morning,,61,mg/dL,,,,\r\n"
                           "1997-12-31,WED,1,Morning,,365,mg/dL,,,,\r\n"
                           "1998-01-01,THU,1,Morning,,1,mg/dL,,,,\r\n"
                           "1998-03-01,SUN,1,Morning,,60,mg/dL,,,,\r\n");
    EXPECT_EQ(memory.ChangeCount(), 0);
}

// A file from before years were recorded last changed after today, by a
// clock set wrong, would show its days up to that change as days to come: it
// is refused, naming it and how to mend it, until today reaches that change.
TEST_F(ExportProgramTest, AFileFromBeforeLastChangedAfterTodayIsRefused) {
    glu::testing::MemoryDisk memory;
    disk = &memory;
    const std::string path = "/data/";
    environment.values["GLUPATH"] = path;
    memory.PutFile(path + "GLU-USU.DAT",
                   UserSetupBytes({{.id = "JD", .events = {{.name = "Morning"}}}}));
    std::map<int, DayRecord> days;
    for (int number = 1; number <= 200; ++number) {
        days[number] = DayOf({{.bg = std::to_string(number)}});
    }
    memory.PutFile(path + "GLUP-JD.DAT", DailyLogBytes(days));
    memory.SetLastChange(path + "GLUP-JD.DAT", {2027, 6, 1});

    clock.date = "01-02-2027";
    ExportRun run = Run({"--user", "jd", "--all"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "glu-export: /data/GLUP-JD.DAT: was last changed on 2027-06-01, after today, "
              "2027-01-02, so the day that divides its days is unknown\n");

    clock.date = "06-01-2027";
    run = Run({"--user", "jd", "--all"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = CsvLines(run.out);
    ASSERT_EQ(lines.size(), 1 + 200u);
    EXPECT_EQ(lines[1], "2026-06-02,TUE,1,Morning,,153,mg/dL,,,,\r");
    EXPECT_EQ(lines[48], "2026-07-19,SUN,1,Morning,,200,mg/dL,,,,\r");
    EXPECT_EQ(lines[49], "2027-01-01,FRI,1,Morning,,1,mg/dL,,,,\r");
    EXPECT_EQ(lines.back(), "2027-06-01,TUE,1,Morning,,152,mg/dL,,,,\r");
    EXPECT_EQ(memory.ChangeCount(), 0);
}

constexpr std::string_view SensorHeader = "date,time,bg,bg_unit,mark\r\n";

// The sensor readings of the fixture users: ANN's over the year's end from
// the files of both years (01-02-96's damaged slot gives no row), BOB's in
// mmol/l to the nearest tenth.
const std::string AnnSensorCsv = std::string(SensorHeader) +
                                 "1995-12-30,00:00,120,mg/dL,\r\n"
                                 "1995-12-30,07:34,85,mg/dL,\r\n"
                                 "1995-12-30,12:00,,mg/dL,high\r\n"
                                 "1995-12-30,12:09,399,mg/dL,\r\n"
                                 "1995-12-30,23:59,,mg/dL,low\r\n"
                                 "1995-12-31,08:02,40,mg/dL,\r\n"
                                 "1996-01-01,00:03,140,mg/dL,\r\n"
                                 "1996-01-02,13:13,999,mg/dL,\r\n";
const std::string BobSensorCsv = std::string(SensorHeader) +
                                 "1997-01-01,06:45,5.5,mmol/L,\r\n"
                                 "1997-01-01,12:00,5.6,mmol/L,\r\n"
                                 "1997-01-01,18:00,10.0,mmol/L,\r\n"
                                 "1997-01-01,22:22,,mmol/L,high\r\n"
                                 "1997-01-03,23:40,0.1,mmol/L,\r\n"
                                 "1997-01-03,23:59,55.5,mmol/L,\r\n";

TEST_F(ExportProgramTest, SensorExportsEveryReadingOfTheRange) {
    struct Case {
        std::vector<std::string> arguments;
        std::string csv;
    } cases[] = {
        {{"--user", "ann", "--sensor", "--from", "12-30-95", "--to", "1/2/96"}, AnnSensorCsv},
        {{"--user", "ann", "--sensor", "--all"}, AnnSensorCsv},
        {{"--user", "ann", "--sensor", "--from", "12-31-95", "--to", "12-31-95"},
         std::string(SensorHeader) + "1995-12-31,08:02,40,mg/dL,\r\n"},
        // Days without readings.
        {{"--user", "ann", "--sensor", "--from", "1/3/96", "--to", "1/3/97"},
         std::string(SensorHeader)},
        // The 30 days ending yesterday, 12-06-96 to 01-04-97.
        {{"--user", "bob", "--sensor"}, BobSensorCsv},
        {{"--user", "bob", "--sensor", "--from", "12-30-96", "--to", "01-03-97"}, BobSensorCsv},
        {{"--user", "bob", "--all", "--sensor"}, BobSensorCsv},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[1] + " " + c.arguments.back());
        const ExportRun run = Run(c.arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, c.csv);
        EXPECT_EQ(run.err, "");
    }
}

// A sensor file that cannot be read is a file error naming it, with no CSV
// at all; the in-memory disk gives the fixtures' readings as the real one.
TEST_F(ExportProgramTest, ASensorFileThatCannotBeReadIsAFileError) {
    glu::testing::MemoryDisk memory;
    memory.PutFilesOf(FixturePath);
    disk = &memory;
    const std::vector<std::string> arguments = {"--user", "ann", "--sensor", "--all"};
    EXPECT_EQ(Run(arguments).out, AnnSensorCsv);

    const std::string sensorFile = FixturePath + "GLUS-ANN-1996.DAT";
    memory.SetFault(
        {.on = glu::testing::DiskFault::On::Reads, .persistent = true, .fileName = sensorFile});
    const ExportRun run = Run(arguments);
    EXPECT_EQ(run.status, FileErrorStatus);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "glu-export: " + sensorFile + ": device input/output error (error 57)\n");
}

// A diary of sensor readings only is a diary: the export gives its readings,
// The CSV gives each code's description: a code list that is there but
// cannot be read is a file error naming it, never a CSV without the
// descriptions. The sensor readings need none, and a missing list is none.
TEST_F(ExportProgramTest, ACodeListThatCannotBeReadIsAFileError) {
    glu::testing::MemoryDisk memory;
    memory.PutFilesOf(FixturePath);
    disk = &memory;
    const std::string codeList = FixturePath + "GLU-CODE.DAT";
    const std::vector<std::string> diary = {"--user",   "ann",  "--from",
                                            "12-30-95", "--to", "1/2/96"};
    memory.SetFault(
        {.on = glu::testing::DiskFault::On::Reads, .persistent = true, .fileName = codeList});
    const ExportRun run = Run(diary);
    EXPECT_EQ(run.status, FileErrorStatus);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "glu-export: " + codeList + ": device input/output error (error 57)\n");
    EXPECT_EQ(Run({"--user", "ann", "--sensor", "--all"}).out, AnnSensorCsv);

    const TempDirectory data;
    for (const std::string name :
         {"GLU-USU.DAT", "GLUP-ANN-1995.DAT", "GLUP-ANN.DAT", "GLUP-ANN.YR"}) {
        WriteWholeFile(data.Path() + name, ReadWholeFile(FixturePath + name));
    }
    environment.values["GLUPATH"] = data.Path();
    disk = &systemDisk;
    const ExportRun missing = Run(diary);
    EXPECT_EQ(missing.status, 0);
    EXPECT_EQ(missing.out, std::string(Header) +
                               "1995-12-30,SAT,1,AM-Fasting,07:30,120,mg/dL,10,R,01,\r\n"
                               "1995-12-30,SAT,2,\"Lunch, \"\"big\"\"\",12:15,0,mg/dL,,,AB,\r\n"
                               "1995-12-30,SAT,3,Supper,18:00,,mg/dL,8,N,,\r\n"
                               "1995-12-30,SAT,4,Bedtime,22:00,,mg/dL,,,03,\r\n"
                               "1995-12-30,SAT,5,Caf\xc3\xa9,10:30,95,mg/dL,,,29,\r\n"
                               "1995-12-30,SAT,6,,23:30,210,mg/dL,,,02,\r\n"
                               "1996-01-01,MON,6,,03:00,140,mg/dL,,, 7,\r\n"
                               "1996-01-02,TUE,1,AM-Fasting,ab12,12,mg/dL,x5,,Z,\r\n");
    ASSERT_EQ(::mkfifo((data.Path() + "GLU-CODE.DAT").c_str(), 0600), 0);
    const ExportRun fifo = Run(diary);
    EXPECT_EQ(fifo.status, FileErrorStatus);
    EXPECT_EQ(fifo.out, "");
    EXPECT_EQ(fifo.err, "glu-export: " + data.Path() +
                            "GLU-CODE.DAT: path or file access error (error 75)\n");
}

// and its diary's CSV is the header alone.
TEST_F(ExportProgramTest, SensorReadingsAloneAreADiary) {
    const TempDirectory data;
    WriteWholeFile(data.Path() + "GLU-USU.DAT", ReadWholeFile(FixturePath + "GLU-USU.DAT"));
    WriteWholeFile(data.Path() + "GLUS-BOB-1997.DAT",
                   ReadWholeFile(FixturePath + "GLUS-BOB-1997.DAT"));
    environment.values["GLUPATH"] = data.Path();
    ExportRun run = Run({"--user", "bob", "--sensor", "--all"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, BobSensorCsv);
    run = Run({"--user", "bob", "--all"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, Header);
    run = Run({"--user", "ann", "--sensor", "--all"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "glu-export: " + data.Path() + "GLUP-ANN.DAT: file not found (error 53)\n");
}

TEST_F(ExportProgramTest, FailuresAreOneLineAndNoCsv) {
    const TempDirectory data;
    WriteNumberedDiary(data.Path(), {1996});
    WriteWholeFile(data.Path() + "GLU-USU.DAT",
                   ReadWholeFile(data.Path() + "GLU-USU.DAT") + UserSetupBytes({{.id = "NP"}}));
    WriteWholeFile(data.Path() + "GLUS-EVE-1996.DAT", std::string(367 * 1154, ' '));
    struct Case {
        std::vector<std::string> arguments;
        std::string dataPath;
        int status;
        std::string message;
    } cases[] = {
        {{"--user", "eve", "--bogus"},
         data.Path(),
         1,
         "unknown option --bogus (see glu-export --help)"},
        {{"--user", "eve", "-x"}, data.Path(), 1, "unknown option -x (see glu-export --help)"},
        {{"--user", "eve", "--from"},
         data.Path(),
         1,
         "--from needs a value (see glu-export --help)"},
        {{"--user", "eve", "--to="}, data.Path(), 1, "--to needs a value (see glu-export --help)"},
        {{"--user", "eve", "12-30-95"},
         data.Path(),
         1,
         "unexpected argument 12-30-95 (see glu-export --help)"},
        {{"--user", "eve", "--from", "yesterday"},
         data.Path(),
         1,
         "--from 'yesterday' is not a date such as mm-dd-yy, mm/dd/yy, mm-dd-yyyy, mm/dd/yyyy or "
         "yyyy-mm-dd"},
        {{"--user", "eve", "--to", "1/5"},
         data.Path(),
         1,
         "--to '1/5' is not a date such as mm-dd-yy, mm/dd/yy, mm-dd-yyyy, mm/dd/yyyy or "
         "yyyy-mm-dd"},
        {{"--user", "eve", "--from", "03-01-96", "--to", "2/28/96"},
         data.Path(),
         1,
         "--to 2/28/96 is before --from 03-01-96"},
        {{"--user", "eve", "--from", "1996-03-01", "--to", "02/28/1996"},
         data.Path(),
         1,
         "--to 02/28/1996 is before --from 1996-03-01"},
        // No diary holds a day after today, 01-05-97, yet: a range that would
        // begin there is refused, not exported as a header alone.
        {{"--user", "eve", "--from", "01-06-97", "--to", "01-31-97"},
         data.Path(),
         1,
         "--from 01-06-97 is after today, 01-05-97"},
        {{"--user", "eve", "--sensor", "--from", " 1997-01-06", "--to", "2/1/1997"},
         data.Path(),
         1,
         "--from 1997-01-06 is after today, 01-05-97"},
        {{"--user", "eve", "--to", "03-01-97"},
         data.Path(),
         1,
         "the default --from, 01-31-97, 29 days before --to 03-01-97, is after today, 01-05-97"},
        {{"--user", "eve", "--from", "01-05-97"},
         data.Path(),
         1,
         "--from 01-05-97 is after the default --to, yesterday, 01-04-97"},
        {{"--user", "eve", "--all", "--from", "1/1/96"},
         data.Path(),
         1,
         "--all takes no --from or --to (see glu-export --help)"},
        {{"--user", "eve", "--sensor", "--all", "--to", "1/1/96"},
         data.Path(),
         1,
         "--all takes no --from or --to (see glu-export --help)"},
        {{"--user", "eve", "--sensor", "--from", "1/1/96"},
         data.Path(),
         2,
         data.Path() + "GLUS-EVE-1996.DAT: holds 367 days, more than a year has"},
        {{}, data.Path(), 1, "no user: give --user ID or set GLUID"},
        {{"--user", "zed"}, data.Path(), 1, data.Path() + "GLU-USU.DAT: no user 'ZED'"},
        {{"--user", "eves"}, data.Path(), 1, data.Path() + "GLU-USU.DAT: no user 'EVES'"},
        {{"--user", "eve"},
         data.Path() + "missing/",
         2,
         data.Path() + "missing/GLU-USU.DAT: path not found (error 76)"},
        {{"--user", "eve"},
         data.Path() + "other-",
         2,
         data.Path() + "other-GLU-USU.DAT: file not found (error 53)"},
        {{"--user", "np"}, data.Path(), 2, data.Path() + "GLUP-NP.DAT: file not found (error 53)"},
        {{"--user", "eve", "--output", data.Path() + "missing/diary.csv"},
         data.Path(),
         2,
         data.Path() + "missing/diary.csv: path not found (error 76)"},
        {{"--user", "eve", "--output", data.Path()},
         data.Path(),
         2,
         data.Path() + ": is a directory"},
    };
    const std::vector<std::string> dataFiles = FileNames(data.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        environment.values["GLUPATH"] = c.dataPath;
        const ExportRun run = Run(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "glu-export: " + c.message + "\n");
        EXPECT_EQ(FileNames(data.Path()), dataFiles);
    }
}

TEST_F(ExportProgramTest, AnOutputFileIsReplacedWholeOrLeftAlone) {
    const TempDirectory directory;
    const std::string output = directory.Path() + "diary.csv";
    WriteWholeFile(output, "an earlier export");

    ExportRun run = Run({"--user", "zed", "--output", output});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(ReadWholeFile(output), "an earlier export");

    run = Run({"--user", "ann", "--from", "12-30-95", "--to", "01-02-96", "--output", output});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "glu-export: 3 damaged fields (time, BG or units) written as stored\n");
    EXPECT_EQ(ReadWholeFile(output), AnnCsv);
    EXPECT_EQ(FileNames(directory.Path()), std::vector<std::string>{"diary.csv"});

    // "-" is standard output, as for glu-summary: never a file of that name.
    run = Run({"--user", "ann", "--from", "12-30-95", "--to", "01-02-96", "--output", "-"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, AnnCsv);
    EXPECT_FALSE(std::filesystem::exists("-"));
}

TEST_F(ExportProgramTest, ReadsADiaryThatAWriterHoldsLockedAndChangesNothing) {
    const TempDirectory data;
    const std::vector<std::string> fixtures = {"GLU-CODE.DAT", "GLU-USU.DAT", "GLUP-ANN-1995.DAT",
                                               "GLUP-ANN.DAT", "GLUP-ANN.YR"};
    for (const std::string& name : fixtures) {
        WriteWholeFile(data.Path() + name, ReadWholeFile(FixturePath + name));
    }
    environment.values["GLUPATH"] = data.Path();
    // As the posting program holds them: the writers' lock and the year it writes in.
    File lock;
    ASSERT_EQ(
        lock.Open(data.Path() + "GLUP-ANN.LCK", FileAccess::RandomAccess, FileLock::Exclusive),
        std::nullopt);
    File posting;
    ASSERT_EQ(
        posting.Open(data.Path() + "GLUP-ANN.DAT", FileAccess::RandomAccess, FileLock::Exclusive),
        std::nullopt);
    File setup;
    ASSERT_EQ(
        setup.Open(data.Path() + "GLU-USU.DAT", FileAccess::RandomAccess, FileLock::Exclusive),
        std::nullopt);

    const ExportRun run = Run({"--user", "ann", "--from", "12-30-95", "--to", "01-02-96"});

    EXPECT_EQ(run.out, AnnCsv);
    for (const std::string& name : fixtures) {
        EXPECT_EQ(ReadWholeFile(data.Path() + name), ReadWholeFile(FixturePath + name)) << name;
    }
    std::vector<std::string> names = fixtures;
    names.insert(names.begin() + 4, "GLUP-ANN.LCK");
    EXPECT_EQ(FileNames(data.Path()), names);
}

TEST_F(ExportProgramTest, ADailyLogCutAtAnyLengthExportsTheWholeRecordsLeft) {
    const TempDirectory data;
    for (const std::string name : {"GLU-USU.DAT", "GLU-CODE.DAT"}) {
        WriteWholeFile(data.Path() + name, ReadWholeFile(FixturePath + name));
    }
    environment.values["GLUPATH"] = data.Path();
    const std::string log = ReadWholeFile(FixturePath + "GLUP-ANN.DAT");
    const std::vector<std::string> full = CsvLines(AnnCsv);
    // Records 1 and 2 of 1996 give the last two rows; a partial record is no record.
    for (std::size_t length = 0; length <= 2 * DayRecordLength; ++length) {
        SCOPED_TRACE(length);
        glu::testing::WriteDailyLog(data.Path(), "ANN", 1996, log.substr(0, length));
        const ExportRun run = Run({"--user", "ann", "--from", "01-01-96", "--to", "01-02-96"});
        ASSERT_EQ(run.status, 0);
        const std::size_t records = length / DayRecordLength;
        std::vector<std::string> expected{full[0]};
        if (records >= 1) expected.push_back(full[7]);
        if (records >= 2) expected.push_back(full[8]);
        EXPECT_EQ(CsvLines(run.out), expected);
    }
}

TEST_F(ExportProgramTest, ShowsItsUsageAndVersion) {
    ExportRun run = Run({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with(
        "Usage: glu-export [--user ID] [--from DATE] [--to DATE | --all] [--sensor]\n"
        "                  [--output FILE]\n"));
    run = Run({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("glu-export ") + GLU_VERSION + "\n");
    EXPECT_EQ(run.err, "");
}

// A user copies a date from the help: each one it shows is taken.
TEST_F(ExportProgramTest, TakesEveryDateItsHelpShows) {
    const std::vector<std::string> dates = glu::testing::HelpDateExamples(Run({"--help"}).out);
    ASSERT_FALSE(dates.empty());
    for (const std::string& date : dates) {
        SCOPED_TRACE(date);
        const ExportRun run = Run({"--user", "ann", "--from", date, "--to", "1/31/96"});
        EXPECT_EQ(run.status, 0);
        // The fixture's damaged fields are told of, no date.
        EXPECT_EQ(run.err.find("--"), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace glu::exporting
