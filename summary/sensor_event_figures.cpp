#include "summary/sensor_event_figures.h"

#include <algorithm>

namespace glu::summary {

namespace {

std::optional<EventGlucoseDay> DayAround(const std::vector<TimedReading>& timed, long long at) {
    const auto after = std::upper_bound(
        timed.begin(), timed.end(), at,
        [](long long minute, const TimedReading& reading) { return minute < reading.start; });
    if (after == timed.begin()) return std::nullopt;
    const TimedReading& then = *(after - 1);
    if (then.start + then.minutes <= at) return std::nullopt;
    const long long end = at + MinutesAfterEvent;
    const auto last = timed.end();
    if (after == last || after->start > end) return std::nullopt;
    // The first highest reading is the peak.
    const TimedReading* peak = &*after;
    int below = 0;
    for (auto reading = after; reading != last && reading->start <= end; ++reading) {
        if (reading->mgdl > peak->mgdl) peak = &*reading;
        if (reading->mgdl < EventLowBelow) ++below;
    }
    return EventGlucoseDay{.then = then.mgdl,
                           .peak = peak->mgdl,
                           .rise = peak->mgdl - then.mgdl,
                           .minutesToPeak = static_cast<int>(peak->start - at),
                           .readingsBelow70 = below};
}

Fraction MedianOfDays(const std::vector<EventGlucoseDay>& days, int EventGlucoseDay::*figure) {
    std::vector<long long> values;
    values.reserve(days.size());
    for (const EventGlucoseDay& day : days) values.push_back(day.*figure);
    // The middle value put in its place, the lower ones before it, without
    // sorting the rest.
    const std::size_t middle = values.size() / 2;
    const auto upper = values.begin() + static_cast<std::ptrdiff_t>(middle);
    std::nth_element(values.begin(), upper, values.end());
    if (values.size() % 2 == 1) return {*upper, 1};
    return {*std::max_element(values.begin(), upper) + *upper, 2};
}

}  // namespace

EventGlucose EventGlucoseOf(const SensorTimeline& timeline, std::span<const EventTime> times) {
    const std::vector<TimedReading>& timed = timeline.readings;
    EventGlucose glucose;
    for (const EventTime& time : times) {
        const long long at =
            DaysFrom(timeline.period.firstDay, time.day) * MinutesInADay + time.minuteOfDay;
        if (const auto day = DayAround(timed, at)) glucose.days.push_back(*day);
    }
    if (glucose.days.empty()) return glucose;
    glucose.medianThen = MedianOfDays(glucose.days, &EventGlucoseDay::then);
    glucose.medianPeak = MedianOfDays(glucose.days, &EventGlucoseDay::peak);
    glucose.medianRise = MedianOfDays(glucose.days, &EventGlucoseDay::rise);
    glucose.medianMinutesToPeak = MedianOfDays(glucose.days, &EventGlucoseDay::minutesToPeak);
    glucose.medianReadingsBelow70 = MedianOfDays(glucose.days, &EventGlucoseDay::readingsBelow70);
    return glucose;
}

}  // namespace glu::summary
