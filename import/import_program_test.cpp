/*
 * Runs glu-import as a whole, from arguments and input to exit status, messages and the bytes left
 * on disk. Most tests use a fixture with a fresh temporary directory holding one user with six
 * events; those for disk faults and stopped runs use a disk in memory. Expected files are built by
 * helpers from short descriptions of days and compared byte for byte, and many tests take a
 * snapshot of all files before a run to show that nothing else changed. The round trips pass
 * glu-export's output back through the import and compare a second export with the first.
 */
#include "import/import_program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include "data/diary.h"
#include "data/diary_csv_format.h"
#include "data/record_file.h"
#include "data/sensor_day_record.h"
#include "data/sensor_store.h"
#include "export/export_program.h"
#include "import/import_test_support.h"
#include "posting/sample_diary.h"
#include "posting/sample_sensor_days.h"
#include "testing/command_line_run.h"
#include "testing/memory_disk.h"
#include "testing/program_runner.h"

namespace glu::import {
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

// The test data path is joined directly with file names, so it must end in "/". GLU_SOURCE_DIR is
// joined to the literal beside it by the compiler, so it must itself be a string literal ending in
// "/".
const std::string Fixtures = GLU_TESTDATA;
const std::string ExportFixtures = GLU_SOURCE_DIR "export/testdata/";
const std::string DemoData = GLU_SOURCE_DIR "demo/";

using ProgramRun = glu::testing::CommandLineRun;

// The last day of the tests' clock's year.
constexpr DiaryDay Today{2027, 365};

// A clock after the last day of every fixture: no program takes a diary
// whose year record is later than the clock's year.
glu::testing::FixedClock AfterTheFixtures() {
    // The date is written month first: March 1, 2027, which the refusals quote as 2027-03-01. The
    // import refuses any day after it, so fixtures and generated diaries have to stay on or before
    // this day.
    glu::testing::FixedClock clock;
    clock.date = "03-01-2027";
    return clock;
}

// Runs the program's real entry point, so argument parsing and the one-line form of failures are
// tested along with the import. The input text stands for standard input and is read when FILE is
// "-".
ProgramRun RunImport(const Environment& environment, Disk& disk, std::vector<std::string> arguments,
                     const std::string& input = "") {
    const glu::testing::FixedClock clock = AfterTheFixtures();
    return glu::testing::RunCommandLine(RunImportProgram, "glu-import", std::move(arguments),
                                        environment, clock, disk, input);
}

// Uses the same clock as RunImport, so that both programs agree on the current year when they open
// the same diary.
ProgramRun RunExport(const Environment& environment, Disk& disk,
                     std::vector<std::string> arguments) {
    const glu::testing::FixedClock clock = AfterTheFixtures();
    return glu::testing::RunCommandLine(exporting::RunExportProgram, "glu-export",
                                        std::move(arguments), environment, clock, disk);
}

// Every file of a directory with its bytes.
std::map<std::string, std::string> DirectoryFiles(const std::string& path) {
    // A map orders the files by name, so two snapshots compare equal whatever order the directory
    // lists them in. One comparison shows files added, removed or changed, lock and year files
    // included.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
        files[entry.path().filename().string()] = ReadWholeFile(entry.path().string());
    }
    return files;
}

class ImportProgramTest : public ::testing::Test {
  protected:
    // The members declared below are constructed before this body runs, so data already has its
    // directory. The ID is given in lower case while the files carry ANN: the program is expected
    // to make it upper case.
    ImportProgramTest() {
        environment.values["GLUPATH"] = data.Path();
        environment.values["GLUID"] = "ann";
        WriteUser(SixEventUser("N"));
    }

    // Replaces the whole set-up file, so a test can change the user's unit or events between two
    // runs without touching the diary.
    void WriteUser(const UserFields& user) {
        WriteWholeFile(data.Path() + "GLU-USU.DAT", UserSetupBytes({user}));
    }

    ProgramRun Import(std::vector<std::string> arguments, const std::string& input = "") {
        return RunImport(environment, disk, std::move(arguments), input);
    }

    // The daily log alone. Sensor readings lie in a file for each year, GLUS-ANN-2026.DAT, and
    // have to be checked separately.
    std::string DiaryFile() const { return ReadWholeFile(data.Path() + "GLUP-ANN.DAT"); }

    // The user lives in Berlin: a file's UTC times become its local times.
    glu::testing::ScopedTimeZone zone{"Europe/Berlin"};
    // Each test gets a fixture object of its own, and with it a directory of its own, so no test
    // sees another's diary.
    TempDirectory data;
    MapEnvironment environment;
    OperatingSystemDisk disk;
};

// Entries are given by position: the first is Fasting, the second Lunch, and an empty one stands
// for an event without values. In the last case five empty entries bring the 02:50 reading to
// Night, whose usual time is 02:00, 50 minutes away and so within the default window of 90.
TEST_F(ImportProgramTest, TheCommonLayoutsOfReadingListsGiveTheExactRecords) {
    struct Case {
        std::string fixture;
        // "N" is a user with mg/dL and "Y" one with mmol/L. The daily log holds the BG in the
        // user's unit, mmol/L in tenths without the point, so the "62" of the third case is 6.2.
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
        // Only the daily log is removed. The sensor file of the first case stays, which does not
        // disturb the other two, as they store no sensor readings.
        std::filesystem::remove(data.Path() + "GLUP-ANN.DAT");
        WriteUser(SixEventUser(c.bgUnit));
        const ProgramRun run = Import({Fixtures + c.fixture});
        EXPECT_EQ(run.status, 0);
        // Without --dry-run standard output must stay empty; the report belongs to standard error.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.report);
        EXPECT_EQ(DiaryFile(), c.dailyLog);
        // The year record follows the days stored, not the clock, which stands in 2027.
        EXPECT_EQ(ReadWholeFile(data.Path() + "GLUP-ANN.YR"), "2026\r\n");
    }
}

