#include "summary/sensor_timeline.h"

#include <algorithm>
#include <array>
#include <utility>

#include "data/sensor_slot.h"

namespace glu::summary {

namespace {

int YearLengthOf(int fourDigitYear) {
    return YearLength(TwoDigitYear(fourDigitYear));
}

}  // namespace

SensorPeriod WholeDaysPeriod(DiaryDay firstDay, int days) {
    return {firstDay, days, static_cast<long long>(days) * MinutesInADay};
}

SensorPeriod SensorPeriodOf(const std::vector<DiaryDay>& days, DiaryDay today, int minuteNow) {
    if (days.empty()) return {};
    SensorPeriod period = WholeDaysPeriod(days.front(), static_cast<int>(days.size()));
    const long long now = DaysFrom(period.firstDay, today) * MinutesInADay + minuteNow;
    period.minutes = std::clamp(now, 0LL, period.minutes);
    return period;
}

DiaryDay DayOfStart(const SensorPeriod& period, long long start) {
    DiaryDay day = period.firstDay;
    long long days = start / MinutesInADay;
    // A year at a time while the days reach past the end of the day's year.
    while (day.dayOfYear + days > YearLengthOf(day.year)) {
        days -= YearLengthOf(day.year) - day.dayOfYear + 1;
        day = {day.year + 1, 1};
    }
    day.dayOfYear += static_cast<int>(days);
    return day;
}

long long DaysFrom(DiaryDay first, DiaryDay day) {
    long long days = day.dayOfYear - first.dayOfYear;
    for (int year = first.year; year < day.year; ++year) days += YearLengthOf(year);
    for (int year = day.year; year < first.year; ++year) days -= YearLengthOf(year);
    return days;
}

SensorTimeline SensorTimelineOf(std::span<const SensorReading> readings,
                                const SensorPeriod& period) {
    SensorTimelineBuilder builder(period);
    for (const SensorReading& reading : readings) builder.Add(reading);
    return builder.Finish();
}

SensorTimelineBuilder::SensorTimelineBuilder(const SensorPeriod& period) : timeline_{period, {}} {
    // A slot holds a reading at most, so the period's slots are room enough
    // for the store's; room never filled costs no memory.
    timeline_.readings.reserve(static_cast<std::size_t>(std::max(period.days, 0)) *
                               SensorSlotsPerDay);
}

void SensorTimelineBuilder::Add(const SensorReading& reading) {
    given_ = true;
    if (reading.day != offsetDay_) {
        offsetDay_ = reading.day;
        dayOffset_ = DaysFrom(timeline_.period.firstDay, reading.day) * MinutesInADay;
    }
    const long long start = dayOffset_ + reading.minuteOfDay;
    if (start < 0 || start >= timeline_.period.minutes) return;
    std::vector<TimedReading>& timed = timeline_.readings;
    // Each reading settles the time the one before it stands for.
    if (!timed.empty()) timed.back().minutes = MinutesStoodFor(timed.back().start, start);
    // The store holds no value outside the sensor's range, nor takes one.
    timed.push_back(
        {.start = start,
         .minutes = 0,
         .mgdl = HeldValue(std::clamp(reading.mgdl, 1, MostSensorMgPerDl), reading.mark)});
}

void SensorTimelineBuilder::AddDays(DiaryDay firstDay, std::span<const SensorDayRecord> records) {
    long long dayOffset = DaysFrom(timeline_.period.firstDay, firstDay) * MinutesInADay;
    for (const SensorDayRecord& record : records) {
        AddDay(dayOffset, record);
        dayOffset += MinutesInADay;
    }
}

void SensorTimelineBuilder::AddDay(long long dayOffset, const SensorDayRecord& record) {
    // The day's minutes that lie inside the period: none of a day before it,
    // and those before its end.
    const long long inside =
        dayOffset < 0
            ? 0
            : std::clamp<long long>(timeline_.period.minutes - dayOffset, 0, MinutesInADay);
    // The day's readings are laid in room for all its slots, then added to
    // the timeline at once. Each settles the time the one before it stands
    // for, the first the timeline's last (or a scratch one before the first).
    std::array<TimedReading, SensorSlotsPerDay> day;
    std::vector<TimedReading>& timed = timeline_.readings;
    TimedReading beforeFirst{};
    TimedReading* previous = timed.empty() ? &beforeFirst : &timed.back();
    // Kept here, so that each reading need not wait to read back the start
    // the one before has just written.
    long long previousStart = previous->start;
    TimedReading* next = day.data();
    for (int number = 0; number < SensorSlotsPerDay; ++number) {
        const SensorSlot& slot = record.slots[static_cast<std::size_t>(number)];
        if (IsBlankSensorSlot(slot)) continue;
        const int minuteOfDay = SensorSlotMinuteOfDay(number, slot);
        int mgdl = 0;
        SensorMark mark = SensorMark::None;
        if (minuteOfDay < 0 || !ReadSensorSlotValue(slot, mgdl, mark)) continue;
        // The slots are in time order: the rest of the day lies past the end too.
        if (minuteOfDay >= inside) {
            given_ = true;
            break;
        }
        const long long start = dayOffset + minuteOfDay;
        previous->minutes = MinutesStoodFor(previousStart, start);
        *next = {.start = start, .minutes = 0, .mgdl = HeldValue(mgdl, mark)};
        previous = next++;
        previousStart = start;
    }
    if (next == day.data()) return;
    given_ = true;
    timed.insert(timed.end(), day.data(), next);
}

SensorTimeline SensorTimelineBuilder::Finish() {
    std::vector<TimedReading>& timed = timeline_.readings;
    if (!timed.empty()) {
        timed.back().minutes = MinutesStoodFor(timed.back().start, timeline_.period.minutes);
    }
    if (marked_) SettleMarks();
    return std::move(timeline_);
}

void SensorTimelineBuilder::SettleMarks() {
    std::vector<TimedReading>& timed = timeline_.readings;
    int highest = HighMarkAtLeast;
    int lowest = LowMarkAtMost;
    for (const TimedReading& reading : timed) {
        if (reading.mgdl == HighMarkHeld || reading.mgdl == LowMarkHeld) continue;
        highest = std::max(highest, reading.mgdl);
        lowest = std::min(lowest, reading.mgdl);
    }
    for (TimedReading& reading : timed) {
        if (reading.mgdl == HighMarkHeld) reading.mgdl = highest;
        if (reading.mgdl == LowMarkHeld) reading.mgdl = lowest;
    }
}

}  // namespace glu::summary
