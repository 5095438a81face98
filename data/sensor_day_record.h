// The sensor store's day record: one 1,154-byte record per day, numbered by
// the day of the year as the daily log's are, a slot for each five minutes of
// the day. A 5- or 15-minute sensor fills at most one reading a slot, so
// every one of its readings has a place; a year takes 422,364 bytes.
//
// A slot holds the minute of its reading within the five minutes ('0' to
// '4') and its value: mg/dl right-aligned in three characters, or "HI " or
// "LO " for a reading the sensor marked as above or below its range. A slot
// of blanks holds no reading. The files are "GLUS-" + ID + "-" + the year's
// four digits + ".DAT", one a year, so a listing shows whose year each is.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "data/record_fields.h"

namespace glu {

inline constexpr int MinutesPerSensorSlot = 5;
inline constexpr int SensorSlotsPerDay = 24 * 60 / MinutesPerSensorSlot;

struct SensorSlot {
    Field<1> minute;  // '0' to '4' past the slot's first minute; blank: no reading
    Field<3> value;   // mg/dl right-aligned, "HI " or "LO "
};

struct SensorDayRecord {
    std::array<SensorSlot, SensorSlotsPerDay> slots;  // slot k: minutes 5k to 5k+4
    Field<2> recordEnd;                               // CR LF
};

static_assert(sizeof(SensorSlot) == 4);
static_assert(offsetof(SensorSlot, value) == 1);
static_assert(sizeof(SensorDayRecord) == 1154);
static_assert(offsetof(SensorDayRecord, recordEnd) == 1152);

inline constexpr std::int64_t SensorDayRecordLength = sizeof(SensorDayRecord);

}  // namespace glu
