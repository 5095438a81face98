#include "data/sensor_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/console.h"
#include "testing/memory_disk.h"
#include "testing/sensor_printing.h"

namespace glu {
namespace {

using testing::DiskFault;
using testing::MemoryDisk;

const std::string Path = "/data/";
// The last day of the clock's year: no day these tests store is later.
constexpr DiaryDay Today{2027, 365};

std::string SensorFile(int year) {
    return Path + "GLUS-AB-" + std::to_string(year) + ".DAT";
}

// A five-minute sensor's day: a reading every five minutes from minute
// `offset` on, whose values tell the day and the time.
std::vector<SensorReading> FiveMinuteDay(DiaryDay day, int offset = 2) {
    std::vector<SensorReading> readings;
    for (int minute = offset; minute < 24 * 60; minute += 5) {
        readings.push_back({day, minute, 40 + (day.dayOfYear * 7 + minute / 5) % 360});
    }
    return readings;
}

std::string BlankSensorDay() {
    return std::string(RecordBytes(BlankRecord<SensorDayRecord>()));
}

class SensorStoreTest : public ::testing::Test {
  protected:
    Diary Opened(DiaryAccess access) {
        Diary diary(disk);
        const auto failure = diary.Open(Path, "AB ", access, Today);
        EXPECT_EQ(failure, std::nullopt) << (failure ? failure->fileName : "");
        return diary;
    }

    SensorMergeCount Merge(const std::vector<SensorReading>& readings) {
        Diary diary = Opened(DiaryAccess::Write);
        SensorStore store = diary.Sensors();
        SensorMergeCount count;
        const auto failure = store.Merge(readings, count);
        EXPECT_EQ(failure, std::nullopt) << failure->fileName << " " << failure->reason;
        return count;
    }

    StoredSensorReadings Load(DiaryDay first, DiaryDay last,
                              DiaryAccess access = DiaryAccess::Read) {
        Diary diary = Opened(access);
        SensorStore store = diary.Sensors();
        StoredSensorReadings stored;
        const auto failure = store.LoadDays(first, last, stored);
        EXPECT_EQ(failure, std::nullopt) << failure->fileName << " " << failure->reason;
        return stored;
    }

