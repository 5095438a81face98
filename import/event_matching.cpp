/*
 * Narrows a set-up to the events that can take a reading, then scans them for the one nearest a
 * time of day.
 */
#include "import/event_matching.h"

#include <algorithm>
#include <cstdlib>

#include "common/text.h"
#include "data/entry_fields.h"

namespace glu::import {

std::vector<MatchableEvent> MatchableEvents(const EventSetups& events) {
    std::vector<MatchableEvent> matchable;
    for (int event = 0; event < EventCount; ++event) {
        const EventSetup& setup = events[static_cast<std::size_t>(event)];
        const EntryValue usual = ReadEntryTime(FieldView(setup.usualTime));
        // Skipped events leave no gap in the list, so each match carries its own set-up number.
        if (IsBlank(FieldView(setup.name)) || !usual.value) continue;
        matchable.push_back({event, *usual.value});
    }
    return matchable;
}

int MinutesApart(int minuteOfDay, int otherMinuteOfDay) {
    const int apart = std::abs(minuteOfDay - otherMinuteOfDay) % MinutesPerDay;
    // For 23:50 and 00:40 the plain difference is 1390, and 1440 - 1390 gives 50.
    return std::min(apart, MinutesPerDay - apart);
}

std::optional<EventMatch> NearestEvent(const std::vector<MatchableEvent>& events, int minuteOfDay,
                                       int window) {
    std::optional<EventMatch> nearest;
    for (const MatchableEvent& event : events) {
        const int away = MinutesApart(minuteOfDay, event.usualMinute);
        // Requiring a strictly smaller distance keeps the earlier event on a tie.
        if (away > window || (nearest && away >= nearest->minutesAway)) continue;
        nearest = EventMatch{event.event, away};
    }
    return nearest;
}

}  // namespace glu::import
