/*
 * Runs WriteSampleDiary on files in the runner's data path and checks what it leaves there. The
 * fixture sets up the users and asks for 28 days of postings with 14 sensor days at their end. The
 * tests then cut the daily log into 80-byte records, one for each day of the year, and look at the
 * sensor files both as bytes and through the sensor store. The dice have fixed seeds, so the loose
 * bounds on counts give the same outcome on every run.
 */
#include "posting/sample_diary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "common/dates.h"
#include "data/diary.h"
#include "data/record_file.h"
#include "data/sensor_store.h"
#include "posting/posting_test_support.h"

namespace glu::testing {

using namespace glu::posting;
namespace {

// The last day of the tests' clock's year.
constexpr DiaryDay Today{1996, 366};

class SampleDiaryTest : public PostingTest {
  protected:
    void SetUp() override {
        AddUsers({TestUser("ABC", "Anne B. Carter"), TestUser("DEM", "Demo User")});
    }

    // An empty dataPath stands for the runner's own. The call must give back no failure even when
    // nothing is written: AlreadyThere and NoUser are told through the result alone.
    SampleDiaryResult Write(std::string_view date = "03-15-1996",
                            const std::string& dataPath = {}) {
        SampleDiaryResult result = SampleDiaryResult::Written;
        EXPECT_EQ(WriteSampleDiary(disk, dataPath.empty() ? runner.DataPath() : dataPath, "DEM",
                                   date, 28, 14, result),
                  std::nullopt);
        return result;
    }

    std::string SensorFile(int year) const {
        return runner.ReadDataFile("GLUS-DEM-" + std::to_string(year) + ".DAT");
    }

    // The sensor readings stored for the days, read back through the store.
    StoredSensorReadings SensorReadings(DiaryDay first, DiaryDay last) {
        // Today is the last day of 1996, so no day these tests write lies after the day the diary
        // is opened on.
        Diary diary(disk);
        EXPECT_EQ(diary.Open(runner.DataPath(), "DEM", DiaryAccess::Read, Today), std::nullopt);
        StoredSensorReadings stored;
        EXPECT_EQ(diary.Sensors().LoadDays(first, last, stored), std::nullopt);
        return stored;
    }

