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

// The episodes of a kind found a reading at a time, in time order.
class SensorEpisodeSearch {
  public:
    explicit SensorEpisodeSearch(EpisodeKind kind);

    void Add(const TimedReading& reading) {
        if (reading.start > covered_ && run_.first) Close();
        covered_ = reading.start + reading.minutes;
        if (IsBeyond(reading.mgdl)) {
            if (!run_.first) run_.first = &reading;
            run_.beyondMinutes += reading.minutes;
            run_.returnedMinutes = 0;
            run_.end = covered_;
            if (run_.beyondMinutes >= EpisodeLeastMinutes) run_.isEpisode = true;
        } else if (run_.isEpisode) {
            run_.returnedMinutes += reading.minutes;
            if (run_.returnedMinutes >= EpisodeLeastMinutes) Close();
        } else if (run_.first) {
            run_ = Run{};
        }
    }

    // The episodes, the one still open at the last reading closed there.
    std::vector<SensorEpisode> Finish();

  private:
    // The readings beyond the limit since the last one on the other side,
    // and whether they have made an episode yet; none without a first one.
    // The readings given stay where they are until the search is finished.
    struct Run {
        const TimedReading* first = nullptr;
        long long beyondMinutes = 0;
        long long end = 0;  // where the last reading beyond the limit ends
        long long returnedMinutes = 0;
        bool isEpisode = false;
    };

    // Below a limit is above it with the signs turned: -mgdl > -limit.
    bool IsBeyond(int mgdl) const { return sign_ * mgdl > sign_ * limit_; }
    void Close();

    int limit_;
    int sign_;  // 1 where an episode lies above the limit, -1 below it
    Run run_;
    long long covered_ = 0;  // where the time the readings so far stand for ends
    std::vector<SensorEpisode> episodes_;
};

}  // namespace glu::summary
