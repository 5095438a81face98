// What a file gives the diary, day by day and event by event, before it meets
// what the diary holds, and the rows it skipped on the way.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/day_record.h"
#include "data/sensor_reading.h"
#include "import/reading_time.h"

namespace glu::import {

// The values a file gives one event of one day, in their stored form: a field
// the file leaves empty has none and is never written.
struct ImportedEntry {
    std::int64_t line = 0;  // the row it comes from
    // A meter's reading, which never joins an entry whose stored time lies
    // more than MeterReadingReach from its own, unless the import replaces.
    bool meterReading = false;
    // A time only doses give, as a pump's bolus file does: it fills an
    // event's blank time but never stands against a stored one, which a
    // reading of another file of the same export gave.
    bool doseTime = false;
    std::optional<Field<4>> time;
    std::optional<Field<3>> bg;
    std::optional<Field<3>> units;
    std::optional<Field<1>> insulinType;
    std::optional<Field<2>> userCode;
};

using ImportedDay = std::array<std::optional<ImportedEntry>, EventCount>;
using ImportedDays = std::map<DiaryDay, ImportedDay>;

inline constexpr int MeterReadingReach = 15;  // minutes

enum class SkipReason {
    EmptyRow,
    NoBgValue,       // a row with no reading, dose or amount
    OutOfRangeMark,  // a meter's "HI", "LO": the event's BG holds a number
    OutOfRange,      // 0, below 0, or too large for the diary
    NoEventNear,
    NearerReading,   // another reading lies nearer the same event's usual time
    NoValue,         // a row of the diary's own CSV with every value empty
    Carbs,           // carbohydrates: the diary keeps none
    Basal,           // a pump's basal rate: the diary keeps none
    OtherKind,       // notes, alerts, ketones, device rows
    SensorSameSlot,  // a second sensor reading in five minutes of the store
    MeterTimeAway,   // the event's stored time lies too far from the meter's
};
inline constexpr std::size_t SkipReasonCount = 12;

struct SkippedRow {
    std::int64_t line = 0;
    SkipReason reason = SkipReason::EmptyRow;
};

using SensorDays = std::map<DiaryDay, std::vector<SensorReading>>;

struct ImportedFile {
    bool readingList = false;  // a meter's or a sensor's list, not the diary's own CSV
    ImportedDays days;
    SensorDays sensorDays;  // each day's sensor readings in time order
    std::int64_t sensorReadings = 0;
    // How the dates and times were read, as the report says it; empty where
    // the file raised no question.
    std::string dateOrder;
    std::string times;
    std::string layoutName;  // the known layout read; empty for the others
    std::int64_t rows = 0;   // the rows after the header
    std::array<std::int64_t, SkipReasonCount> skipped{};
    std::vector<SkippedRow> skippedRows;  // kept only when the lines are asked for
};

}  // namespace glu::import