// A year's sensor file from its days' readings, "0634 108,2358 HI,0321 LO",
// each day a record at its day of the year after blank ones.
std::string SensorFileBytes(const std::map<int, std::string>& days) {
    std::string bytes;
    // The file ends with the last day that has readings; without any days the result is empty,
    // which the callers compare with a file that does not exist.
    const int last = days.empty() ? 0 : days.rbegin()->first;
    for (int day = 1; day <= last; ++day) {
        // A record is blank but for the line end in its last two bytes, so days without readings
        // keep their place and a day can be found by its number.
        std::string record(static_cast<std::size_t>(SensorDayRecordLength), ' ');
        record.replace(record.size() - 2, 2, "\r\n");
        const auto found = days.find(day);
        std::string_view rest = found == days.end() ? "" : std::string_view(found->second);
        while (!rest.empty()) {
            // Without a further comma find returns npos, and substr then takes all that is left.
            const std::string_view reading = rest.substr(0, rest.find(','));
            // Drops the reading and the comma after it: for "0634 108,0649 112" that is 8
            // characters and 1. The last reading has no comma, and the minimum keeps the count
            // within the text.
            rest.remove_prefix(std::min(rest.size(), reading.size() + 1));
            // 0634 gives 6 * 60 + 34 = 394 minutes after midnight.
            const int minute = std::stoi(std::string(reading.substr(0, 2))) * 60 +
                               std::stoi(std::string(reading.substr(2, 2)));
            std::string value(reading.substr(5));
            // Brings the value to three characters: "HI" becomes "HI " and "95" becomes " 95". A
            // longer value would wrap the unsigned subtraction, so the cases must not hold one.
            value = value == "HI" || value == "LO" ? value + " "
                                                   : std::string(3 - value.size(), ' ') + value;
            // Each five minutes have a slot of four characters: the minute within the slot, then
            // the value. Minute 394 is in slot 78, at offset 312, and its minute digit is 4, so
            // "0634 108" is written as "4108". Two readings of the same five minutes would
            // overwrite each other here, so the cases list one for each slot.
            record.replace(static_cast<std::size_t>(minute / 5 * 4), 4,
                           std::to_string(minute % 5) + value);
        }
        bytes += record;
    }
    return bytes;
}

