#include "summary/sensor_event_figures.h"

#include <algorithm>

namespace glu::summary {

namespace {

using Readings = std::vector<TimedReading>;

// The day around the minute at, from `after`, the first reading after it.
std::optional<EventGlucoseDay> DayAround(const Readings& timed, Readings::const_iterator after,
                                         long long at) {
    if (after == timed.begin()) return std::nullopt;
    const TimedReading& then = *(after - 1);
    if (then.start + then.minutes <= at) return std::nullopt;
    const long long end = at + MinutesAfterEvent;
    const auto last = timed.end();
    if (after == last || after->start > end) return std::nullopt;
    // The first highest reading is the peak; its value is kept beside it, so
    // that each reading is compared with a number rather than through it.
    int peak = after->mgdl;
    long long peakStart = after->start;
    int below = 0;
    for (auto reading = after; reading != last && reading->start <= end; ++reading) {
        if (reading->mgdl > peak) {
            peak = reading->mgdl;
            peakStart = reading->start;
        }
        below += reading->mgdl < EventLowBelow ? 1 : 0;
    }
    return EventGlucoseDay{.then = then.mgdl,
                           .peak = peak,
                           .rise = peak - then.mgdl,
                           .minutesToPeak = static_cast<int>(peakStart - at),
                           .readingsBelow70 = below};
}

// An event's time as minutes on the timeline, and which of the events it is.
struct EventMoment {
    long long at = 0;
    std::size_t event = 0;
};

// Each event's days from its moments: the moments in time order are met by one
// walk along the readings, as a search for each would go over most of them
// again.
void AddDaysAround(const Readings& timed, std::vector<EventMoment>& moments,
                   std::span<EventGlucose> glucoses) {
    std::stable_sort(
        moments.begin(), moments.end(),
        [](const EventMoment& one, const EventMoment& other) { return one.at < other.at; });
    auto after = timed.begin();
    std::optional<long long> lastAt;
    for (const EventMoment& moment : moments) {
        // The timeline holds a reading a minute at most, so the first reading
        // after this moment lies no more places past the last one found than
        // minutes have gone by since the last moment: only those are searched.
        auto bound = timed.end();
        if (lastAt && moment.at - *lastAt < bound - after)
            bound = after + (moment.at - *lastAt) + 1;
        after = std::upper_bound(
            after, bound, moment.at,
            [](long long minute, const TimedReading& reading) { return minute < reading.start; });
        lastAt = moment.at;
        if (const auto day = DayAround(timed, after, moment.at)) {
            glucoses[moment.event].days.push_back(*day);
        }
    }
}

long long MinuteOnTimeline(const SensorTimeline& timeline, const EventTime& time) {
    return DaysFrom(timeline.period.firstDay, time.day) * MinutesInADay + time.minuteOfDay;
}

// values: room the medians of one event share.
Fraction MedianOfDays(const std::vector<EventGlucoseDay>& days, int EventGlucoseDay::*figure,
                      std::vector<long long>& values) {
    values.clear();
    for (const EventGlucoseDay& day : days) values.push_back(day.*figure);
    // The middle value put in its place, the lower ones before it, without
    // sorting the rest.
    const std::size_t middle = values.size() / 2;
    const auto upper = values.begin() + static_cast<std::ptrdiff_t>(middle);
    std::nth_element(values.begin(), upper, values.end());
    if (values.size() % 2 == 1) return {*upper, 1};
    return {*std::max_element(values.begin(), upper) + *upper, 2};
}

void SetMedians(EventGlucose& glucose) {
    if (glucose.days.empty()) return;
    std::vector<long long> values;
    values.reserve(glucose.days.size());
    glucose.medianThen = MedianOfDays(glucose.days, &EventGlucoseDay::then, values);
    glucose.medianPeak = MedianOfDays(glucose.days, &EventGlucoseDay::peak, values);
    glucose.medianRise = MedianOfDays(glucose.days, &EventGlucoseDay::rise, values);
    glucose.medianMinutesToPeak =
        MedianOfDays(glucose.days, &EventGlucoseDay::minutesToPeak, values);
    glucose.medianReadingsBelow70 =
        MedianOfDays(glucose.days, &EventGlucoseDay::readingsBelow70, values);
}

}  // namespace

EventGlucose EventGlucoseOf(const SensorTimeline& timeline, std::span<const EventTime> times) {
    std::vector<EventMoment> moments;
    moments.reserve(times.size());
    for (const EventTime& time : times) moments.push_back({MinuteOnTimeline(timeline, time), 0});
    EventGlucose glucose;
    AddDaysAround(timeline.readings, moments, std::span(&glucose, 1));
    SetMedians(glucose);
    return glucose;
}

std::array<EventGlucose, EventCount> EventGlucosesOf(
    const SensorTimeline& timeline, const std::array<std::vector<EventTime>, EventCount>& times) {
    std::vector<EventMoment> moments;
    for (std::size_t event = 0; event < times.size(); ++event) {
        for (const EventTime& time : times[event]) {
            moments.push_back({MinuteOnTimeline(timeline, time), event});
        }
    }
    std::array<EventGlucose, EventCount> glucoses;
    AddDaysAround(timeline.readings, moments, glucoses);
    for (EventGlucose& glucose : glucoses) SetMedians(glucose);
    return glucoses;
}

}  // namespace glu::summary
