/*
 * Checks the episode search on timelines built from short runs of values, first one kind at a time
 * through SensorEpisodesOf, then the three kinds in one walk. Many values sit just on or just
 * beyond a limit, and many runs and returns last 10 or 15 minutes, where the outcome changes.
 * Start minutes count from the midnight that begins day 100, so 1440 and later fall on day 101.
 * Both tests compare episodes as the plain numbers FoundIn makes of them.
 */
#include "summary/sensor_episodes.h"

#include <gtest/gtest.h>

#include "summary/sensor_test_readings.h"

namespace glu::summary {
namespace {

using namespace testing_readings;

// An episode as the tests write it down; the defaulted comparison lets EXPECT_EQ compare whole
// lists, order included.
struct Found {
    int dayOfYear;
    int minuteOfDay;
    int minutes;

    bool operator==(const Found&) const = default;
};

std::vector<Found> FoundIn(const std::vector<SensorEpisode>& episodes) {
    std::vector<Found> found;
    for (const SensorEpisode& episode : episodes) {
        found.push_back({episode.day.dayOfYear, episode.minuteOfDay, episode.minutes});
    }
    return found;
}

// An hour in range, then the run from 01:00 on, then an hour in range.
std::vector<SensorReading> FiveMinuteDay(const std::vector<int>& run) {
    // Twelve readings of 5 minutes put the run's first reading at minute 60. The hour after it
    // closes an open episode through the 15 minutes back, not through the end of the readings.
    return ReadingsEvery(5, Joined({Repeated(120, 12), run, Repeated(120, 12)}));
}

// How the expected numbers come about: 60 three times, 90 twice and 60 three times is 15 + 10 + 15
// = 40 minutes, one episode, since 10 minutes back do not end it. With three 70s in the middle the
// return lasts 15 minutes, so the first episode ends at 75 and the next begins at 90.
TEST(SensorEpisodesOfTest, FifteenMinutesBeyondBeginAndFifteenBackEnd) {
    std::vector<SensorReading> gapped = FiveMinuteDay(Repeated(60, 3));
    // Keeps the 12 readings in range and the 3 low ones, the last at minute 70, and cuts the hour
    // that follows.
    gapped.resize(15);
    // The last reading before the gap stands until 85, so the first episode lasts 60 to 85, 25
    // minutes, and nothing covers the 50 minutes up to 135.
    for (const SensorReading& reading :
         ReadingsEvery(5, Joined({Repeated(60, 3), Repeated(120, 3)}), 135)) {
        gapped.push_back(reading);
    }
    struct Case {
        const char* name;
        std::vector<SensorReading> readings;
        EpisodeKind kind;
        // In the order of time; an empty list means that no episode may be found.
        std::vector<Found> episodes;
    } cases[] = {
        {.name = "exactly 15 minutes below 70",
         .readings = FiveMinuteDay(Repeated(65, 3)),
         .kind = EpisodeKind::Low,
         .episodes = {{100, 60, 15}}},
        {.name = "10 minutes below 70 is none",
         .readings = FiveMinuteDay(Repeated(65, 2)),
         .kind = EpisodeKind::Low,
         .episodes = {}},
        {.name = "69 is below, 70 is not",
         .readings = FiveMinuteDay(Joined({Repeated(69, 3), Repeated(70, 3), Repeated(69, 2)})),
         .kind = EpisodeKind::Low,
         .episodes = {{100, 60, 15}}},
        {.name = "ended by 15 minutes at the limit, then a second one",
         .readings = FiveMinuteDay(Joined({Repeated(60, 3), Repeated(70, 3), Repeated(60, 3)})),
         .kind = EpisodeKind::Low,
         .episodes = {{100, 60, 15}, {100, 90, 15}}},
        {.name = "interrupted by 10 minutes: one episode through the return",
         .readings = FiveMinuteDay(Joined({Repeated(60, 3), Repeated(90, 2), Repeated(60, 3)})),
         .kind = EpisodeKind::Low,
         .episodes = {{100, 60, 40}}},
        {.name = "readings below it before 15 minutes start nothing",
         .readings = FiveMinuteDay(Joined({Repeated(60, 2), Repeated(90, 1), Repeated(60, 2)})),
         .kind = EpisodeKind::Low,
         .episodes = {}},
        {.name = "very low: 53 is below, 54 is not",
         .readings = FiveMinuteDay(Joined({Repeated(54, 4), Repeated(120, 3), Repeated(53, 3)})),
         .kind = EpisodeKind::VeryLow,
         .episodes = {{100, 95, 15}}},
        {.name = "a very low episode within a low one ends at 54, not at 70",
         .readings = FiveMinuteDay(Joined({Repeated(50, 3), Repeated(60, 3), Repeated(50, 3)})),
         .kind = EpisodeKind::VeryLow,
         .episodes = {{100, 60, 15}, {100, 90, 15}}},
        {.name = "the same readings are one low episode",
         .readings = FiveMinuteDay(Joined({Repeated(50, 3), Repeated(60, 3), Repeated(50, 3)})),
         .kind = EpisodeKind::Low,
         .episodes = {{100, 60, 45}}},
        {.name = "LO counts below 54",
         .readings = FiveMinuteDay(Repeated(Lo, 3)),
         .kind = EpisodeKind::VeryLow,
         .episodes = {{100, 60, 15}}},
        {.name = "high: 251 is above, 250 is not",
         .readings = FiveMinuteDay(Joined({Repeated(250, 4), Repeated(120, 3), Repeated(251, 4)})),
         .kind = EpisodeKind::High,
         .episodes = {{100, 95, 20}}},
        {.name = "HI counts above 250",
         .readings = FiveMinuteDay(Joined({Repeated(Hi, 2), Repeated(300, 1)})),
         .kind = EpisodeKind::High,
         .episodes = {{100, 60, 15}}},
        {.name = "a 15-minute sensor's one reading below stands for 15 minutes",
         .readings = ReadingsEvery(15, {120, 65, 120, 120}),
         .kind = EpisodeKind::Low,
         .episodes = {{100, 15, 15}}},
        {.name = "a 15-minute sensor: one reading back is 15 minutes back",
         .readings = ReadingsEvery(15, {65, 65, 80, 65, 120}),
         .kind = EpisodeKind::Low,
         .episodes = {{100, 0, 30}, {100, 45, 15}}},
        {.name = "across midnight: one episode, on the day it began",
         .readings =
             ReadingsEvery(5, Joined({Repeated(120, 3), Repeated(60, 6), Repeated(120, 3)}), 1410),
         .kind = EpisodeKind::Low,
         .episodes = {{100, 1425, 30}}},
        // The reading before the gap stands for 15 minutes; what followed is not known.
        {.name = "a gap of 50 minutes ends one episode, and one begins after it",
         .readings = gapped,
         .kind = EpisodeKind::Low,
         .episodes = {{100, 60, 25}, {100, 135, 15}}},
        {.name = "an episode still running at the period's end",
         .readings = ReadingsEvery(5, Joined({Repeated(120, 3), Repeated(60, 4)}), 2845),
         .kind = EpisodeKind::Low,
         .episodes = {{101, 1420, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The timeline is a temporary. The search points into its readings, which is sound here
        // because SensorEpisodesOf returns finished episodes before the temporary goes.
        EXPECT_EQ(FoundIn(SensorEpisodesOf(
                      SensorTimelineOf(c.readings, WholeDaysPeriod(FirstDay, 2)), c.kind)),
                  c.episodes);
    }
}

// The combined walk passes by readings from 70 to 250 while no run is open, which a kind's own
// search does not. The lists have to agree all the same, and the numbers written out below catch a
// mistake that both ways share.
TEST(SensorEpisodeSearchesTest, OneWalkFindsWhatEachKindsOwnSearchFinds) {
    // Runs beyond each limit and just inside it, a HI and LO, a run still
    // open across a gap and one open at the end.
    std::vector<SensorReading> readings = ReadingsEvery(5, Joined({Repeated(120, 4),
                                                                   Repeated(69, 3),
                                                                   Repeated(70, 3),
                                                                   Repeated(53, 4),
                                                                   Repeated(54, 2),
                                                                   Repeated(50, 3),
                                                                   Repeated(120, 5),
                                                                   Repeated(251, 3),
                                                                   Repeated(250, 2),
                                                                   Repeated(Hi, 3),
                                                                   {Lo, Lo, Lo},
                                                                   Repeated(140, 3),
                                                                   Repeated(60, 2)}));
    // The first block's last reading, at minute 195, stands until 210. The low run begun at 190 is
    // thus 20 minutes long, and the reading at 600 closes it as a gap.
    for (const SensorReading& reading : ReadingsEvery(
             5, Joined({Repeated(60, 3), Repeated(300, 4), Repeated(120, 2), Repeated(52, 6)}),
             600)) {
        // Each block begins after the one before it has ended, so appending keeps the time order
        // that the search relies on.
        readings.push_back(reading);
    }
    // Five readings of 15 minutes from 1370 end at 1445, so the 40s begin 5 minutes into day 101
    // and run for 45 minutes to the last reading.
    for (const SensorReading& reading :
         ReadingsEvery(15, Joined({Repeated(200, 5), Repeated(40, 3)}), 1370)) {
        readings.push_back(reading);
    }
    // Has to outlive the Finish calls below, since an open run points at its first reading in
    // here.
    const SensorTimeline timeline = SensorTimelineOf(readings, WholeDaysPeriod(FirstDay, 2));
    SensorEpisodeSearches searches(timeline.period);
    // By reference, because Add keeps the reading's address; a copy made for each turn of the loop
    // would be gone by the next.
    for (const TimedReading& reading : timeline.readings) searches.Add(reading);
    // The closing 40s are still open in the low and the very low search, and Finish is what stores
    // them.
    const std::vector<SensorEpisode> lows = searches.Low().Finish();
    const std::vector<SensorEpisode> veryLows = searches.VeryLow().Finish();
    const std::vector<SensorEpisode> highs = searches.High().Finish();
    EXPECT_EQ(FoundIn(lows), FoundIn(SensorEpisodesOf(timeline, EpisodeKind::Low)));
    EXPECT_EQ(FoundIn(veryLows), FoundIn(SensorEpisodesOf(timeline, EpisodeKind::VeryLow)));
    EXPECT_EQ(FoundIn(highs), FoundIn(SensorEpisodesOf(timeline, EpisodeKind::High)));
    // The last low begins after midnight, on the next day.
    EXPECT_EQ(FoundIn(lows), (std::vector<Found>{{100, 20, 15},
                                                 {100, 50, 45},
                                                 {100, 160, 15},
                                                 {100, 190, 20},
                                                 {100, 600, 15},
                                                 {100, 645, 40},
                                                 {101, 5, 45}}));
    // The first one runs through the two 54s: 20 minutes at 53, 10 back at 54 and 15 at 50 make
    // 45. The 69s and 60s are low but not very low, so the episodes at 20, 190 and 600 are missing
    // here.
    EXPECT_EQ(FoundIn(veryLows),
              (std::vector<Found>{{100, 50, 45}, {100, 160, 15}, {100, 645, 40}, {101, 5, 45}}));
    // The two 250s lie inside 70 to 250 but are passed on because the high run is open. If they
    // were skipped, the HI at 145 would seem to follow a gap after 135, and the 40 minutes would
    // split into two episodes of 15.
    EXPECT_EQ(FoundIn(highs), (std::vector<Found>{{100, 120, 40}, {100, 615, 20}}));
}

}  // namespace
}  // namespace glu::summary
