#include "summary/sensor_episodes.h"

namespace glu {

namespace {

constexpr int LowLimit = 70;
constexpr int VeryLowLimit = 54;
constexpr int HighLimit = 250;

bool IsBeyond(int mgdl, EpisodeKind kind) {
    switch (kind) {
        case EpisodeKind::Low:
            return mgdl < LowLimit;
        case EpisodeKind::VeryLow:
            return mgdl < VeryLowLimit;
        case EpisodeKind::High:
            return mgdl > HighLimit;
    }
    return false;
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

std::vector<SensorEpisode> SensorEpisodesOf(std::span<const SensorReading> readings,
                                            const SensorPeriod& period, EpisodeKind kind) {
    std::vector<SensorEpisode> episodes;
    const std::vector<TimedReading> timed = TimedReadingsOf(readings, period);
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
        if (IsBeyond(reading.mgdl, kind)) {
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

}  // namespace glu
