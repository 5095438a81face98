// The downloads of pumps, sensors and their apps imported as a person runs
// glu-import on them, a file or the files of one export in turn: the daily
// log and the sensor store then hold exactly the readings, doses and dates
// the download holds (import/testdata/*.txt says where each layout comes
// from and what it holds).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/time_zone.h"
#include "data/diary.h"
#include "data/sensor_store.h"
#include "import/import_program.h"
#include "import/import_test_support.h"
#include "testing/command_line_run.h"
#include "testing/program_runner.h"
#include "testing/record_builder.h"
#include "testing/sensor_printing.h"

namespace glu::import {
namespace {

using glu::testing::DailyLogBytes;
using glu::testing::DayOf;
using glu::testing::MapEnvironment;
using glu::testing::ReadWholeFile;
using glu::testing::SixEventUser;
using glu::testing::TempDirectory;
using glu::testing::UserSetupBytes;
using glu::testing::WriteWholeFile;

const std::string Fixtures = GLU_TESTDATA;
// The last day of the tests' clock's year.
constexpr DiaryDay Today{2027, 365};

// Days of 2026 by their number in the year.
constexpr int November3 = 307;
constexpr int December14 = 348;

// Readings a sensor gave every `step` minutes from `start` ("06:52") on.
std::vector<SensorReading> SensorRun(int dayOfYear, std::string_view start, int step,
                                     std::vector<int> values) {
    const int first = std::stoi(std::string(start.substr(0, 2))) * 60 +
                      std::stoi(std::string(start.substr(3, 2)));
    std::vector<SensorReading> readings;
    for (std::size_t index = 0; index < values.size(); ++index) {
        readings.push_back(
            {DiaryDay{2026, dayOfYear}, first + step * static_cast<int>(index), values[index]});
    }
    return readings;
}

std::vector<SensorReading> Joined(std::vector<std::vector<SensorReading>> runs) {
    std::vector<SensorReading> readings;
    for (const std::vector<SensorReading>& run : runs) {
        readings.insert(readings.end(), run.begin(), run.end());
    }
    return readings;
}

class DownloadImportTest : public ::testing::Test {
  protected:
    DownloadImportTest() {
        environment.values["GLUPATH"] = data.Path();
        environment.values["GLUID"] = "ann";
    }

    glu::testing::CommandLineRun Import(std::vector<std::string> arguments) {
        // After the last day of every download: no program takes a diary
        // whose year record is later than the clock's year.
        glu::testing::FixedClock clock;
        clock.date = "03-01-2027";
        return glu::testing::RunCommandLine(RunImportProgram, "glu-import", std::move(arguments),
                                            environment, clock, disk);
    }

    // Every sensor reading of 2026 the store holds.
    std::vector<SensorReading> SensorReadings() {
        Diary diary(disk);
        EXPECT_FALSE(diary.Open(data.Path(), "ANN", DiaryAccess::Read, Today));
        StoredSensorReadings stored;
        EXPECT_FALSE(diary.Sensors().LoadDays(DiaryDay{2026, 1}, DiaryDay{2026, 365}, stored));
        EXPECT_EQ(stored.damagedSlots, 0);
        return stored.readings;
    }