// The counts of a report need not add up to its rows. In the first case 10 sensor readings, 1
// meter reading, 3 doses and 3 rows not kept make 17 for 18 rows; the xDrip+ case has 7 for 6
// rows.
TEST_F(ImportProgramTest, EachKnownLayoutImportsEveryReadingDoseAndDate) {
    // The events: Fasting 07:00, Lunch 12:00 (usual insulin R), Afternoon
    // 15:00, Supper 18:00, Bedtime 23:00, Night 02:00.
    struct Case {
        std::string fixture;
        // The unit affects the daily log but not the sensor file. In clarity_uk.csv the meter
        // reading is stored as 67, which is 6.7 mmol/L, while that user's sensor readings stand in
        // mg/dL, as 112 and 119.
        const char* bgUnit;
        std::string dailyLog;
        // Keyed by the day of the year, so 5 is January 5, in the notation that SensorFileBytes
        // reads.
        std::map<int, std::string> sensorDays;
        std::string report;  // from its Layout line on
    } cases[] = {
        // US dates and 12-hour times, mg/dL, a Libre 2: a scan beside the
        // historic readings, a strip reading and the dose and food of
        // breakfast, a meal dose and its correction summed, HI and LO scans.
        {"libreview_us.csv",
         "N",
         DailyLogBytes({{5, DayOf({{.time = "0715", .bg = "125", .units = "6"},
                                   {.time = "1230", .units = "5.5", .type = "R"}})},
                        {6, DayOf({{.time = "0731", .units = "20"}})}}),
         {{5, "0634 108,0649 112,0704 118,0710 121,1234 165,2358 HI"},
          {6, "0004 250,0319 62,0321 LO,0730 140"}},
         "Layout: LibreView\n"
         "Rows read: 18\n"
         "Sensor readings stored: 10\n"
         "Sensor readings already in the store: 0\n"
         "Meter readings stored: 1\n"
         "Doses stored: 3\n"
         "Days changed: 2\n"
         "Already in the diary: 0\n"
         "Not kept: 3\n"
         "  carbohydrates, which the diary does not keep: 1\n"
         "  rows of another kind (notes, alerts, ketones, device rows): 2\n"
         "Values kept: 0\n"
         "Date order: month first (the rows' time order, day after day)\n"
         "Times: the device's clock, as the file gives them\n"},
        // European dates with no day above 12, mmol/L with decimal commas, a
        // Libre 3 every five minutes, saved as UTF-16.
        {"libreview_eu_utf16.csv",
         "Y",
         DailyLogBytes({{3, DayOf({{.time = "0702", .bg = "61", .units = "4.5"}})}}),
         {{2, "2350 101,2355 97"}, {3, "0000 95,0005 92,2355 214"}, {4, "0000 220,0005 216"}},
         "Layout: LibreView\n"
         "Rows read: 9\n"
         "Sensor readings stored: 7\n"
         "Sensor readings already in the store: 0\n"
         "Meter readings stored: 1\n"
         "Doses stored: 1\n"
         "Days changed: 1\n"
         "Already in the diary: 0\n"
         "Not kept: 0\n"
         "Values kept: 0\n"
         "Date order: day first (the rows' time order, day after day)\n"
         "Times: the device's clock, as the file gives them\n"},
        // The rows of patient, device and alert information carry no date and
        // no reading; High and Low are kept as marks.
        {"clarity_us.csv",
         "N",
         DailyLogBytes({{5, DayOf({{.time = "0705", .bg = "121", .units = "5"}})},
                        {6, DayOf({{.time = "0740", .units = "18"}})}}),
         {{5, "0657 112,0702 118,0707 124,1202 HI"}, {6, "0312 LO,0317 41"}},
         "Layout: Dexcom Clarity\n"
         "Rows read: 17\n"
         "Sensor readings stored: 6\n"
         "Sensor readings already in the store: 0\n"
         "Meter readings stored: 1\n"
         "Doses stored: 2\n"
         "Days changed: 2\n"
         "Already in the diary: 0\n"
         "Not kept: 8\n"
         "  carbohydrates, which the diary does not keep: 1\n"
         "  rows of another kind (notes, alerts, ketones, device rows): 7\n"
         "Values kept: 0\n"
         "Date order: no date of the file leaves it open\n"
         "Times: the device's clock, as the file gives them\n"},
        {"clarity_uk.csv",
         "Y",
         DailyLogBytes({{5, DayOf({{.time = "0705", .bg = "67", .units = "5"}})},
                        {6, DayOf({{.time = "0740", .units = "18"}})}}),
         {{5, "0657 112,0702 119,0707 124,1202 HI"}, {6, "0312 LO,0317 41"}},
         "Layout: Dexcom Clarity\n"
         "Rows read: 17\n"
         "Sensor readings stored: 6\n"
         "Sensor readings already in the store: 0\n"
         "Meter readings stored: 1\n"
         "Doses stored: 2\n"
         "Days changed: 2\n"
         "Already in the diary: 0\n"
         "Not kept: 8\n"
         "  carbohydrates, which the diary does not keep: 1\n"
         "  rows of another kind (notes, alerts, ketones, device rows): 7\n"
         "Values kept: 0\n"
         "Date order: no date of the file leaves it open\n"
         "Times: the device's clock, as the file gives them\n"},
        {"clarity_de.csv",
         "N",
         DailyLogBytes(
             {{5, DayOf({{.time = "0708", .units = "4.5"}, {.time = "1205", .bg = "260"}})}}),
         {{5, "0658 104,0703 109,1203 HI"}, {6, "0258 LO"}},
         "Layout: Dexcom Clarity (Deutsch)\n"
         "Rows read: 11\n"
         "Sensor readings stored: 4\n"
         "Sensor readings already in the store: 0\n"
         "Meter readings stored: 1\n"
         "Doses stored: 1\n"
         "Days changed: 1\n"
         "Already in the diary: 0\n"
         "Not kept: 5\n"
         "  carbohydrates, which the diary does not keep: 1\n"
         "  rows of another kind (notes, alerts, ketones, device rows): 4\n"
         "Values kept: 0\n"
         "Date order: no date of the file leaves it open\n"
         "Times: the device's clock, as the file gives them\n"},
        // No header; UTC, made local by TZ: 23:27 UTC is 00:27 of the next day in Berlin.
        {"nightscout_entries.tsv",
         "N",
         "",
         {{5, "0702 112,0707 118,0712 125"}, {6, "0027 140,0032 138"}},
         "Layout: Nightscout entries\n"
         "Rows read: 5\n"
         "Sensor readings stored: 5\n"
         "Sensor readings already in the store: 0\n"
         "Meter readings stored: 0\n"
         "Doses stored: 0\n"
         "Days changed: 0\n"
         "Already in the diary: 0\n"
         "Not kept: 0\n"
         "Values kept: 0\n"
         "Date order: no date of the file leaves it open\n"
         "Times: UTC in the file, made local by TZ=Europe/Berlin\n"},
        // Epoch milliseconds, made local by the file's own offset column.
        {"nightscout_entries_header.csv",
         "N",
         DailyLogBytes({{5, DayOf({{.time = "0709", .bg = "126"}})}}),
         {{5, "0702 112,0707 118,0712 125"}},
         "Layout: Nightscout entries\n"
         "Rows read: 5\n"
         "Sensor readings stored: 3\n"
         "Sensor readings already in the store: 0\n"
         "Meter readings stored: 1\n"
         "Doses stored: 0\n"
         "Days changed: 1\n"
         "Already in the diary: 0\n"
         "Not kept: 1\n"
         "  rows of another kind (notes, alerts, ketones, device rows): 1\n"
         "Values kept: 0\n"
         "Date order: no date of the file leaves it open\n"
         "Times: UTC in the file, made local by its offset column\n"},
        // UTC times of a user in Los Angeles, by the file's offset, not by TZ.
        {"tidepool.csv",
         "N",
         DailyLogBytes({{5, DayOf({{.time = "0709", .bg = "126", .units = "5.5"}})}}),
         {{5, "0702 112,0707 117,2357 159"}, {6, "0002 155"}},
         "Layout: Tidepool\n"
         "Rows read: 8\n"
         "Sensor readings stored: 4\n"
         "Sensor readings already in the store: 0\n"
         "Meter readings stored: 1\n"
         "Doses stored: 1\n"
         "Days changed: 1\n"
         "Already in the diary: 0\n"
         "Not kept: 2\n"
         "  carbohydrates, which the diary does not keep: 1\n"
         "  basal rates, which the diary does not keep: 1\n"
         "Values kept: 0\n"
         "Date order: no date of the file leaves it open\n"
         "Times: UTC in the file, made local by its offset column\n"},
        {"xdrip.csv",
         "N",
         DailyLogBytes({{5, DayOf({{.time = "0705", .bg = "121", .units = "5"}})}}),
         {{5, "0659 112,0704 118,0709 123"}, {6, "0158 72"}},
         "Layout: xDrip+\n"
         "Rows read: 6\n"
         "Sensor readings stored: 4\n"
         "Sensor readings already in the store: 0\n"
         "Meter readings stored: 1\n"
         "Doses stored: 1\n"
         "Days changed: 1\n"
         "Already in the diary: 0\n"
         "Not kept: 1\n"
         "  carbohydrates, which the diary does not keep: 1\n"
         "Values kept: 0\n"
         "Date order: no date of the file leaves it open\n"
         "Times: the device's clock, as the file gives them\n"},
        // A food row's grams and a medication's units are never readings.
        {"diabetes_pilot.csv",
         "N",
         DailyLogBytes(
             {{5, DayOf({{.time = "0705", .bg = "118", .units = "6"},
                         {.time = "1230", .bg = "135", .units = "4", .type = "R"}})},
              {6,
               DayOf(
                   {{.time = "0655", .bg = "97"}, {}, {}, {}, {.time = "2200", .units = "22"}})}}),
         {},
         "Layout: Diabetes Pilot\n"
         "Rows read: 9\n"
         "Sensor readings stored: 0\n"
         "Sensor readings already in the store: 0\n"
         "Meter readings stored: 3\n"
         "Doses stored: 3\n"
         "Days changed: 2\n"
         "Already in the diary: 0\n"
         "Not kept: 3\n"
         "  carbohydrates, which the diary does not keep: 1\n"
         "  rows of another kind (notes, alerts, ketones, device rows): 2\n"
         "Values kept: 0\n"
         "Date order: month first (the rows' time order, day after day)\n"
         "Times: the device's clock, as the file gives them\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        // The loop runs over a snapshot of the directory, so removing files does not disturb it.
        // Everything but the set-up goes, sensor file and year record included, since a sensor
        // reading left from one case would turn up in the next case's file.
        for (const auto& [name, bytes] : DirectoryFiles(data.Path())) {
            if (name != "GLU-USU.DAT") std::filesystem::remove(data.Path() + name);
        }
        UserFields user = SixEventUser(c.bgUnit);
        // Index 1 is Lunch. The set-up gives it R as its usual insulin, which is why the expected
        // Lunch doses carry type R while doses at other events have none.
        user.events[1].type = "R";
        WriteUser(user);
        const ProgramRun run = Import({Fixtures + c.fixture});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, c.report);
        const std::map<std::string, std::string> files = DirectoryFiles(data.Path());
        // A missing file compares as empty text, so a case with no entries for the daily log also
        // accepts that none was written, as with nightscout_entries.tsv, which holds sensor
        // readings alone.
        EXPECT_EQ(files.contains("GLUP-ANN.DAT") ? files.at("GLUP-ANN.DAT") : "", c.dailyLog);
        EXPECT_EQ(files.contains("GLUS-ANN-2026.DAT") ? files.at("GLUS-ANN-2026.DAT") : "",
                  SensorFileBytes(c.sensorDays));
        // A second import of the same file changes nothing.
        const ProgramRun again = Import({Fixtures + c.fixture});
        EXPECT_EQ(again.status, 0);
        EXPECT_EQ(DirectoryFiles(data.Path()), files);
    }
}