    MemoryDisk disk;
};

TEST_F(SensorStoreTest, AYearOfFiveMinuteReadingsIsKeptWholeInItsOwnFile) {
    std::vector<SensorReading> year;
    for (int day = 1; day <= 365; ++day) {
        const std::vector<SensorReading> readings = FiveMinuteDay({2026, day}, day % 5);
        year.insert(year.end(), readings.begin(), readings.end());
    }
    ASSERT_EQ(year.size(), 105'120u);
    // Given newest day first, as some downloads list them.
    std::vector<SensorReading> reversed(year.rbegin(), year.rend());
    EXPECT_EQ(Merge(reversed), (SensorMergeCount{.added = 105'120}));

    EXPECT_EQ(disk.Names(), (std::vector<std::string>{Path + "GLUP-AB.LCK", SensorFile(2026)}));
    const std::string bytes = *disk.FileBytes(SensorFile(2026));
    EXPECT_EQ(bytes.size(), 365u * 1154u);
    EXPECT_LE(bytes.size(), 500'000u);
    for (const DiaryAccess access : {DiaryAccess::Read, DiaryAccess::Write}) {
        const StoredSensorReadings stored = Load({2026, 1}, {2026, 365}, access);
        EXPECT_EQ(stored.readings, year);
        EXPECT_EQ(stored.damagedSlots, 0);
    }
    const StoredSensorReadings march = Load({2026, 60}, {2026, 90});
    EXPECT_EQ(march.readings,
              std::vector<SensorReading>(year.begin() + 59 * 288, year.begin() + 90 * 288));
}

TEST_F(SensorStoreTest, AFileMergedTwiceChangesNothing) {
    std::vector<SensorReading> readings = FiveMinuteDay({2026, 3});
    readings.push_back({{2026, 3}, 4, 250});  // a scan beside the sensor's reading at 00:02
    EXPECT_EQ(Merge(readings), (SensorMergeCount{.added = 288, .extra = 1}));
    const std::string bytes = *disk.FileBytes(SensorFile(2026));
    const int changes = disk.ChangeCount();

    EXPECT_EQ(Merge(readings), (SensorMergeCount{.alreadyStored = 288, .extra = 1}));
    EXPECT_EQ(*disk.FileBytes(SensorFile(2026)), bytes);
    EXPECT_EQ(disk.ChangeCount(), changes) << "nothing was written";
}

TEST_F(SensorStoreTest, DaysAreFoundByTheirNumberWithEmptyDaysBeforeThem) {
    const SensorReading late{{2025, 365}, 1439, 0, SensorMark::High};
    const SensorReading early{{2026, 1}, 0, 55};
    const SensorReading third{{2026, 3}, 720, 180};
    EXPECT_EQ(Merge({third, late, early}), (SensorMergeCount{.added = 3}));

    SensorDayRecord lateDay = BlankRecord<SensorDayRecord>();
    lateDay.slots[287] = {{'4'}, {'H', 'I', ' '}};
    std::string lateYear;
    for (int day = 1; day < 365; ++day) lateYear += BlankSensorDay();
    EXPECT_EQ(*disk.FileBytes(SensorFile(2025)), lateYear + std::string(RecordBytes(lateDay)));
    SensorDayRecord firstDay = BlankRecord<SensorDayRecord>();
    firstDay.slots[0] = {{'0'}, {' ', '5', '5'}};
    SensorDayRecord thirdDay = BlankRecord<SensorDayRecord>();
    thirdDay.slots[144] = {{'0'}, {'1', '8', '0'}};
    EXPECT_EQ(
        *disk.FileBytes(SensorFile(2026)),
        std::string(RecordBytes(firstDay)) + BlankSensorDay() + std::string(RecordBytes(thirdDay)));

    // A range across the year's end, in time order; days with no file or
    // beyond the file's end hold no readings.
    EXPECT_EQ(Load({2024, 1}, {2027, 365}).readings,
              (std::vector<SensorReading>{late, early, third}));
    EXPECT_EQ(Load({2026, 2}, {2026, 2}).readings, std::vector<SensorReading>{});
    EXPECT_EQ(Load({2026, 4}, {2026, 365}).readings, std::vector<SensorReading>{});
}

TEST_F(SensorStoreTest, AReaderSeesEachYearAsItWasAtItsFirstRead) {
    Merge(FiveMinuteDay({2026, 1}));
    Diary diary = Opened(DiaryAccess::Read);
    SensorStore reader = diary.Sensors();
    StoredSensorReadings before;
    ASSERT_EQ(reader.LoadDay({2026, 1}, before), std::nullopt);
    EXPECT_EQ(before.readings.size(), 288u);

    Merge(FiveMinuteDay({2026, 2}));
    StoredSensorReadings after;
    ASSERT_EQ(reader.LoadDays({2026, 1}, {2026, 2}, after), std::nullopt);
    EXPECT_EQ(after.readings, before.readings);

    SensorMergeCount count;
    const auto refused = reader.MergeDay({2026, 5}, FiveMinuteDay({2026, 5}), count);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->fileName, SensorFile(2026));
    EXPECT_EQ(refused->reason, "is open for reading only");
}

TEST_F(SensorStoreTest, ADamagedFileIsReadAndItsDamageCounted) {
    SensorDayRecord day = BlankRecord<SensorDayRecord>();
    day.slots[0] = {{'1'}, {' ', '9', '0'}};
    day.slots[1] = {{'9'}, {'9', '9', '9'}};
    day.slots[2] = {{'\0'}, {'\0', '\0', '\0'}};
    day.recordEnd = {'x', 'y'};
    // A torn last day: only the start of its record reached the disk.
    disk.PutFile(SensorFile(2026), std::string(RecordBytes(day)) + "2120    ");
    const StoredSensorReadings stored = Load({2026, 1}, {2026, 2});
    EXPECT_EQ(stored.readings, (std::vector<SensorReading>{{{2026, 1}, 1, 90}}));
    EXPECT_EQ(stored.damagedSlots, 2);

    // The next store of the torn day writes it whole, and the first day's
    // record end is mended when the day gains a reading.
    EXPECT_EQ(Merge({{{2026, 2}, 3, 70}, {{2026, 1}, 12, 80}}), (SensorMergeCount{.added = 2}));
    const std::string bytes = *disk.FileBytes(SensorFile(2026));
    ASSERT_EQ(bytes.size(), 2u * 1154u);
    EXPECT_EQ(bytes.substr(4, 8), "99992 80");  // the damaged slot is left as it was
    EXPECT_EQ(bytes.substr(1152, 2), "\r\n");
    EXPECT_EQ(
        Load({2026, 1}, {2026, 2}).readings,
        (std::vector<SensorReading>{{{2026, 1}, 1, 90}, {{2026, 1}, 12, 80}, {{2026, 2}, 3, 70}}));
}

TEST_F(SensorStoreTest, AFileLongerThanAYearIsNamedAndLeftAlone) {
    disk.PutFile(SensorFile(2026), std::string(367 * 1154, ' '));
    for (const DiaryAccess access : {DiaryAccess::Read, DiaryAccess::Write}) {
        Diary diary = Opened(access);
        SensorStore store = diary.Sensors();
        StoredSensorReadings stored;
        const auto failure = store.LoadDay({2026, 1}, stored);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->fileName, SensorFile(2026));
        EXPECT_EQ(failure->reason, "holds 367 days, more than a year has");
    }
    EXPECT_EQ(disk.FileBytes(SensorFile(2026))->size(), 367u * 1154u);
}

// Stopped at every change a store of three days makes, a write torn
// anywhere: each day is found whole or not at all, and the next run
// stores what is missing.
TEST_F(SensorStoreTest, AStopAtAnyPointLeavesWholeDays) {
    const std::vector<DiaryDay> days = {{2026, 10}, {2026, 11}, {2027, 1}};
    std::vector<SensorReading> readings;
    for (const DiaryDay day : days) {
        const std::vector<SensorReading> one = FiveMinuteDay(day);
        readings.insert(readings.end(), one.begin(), one.end());
    }
    for (const std::size_t torn : {0u, 1u, 1000u, 1154u * 5 + 7u}) {
        for (int stopAt = 1;; ++stopAt) {
            SCOPED_TRACE("torn at " + std::to_string(torn) + ", stopped at change " +
                         std::to_string(stopAt));
            disk = MemoryDisk();
            disk.StopAtChange(stopAt, torn);
            bool finished = false;
            try {
                Merge(readings);
                finished = true;
            } catch (const MemoryDisk::Stopped&) {
            }
            disk.Restart();
            const StoredSensorReadings stored = Load({2026, 1}, {2027, 365});
            EXPECT_EQ(stored.damagedSlots, 0);
            for (const DiaryDay day : days) {
                StoredSensorReadings one;
                for (const SensorReading& reading : stored.readings) {
                    if (reading.day == day) one.readings.push_back(reading);
                }
                EXPECT_TRUE(one.readings.empty() || one.readings == FiveMinuteDay(day))
                    << "day " << day.dayOfYear << " of " << day.year;
            }
            Merge(readings);
            EXPECT_EQ(Load({2026, 1}, {2027, 365}).readings, readings);
            if (finished) break;
        }
    }
}

TEST_F(SensorStoreTest, AFailedWriteEndsTheStoreAndKeepsTheDaysBefore) {
    Merge(FiveMinuteDay({2026, 1}));
    disk.SetFault({.errorNumber = ErrorDiskFull});  // the write of day 2
    Diary diary = Opened(DiaryAccess::Write);
    SensorMergeCount count;
    EXPECT_EQ(diary.Sensors().Merge(FiveMinuteDay({2026, 2}), count),
              (FileFailure{ErrorDiskFull, Path + "GLUS-AB-2026.DAT"}));
    diary.Close();
    EXPECT_EQ(Load({2026, 1}, {2026, 2}).readings, FiveMinuteDay({2026, 1}));
}

// A full disk may take part of a day's write before it refuses the rest: the
// file is cut back to the whole days it held, and the same readings stored
// again once there is room give the whole of them.
TEST_F(SensorStoreTest, AWriteThatAFullDiskTearsLeavesWholeDaysAndTheNextStoreWorks) {
    Merge(FiveMinuteDay({2026, 1}));
    const std::string before = *disk.FileBytes(SensorFile(2026));
    // Day 4 goes out with two blank days before it; the disk takes a day and a half.
    disk.SetFault({.errorNumber = ErrorDiskFull,
                   .fileName = SensorFile(2026),
                   .tornBytes = static_cast<std::size_t>(SensorDayRecordLength * 3 / 2)});
    {
        Diary diary = Opened(DiaryAccess::Write);
        SensorMergeCount count;
        EXPECT_EQ(diary.Sensors().Merge(FiveMinuteDay({2026, 4}), count),
                  (FileFailure{ErrorDiskFull, SensorFile(2026)}));
        EXPECT_EQ(disk.FaultsHit(), 1);
        EXPECT_EQ(disk.FileBytes(SensorFile(2026)), before);
        EXPECT_EQ(diary.Sensors().Merge(FiveMinuteDay({2026, 4}), count), std::nullopt);
    }
    EXPECT_EQ(disk.FileBytes(SensorFile(2026))->size(),
              static_cast<std::size_t>(4 * SensorDayRecordLength));
    std::vector<SensorReading> both = FiveMinuteDay({2026, 1});
    const std::vector<SensorReading> fourth = FiveMinuteDay({2026, 4});
    both.insert(both.end(), fourth.begin(), fourth.end());
    const StoredSensorReadings stored = Load({2026, 1}, {2026, 365});
    EXPECT_EQ(stored.readings, both);
    EXPECT_EQ(stored.damagedSlots, 0);
}

// A disk that fails from some point on, full or giving I/O errors, to writes
// or to reads: the store stops at the first failure, naming the file; the
// days stored before it are whole, and once the disk is mended the same
// readings stored again give the whole of them.
TEST_F(SensorStoreTest, AFailingDiskStopsTheStoreAtWholeDays) {
    const std::vector<DiaryDay> days = {{2026, 364}, {2026, 365}, {2027, 1}, {2027, 2}};
    std::vector<SensorReading> readings;
    for (const DiaryDay day : days) {
        const std::vector<SensorReading> one = FiveMinuteDay(day);
        readings.insert(readings.end(), one.begin(), one.end());
    }
    struct {
        const char* what;
        DiskFault fault;
        std::string failingFile;
    } cases[] = {
        {"a full disk from the second day's write on",
         {.at = 2, .errorNumber = ErrorDiskFull, .persistent = true},
         SensorFile(2026)},
        {"an I/O error at the new year's file",
         {.at = 3, .errorNumber = ErrorDeviceIo, .persistent = true},
         SensorFile(2027)},
        {"last year's file unreadable",
         {.on = DiskFault::On::Reads, .persistent = true, .fileName = SensorFile(2026)},
         SensorFile(2026)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        disk = MemoryDisk();
        Merge({readings.front()});  // last year's file is there before the fault
        disk.SetFault(c.fault);
        {
            Diary diary = Opened(DiaryAccess::Write);
            SensorMergeCount count;
            const FileResult failure = diary.Sensors().Merge(readings, count);
            ASSERT_TRUE(failure.has_value());
            EXPECT_EQ(failure->fileName, c.failingFile);
            EXPECT_EQ(failure->errorNumber, c.fault.errorNumber);
        }
        disk.Restart();  // the disk mended, the program run again
        const StoredSensorReadings stored = Load({2026, 1}, {2027, 365});
        EXPECT_EQ(stored.damagedSlots, 0);
        for (const DiaryDay day : days) {
            std::vector<SensorReading> one;
            for (const SensorReading& reading : stored.readings) {
                if (reading.day == day) one.push_back(reading);
            }
            EXPECT_TRUE(one == FiveMinuteDay(day) || one.size() <= 1)  // none, or day 364's first
                << "day " << day.dayOfYear << " of " << day.year << ": " << one.size();
        }
        Merge(readings);
        EXPECT_EQ(Load({2026, 1}, {2027, 365}).readings, readings);
    }
}

}  // namespace
}  // namespace glu
