#include "summary/sensor_episodes.h"

namespace glu::summary {

namespace {

constexpr int LowLimit = 70;
constexpr int VeryLowLimit = 54;
constexpr int HighLimit = 250;

// A kind's limit, and whether an episode lies above it or below.
struct EpisodeLimit {
    int mgdl;
    bool above;

    bool IsBeyond(int value) const { return above ? value > mgdl : value < mgdl; }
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

// The readings beyond the limit since the last one on the other side, and
// whether they have made an episode yet.
struct Run {
    const TimedReading* first = nullptr;
    long long beyondMinutes = 0;
    long long end = 0;  // where the last reading beyond the limit ends
    long long returnedMinutes = 0;
    bool isEpisode = false;
};

}  // namespace

std::vector<SensorEpisode> SensorEpisodesOf(const SensorTimeline& timeline, EpisodeKind kind) {
    std::vector<SensorEpisode> episodes;
    const std::vector<TimedReading>& timed = timeline.readings;
    const EpisodeLimit limit = LimitOf(kind);
    Run run;
    const auto close = [&] {
        if (run.isEpisode) {
            episodes.push_back({.day = run.first->day,
                                .minuteOfDay = run.first->minuteOfDay,
                                .minutes = static_cast<int>(run.end - run.first->start)});
        }
        run = Run{};
    };
    long long covered = 0;  // where the time the readings so far stand for ends
    for (const TimedReading& reading : timed) {
        if (reading.start > covered) close();
        covered = reading.start + reading.minutes;
        if (limit.IsBeyond(reading.mgdl)) {
            if (!run.first) run.first = &reading;
            run.beyondMinutes += reading.minutes;
            run.returnedMinutes = 0;
            run.end = covered;
            if (run.beyondMinutes >= EpisodeLeastMinutes) run.isEpisode = true;
        } else if (run.isEpisode) {
            run.returnedMinutes += reading.minutes;
            if (run.returnedMinutes >= EpisodeLeastMinutes) close();
        } else {
            run = Run{};
        }
    }
    close();
    return episodes;
}

}  // namespace glu::summary
