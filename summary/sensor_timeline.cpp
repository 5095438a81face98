#include "summary/sensor_timeline.h"

#include <algorithm>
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
    if (reading.day != offsetDay_) {
        offsetDay_ = reading.day;
        dayOffset_ = DaysFrom(timeline_.period.firstDay, reading.day) * MinutesInADay;
    }
    AddAt(dayOffset_, reading);
}

void SensorTimelineBuilder::AddDays(DiaryDay firstDay, std::span<const SensorDayRecord> records) {
    long long dayOffset = DaysFrom(timeline_.period.firstDay, firstDay) * MinutesInADay;
    DiaryDay day = firstDay;
    for (const SensorDayRecord& record : records) {
        ForEachSensorReading(day, record,
                             [&](const SensorReading& reading) { AddAt(dayOffset, reading); });
        day = NextDiaryDay(day);
        dayOffset += MinutesInADay;
    }
}

SensorTimeline SensorTimelineBuilder::Finish() {
    std::vector<TimedReading>& timed = timeline_.readings;
    const long long end = timeline_.period.minutes;
    for (std::size_t k = 0; k < timed.size(); ++k) {
        const long long next = k + 1 < timed.size() ? timed[k + 1].start : end;
        timed[k].minutes =
            static_cast<int>(std::min<long long>(next - timed[k].start, LongestMinutesPerReading));
        if (timed[k].mark == SensorMark::High) timed[k].mgdl = highest_;
        if (timed[k].mark == SensorMark::Low) timed[k].mgdl = lowest_;
    }
    return std::move(timeline_);
}

}  // namespace glu::summary