// Two directories start with the same set-up. Readings go from the fixture into the first, out
// through glu-export, into the second and out again; comparing the two exports shows whether a
// value, a time or a mark was lost or rounded on the way.
TEST_F(ImportProgramTest, TheSensorExportComesBackByteForByte) {
    for (const auto& [fixture, bgUnit] :
         {std::pair{"clarity_us.csv", "N"}, std::pair{"libreview_eu_utf16.csv", "Y"}}) {
        SCOPED_TRACE(fixture);
        const TempDirectory source;
        const TempDirectory copy;
        // Copies of the fixture's environment keep the user ID and differ in the data directory
        // alone.
        MapEnvironment sourceEnvironment = environment;
        sourceEnvironment.values["GLUPATH"] = source.Path();
        MapEnvironment copyEnvironment = environment;
        copyEnvironment.values["GLUPATH"] = copy.Path();
        for (const TempDirectory* directory : {&source, &copy}) {
            WriteWholeFile(directory->Path() + "GLU-USU.DAT",
                           UserSetupBytes({SixEventUser(bgUnit)}));
        }
        // An ASSERT, because without stored readings the export would have nothing to compare.
        ASSERT_EQ(RunImport(sourceEnvironment, disk, {Fixtures + fixture}).status, 0);
        const ProgramRun exported = RunExport(sourceEnvironment, disk, {"--sensor", "--all"});
        ASSERT_EQ(exported.status, 0) << exported.err;
        // Makes sure that the sensor form of the CSV was written; the import has to know it again
        // by this header.
        ASSERT_TRUE(exported.out.starts_with("date,time,bg,bg_unit,mark\r\n"));

        const ProgramRun imported = RunImport(copyEnvironment, disk, {"-"}, exported.out);
        EXPECT_EQ(imported.status, 0);
        EXPECT_TRUE(imported.err.starts_with("Layout: the diary's sensor readings\n"))
            << imported.err;
        EXPECT_EQ(RunExport(copyEnvironment, disk, {"--sensor", "--all"}).out, exported.out);
    }
}

// The same text is imported twice. First its German column names are refused, with the names found
// listed for the user; then the options name the columns and supply the unit and the kind of
// reading, which the file gives no known column for.
TEST_F(ImportProgramTest, ALayoutNotKnownImportsByTheColumnsNamed) {
    // The worked example of the manual page.
    const std::string csv =
        "Zeit;Wert;Einheit\n"
        "2026-01-05 07:02;6,2;mmol/l\n"
        "2026-01-05 07:07;6,5;mmol/l\n";
    const ProgramRun refused = Import({"-"}, csv);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("the columns found: 'Zeit', 'Wert', 'Einheit'"), std::string::npos)
        << refused.err;
    // The values have decimal commas and are stored in mg/dL: 6.2 mmol/L times about 18 gives 112,
    // and 6.5 gives 117. The daily log's unit of this user plays no part.
    const ProgramRun run = Import({"--date-column", "Zeit", "--bg-column", "Wert", "--bg-kind",
                                   "sensor", "--unit", "mmol", "-"},
                                  csv);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadWholeFile(data.Path() + "GLUS-ANN-2026.DAT"),
              SensorFileBytes({{5, "0702 112,0707 117"}}));
    // A kind column sorts the rows as a known layout's type column does.
    std::filesystem::remove(data.Path() + "GLUS-ANN-2026.DAT");
    // Here --bg-kind is not needed, as each row names its kind. CGM goes to the sensor store, the
    // fingerstick and the bolus go to Fasting, and the 40 of the carbohydrate row must turn up
    // nowhere as a reading.
    const ProgramRun kinds = Import({"--date-column", "when", "--bg-column", "value",
                                     "--kind-column", "what", "--unit", "mg", "-"},
                                    "when,what,value\n"
                                    "2026-01-05 07:02,CGM,112\n"
                                    "2026-01-05 07:05,Fingerstick,121\n"
                                    "2026-01-05 07:06,Bolus,5\n"
                                    "2026-01-05 07:07,Carbs,40\n");
    EXPECT_EQ(kinds.status, 0) << kinds.err;
    EXPECT_EQ(ReadWholeFile(data.Path() + "GLUS-ANN-2026.DAT"), SensorFileBytes({{5, "0702 112"}}));
    // The 07:05 reading and the 07:06 dose share one event, whose time is that of the meter
    // reading.
    EXPECT_EQ(DiaryFile(),
              DailyLogBytes({{5, DayOf({{.time = "0705", .bg = "121", .units = "5"}})}}));
}

