/*
 * Turns a timeline into episodes by giving each reading in time order to a search and then
 * finishing it. The search keeps one open run, and Close stores it as an episode or drops it.
 */
#include "summary/sensor_episodes.h"

#include <utility>

namespace glu::summary {

namespace {

// A kind's limit, and whether an episode lies above it or below.
struct EpisodeLimit {
    int mgdl;
    bool above;
};

EpisodeLimit LimitOf(EpisodeKind kind) {
    switch (kind) {
        case EpisodeKind::Low:
            return {LowEpisodeLimit, false};
        case EpisodeKind::VeryLow:
            return {VeryLowEpisodeLimit, false};
        case EpisodeKind::High:
            return {HighEpisodeLimit, true};
    }
    // Only a value outside the enum's three gets here.
    return {LowEpisodeLimit, false};
}

}  // namespace

std::vector<SensorEpisode> SensorEpisodesOf(const SensorTimeline& timeline, EpisodeKind kind) {
    SensorEpisodeSearch search(kind, timeline.period);
    for (const TimedReading& reading : timeline.readings) search.Add(reading);
    return search.Finish();
}

// sign_ is declared before signedLimit_ and so is set first. Low gives -1 and -70: 69 lies beyond,
// as -69 > -70, and 70 does not.
SensorEpisodeSearch::SensorEpisodeSearch(EpisodeKind kind, const SensorPeriod& period)
    : period_(period),
      sign_(LimitOf(kind).above ? 1 : -1),
      signedLimit_(sign_ * LimitOf(kind).mgdl) {}

void SensorEpisodeSearch::Close() {
    if (run_.isEpisode) {
        // A short return within the run counts towards the minutes; the one that ended it does
        // not.
        episodes_.push_back({.day = DayOfStart(period_, run_.first->start),
                             .minuteOfDay = MinuteOfDayOfStart(run_.first->start),
                             .minutes = static_cast<int>(run_.end - run_.first->start)});
    }
    run_ = Run{};
}

SensorEpisodeSearches::SensorEpisodeSearches(const SensorPeriod& period)
    : low_(EpisodeKind::Low, period),
      veryLow_(EpisodeKind::VeryLow, period),
      high_(EpisodeKind::High, period) {}

std::vector<SensorEpisode> SensorEpisodeSearch::Finish() {
    Close();
    // Moves the list out, so a search is finished once, after its last reading.
    return std::move(episodes_);
}

}  // namespace glu::summary
