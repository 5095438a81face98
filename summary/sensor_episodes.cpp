#include "summary/sensor_episodes.h"

#include <utility>

namespace glu::summary {

namespace {

constexpr int LowLimit = 70;
constexpr int VeryLowLimit = 54;
constexpr int HighLimit = 250;

// A kind's limit, and whether an episode lies above it or below.
struct EpisodeLimit {
    int mgdl;
    bool above;
};

EpisodeLimit LimitOf(EpisodeKind kind) {
    switch (kind) {
        case EpisodeKind::Low:
            return {LowLimit, false};
        case EpisodeKind::VeryLow:
            return {VeryLowLimit, false};
        case EpisodeKind::High:
            return {HighLimit, true};
    }
    return {LowLimit, false};
}

}  // namespace

std::vector<SensorEpisode> SensorEpisodesOf(const SensorTimeline& timeline, EpisodeKind kind) {
    SensorEpisodeSearch search(kind);
    for (const TimedReading& reading : timeline.readings) search.Add(reading);
    return search.Finish();
}

SensorEpisodeSearch::SensorEpisodeSearch(EpisodeKind kind)
    : limit_(LimitOf(kind).mgdl), sign_(LimitOf(kind).above ? 1 : -1) {}

void SensorEpisodeSearch::Close() {
    if (run_.isEpisode) {
        episodes_.push_back({.day = run_.first->day,
                             .minuteOfDay = run_.first->minuteOfDay,
                             .minutes = static_cast<int>(run_.end - run_.first->start)});
    }
    run_ = Run{};
}

std::vector<SensorEpisode> SensorEpisodeSearch::Finish() {
    Close();
    return std::move(episodes_);
}

}  // namespace glu::summary
