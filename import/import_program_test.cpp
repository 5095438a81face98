#include "import/import_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "data/diary.h"
#include "data/record_file.h"
#include "export/diary_csv.h"
#include "export/export_program.h"
#include "import/import_test_support.h"
#include "posting/sample_diary.h"
#include "posting/sample_sensor_days.h"
#include "testing/command_line_run.h"
#include "testing/memory_disk.h"
#include "testing/program_runner.h"

namespace glu {
namespace {

using glu::testing::DailyLogBytes;
using glu::testing::DayBytes;
using glu::testing::DayOf;
using glu::testing::EntryFields;
using glu::testing::EventFields;
using glu::testing::MapEnvironment;
using glu::testing::ReadWholeFile;
using glu::testing::SixEventUser;
using glu::testing::TempDirectory;
using glu::testing::UserFields;
using glu::testing::UserSetupBytes;
using glu::testing::WriteWholeFile;

const std::string Fixtures = GLU_TESTDATA;
const std::string ExportFixtures = GLU_SOURCE_DIR "export/testdata/";
const std::string DemoData = GLU_SOURCE_DIR "demo/";

using ProgramRun = glu::testing::CommandLineRun;

ProgramRun RunImport(const Environment& environment, Disk& disk, std::vector<std::string> arguments,
                     const std::string& input = "") {
    const glu::testing::FixedClock clock;
    return glu::testing::RunCommandLine(RunImportProgram, "glu-import", std::move(arguments),
                                        environment, clock, disk, input);
}

ProgramRun RunExport(const Environment& environment, Disk& disk,
                     std::vector<std::string> arguments) {
    const glu::testing::FixedClock clock;
    return glu::testing::RunCommandLine(RunExportProgram, "glu-export", std::move(arguments),
                                        environment, clock, disk);
}

// Every file of a directory with its bytes.
std::map<std::string, std::string> DirectoryFiles(const std::string& path) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
        files[entry.path().filename().string()] = ReadWholeFile(entry.path().string());
    }
    return files;
}

class ImportProgramTest : public ::testing::Test {
  protected:
    ImportProgramTest() {
        environment.values["GLUPATH"] = data.Path();
        environment.values["GLUID"] = "ann";
        WriteUser(SixEventUser("N"));
    }

    void WriteUser(const UserFields& user) {
        WriteWholeFile(data.Path() + "GLU-USU.DAT", UserSetupBytes({user}));
    }

    ProgramRun Import(std::vector<std::string> arguments, const std::string& input = "") {
        return RunImport(environment, disk, std::move(arguments), input);
    }

    std::string DiaryFile() const { return ReadWholeFile(data.Path() + "GLUP-ANN.DAT"); }

    // The user lives in Berlin: a file's UTC times become its local times.
    glu::testing::ScopedTimeZone zone{"Europe/Berlin"};
    TempDirectory data;
    MapEnvironment environment;
    OperatingSystemDisk disk;
};

