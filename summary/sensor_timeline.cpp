#include "summary/sensor_timeline.h"

#include <algorithm>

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
    SensorTimeline timeline{period, {}};
    std::vector<TimedReading>& timed = timeline.readings;
    timed.reserve(readings.size());
    // The readings come a day at a time, so a day's offset is worked out once.
    DiaryDay offsetDay;
    long long dayOffset = 0;
    int highest = HighMarkAtLeast;
    int lowest = LowMarkAtMost;
    for (const SensorReading& reading : readings) {
        if (reading.day != offsetDay) {
            offsetDay = reading.day;
            dayOffset = DaysFrom(period.firstDay, reading.day) * MinutesInADay;
        }
        const long long start = dayOffset + reading.minuteOfDay;
        if (start < 0 || start >= period.minutes) continue;
        timed.push_back({.start = start,
                         .minutes = 0,
                         .mgdl = reading.mgdl,
                         .mark = reading.mark,
                         .day = reading.day,
                         .minuteOfDay = reading.minuteOfDay});
        if (reading.mark == SensorMark::None) {
            highest = std::max(highest, reading.mgdl);
            lowest = std::min(lowest, reading.mgdl);
        }
    }
    for (std::size_t k = 0; k < timed.size(); ++k) {
        const long long next = k + 1 < timed.size() ? timed[k + 1].start : period.minutes;
        timed[k].minutes =
            static_cast<int>(std::min<long long>(next - timed[k].start, LongestMinutesPerReading));
        if (timed[k].mark == SensorMark::High) timed[k].mgdl = highest;
        if (timed[k].mark == SensorMark::Low) timed[k].mgdl = lowest;
    }
    return timeline;
}

}  // namespace glu::summary