// Fourteen days of a Libre 3 every five minutes, thirteen readings lost to
// gaps: 4,019 readings, every one of them kept.
TEST_F(ImportProgramTest, FourteenDaysOfFiveMinuteReadingsAreKeptWhole) {
    // The dates are month first, and days 13 and 14 can be read no other way, so no --date-order
    // is needed.
    std::string csv =
        "Glucose Data,Generated on,01-15-2026 08:00 AM UTC,Generated by,Dana Example\r\n"
        "Device,Serial Number,Device Timestamp,Record Type,Historic Glucose mg/dL,Scan Glucose "
        "mg/dL,Strip Glucose mg/dL\r\n";
    int rows = 0;
    for (int day = 1; day <= 14; ++day) {
        // 1440 minutes in steps of 5 give 288 readings a day.
        for (int minute = 0; minute < MinutesPerDay; minute += 5) {
            // Leaves out 10:00 to 11:00 on day 7, which is 13 readings: 14 * 288 = 4032, less 13
            // is 4019.
            if (day == 7 && minute >= 600 && minute < 665) continue;
            // A finished row has about 50 characters, so the buffer does not cut it short.
            char row[96];
            // The value moves between 70 and 219 and depends on day and minute, so a reading
            // stored under a wrong day or time would show. Historic readings stand in the fifth
            // column, and the scan and strip columns stay empty.
            std::snprintf(row, sizeof row,
                          "FreeStyle Libre 3,ABC,01-%02d-2026 %02d:%02d,0,%d,,\r\n", day,
                          minute / 60, minute % 60, 70 + (day * 13 + minute) % 150);
            csv += row;
            ++rows;
        }
    }
    // Checks the generator itself, so that a changed gap is not taken for readings the import
    // lost.
    ASSERT_EQ(rows, 4019);
    const ProgramRun run = Import({"-"}, csv);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("Sensor readings stored: 4019\n"), std::string::npos) << run.err;
    Diary diary(disk);
    // Open and LoadDays return a failure or nothing, so ASSERT_FALSE means that the call
    // succeeded.
    ASSERT_FALSE(diary.Open(data.Path(), "ANN", DiaryAccess::Read, Today));
    StoredSensorReadings stored;
    // Both ends of the range belong to it: days 1 to 14 of 2026.
    ASSERT_FALSE(diary.Sensors().LoadDays({2026, 1}, {2026, 14}, stored));
    EXPECT_EQ(stored.readings.size(), 4019u);
    EXPECT_EQ(stored.readings.front(), (SensorReading{{2026, 1}, 0, 70 + 13 % 150}));
    // The last reading is at 23:55, minute 1435. Its value is 70 + (182 + 1435) % 150, which is 70
    // + 117 = 187.
    EXPECT_EQ(stored.readings.back(),
              (SensorReading{{2026, 14}, 1435, 70 + (14 * 13 + 1435) % 150}));
}

// A 250 after breakfast at 08:55 beside a dose posted at 07:44: the reading
// never takes the dose's time.
TEST_F(ImportProgramTest, AMeterReadingNeverTakesTheTimeOfADosePostedBeforeIt) {
    Diary posting(disk);
    ASSERT_FALSE(posting.Open(data.Path(), "ANN", DiaryAccess::Write, Today));
    ASSERT_FALSE(posting.StoreDay({2026, 5}, DayOf({{.time = "0744", .units = "6"}})));
    // Gives up the writer's lock. With the diary still open for writing, the import below would
    // end with error 55.
    posting.Close();
    const std::string csv = "timestamp,glucose mg/dL\n2026-01-05 08:55,250\n";
    // The wider window is needed to reach the event at all: 08:55 lies 115 minutes from Fasting's
    // usual 07:00, past the default of 90. The reading is then held against the stored 07:44, 71
    // minutes away and beyond the 15 minutes allowed, so it stays out.
    EXPECT_NE(Import({"--window", "120", "-"}, csv)
                  .err.find("  2026-01-05 event 1 Fasting: the reading at 08:55 kept "
                            "out, the event's time is 07:44 (--replace sets it) "
                            "(line 2)\n"),
              std::string::npos);
    EXPECT_EQ(DiaryFile(), DailyLogBytes({{5, DayOf({{.time = "0744", .units = "6"}})}}));
    // Replacing moves the event's time to that of the reading and adds the BG. The 6 units stay,
    // because the file gives no dose.
    EXPECT_EQ(Import({"--window", "120", "--replace", "-"}, csv).status, 0);
    EXPECT_EQ(DiaryFile(),
              DailyLogBytes({{5, DayOf({{.time = "0855", .bg = "250", .units = "6"}})}}));
}