TEST_F(ImportProgramTest, TheCommonLayoutsOfReadingListsGiveTheExactRecords) {
    struct Case {
        std::string fixture;
        const char* bgUnit;
        std::string dailyLog;
        std::string report;
    } cases[] = {
        // The sensor's own readings go to the sensor store; the daily log takes
        // the dose and the strip reading.
        {"sensor_download.csv", "N",
         DailyLogBytes(
             {{5, DayOf({{.time = "0730", .units = "4"}, {.time = "1210", .bg = "128"}})}}),
         "Layout: LibreView\n"
         "Rows read: 19\n"
         "Sensor readings stored: 15\n"
         "Sensor readings already in the store: 0\n"
         "Meter readings stored: 1\n"
         "Doses stored: 1\n"
         "Days changed: 1\n"
         "Already in the diary: 0\n"
         "Not kept: 2\n"
         "  carbohydrates, which the diary does not keep: 1\n"
         "  rows of another kind (notes, alerts, ketones, device rows): 1\n"
         "Values kept: 0\n"
         "Date order: month first (the rows' time order, day after day)\n"
         "Times: the device's clock, as the file gives them\n"},
        {"meter_list.csv", "N",
         DailyLogBytes({{12, DayOf({{.time = "0712", .bg = "104"},
                                    {.time = "1240", .bg = "151"},
                                    {},
                                    {.time = "1805", .bg = "97"}})},
                        {13, DayOf({{.time = "0658", .bg = "110"}})}}),
         "Layout: a list read by its column names\n"
         "Rows read: 6\n"
         "Sensor readings stored: 0\n"
         "Sensor readings already in the store: 0\n"
         "Meter readings stored: 4\n"
         "Doses stored: 0\n"
         "Days changed: 2\n"
         "Already in the diary: 0\n"
         "Not kept: 2\n"
         "  no BG value: 1\n"
         "  HI or LO mark: 1\n"
         "Values kept: 0\n"
         "Date order: day first ('13/01/2026' on line 5)\n"
         "Times: the device's clock, as the file gives them\n"},
        {"mmol_list.csv", "Y",
         DailyLogBytes({{5, DayOf({{.time = "0710", .bg = "62"},
                                   {.time = "1155", .bg = "78"},
                                   {.time = "1500", .bg = "40"},
                                   {.time = "1820", .bg = "70"}})},
                        {6, DayOf({{}, {}, {}, {}, {}, {.time = "0250", .bg = "54"}})}}),
         "Layout: a list read by its column names\n"
         "Rows read: 6\n"
         "Sensor readings stored: 0\n"
         "Sensor readings already in the store: 0\n"
         "Meter readings stored: 5\n"
         "Doses stored: 0\n"
         "Days changed: 2\n"
         "Already in the diary: 0\n"
         "Not kept: 1\n"
         "  BG out of range: 1\n"
         "Values kept: 0\n"
         "Date order: no date of the file leaves it open\n"
         "Times: UTC in the file, made local by TZ=Europe/Berlin\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        std::filesystem::remove(data.Path() + "GLUP-ANN.DAT");
        WriteUser(SixEventUser(c.bgUnit));
        const ProgramRun run = Import({Fixtures + c.fixture});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.report);
        EXPECT_EQ(DiaryFile(), c.dailyLog);
        EXPECT_EQ(ReadWholeFile(data.Path() + "GLUP-ANN.YR"), "2026\r\n");
    }
}