    OperatingSystemDisk disk;
};

TEST_F(SampleDiaryTest, FourWeeksEndingYesterdayAreWritten) {
    ASSERT_EQ(Write(), SampleDiaryResult::Written);
    const std::string log = Log("DEM");
    // 1996 is a leap year: 31 + 29 + 14 = 74. The log ends with the last day stored, so its size
    // also shows that 03-15 itself was not written.
    ASSERT_EQ(log.size(), 74u * 80) << "03-14-96 is day 74";
    int posted = 0;
    for (int record = 1; record <= 74; ++record) {
        SCOPED_TRACE(record);
        const std::string day = LogRecord(record, "DEM");
        EXPECT_EQ(day.substr(78), "\r\n");
        // A day the dice left out stays a blank record between its neighbours.
        if (day == BlankDay) continue;
        // The oldest day is 28 before day 75, which is day 47.
        EXPECT_GE(record, 47) << "only the 28 days before 03-15-96";
        ++posted;
        // Every event of the user has a time and a dose of the usual type.
        EXPECT_EQ(day.substr(0, 2), "07");
        // An entry takes 13 characters: time 4, BG 3, units 3, insulin type 1, code 2. The first
        // entry's type is therefore at offset 10.
        EXPECT_EQ(day[10], 'R');
    }
    EXPECT_GE(posted, 20);
    // The writer leaves out a day only while back > 1, so the last day is there whatever the dice
    // say.
    EXPECT_NE(LogRecord(74, "DEM"), BlankDay) << "yesterday is posted";
}

// The sensor of the last 14 days reads every five minutes but for a sensor's
// warm-up and a signal lost now and then; its curve meets the posted
// readings, and its month has lows, highs and half an hour above its range.
TEST_F(SampleDiaryTest, TheLastDaysHaveASensorsReadings) {
    ASSERT_EQ(Write(), SampleDiaryResult::Written);
    const std::string file = SensorFile(1996);
    ASSERT_EQ(file.size(), 74u * 1154) << "up to 03-14-96, day 74";
    const std::string blank(RecordBytes(BlankRecord<SensorDayRecord>()));
    for (int record = 1; record <= 60; ++record) {
        EXPECT_EQ(file.substr(static_cast<std::size_t>(record - 1) * 1154, 1154), blank)
            << "only the 14 days before 03-15-96: day " << record;
    }
    // Loading starts at day 1, not 61, so that a reading stored too early would come first and
    // fail the check of the front day.
    const StoredSensorReadings stored = SensorReadings({1996, 1}, {1996, 74});
    EXPECT_EQ(stored.damagedSlots, 0);
    ASSERT_FALSE(stored.readings.empty());
    EXPECT_EQ(stored.readings.front().day, (DiaryDay{1996, 61}));
    std::map<int, int> perDay;
    int low = 0;
    int high = 0;
    int aboveRange = 0;
    for (const SensorReading& reading : stored.readings) {
        ++perDay[reading.day.dayOfYear];
        if (reading.mark == SensorMark::High) ++aboveRange;
        EXPECT_NE(reading.mark, SensorMark::Low);
        // ReadingOf gives a marked reading 0 mg/dl, so the value counts as a low only without a
        // mark, and a High mark has to be counted as a high by itself.
        if (reading.mark == SensorMark::None && reading.mgdl < 70) ++low;
        if (reading.mgdl > 180 || reading.mark == SensorMark::High) ++high;
    }
    EXPECT_EQ(perDay.size(), 14u);
    int gaps = 0;
    for (const auto& [day, count] : perDay) {
        // A full day has 288 readings. A warm-up of 120 minutes takes 24 of them and a lost signal
        // at most 45 minutes, or 9, which leaves 255.
        EXPECT_GE(count, 288 - 2 * 12 - 9) << "day " << day;
        if (count < 288) ++gaps;
    }
    // The tenth of the 14 days (index 9) changes the sensor, so its warm-up makes one gap even if
    // no signal is lost.
    EXPECT_GE(gaps, 1);
    EXPECT_GT(low, 0);
    EXPECT_GT(high, 0);
    // Half an hour is six readings; the bounds leave room for the noise around the 400 mg/dl
    // limit.
    EXPECT_GE(aboveRange, 4);
    EXPECT_LE(aboveRange, 18);

    // At each posted reading the sensor reads near it.
    for (int record = 61; record <= 74; ++record) {
        const std::string day = LogRecord(record, "DEM");
        for (std::size_t event = 0; event < EventCount; ++event) {
            const std::string entry = day.substr(event * 13, 13);
            // A blank time is a day never posted or an event not in use; a blank BG is a skipped
            // test whose dose was still taken.
            if (entry.substr(0, 4) == "    " || entry.substr(4, 3) == "   ") continue;
            const int minute = std::stoi(entry.substr(0, 2)) * 60 + std::stoi(entry.substr(2, 2));
            // The BG is compared as mg/dl, so the user's bgUnit must not be "Y", which stores
            // tenths of mmol/l.
            const int bg = std::stoi(entry.substr(4, 3));
            SCOPED_TRACE("day " + std::to_string(record) + " at " + entry.substr(0, 4));
            const auto near = std::find_if(
                stored.readings.begin(), stored.readings.end(), [&](const SensorReading& r) {
                    return r.day.dayOfYear == record && std::abs(r.minuteOfDay - minute) <= 5;
                });
            if (near == stored.readings.end()) continue;  // in a gap
            // The noise keeps 0.8 of itself and gains at most 4 a step, so it stays within 4 / 0.2
            // = 20 mg/dl; the rest of the 30 is for the curve's change over up to five minutes.
            EXPECT_LE(std::abs(near->mgdl - bg), 30) << "sensor " << near->mgdl << ", meter " << bg;
        }
    }
}

TEST_F(SampleDiaryTest, TheSameDateGivesTheSameDiary) {
    ASSERT_EQ(Write(), SampleDiaryResult::Written);
    const std::string first = Log("DEM");
    const std::string sensor = SensorFile(1996);
    // With the first diary still there the second call would stop at AlreadyThere and compare the
    // files with themselves.
    runner.RemoveDiary("DEM");
    ASSERT_EQ(Write(), SampleDiaryResult::Written);
    EXPECT_EQ(Log("DEM"), first);
    EXPECT_EQ(SensorFile(1996), sensor);
}

TEST_F(SampleDiaryTest, AnExistingDiaryIsNeverTouched) {
    // The text is no valid day record: that the file exists is enough to stop the writer.
    runner.WriteDailyLog("DEM", 1996, "my own postings");
    EXPECT_EQ(Write(), SampleDiaryResult::AlreadyThere);
    EXPECT_EQ(Log("DEM"), "my own postings");
    EXPECT_FALSE(runner.HasDataFile("GLUS-DEM-1996.DAT")) << "no made-up sensor readings";
}

TEST_F(SampleDiaryTest, WithoutTheUserNothingIsWritten) {
    AddUsers({TestUser("ABC", "Anne B. Carter")});
    EXPECT_EQ(Write(), SampleDiaryResult::NoUser);
    EXPECT_FALSE(runner.HasDataFile("GLUP-DEM.DAT"));
    runner.Environment().values.clear();
    // A set-up file that can't be opened counts as NoUser, not as a failure.
    EXPECT_EQ(Write("03-15-1996", runner.DataPath() + "none/"), SampleDiaryResult::NoUser);
}

TEST_F(SampleDiaryTest, ADiaryOverTheYearsEndKeepsEachDayInItsYear) {
    // Day 5 less 28 is -23, which counts back from the end of 1995: 365 - 23 = 342.
    ASSERT_EQ(Write("01-05-1996"), SampleDiaryResult::Written);
    // 12-08-95 to 12-31-95 are records 342 to 365 of 1995, 01-01-96 to
    // 01-04-96 records 1 to 4 of 1996.
    const std::string december = EarlierYearLog(1995, "DEM");
    // The count isn't fixed, since the dice may leave out the last days of December and the file
    // then ends earlier.
    const std::size_t records = december.size() / 80;
    ASSERT_EQ(december.size() % 80, 0u);
    ASSERT_GE(records, 342u);
    ASSERT_LE(records, 365u);
    for (std::size_t record = 1; record <= 341; ++record) {
        SCOPED_TRACE(record);
        ASSERT_EQ(december.substr((record - 1) * 80, 80), BlankDay);
    }
    EXPECT_NE(december.substr((records - 1) * 80), BlankDay) << "its last record is a posted day";
    EXPECT_EQ(LogYear("DEM"), "1996\r\n");
    ASSERT_EQ(Log("DEM").size(), 4u * 80);
    EXPECT_NE(LogRecord(4, "DEM"), BlankDay) << "yesterday is posted";
    // The sensor's days, 12-22-95 to 01-04-96, each in the file of its year.
    EXPECT_EQ(SensorFile(1995).size(), 365u * 1154);
    // Sensor days are never left out, so both sensor files run to their last day: ten days in
    // 1995, from day 356, and four in 1996.
    EXPECT_EQ(SensorFile(1996).size(), 4u * 1154);
    const StoredSensorReadings stored = SensorReadings({1995, 1}, {1996, 366});
    ASSERT_FALSE(stored.readings.empty());
    EXPECT_EQ(stored.readings.front().day, (DiaryDay{1995, 356}));
    EXPECT_EQ(stored.readings.back().day, (DiaryDay{1996, 4}));
}

}  // namespace
}  // namespace glu::testing