// Exports a diary, imports the CSV into a directory holding only the same
// set-up, and exports that: the CSV comes back byte for byte.
void ExpectRoundTrip(const std::string& source, const std::string& user) {
    MapEnvironment environment;
    OperatingSystemDisk disk;
    environment.values["GLUPATH"] = source;
    const ProgramRun exported = RunExport(environment, disk, {"--user", user, "--all"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    // More than the header and its line end, so at least one row went out. An empty diary would
    // pass the comparison below without testing anything.
    ASSERT_GT(exported.out.size(), DiaryCsvHeader.size() + 2);

    const TempDirectory copy;
    // The set-up decides the unit and the events, so the copy needs the source's own. The code
    // file is copied where there is one.
    for (const std::string name : {"GLU-USU.DAT", "GLU-CODE.DAT"}) {
        if (std::filesystem::exists(source + name)) {
            WriteWholeFile(copy.Path() + name, ReadWholeFile(source + name));
        }
    }
    // From here on both programs work on the copy; the source directory is no longer read.
    environment.values["GLUPATH"] = copy.Path();
    const ProgramRun imported = RunImport(environment, disk, {"--user", user, "-"}, exported.out);
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(RunExport(environment, disk, {"--user", user, "--all"}).out, exported.out);

    // Once more: the diary holds it all already, and nothing changes.
    const std::map<std::string, std::string> before = DirectoryFiles(copy.Path());
    const ProgramRun again = RunImport(environment, disk, {"--user", user, "-"}, exported.out);
    EXPECT_EQ(again.status, 0);
    // The report on the diary's own CSV starts with the days changed and has no layout line,
    // unlike the report on a list of readings.
    EXPECT_TRUE(again.err.starts_with("Days changed: 0\nReadings stored: 0\n")) << again.err;
    EXPECT_EQ(DirectoryFiles(copy.Path()), before);
}

TEST(ImportRoundTripTest, TheDiarysOwnCsvComesBackByteForByte) {
    // ANN crosses 1995 into 1996 and holds damaged fields and an event of
    // code 0 bytes, which is no event and so no row. BOB is in mmol/l.
    ExpectRoundTrip(ExportFixtures, "ann");
    ExpectRoundTrip(ExportFixtures, "bob");
}

// Both dates lie before the tests' clock, March 1, 2027. A later one would produce days that the
// import refuses as after today.
TEST(ImportRoundTripTest, TheDemoDiaryComesBackByteForByte) {
    // The demo's weeks as of now, and weeks that run across a year's end.
    for (const char* today : {"12-24-2026", "02-10-2027"}) {
        SCOPED_TRACE(today);
        const TempDirectory demo;
        // The sample diary is written for a user who must already be in the set-up, so the set-up
        // files come first.
        for (const std::string name : {"GLU-USU.DAT", "GLU-CODE.DAT"}) {
            WriteWholeFile(demo.Path() + name, ReadWholeFile(DemoData + name));
        }
        OperatingSystemDisk disk;
        // Starts with a value other than Written, so the check below can pass only if the call has
        // set it.
        posting::SampleDiaryResult result = posting::SampleDiaryResult::NoUser;
        ASSERT_EQ(
            posting::WriteSampleDiary(disk, demo.Path(), posting::SampleDiaryUser, today,
                                      posting::SampleDiaryDays, posting::SampleSensorDays, result),
            std::nullopt);
        ASSERT_EQ(result, posting::SampleDiaryResult::Written);
        ExpectRoundTrip(demo.Path(), "dem");
    }
}

const std::string TwoReadings =
    "timestamp,glucose mg/dL\n"
    "2026-01-05 07:10,112\n"
    "2026-01-05 12:05,140\n";

// Status 1 stands for arguments or content that are refused, status 2 for a file that cannot be
// opened or read. The input is left empty where the arguments or the file name already end the
// run.
TEST_F(ImportProgramTest, EveryRefusalIsOneLineAndLeavesTheDataAsItWas) {
    struct Case {
        std::vector<std::string> arguments;
        std::string input;
        int status;
        // The message without the program's name, which the check below puts in front. Errors from
        // the constructor's option checks also carry the pointer to --help, while errors about the
        // file's content name the source and, where one is at fault, the line.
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
        // A day after today, a wrong date in the file or the device's clock,
        // would end the diary's year early: nothing of the file is stored.
        {{"-"},
         TwoReadings + "2027-03-02 07:00,99\n",
         1,
         "standard input: line 4: 2027-03-02 is after today, 2027-03-01"},
        {{"-"},
         std::string(DiaryCsvHeader) + "\n2028-01-03,MON,1,Breakfast,07:35,112,mg/dL,8,R,01,\n",
         1,
         "standard input: line 2: 2028-01-03 is after today, 2027-03-01"},
        {{"-"},
         "date,time,bg,bg_unit,mark\n2027-03-01,07:00,112,mg/dL,\n2027-03-02,00:05,118,mg/dL,\n",
         1,
         "standard input: a sensor reading of 2027-03-02 is after today, 2027-03-01"},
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
    // Taken once before all the cases, since no case may change anything. A lock file left behind
    // by a refused import would already show.
    const std::map<std::string, std::string> before = DirectoryFiles(data.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const ProgramRun run = Import(c.arguments, c.input);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        // The whole of standard error is compared, so a second line or a rest of the progress
        // display would fail the test.
        EXPECT_EQ(run.err, "glu-import: " + c.message + "\n");
        EXPECT_EQ(DirectoryFiles(data.Path()), before);
    }
    // A data directory that does not exist gives "path not found" for the set-up file, the first
    // file an import opens there.
    environment.values["GLUPATH"] = data.Path() + "missing/";
    EXPECT_EQ(Import({"-"}, TwoReadings).err,
              "glu-import: " + data.Path() + "missing/GLU-USU.DAT: path not found (error 76)\n");
}

// A year record later than the clock's year names a year no day can have
// been stored in: taken, the import's days of this year would go to a second
// file of this year, and its dry run would read this year's days as that
// year's. The import stops before it reads a day and changes nothing.
TEST_F(ImportProgramTest, AYearRecordLaterThanTheClocksYearIsRefusedAndLeftAlone) {
    const std::string days = DailyLogBytes({{5, DayOf({{.time = "0730", .bg = "120"}})}});
    // One year far ahead and one just past the clock's 2027, so the limit itself is tested and not
    // merely an absurd value.
    for (const char* year : {"2091", "2028"}) {
        SCOPED_TRACE(year);
        glu::testing::WriteDailyLog(data.Path(), "ANN", 2026, days);
        WriteWholeFile(data.Path() + "GLUP-ANN.YR", std::string(year) + "\r\n");
        // The lock file, which every writer leaves, is there before.
        WriteWholeFile(data.Path() + "GLUP-ANN.LCK", "");
        const std::map<std::string, std::string> before = DirectoryFiles(data.Path());
        // A dry run opens the diary for reading and a real one for writing, and both have to
        // refuse the record.
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"-"}, std::vector<std::string>{"--dry-run", "-"}}) {
            SCOPED_TRACE(arguments.front());
            const ProgramRun run = Import(arguments, TwoReadings);
            EXPECT_EQ(run.status, FileErrorStatus);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, "glu-import: " + data.Path() + "GLUP-ANN.YR: names the year " +
                                   year + ", later than this year, 2027\n");
            // The year record is neither corrected nor removed, and the daily log keeps its day.
            EXPECT_EQ(DirectoryFiles(data.Path()), before);
        }
    }
}