// Exports a diary, imports the CSV into a directory holding only the same
// set-up, and exports that: the CSV comes back byte for byte, but for the
// rows `lost` names.
void ExpectRoundTrip(const std::string& source, const std::string& user,
                     const std::string& lost = "") {
    MapEnvironment environment;
    OperatingSystemDisk disk;
    environment.values["GLUPATH"] = source;
    const ProgramRun exported = RunExport(environment, disk, {"--user", user, "--all"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    ASSERT_GT(exported.out.size(), DiaryCsvHeader.size() + 2);

    const TempDirectory copy;
    for (const std::string name : {"GLU-USU.DAT", "GLU-CODE.DAT"}) {
        if (std::filesystem::exists(source + name)) {
            WriteWholeFile(copy.Path() + name, ReadWholeFile(source + name));
        }
    }
    environment.values["GLUPATH"] = copy.Path();
    const ProgramRun imported = RunImport(environment, disk, {"--user", user, "-"}, exported.out);
    ASSERT_EQ(imported.status, 0) << imported.err;
    std::string expected = exported.out;
    if (!lost.empty()) expected.erase(expected.find(lost), lost.size());
    EXPECT_EQ(RunExport(environment, disk, {"--user", user, "--all"}).out, expected);

    // Once more: the diary holds it all already, and nothing changes.
    const std::map<std::string, std::string> before = DirectoryFiles(copy.Path());
    const ProgramRun again = RunImport(environment, disk, {"--user", user, "-"}, exported.out);
    EXPECT_EQ(again.status, 0);
    EXPECT_TRUE(again.err.starts_with("Days changed: 0\nReadings stored: 0\n")) << again.err;
    EXPECT_EQ(DirectoryFiles(copy.Path()), before);
}

TEST(ImportRoundTripTest, TheDiarysOwnCsvComesBackByteForByte) {
    // ANN crosses 1995 into 1996 and holds damaged fields: an event of NUL
    // bytes is exported as a row without values, and so is not stored again.
    // BOB is in mmol/l.
    ExpectRoundTrip(ExportFixtures, "ann", "1996-01-02,TUE,3,Supper,,,mg/dL,,,,\r\n");
    ExpectRoundTrip(ExportFixtures, "bob");
}

TEST(ImportRoundTripTest, TheDemoDiaryComesBackByteForByte) {
    // The demo's weeks as of now, and weeks that run across a year's end.
    for (const char* today : {"12-24-2026", "02-10-2027"}) {
        SCOPED_TRACE(today);
        const TempDirectory demo;
        for (const std::string name : {"GLU-USU.DAT", "GLU-CODE.DAT"}) {
            WriteWholeFile(demo.Path() + name, ReadWholeFile(DemoData + name));
        }
        OperatingSystemDisk disk;
        SampleDiaryResult result = SampleDiaryResult::NoUser;
        ASSERT_EQ(WriteSampleDiary(disk, demo.Path(), SampleDiaryUser, today, SampleDiaryDays,
                                   SampleSensorDays, result),
                  std::nullopt);
        ASSERT_EQ(result, SampleDiaryResult::Written);
        ExpectRoundTrip(demo.Path(), "dem");
    }
}

const std::string TwoReadings =
    "timestamp,glucose mg/dL\n"
    "2026-01-05 07:10,112\n"
    "2026-01-05 12:05,140\n";

TEST_F(ImportProgramTest, EveryRefusalIsOneLineAndLeavesTheDataAsItWas) {
    struct Case {
        std::vector<std::string> arguments;
        std::string input;
        int status;
        std::string message;
    } cases[] = {
        {{"--bogus", "-"}, "", 1, "unknown option --bogus (see glu-import --help)"},
        {{}, "", 1, "no file: give FILE, or - for standard input (see glu-import --help)"},
        {{"a.csv", "b.csv"}, "", 1, "unexpected argument b.csv (see glu-import --help)"},
        {{"--from", "01-01-26", "-"}, "", 1, "unknown option --from (see glu-import --help)"},
        {{"--window", "91x", "-"},
         "",
         1,
         "--window '91x' is not a number of minutes from 0 to 720 (see glu-import --help)"},
        {{"--window", "721", "-"},
         "",
         1,
         "--window '721' is not a number of minutes from 0 to 720 (see glu-import --help)"},
        {{"--window=", "-"}, "", 1, "--window needs a value (see glu-import --help)"},
        {{"--unit", "kg", "-"},
         "",
         1,
         "--unit 'kg' is neither mg nor mmol (see glu-import --help)"},
        {{"--dry-run=yes", "-"}, "", 1, "--dry-run takes no value (see glu-import --help)"},
        {{"--user", "zed", "-"}, TwoReadings, 1, data.Path() + "GLU-USU.DAT: no user 'ZED'"},
        {{data.Path() + "missing.csv"},
         "",
         2,
         data.Path() + "missing.csv: file not found (error 53)"},
        {{data.Path()}, "", 2, data.Path() + ": path or file access error (error 75)"},
        {{"-"},
         "datetime,bg mg/dL\n01/13/2026 07:00,100\n13/01/2026 07:00,100\n",
         1,
         "standard input: line 3: '13/01/2026 07:00' can only be day first, but '01/13/2026 "
         "07:00' on line 2 can only be month first: the file mixes the two orders"},
        {{"-"},
         "datetime,bg\n2026-01-05 07:00,100\n",
         1,
         "standard input: no BG unit: neither a unit column nor the BG column's name gives one; "
         "give --unit mg or --unit mmol"},
        // A bad row after good ones: nothing of the file is stored.
        {{"-"},
         TwoReadings + "2026-01-05 18:00,abc\n",
         1,
         "standard input: line 4: 'abc' is not a BG value"},
        {{"-"},
         TwoReadings + "2026-02-30 18:00,99\n",
         1,
         "standard input: line 4: '2026-02-30 18:00' is not a date of the calendar"},
        {{"-"},
         "Zeit;Wert\n2026-01-05 07:10;112\n",
         1,
         "standard input: no header row of a known layout, or naming a date or time column and a "
         "BG column, in its first 64 rows; the columns found: 'Zeit', 'Wert'; the layouts known: "
         "the diary's sensor readings, LibreView, Dexcom Clarity, Dexcom Clarity (Deutsch), "
         "glucometerutils, Nightscout entries, Tidepool, xDrip+, Diabetes Pilot, Medtronic "
         "CareLink, Medtronic CareLink (Paradigm), Glooko CGM, Glooko BG, Glooko bolus, Glooko "
         "basal, Glooko CGM (Deutsch), Glooko BG (Deutsch), Glooko bolus (Deutsch), Glooko basal "
         "(Deutsch), mySugr, CONTOUR DIABETES app, Tandem; the names known: a date and time "
         "(timestamp, date time, date/time, device timestamp, ...) or a date and a time (date, "
         "time), a BG (bg, glucose, sugar, reading, value, with a qualifier such as historic, "
         "scan, sensor, cgm, strip, meter or blood before and value or reading after, and its "
         "unit: Glucose Value (mg/dL), Historic Glucose mmol/L) and a unit (unit, bg unit, uom); "
         "to import it anyway, name its columns with --date-column, --time-column, --bg-column "
         "and --kind-column, and its unit with --unit"},
        {{"--date-column", "Zeit", "--bg-column", "Glukose", "-"},
         "Zeit;Wert\n2026-01-05 07:10;112\n",
         1,
         "standard input: no row of its first 64 names the columns given (--date-column 'Zeit', "
         "--bg-column 'Glukose'); the columns found: 'Zeit', 'Wert'"},
        {{"--bg-column", "Wert", "-"},
         "",
         1,
         "--date-column and --bg-column name the columns a list needs at least (see glu-import "
         "--help)"},
        {{"--date-order", "ymd", "-"},
         "",
         1,
         "--date-order 'ymd' is neither mdy nor dmy (see glu-import --help)"},
        {{"-"},
         "datetime,bg mg/dL\n01/02/2026 07:00,100\n03/04/2026 07:00,100\n",
         1,
         "standard input: no date of the file says whether its dates are month first or day "
         "first (01/02/2026 is January 2 or February 1); give --date-order mdy or --date-order "
         "dmy"},
    };
    const std::map<std::string, std::string> before = DirectoryFiles(data.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const ProgramRun run = Import(c.arguments, c.input);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "glu-import: " + c.message + "\n");
        EXPECT_EQ(DirectoryFiles(data.Path()), before);
    }
    environment.values["GLUPATH"] = data.Path() + "missing/";
    EXPECT_EQ(Import({"-"}, TwoReadings).err,
              "glu-import: " + data.Path() + "missing/GLU-USU.DAT: path not found (error 76)\n");
}

TEST_F(ImportProgramTest, AFileWithoutReadingsToStoreWritesNothing) {
    const std::map<std::string, std::string> before = DirectoryFiles(data.Path());
    for (const std::string csv : {"timestamp,glucose mg/dL\r\n",
                                  "timestamp,glucose mg/dL\r\n"
                                  "2026-01-05 09:30,HI\r\n\r\n"}) {
        SCOPED_TRACE(csv);
        const ProgramRun run = Import({"-"}, csv);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.err.find("Meter readings stored: 0\nDoses stored: 0\nDays changed: 0\n") !=
                    std::string::npos)
            << run.err;
        EXPECT_EQ(DirectoryFiles(data.Path()), before);
    }
    // Without an event to go to, a meter's reading is counted, not stored.
    UserFields noUsualTimes = SixEventUser("N");
    for (EventFields& event : noUsualTimes.events) event.time = "";
    WriteUser(noUsualTimes);
    const std::map<std::string, std::string> withUser = DirectoryFiles(data.Path());
    const ProgramRun run = Import({"-"}, TwoReadings);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("  no event within 90 minutes: 2\n"), std::string::npos) << run.err;
    EXPECT_EQ(DirectoryFiles(data.Path()), withUser);
}

