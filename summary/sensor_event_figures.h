// What the sensor saw around each of the user's named events, which no clinic
// profile can show because only the diary knows when they were: from the
// event's time on each day, the glucose then, the highest reading of the next
// three hours, the rise to it, the minutes to it and the readings below 70.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "data/sensor_reading.h"
#include "data/user_setup_file.h"
#include "summary/sensor_timeline.h"
#include "summary/summary_statistics.h"

namespace glu::summary {

inline constexpr int MinutesAfterEvent = 180;
inline constexpr int EventLowBelow = 70;

// An event's time on one day: the time posted that day, else its usual time.
struct EventTime {
    DiaryDay day;
    int minuteOfDay = 0;
};

// The glucose then is the reading that stands for the event's minute; the next
// three hours are the readings after it, up to 180 minutes on. A day counts
// only where both are there. Values in mg/dl, HI and LO as sensor_timeline.h
// counts them.
struct EventGlucoseDay {
    int then = 0;
    int peak = 0;
    int rise = 0;  // below 0 where glucose only fell
    int minutesToPeak = 0;
    int readingsBelow70 = 0;
};

struct EventGlucose {
    std::vector<EventGlucoseDay> days;
    // The period's medians, a half-way value between two middle days; none without days.
    std::optional<Fraction> medianThen;
    std::optional<Fraction> medianPeak;
    std::optional<Fraction> medianRise;
    std::optional<Fraction> medianMinutesToPeak;
    std::optional<Fraction> medianReadingsBelow70;
};

// times: the event's, one a day, in any order.
EventGlucose EventGlucoseOf(const SensorTimeline& timeline, std::span<const EventTime> times);

// The glucose around each of the user's events at once, each from its own
// times as EventGlucoseOf gives it: every event's times are met in one walk
// along the timeline rather than each searched for.
std::array<EventGlucose, EventCount> EventGlucosesOf(
    const SensorTimeline& timeline, const std::array<std::vector<EventTime>, EventCount>& times);

}  // namespace glu::summary