TEST_F(ImportProgramTest, AFileWithoutReadingsToStoreWritesNothing) {
    const std::map<std::string, std::string> before = DirectoryFiles(data.Path());
    // One file has a header alone; the other has a row with a HI mark, which the daily log cannot
    // hold, and a blank line at its end.
    for (const std::string csv : {"timestamp,glucose mg/dL\r\n",
                                  "timestamp,glucose mg/dL\r\n"
                                  "2026-01-05 09:30,HI\r\n\r\n"}) {
        SCOPED_TRACE(csv);
        const ProgramRun run = Import({"-"}, csv);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.err.find("Meter readings stored: 0\nDoses stored: 0\nDays changed: 0\n") !=
                    std::string::npos)
            << run.err;
        // The diary is never opened for such a file, so not even the lock file or the year record
        // may appear.
        EXPECT_EQ(DirectoryFiles(data.Path()), before);
    }
    // Without an event to go to, a meter's reading is counted, not stored.
    UserFields noUsualTimes = SixEventUser("N");
    // Events without a usual time offer nothing to measure the window from, so neither reading
    // finds an event.
    for (EventFields& event : noUsualTimes.events) event.time = "";
    WriteUser(noUsualTimes);
    const std::map<std::string, std::string> withUser = DirectoryFiles(data.Path());
    const ProgramRun run = Import({"-"}, TwoReadings);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("  no event within 90 minutes: 2\n"), std::string::npos) << run.err;
    EXPECT_EQ(DirectoryFiles(data.Path()), withUser);
}

TEST_F(ImportProgramTest, ASecondWriterIsRefusedWithTheUsualFiftyFive) {
    // Stays open to the end of the test, so the writer's lock is held during both imports.
    Diary posting(disk);
    ASSERT_FALSE(posting.Open(data.Path(), "ANN", DiaryAccess::Write, Today));
    // Taken after the diary is opened, because opening it for writing leaves the lock file.
    const std::map<std::string, std::string> before = DirectoryFiles(data.Path());
    const ProgramRun run = Import({"-"}, TwoReadings);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "glu-import: " + data.Path() + "GLUP-ANN.LCK: open in another program (error 55)\n");
    EXPECT_EQ(DirectoryFiles(data.Path()), before);
    // A dry run only reads, beside the writer.
    EXPECT_EQ(Import({"--dry-run", "-"}, TwoReadings).status, 0);
}

// A day posted before the import: event 1 with its time and BG, event 2 with its usual time only.
void PostDay(const std::string& dataPath) {
    OperatingSystemDisk disk;
    Diary diary(disk);
    ASSERT_FALSE(diary.Open(dataPath, "ANN", DiaryAccess::Write, Today));
    ASSERT_FALSE(diary.StoreDay(
        {2026, 5}, DayOf({{.time = "0730", .bg = "120"}, {.time = "1200", .units = "6"}})));
}

// Both cases start from the same posted day and differ in --replace alone. With it three values
// count as replaced, two times and one BG; the BG of Lunch does not, because nothing was stored
// there before.
TEST_F(ImportProgramTest, AStoredValueIsKeptUnlessReplaced) {
    struct Case {
        std::vector<std::string> arguments;
        // The time and BG expected of each event. The units of Lunch are set in the loop, as they
        // are the same in both cases.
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
        // Puts the day back to what PostDay writes, so the second case does not start from the
        // first one's result.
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

TEST_F(ImportProgramTest, ADoseNeverGoesOverAStoredOneUnlessReplaced) {
    PostDay(data.Path());  // event 2 holds 6 units at 12:00
    const std::string csv =
        "date,time,Type,Value,Label\n"
        "1/5/2026,12:02,Medication,3,Humalog\n"
        "1/5/2026,12:20,Medication,1.5,Humalog\n"
        "1/6/2026,12:02,Medication,2,Humalog\n";
    const ProgramRun run = Import({"-"}, csv);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("  2026-01-05 event 2 Lunch: units 6 kept, the file has 4.5 (line 2)\n"),
              std::string::npos)
        << run.err;
    // A stored dose and the file's sum are never added together: the 6 units stay as they are, not
    // 10.5.
    EXPECT_EQ(
        DiaryFile(),
        DailyLogBytes({{5, DayOf({{.time = "0730", .bg = "120"}, {.time = "1200", .units = "6"}})},
                       {6, DayOf({{}, {.time = "1202", .units = "2"}})}}));
    // Replacing, the doses' sum replaces the stored dose; their time never
    // stands against the event's.
    EXPECT_EQ(Import({"--replace", "-"}, csv).status, 0);
    // Now 4.5 stands in place of 6, while the time stays 12:00 although the file's first dose is
    // at 12:02. January 6 already holds its dose and does not change.
    EXPECT_EQ(DiaryFile(),
              DailyLogBytes(
                  {{5, DayOf({{.time = "0730", .bg = "120"}, {.time = "1200", .units = "4.5"}})},
                   {6, DayOf({{}, {.time = "1202", .units = "2"}})}}));
}

TEST_F(ImportProgramTest, ADryRunReportsWhatWouldBeStoredAndWritesNothing) {
    const std::map<std::string, std::string> before = DirectoryFiles(data.Path());
    // The added 09:00 reading is 120 minutes from Fasting and 180 from Lunch, both past the
    // default window of 90, so the dry run also has a row to report as not kept.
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
    // The snapshot covers the lock file and the year record too: opening the diary for reading
    // must not create them.
    EXPECT_EQ(DirectoryFiles(data.Path()), before);
}

TEST_F(ImportProgramTest, VerboseListsTheValuesStoredAndTheRowsSkipped) {
    WriteUser(SixEventUser("Y"));
    // A window of 30 keeps 07:10, ten minutes from Fasting, and leaves out 07:50 and 12:40, which
    // are 50 and 40 minutes from the nearest event. Decimal comma and decimal point stand in the
    // same column, and the dotted date is read day first without --date-order.
    const ProgramRun run = Import({"--verbose", "--window", "30", "--unit", "mmol", "-"},
                                  "date;time;bg\n"
                                  "05.01.2026;07:10;6,2\n"
                                  "05.01.2026;07:50;7.0\n"
                                  "05.01.2026;12:05;HI\n"
                                  "05.01.2026;12:40;8.1\n"
                                  "05.01.2026;13:00;\n");
    EXPECT_EQ(run.status, 0);
    // The HI at 12:05 would be close enough to Lunch, but is listed for its mark: the reason given
    // is the value's, not the distance. One reading stored and four rows skipped make the five
    // rows read.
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
    // Takes the first import's day away, so the second one has the same work to do and both
    // reports can be compared as a whole.
    std::filesystem::remove(data.Path() + "GLUP-ANN.DAT");
    // The report does not name its source, so it reads the same for a named file and for standard
    // input.
    EXPECT_EQ(Import({"-"}, TwoReadings).err, named.err);
    EXPECT_EQ(DiaryFile(), stored);
}

// The diary's files on a disk: every name with its bytes.
std::map<std::string, std::string> DiskFiles(const glu::testing::MemoryDisk& disk) {
    // One comparison of two such maps shows each change on the disk, as DirectoryFiles does for a
    // real directory.
    std::map<std::string, std::string> files;
    for (const std::string& name : disk.Names()) files[name] = disk.FileBytes(name).value_or("");
    return files;
}

// The diary on a disk that stays full, or whose daily log cannot be read (its
// file holds the day the readings go to, so that the day is read first):
// the import ends with a file error naming the file, and every file is as it
// was.
TEST(ImportInterruptedTest, AFullDiskOrAnUnreadableFileEndsTheImportAndChangesNothing) {
    // The files of the diary are all there beforehand, the lock file included, so that opening it
    // for writing creates nothing and the snapshots can be equal.
    const std::string path = "/data/";
    const std::string current = path + "GLUP-ANN.DAT";
    const struct {
        const char* what;
        glu::testing::DiskFault fault;
        std::string message;
    } cases[] = {
        {"a full disk",
         {.errorNumber = ErrorDiskFull, .persistent = true},
         "glu-import: " + current + ": disk full (error 61)\n"},
        {"a daily log that cannot be read",
         {.on = glu::testing::DiskFault::On::Reads, .persistent = true, .fileName = current},
         "glu-import: " + current + ": device input/output error (error 57)\n"},
    };
    MapEnvironment environment;
    environment.values["GLUPATH"] = path;
    environment.values["GLUID"] = "ann";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        glu::testing::MemoryDisk disk;
        disk.PutFile(path + "GLU-USU.DAT", UserSetupBytes({SixEventUser("N")}));
        // Day 5 is there as a blank record, the day of both readings. Without it the daily log
        // might never be read and the second fault never met.
        disk.PutFile(current, DailyLogBytes(std::map<int, std::string>{{5, DayBytes({})}}));
        disk.PutFile(path + "GLUP-ANN.YR", "2026\r\n");
        disk.PutFile(path + "GLUP-ANN.LCK", "");
        const std::map<std::string, std::string> before = DiskFiles(disk);
        // Set after the files have been put and the snapshot taken, so that it strikes the import
        // and not the preparation.
        disk.SetFault(c.fault);
        const ProgramRun run = RunImport(environment, disk, {"-"}, TwoReadings);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.message);
        // Shows that the fault was really met, and that the error did not come from somewhere
        // else.
        EXPECT_GE(disk.FaultsHit(), 1);
        EXPECT_EQ(DiskFiles(disk), before);
    }
}