TEST_F(ImportProgramTest, ASecondWriterIsRefusedWithTheUsualFiftyFive) {
    Diary posting(disk);
    ASSERT_FALSE(posting.Open(data.Path(), "ANN", DiaryAccess::Write));
    const std::map<std::string, std::string> before = DirectoryFiles(data.Path());
    const ProgramRun run = Import({"-"}, TwoReadings);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "glu-import: " + data.Path() + "GLUP-ANN.DAT: file already open (error 55)\n");
    EXPECT_EQ(DirectoryFiles(data.Path()), before);
    // A dry run only reads, beside the writer.
    EXPECT_EQ(Import({"--dry-run", "-"}, TwoReadings).status, 0);
}

// A day posted before the import: event 1 with its time and BG, event 2 with its usual time only.
void PostDay(const std::string& dataPath) {
    OperatingSystemDisk disk;
    Diary diary(disk);
    ASSERT_FALSE(diary.Open(dataPath, "ANN", DiaryAccess::Write));
    ASSERT_FALSE(diary.StoreDay(
        {2026, 5}, DayOf({{.time = "0730", .bg = "120"}, {.time = "1200", .units = "6"}})));
}

TEST_F(ImportProgramTest, AStoredValueIsKeptUnlessReplaced) {
    struct Case {
        std::vector<std::string> arguments;
        std::vector<EntryFields> stored;
        std::string report;
    } cases[] = {
        // The 07:10 reading lies 20 minutes from event 1's stored 07:30: it is
        // kept out; the 12:05 one joins event 2's 12:00, five minutes away.
        {{"-"},
         {{.time = "0730", .bg = "120"}, {.time = "1200", .bg = "140"}},
         "Layout: a list read by its column names\n"
         "Rows read: 2\n"
         "Sensor readings stored: 0\n"
         "Sensor readings already in the store: 0\n"
         "Meter readings stored: 1\n"
         "Doses stored: 0\n"
         "Days changed: 1\n"
         "Already in the diary: 0\n"
         "Not kept: 1\n"
         "  a meter reading more than 15 minutes from its event's stored time: 1\n"
         "  2026-01-05 event 1 Fasting: the reading at 07:10 kept out, the event's time is 07:30 "
         "(--replace sets it) (line 2)\n"
         "Values kept: 1\n"
         "  2026-01-05 event 2 Lunch: time 12:00 kept, the file has 12:05 (line 3)\n"
         "Date order: no date of the file leaves it open\n"
         "Times: the device's clock, as the file gives them\n"},
        {{"--replace", "-"},
         {{.time = "0710", .bg = "112"}, {.time = "1205", .bg = "140"}},
         "Layout: a list read by its column names\n"
         "Rows read: 2\n"
         "Sensor readings stored: 0\n"
         "Sensor readings already in the store: 0\n"
         "Meter readings stored: 2\n"
         "Doses stored: 0\n"
         "Days changed: 1\n"
         "Already in the diary: 0\n"
         "Not kept: 0\n"
         "Values replaced: 3\n"
         "  2026-01-05 event 1 Fasting: time 07:30 replaced by 07:10 (line 2)\n"
         "  2026-01-05 event 1 Fasting: BG 120 replaced by 112 (line 2)\n"
         "  2026-01-05 event 2 Lunch: time 12:00 replaced by 12:05 (line 3)\n"
         "Date order: no date of the file leaves it open\n"
         "Times: the device's clock, as the file gives them\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0]);
        std::filesystem::remove(data.Path() + "GLUP-ANN.DAT");
        PostDay(data.Path());
        const ProgramRun run = Import(c.arguments, TwoReadings);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, c.report);
        std::vector<EntryFields> stored = c.stored;
        stored[1].units = "6";  // a value the file does not give stays
        EXPECT_EQ(DiaryFile(), DailyLogBytes({{5, DayOf(stored)}}));
    }
}