    TempDirectory data;
    MapEnvironment environment;
    OperatingSystemDisk disk;
};

TEST_F(DownloadImportTest, EachDownloadGivesEveryReadingDoseAndDateExactly) {
    // The CareLink, Glooko and mySugr fixtures tell one story of three days,
    // the others shorter ones; the user's events are at 07:00, 12:00, 15:00,
    // 18:00, 23:00 and 02:00.
    const std::string threeDaysOfDoses = DailyLogBytes(
        {{December14, DayOf({{.time = "0710", .bg = "124", .units = "6"}})},
         {December14 + 1, DayOf({{},
                                 {.time = "1205", .bg = "182", .units = "6.5"},
                                 {},
                                 {.time = "1810", .bg = "96", .units = "4"}})},
         {December14 + 2, DayOf({{}, {}, {}, {}, {.time = "2245", .bg = "250", .units = "2"}})}});
    const std::vector<SensorReading> glookoSensor =
        Joined({SensorRun(December14, "06:50", 5, {118, 122, 127, 131, 138}),
                SensorRun(December14 + 1, "11:55", 5, {176, 181, 187, 190}),
                SensorRun(December14 + 2, "22:35", 5, {244, 248, 251})});
    // Glooko's export is a file a kind, imported one after the other.
    const auto glookoFiles = [](const std::string& folder) {
        return std::vector<std::string>{folder + "cgm_data_1.csv", folder + "bg_data_1.csv",
                                        folder + "bolus_data_1.csv", folder + "basal_data_1.csv"};
    };
    struct Case {
        std::string download;            // as the report names its layout, first
        std::vector<std::string> files;  // imported one after the other
        std::vector<std::string> options;
        std::string dailyLog;
        std::vector<SensorReading> sensor;
        std::string bgUnit = "N";  // the user's: "Y" keeps mmol/l
        // How the report says the order of day and month was settled.
        std::string dateOrder = "no date of the file leaves it open";
    } cases[] = {
        {"Medtronic CareLink",
         {"carelink_780g.csv"},
         {},
         threeDaysOfDoses,
         Joined({SensorRun(December14, "06:52", 5, {118, 121, 125, 128, 134, 141, 147, 152, 156}),
                 SensorRun(December14 + 1, "11:57", 5, {176, 181, 185, 188, 186, 183}),
                 SensorRun(December14 + 2, "22:33", 5, {244, 249, 253, 251, 247})})},
        // The pump set to mmol/L: decimal commas in the readings too.
        {"Medtronic CareLink",
         {"carelink_780g_mmol.csv"},
         {},
         DailyLogBytes({{December14, DayOf({{.time = "0710", .bg = "69", .units = "4.5"}})}}),
         SensorRun(December14, "07:02", 5, {121, 128, 133}),
         "Y"},
        {"Medtronic CareLink (Paradigm)",
         {"carelink_paradigm.csv"},
         {},
         DailyLogBytes(
             {{November3, DayOf({{.time = "0706", .bg = "121", .units = "5.8"}})},
              {November3 + 1, DayOf({{}, {.time = "1202", .bg = "176", .units = "6.5"}})},
              {November3 + 2, DayOf({{}, {}, {}, {}, {}, {.time = "0158", .bg = "59"}})}}),
         Joined({SensorRun(November3, "06:55", 5, {112, 115, 119, 123, 126}),
                 SensorRun(November3 + 1, "11:50", 5, {165, 171, 178, 183}),
                 SensorRun(November3 + 2, "01:50", 5, {64, 61, 58, 62})}),
         "N",
         // No day above 12: read day first, the days would jump a month at a time.
         "month first (the rows' time order, day after day)"},
        {"Glooko", glookoFiles("glooko_en/"), {}, threeDaysOfDoses, glookoSensor},
        {"Glooko", glookoFiles("glooko_de/"), {}, threeDaysOfDoses, glookoSensor},
        {"mySugr",
         {"mysugr.csv"},
         {},
         DailyLogBytes({{December14, DayOf({{.time = "0710", .bg = "124", .units = "5"}})},
                        {December14 + 1, DayOf({{},
                                                {.time = "1205", .bg = "182", .units = "8"},
                                                {},
                                                {.time = "1810", .bg = "96", .units = "4"},
                                                {.time = "2200", .units = "18"}})},
                        {December14 + 2,
                         DayOf({{}, {}, {}, {}, {.time = "2245", .bg = "250", .units = "2"}})}}),
         {}},
        {"CONTOUR DIABETES app",
         {"contour.csv"},
         {},
         DailyLogBytes(
             {{December14,
               DayOf({{.time = "0654", .bg = "112"}, {}, {}, {.time = "1802", .bg = "98"}})},
              {December14 + 1, DayOf({{}, {.time = "1210", .bg = "143"}})},
              {December14 + 2, DayOf({{}, {}, {}, {}, {}, {.time = "0231", .bg = "71"}})}}),
         {}},
        {"Tandem",
         {"tandem_cgm.csv"},
         {},
         DailyLogBytes(
             {{December14, DayOf({{.time = "0704", .bg = "123"}})},
              {December14 + 2, DayOf({{}, {}, {}, {}, {}, {.time = "0203", .bg = "59"}})}}),
         Joined({SensorRun(December14, "06:52", 5, {118, 121, 125, 129}),
                 SensorRun(December14 + 1, "11:56", 5, {177, 182, 186}),
                 SensorRun(December14 + 2, "01:51", 5, {66, 63, 61, 64})})},
        {"glucometerutils",
         {"glucometerutils_dump.csv"},
         {"--unit", "mg"},
         DailyLogBytes(
             {{December14, DayOf({{.time = "0658", .bg = "112"}, {.time = "1203", .bg = "174"}})},
              {December14 + 2, DayOf({{}, {}, {}, {}, {.time = "2310", .bg = "233"}})}}),
         Joined({SensorRun(December14 + 1, "06:00", 15, {104, 108, 115, 127, 139}),
                 SensorRun(December14 + 1, "23:45", 15, {141})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.download);
        for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
            std::filesystem::remove(entry.path());
        }
        WriteWholeFile(data.Path() + "GLU-USU.DAT", UserSetupBytes({SixEventUser(c.bgUnit)}));
        // Importing the download again changes nothing: a dose is not added
        // twice, and even replacing, a bolus file's times never take the place
        // of the meter's that another file of the export gave its events.
        for (const std::string pass : {"first", "again", "--replace"}) {
            SCOPED_TRACE(pass);
            for (const std::string& file : c.files) {
                SCOPED_TRACE(file);
                std::vector<std::string> arguments = c.options;
                if (pass == "--replace") arguments.push_back(pass);
                arguments.push_back(Fixtures + file);
                const glu::testing::CommandLineRun run = Import(arguments);
                EXPECT_EQ(run.status, 0) << run.err;
                EXPECT_EQ(run.out, "");
                EXPECT_TRUE(run.err.starts_with("Layout: " + c.download)) << run.err;
                EXPECT_NE(run.err.find("\nDate order: " + c.dateOrder + "\n"), std::string::npos)
                    << run.err;
            }
            EXPECT_EQ(ReadWholeFile(data.Path() + "GLUP-ANN.DAT"), c.dailyLog);
            EXPECT_EQ(SensorReadings(), c.sensor);
        }
    }
}

}  // namespace
}  // namespace glu::import
