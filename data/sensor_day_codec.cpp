#include "data/sensor_day_codec.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace glu {

namespace {

constexpr int MinutesPerDay = 24 * 60;
constexpr std::string_view HighValue = "HI ";
constexpr std::string_view LowValue = "LO ";

bool IsBlankSlot(const SensorSlot& slot) {
    return slot.minute[0] == ' ' && FieldView(slot.value) == "   ";
}

// The value of a slot as the writer writes it: "HI ", "LO ", or a number of
// 1 to 999 right-aligned in blanks; none for any other bytes.
std::optional<SensorReading> SlotReading(DiaryDay day, int slotNumber, const SensorSlot& slot) {
    const char minute = slot.minute[0];
    if (minute < '0' || minute >= '0' + MinutesPerSensorSlot) return std::nullopt;
    SensorReading reading{day, slotNumber * MinutesPerSensorSlot + (minute - '0'), 0,
                          SensorMark::None};
    const std::string_view value = FieldView(slot.value);
    if (value == HighValue) {
        reading.mark = SensorMark::High;
        return reading;
    }
    if (value == LowValue) {
        reading.mark = SensorMark::Low;
        return reading;
    }
    const std::size_t first = value.find_first_not_of(' ');
    if (first == std::string_view::npos || value[first] == '0') return std::nullopt;
    for (const char digit : value.substr(first)) {
        if (digit < '0' || digit > '9') return std::nullopt;
        reading.mgdl = reading.mgdl * 10 + (digit - '0');
    }
    return reading;
}

SensorSlot SlotOf(const SensorReading& reading) {
    SensorSlot slot;
    slot.minute[0] = static_cast<char>('0' + reading.minuteOfDay % MinutesPerSensorSlot);
    switch (reading.mark) {
        case SensorMark::High:
            SetFieldText(slot.value, HighValue);
            break;
        case SensorMark::Low:
            SetFieldText(slot.value, LowValue);
            break;
        case SensorMark::None:
            SetFieldRightAligned(slot.value, std::to_string(reading.mgdl));
            break;
    }
    return slot;
}

}  // namespace

SensorMergeCount& SensorMergeCount::operator+=(const SensorMergeCount& other) {
    added += other.added;
    alreadyStored += other.alreadyStored;
    extra += other.extra;
    refused += other.refused;
    return *this;
}

bool IsStorableSensorReading(const SensorReading& reading) {
    if (reading.minuteOfDay < 0 || reading.minuteOfDay >= MinutesPerDay) return false;
    if (reading.mark != SensorMark::None) return reading.mgdl == 0;
    return reading.mgdl >= 1 && reading.mgdl <= 999;
}

void DecodeSensorDay(DiaryDay day, const SensorDayRecord& record, StoredSensorReadings& into) {
    for (int number = 0; number < SensorSlotsPerDay; ++number) {
        const SensorSlot& slot = record.slots[static_cast<std::size_t>(number)];
        if (IsBlankSlot(slot)) continue;
        if (const std::optional<SensorReading> reading = SlotReading(day, number, slot)) {
            into.readings.push_back(*reading);
        } else {
            ++into.damagedSlots;
        }
    }
}

SensorMergeCount MergeSensorDay(DiaryDay day, std::span<const SensorReading> readings,
                                SensorDayRecord& record) {
    // Earliest first, so that the first reading of each five minutes takes its slot.
    std::vector<SensorReading> ordered(readings.begin(), readings.end());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const SensorReading& a, const SensorReading& b) {
                         return a.minuteOfDay < b.minuteOfDay;
                     });
    SensorMergeCount count;
    for (const SensorReading& reading : ordered) {
        if (reading.day != day || !IsStorableSensorReading(reading)) {
            ++count.refused;
            continue;
        }
        const int number = reading.minuteOfDay / MinutesPerSensorSlot;
        SensorSlot& slot = record.slots[static_cast<std::size_t>(number)];
        if (const std::optional<SensorReading> stored = SlotReading(day, number, slot)) {
            ++(*stored == reading ? count.alreadyStored : count.extra);
            continue;
        }
        slot = SlotOf(reading);
        ++count.added;
    }
    return count;
}

}  // namespace glu