// An undisturbed run first gives the final files and the number of changes it makes to the disk.
// The import is then stopped at each of these changes in turn, the disk restarted, the days
// checked, and the same import run again to its end.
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
    // Puts the user alone on the disk, so the import itself has to create the diary's files and a
    // stop can strike while it does so.
    const auto freshDisk = [&](glu::testing::MemoryDisk& disk) {
        disk.PutFile(path + "GLU-USU.DAT", UserSetupBytes({SixEventUser("N")}));
    };

    glu::testing::MemoryDisk whole;
    freshDisk(whole);
    ASSERT_EQ(RunImport(environment, whole, {"-"}, csv).status, 0);
    const std::map<std::string, std::string> finished = DiskFiles(whole);
    const int changes = whole.ChangeCount();
    // More changes than the three days, so some stops fall between the steps of storing a single
    // day.
    ASSERT_GT(changes, 3);

    // Day 365 of 2025 is December 31, as 2025 is no leap year.
    const std::vector<DiaryDay> days = {{2025, 365}, {2026, 1}, {2026, 2}};
    // Reads the days back through the diary, not from the raw files, so it sees what a program
    // opening the diary after a stop would see. It uses EXPECT because it returns a value, which
    // ASSERT does not allow.
    const auto storedDays = [&](glu::testing::MemoryDisk& disk) {
        Diary diary(disk);
        EXPECT_FALSE(diary.Open(path, "ANN", DiaryAccess::Read, Today));
        std::vector<std::string> records;
        for (const DiaryDay day : days) {
            DayRecord record = BlankDayRecord();
            EXPECT_FALSE(diary.LoadDay(day, record));
            records.emplace_back(RecordBytes(record));
        }
        return records;
    };
    const std::vector<std::string> finishedDays = storedDays(whole);

    // Counts from 1 up to and including the last change, so each single change is a stopping point
    // once.
    for (int stop = 1; stop <= changes; ++stop) {
        SCOPED_TRACE("stopped at change " + std::to_string(stop));
        glu::testing::MemoryDisk disk;
        freshDisk(disk);
        disk.StopAtChange(stop);
        // The stop has to come out of the program as its own exception; reported as an ordinary
        // file error, it would not end the run the way a power cut does.
        EXPECT_THROW(RunImport(environment, disk, {"-"}, csv), glu::testing::MemoryDisk::Stopped);
        disk.Restart();
        // Each day is blank or whole.
        const std::vector<std::string> left = storedDays(disk);
        for (std::size_t day = 0; day < days.size(); ++day) {
            // A day that differs from its final form must equal the blank record. A day with one
            // of its two readings would fail here, and so would a damaged one.
            if (left[day] != finishedDays[day]) {
                EXPECT_EQ(left[day], DayBytes({})) << day;
            }
        }
        const ProgramRun rerun = RunImport(environment, disk, {"-"}, csv);
        EXPECT_EQ(rerun.status, 0) << rerun.err;
        // All files are compared, not only the days, so the year's files have to end as they do
        // after an undisturbed run, and nothing of the stopped one may be left over.
        EXPECT_EQ(DiskFiles(disk), finished);
    }
}

}  // namespace
}  // namespace glu::import
