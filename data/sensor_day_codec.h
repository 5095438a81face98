// A day of sensor readings in its record and back. A slot keeps one reading,
// so where a day is given more than one in the same five minutes the earliest
// by time is kept (of two at the same minute, the one given first) and the
// others are counted as extra; a reading already in its slot is never
// replaced. A slot that is not what the writer writes (a stray byte, a torn
// write) holds no reading and is counted as damaged, so a damaged file is
// read, never refused.
#pragma once

#include <span>
#include <vector>

#include "common/dates.h"
#include "data/sensor_day_record.h"
#include "data/sensor_reading.h"

namespace glu {

// The readings stored for one or more days, in time order.
struct StoredSensorReadings {
    std::vector<SensorReading> readings;
    int damagedSlots = 0;  // slots whose bytes make no reading
};

// What a merge did with the readings it was given.
struct SensorMergeCount {
    int added = 0;          // stored now
    int alreadyStored = 0;  // the same reading was in its slot already (a file imported twice)
    int extra = 0;          // another reading holds their five minutes, so they are not kept
    int refused = 0;        // not of the day, or no value a slot can hold

    SensorMergeCount& operator+=(const SensorMergeCount& other);
    auto operator<=>(const SensorMergeCount&) const = default;
};

// Whether a slot can hold the reading: a minute of the day and a value of 1
// to 999 mg/dl, or a mark with no value.
bool IsStorableSensorReading(const SensorReading& reading);

// The slots of the records that hold anything: at least as many as their readings.
std::size_t FilledSensorSlots(std::span<const SensorDayRecord> records);

// Appends the day's readings to `into`, in time order.
void DecodeSensorDay(DiaryDay day, const SensorDayRecord& record, StoredSensorReadings& into);

// Puts the readings of `day` into the record's slots that hold none; a slot
// with damaged bytes is taken as holding none.
SensorMergeCount MergeSensorDay(DiaryDay day, std::span<const SensorReading> readings,
                                SensorDayRecord& record);

}  // namespace glu
