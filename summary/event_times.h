// When each of the user's events happened on each day of a period: the time
// posted with that day's entry, or the event's usual time where the entry has
// none. The sensor's figures around an event start there.
#pragma once

#include <array>
#include <vector>

#include "common/dates.h"
#include "data/day_record.h"
#include "data/user_setup_file.h"
#include "summary/sensor_event_figures.h"

namespace glu::summary {

// days and records side by side, one record a day. A day with neither a
// posted nor a usual time for the event gives it no time.
std::array<std::vector<EventTime>, EventCount> EventTimesOf(const std::vector<DiaryDay>& days,
                                                            const std::vector<DayRecord>& records,
                                                            const EventSetups& events);

}  // namespace glu::summary