TEST_F(ImportProgramTest, ADryRunReportsWhatWouldBeStoredAndWritesNothing) {
    const std::map<std::string, std::string> before = DirectoryFiles(data.Path());
    const ProgramRun run = Import({"--dry-run", "-"}, TwoReadings + "2026-01-05 09:00,99\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "Dry run: nothing was written.\n"
              "Would store:\n"
              "  2026-01-05 event 1 Fasting: time 07:10, BG 112 (line 2)\n"
              "  2026-01-05 event 2 Lunch: time 12:05, BG 140 (line 3)\n"
              "Layout: a list read by its column names\n"
              "Rows read: 3\n"
              "Sensor readings that would be stored: 0\n"
              "Sensor readings already in the store: 0\n"
              "Meter readings that would be stored: 2\n"
              "Doses that would be stored: 0\n"
              "Days that would change: 1\n"
              "Already in the diary: 0\n"
              "Not kept: 1\n"
              "  no event within 90 minutes: 1\n"
              "Values kept: 0\n"
              "Date order: no date of the file leaves it open\n"
              "Times: the device's clock, as the file gives them\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(DirectoryFiles(data.Path()), before);
}

TEST_F(ImportProgramTest, VerboseListsTheValuesStoredAndTheRowsSkipped) {
    WriteUser(SixEventUser("Y"));
    const ProgramRun run = Import({"--verbose", "--window", "30", "--unit", "mmol", "-"},
                                  "date;time;bg\n"
                                  "05.01.2026;07:10;6,2\n"
                                  "05.01.2026;07:50;7.0\n"
                                  "05.01.2026;12:05;HI\n"
                                  "05.01.2026;12:40;8.1\n"
                                  "05.01.2026;13:00;\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "Stored:\n"
              "  2026-01-05 event 1 Fasting: time 07:10, BG 6.2 (line 2)\n"
              "Layout: a list read by its column names\n"
              "Rows read: 5\n"
              "Sensor readings stored: 0\n"
              "Sensor readings already in the store: 0\n"
              "Meter readings stored: 1\n"
              "Doses stored: 0\n"
              "Days changed: 1\n"
              "Already in the diary: 0\n"
              "Not kept: 4\n"
              "  no BG value: 1\n"
              "  HI or LO mark: 1\n"
              "  no event within 30 minutes: 2\n"
              "    line 3: no event within 30 minutes\n"
              "    line 4: HI or LO mark\n"
              "    line 5: no event within 30 minutes\n"
              "    line 6: no BG value\n"
              "Values kept: 0\n"
              "Date order: no date of the file leaves it open\n"
              "Times: the device's clock, as the file gives them\n");
}

TEST_F(ImportProgramTest, TheFileMayComeFromStandardInputOrByName) {
    WriteWholeFile(data.Path() + "readings.csv", TwoReadings);
    const ProgramRun named = Import({data.Path() + "readings.csv"});
    EXPECT_EQ(named.status, 0) << named.err;
    const std::string stored = DiaryFile();
    std::filesystem::remove(data.Path() + "GLUP-ANN.DAT");
    EXPECT_EQ(Import({"-"}, TwoReadings).err, named.err);
    EXPECT_EQ(DiaryFile(), stored);
}

// The diary's files on a disk: every name with its bytes.
std::map<std::string, std::string> DiskFiles(const glu::testing::MemoryDisk& disk) {
    std::map<std::string, std::string> files;
    for (const std::string& name : disk.Names()) files[name] = disk.FileBytes(name).value_or("");
    return files;
}

TEST(ImportInterruptedTest, AnInterruptedImportLeavesWholeDaysAndARerunFinishesIt) {
    const std::string path = "/data/";
    // Three days across a year's end, so the year's files change too.
    const std::string csv =
        "timestamp,glucose mg/dL\n"
        "2025-12-31 07:00,101\n2025-12-31 12:00,102\n"
        "2026-01-01 07:00,103\n2026-01-01 18:00,104\n"
        "2026-01-02 23:00,105\n";
    MapEnvironment environment;
    environment.values["GLUPATH"] = path;
    environment.values["GLUID"] = "ann";
    const auto freshDisk = [&](glu::testing::MemoryDisk& disk) {
        disk.PutFile(path + "GLU-USU.DAT", UserSetupBytes({SixEventUser("N")}));
    };

    glu::testing::MemoryDisk whole;
    freshDisk(whole);
    ASSERT_EQ(RunImport(environment, whole, {"-"}, csv).status, 0);
    const std::map<std::string, std::string> finished = DiskFiles(whole);
    const int changes = whole.ChangeCount();
    ASSERT_GT(changes, 3);

    const std::vector<DiaryDay> days = {{2025, 365}, {2026, 1}, {2026, 2}};
    const auto storedDays = [&](glu::testing::MemoryDisk& disk) {
        Diary diary(disk);
        EXPECT_FALSE(diary.Open(path, "ANN", DiaryAccess::Read));
        std::vector<std::string> records;
        for (const DiaryDay day : days) {
            DayRecord record = BlankDayRecord();
            EXPECT_FALSE(diary.LoadDay(day, record));
            records.emplace_back(RecordBytes(record));
        }
        return records;
    };
    const std::vector<std::string> finishedDays = storedDays(whole);

    for (int stop = 1; stop <= changes; ++stop) {
        SCOPED_TRACE("stopped at change " + std::to_string(stop));
        glu::testing::MemoryDisk disk;
        freshDisk(disk);
        disk.StopAtChange(stop);
        EXPECT_THROW(RunImport(environment, disk, {"-"}, csv), glu::testing::MemoryDisk::Stopped);
        disk.Restart();
        // Each day is blank or whole.
        const std::vector<std::string> left = storedDays(disk);
        for (std::size_t day = 0; day < days.size(); ++day) {
            if (left[day] != finishedDays[day]) {
                EXPECT_EQ(left[day], DayBytes({})) << day;
            }
        }
        const ProgramRun rerun = RunImport(environment, disk, {"-"}, csv);
        EXPECT_EQ(rerun.status, 0) << rerun.err;
        EXPECT_EQ(DiskFiles(disk), finished);
    }
}

}  // namespace
}  // namespace glu
