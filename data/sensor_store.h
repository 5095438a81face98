// A user's sensor store: every reading of a glucose sensor, a file a year
// (named and opened by the user's Diary, the one door to the files), a
// SensorDayRecord per day numbered by the day of the year. A year with no
// file, and a day beyond its file's end, holds no readings. The store is
// opened from the Diary, in its mode and under its writer's lock, and is used
// while the diary is open.
//
// A reader takes each year's file whole at its first day asked for, so that
// a run sees each year as it was then and a range is read in one read a
// year. The writer stores each day, on the disk before it goes on to the
// next, so a crash leaves every day as it was before or after its store.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/dates.h"
#include "data/diary.h"
#include "data/record_file.h"
#include "data/sensor_day_codec.h"
#include "data/sensor_day_record.h"
#include "data/sensor_reading.h"

namespace glu {

class SensorStore {
  public:
    SensorStore(SensorStore&&) = default;
    SensorStore& operator=(SensorStore&&) = default;

    // The years that have a file, oldest first.
    [[nodiscard]] FileResult YearsOnFile(std::vector<int>& years) const;

    // The readings of the day, in time order.
    FileResult LoadDay(DiaryDay day, StoredSensorReadings& stored);
    // The readings of the days first to last, in time order.
    FileResult LoadDays(DiaryDay first, DiaryDay last, StoredSensorReadings& stored);
    // Gives visit the records of the days first to last that the files hold,
    // a run of days of one year at a time in day order, the run's first day
    // with them: the way through many days without holding all their readings.
    using DayRecordsVisit =
        std::function<void(DiaryDay firstDay, std::span<const SensorDayRecord> records)>;
    FileResult VisitDays(DiaryDay first, DiaryDay last, const DayRecordsVisit& visit);

    // Adds the readings of the day to what is stored, as MergeSensorDay does,
    // and counts them into `count`. A day that gains no reading is not
    // written. The writer only.
    FileResult MergeDay(DiaryDay day, std::span<const SensorReading> readings,
                        SensorMergeCount& count);
    // Merges readings of any days, a day at a time in day order.
    FileResult Merge(std::span<const SensorReading> readings, SensorMergeCount& count);

  private:
    friend class Diary;

    SensorStore(const Diary& diary, DiaryAccess access);

    struct YearFile {
        RecordFile file;
        std::int64_t recordCount = 0;
        std::vector<SensorDayRecord> days;  // a reader's copy of the whole file
    };

    FileResult OpenYearFile(int year, bool create, YearFile*& opened);
    FileResult VisitYearDays(int year, int firstDay, int lastDay, const DayRecordsVisit& visit);
    const Diary* diary_;
    DiaryAccess access_;
    std::map<int, YearFile> openFiles_;
};

}  // namespace glu
