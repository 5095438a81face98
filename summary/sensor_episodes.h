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

// The kinds' limits in mg/dl.
inline constexpr int LowEpisodeLimit = 70;
inline constexpr int VeryLowEpisodeLimit = 54;
inline constexpr int HighEpisodeLimit = 250;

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
    // period: the timeline's, whose days the episodes are told by.
    SensorEpisodeSearch(EpisodeKind kind, const SensorPeriod& period);

    void Add(const TimedReading& reading) {
        // A reading on the near side with no run open changes nothing: where
        // the readings' time ends matters only while a run is open.
        if (!run_.first && !IsBeyond(reading.mgdl)) return;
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

    // Whether readings beyond the limit have begun a run that is not over.
    bool InRun() const { return run_.first != nullptr; }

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
    bool IsBeyond(int mgdl) const { return sign_ * mgdl > signedLimit_; }
    void Close();

    SensorPeriod period_;
    int sign_;  // 1 where an episode lies above the limit, -1 below it
    int signedLimit_;
    Run run_;
    long long covered_ = 0;  // where the time the readings so far stand for ends
    std::vector<SensorEpisode> episodes_;
};

// The three kinds searched in one walk. A reading inside 70 to 250 lies
// beyond no kind's limit, and while no run is open it changes nothing: that
// is almost every reading, and it is passed by at once.
class SensorEpisodeSearches {
  public:
    explicit SensorEpisodeSearches(const SensorPeriod& period);

    void Add(const TimedReading& reading) {
        if (!inRun_ && reading.mgdl >= LowEpisodeLimit && reading.mgdl <= HighEpisodeLimit) {
            return;
        }
        low_.Add(reading);
        veryLow_.Add(reading);
        high_.Add(reading);
        inRun_ = low_.InRun() || veryLow_.InRun() || high_.InRun();
    }

    SensorEpisodeSearch& Low() { return low_; }
    SensorEpisodeSearch& VeryLow() { return veryLow_; }
    SensorEpisodeSearch& High() { return high_; }

  private:
    SensorEpisodeSearch low_;
    SensorEpisodeSearch veryLow_;
    SensorEpisodeSearch high_;
    bool inRun_ = false;
};

}  // namespace glu::summary
