// Episodes of low and high glucose in a period's sensor readings, as the
// international consensus defines them: an episode begins once readings beyond
// the limit stand for 15 minutes without a reading on the other side between
// them, and ends once readings on the other side (at or above a low limit, at
// or below a high one) stand for 15 minutes; a shorter return belongs to the
// episode. Time no reading stands for (a gap of more than 15 minutes) ends an
// episode where its last reading beyond the limit ends, since what happened in
// the gap is not known.
#pragma once

#include <span>
#include <vector>

#include "data/sensor_reading.h"
#include "summary/sensor_timeline.h"

namespace glu::summary {

inline constexpr int EpisodeLeastMinutes = 15;

enum class EpisodeKind {
    Low,      // below 70 mg/dl
    VeryLow,  // below 54
    High,     // above 250
};

struct SensorEpisode {
    DiaryDay day;  // where its first reading lies
    int minuteOfDay = 0;
    int minutes = 0;  // from its first reading beyond the limit to the end of its last
};

std::vector<SensorEpisode> SensorEpisodesOf(const SensorTimeline& timeline, EpisodeKind kind);

}  // namespace glu::summary
