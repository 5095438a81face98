// Reading a day record's slots as the writer writes them, inline, so that a
// year of readings can be gone through without a copy of each: a slot holds
// a minute digit '0' to '4' and "HI ", "LO " or a number of 1 to 999
// right-aligned in blanks, its first digit no 0; four blanks are no reading;
// any other bytes are damaged.
#pragma once

#include <cstring>
#include <string_view>

#include "common/dates.h"
#include "common/text.h"
#include "data/sensor_day_record.h"
#include "data/sensor_reading.h"

namespace glu {

inline constexpr std::string_view SensorHighValue = "HI ";
inline constexpr std::string_view SensorLowValue = "LO ";

inline bool IsBlankSensorSlot(const SensorSlot& slot) {
    // Compared whole: most slots of a file are blank or hold a reading.
    return std::memcmp(&slot, "    ", sizeof slot) == 0;
}

// The reading of a slot that is not blank; false for a damaged one.
inline bool ReadSensorSlot(DiaryDay day, int slotNumber, const SensorSlot& slot,
                           SensorReading& reading) {
    const char minute = slot.minute[0];
    if (minute < '0' || minute >= '0' + MinutesPerSensorSlot) return false;
    reading = {day, slotNumber * MinutesPerSensorSlot + (minute - '0'), 0, SensorMark::None};
    const auto& [a, b, c] = slot.value;
    if (IsDigit(c)) {
        if (!IsDigit(b)) {
            reading.mgdl = a == ' ' && b == ' ' ? c - '0' : 0;
        } else if (!IsDigit(a)) {
            reading.mgdl = a == ' ' && b != '0' ? (b - '0') * 10 + (c - '0') : 0;
        } else if (a != '0') {
            reading.mgdl = (a - '0') * 100 + (b - '0') * 10 + (c - '0');
        }
        return reading.mgdl != 0;
    }
    const std::string_view value = FieldView(slot.value);
    if (value == SensorHighValue) {
        reading.mark = SensorMark::High;
        return true;
    }
    if (value == SensorLowValue) {
        reading.mark = SensorMark::Low;
        return true;
    }
    return false;
}

// Calls visit with each reading of the record in time order; returns the
// number of damaged slots.
template <typename Visit>
int ForEachSensorReading(DiaryDay day, const SensorDayRecord& record, Visit&& visit) {
    int damaged = 0;
    SensorReading reading;
    for (int number = 0; number < SensorSlotsPerDay; ++number) {
        const SensorSlot& slot = record.slots[static_cast<std::size_t>(number)];
        if (IsBlankSensorSlot(slot)) continue;
        if (ReadSensorSlot(day, number, slot, reading)) {
            visit(reading);
        } else {
            ++damaged;
        }
    }
    return damaged;
}

}  // namespace glu
