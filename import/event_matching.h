// Which of the user's events a reading of a reading list belongs to: the named
// event whose usual time lies nearest the reading's time of day, counted
// round the clock, so 23:30 lies an hour from 00:30.
#pragma once

#include <optional>
#include <vector>

#include "data/user_setup_file.h"

namespace glu::import {

inline constexpr int MinutesPerDay = 24 * 60;

// An event a reading can belong to: it has a name and a usual time.
struct MatchableEvent {
    int event = 0;  // 0 to 5: its place in the set-up and in the day
    int usualMinute = 0;
};

std::vector<MatchableEvent> MatchableEvents(const EventSetups& events);

// Minutes between two times of day, the shorter way round the clock.
int MinutesApart(int minuteOfDay, int otherMinuteOfDay);

struct EventMatch {
    int event = 0;
    int minutesAway = 0;
};

// The nearest event within `window` minutes, both ends included; of two as
// near, the one first in the set-up.
std::optional<EventMatch> NearestEvent(const std::vector<MatchableEvent>& events, int minuteOfDay,
                                       int window);

}  // namespace glu::import
