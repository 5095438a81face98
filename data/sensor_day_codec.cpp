/*
 * Puts a day's readings into the fixed slots of its record and takes them out again. Decoding
 * passes over the slots in order and appends what they hold; merging sorts the given readings by
 * minute, sets aside those that cannot be stored, and writes only to slots that yield no reading.
 * SlotOf writes the bytes that ReadSensorSlot reads, so a change to one needs the same change to
 * the other.
 */
#include "data/sensor_day_codec.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "data/sensor_slot.h"

namespace glu {

namespace {

constexpr int MinutesPerDay = 24 * 60;
// The reading of a slot; none for a blank or damaged one.
std::optional<SensorReading> SlotReading(DiaryDay day, int slotNumber, const SensorSlot& slot) {
    SensorReading reading;
    // The blank test comes first because ReadSensorSlot expects a slot that is not blank.
    if (IsBlankSensorSlot(slot) || !ReadSensorSlot(day, slotNumber, slot, reading)) {
        return std::nullopt;
    }
    return reading;
}

// Needs a reading that IsStorableSensorReading accepts, so that the number fits three characters.
// Minute 723 gives the digit 3, and the value 42 becomes " 42".
SensorSlot SlotOf(const SensorReading& reading) {
    SensorSlot slot;
    slot.minute[0] = static_cast<char>('0' + reading.minuteOfDay % MinutesPerSensorSlot);
    switch (reading.mark) {
        case SensorMark::High:
            SetFieldText(slot.value, SensorHighValue);
            break;
        case SensorMark::Low:
            SetFieldText(slot.value, SensorLowValue);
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
    // A marked slot has no room for a number and reads back with 0, so another value would be
    // lost.
    if (reading.mark != SensorMark::None) return reading.mgdl == 0;
    return reading.mgdl >= 1 && reading.mgdl <= 999;
}

std::size_t FilledSensorSlots(std::span<const SensorDayRecord> records) {
    std::size_t filled = 0;
    for (const SensorDayRecord& record : records) {
        for (const SensorSlot& slot : record.slots) filled += IsBlankSensorSlot(slot) ? 0 : 1;
    }
    return filled;
}

void DecodeSensorDay(DiaryDay day, const SensorDayRecord& record, StoredSensorReadings& into) {
    into.damagedSlots += ForEachSensorReading(
        day, record, [&](const SensorReading& reading) { into.readings.push_back(reading); });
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
        // Checked before the slot number is worked out: minute 1440 would give slot 288, one past
        // the last, and -1 / 5 would give slot 0.
        if (reading.day != day || !IsStorableSensorReading(reading)) {
            ++count.refused;
            continue;
        }
        const int number = reading.minuteOfDay / MinutesPerSensorSlot;
        SensorSlot& slot = record.slots[static_cast<std::size_t>(number)];
        if (const std::optional<SensorReading> stored = SlotReading(day, number, slot)) {
            // Slots filled earlier in this loop count too, so a reading given twice in one call is
            // added once and then already stored.
            ++(*stored == reading ? count.alreadyStored : count.extra);
            continue;
        }
        slot = SlotOf(reading);
        ++count.added;
    }
    return count;
}

}  // namespace glu
