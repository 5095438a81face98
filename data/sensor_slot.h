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

// The minute of the day of a slot's reading; -1 for a damaged minute digit.
inline int SensorSlotMinuteOfDay(int slotNumber, const SensorSlot& slot) {
    const int minute = slot.minute[0] - '0';
    if (minute < 0 || minute >= MinutesPerSensorSlot) return -1;
    return slotNumber * MinutesPerSensorSlot + minute;
}

// The value of a slot that is not blank, in mg/dl with no mark or as a mark
// with 0; false for damaged bytes.
inline bool ReadSensorSlotValue(const SensorSlot& slot, int& mgdl, SensorMark& mark) {
    const auto& [a, b, c] = slot.value;
    mark = SensorMark::None;
    // Three digits are the common case of a full file, so they are tried first.
    if (a >= '1' && a <= '9' && IsDigit(b) && IsDigit(c)) {
        mgdl = (a - '0') * 100 + (b - '0') * 10 + (c - '0');
        return true;
    }
    mgdl = 0;
    if (IsDigit(c)) {
        if (a == ' ' && b == ' ') {
            mgdl = c - '0';
        } else if (a == ' ' && b >= '1' && b <= '9') {
            mgdl = (b - '0') * 10 + (c - '0');
        }
        return mgdl != 0;
    }
    const std::string_view value = FieldView(slot.value);
    if (value == SensorHighValue) {
        mark = SensorMark::High;
        return true;
    }
    if (value == SensorLowValue) {
        mark = SensorMark::Low;
        return true;
    }
    return false;
}

// The reading of a slot that is not blank; false for a damaged one.
inline bool ReadSensorSlot(DiaryDay day, int slotNumber, const SensorSlot& slot,
                           SensorReading& reading) {
    reading.day = day;
    reading.minuteOfDay = SensorSlotMinuteOfDay(slotNumber, slot);
    return reading.minuteOfDay >= 0 && ReadSensorSlotValue(slot, reading.mgdl, reading.mark);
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
