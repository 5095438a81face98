/*
 * Checks that leaving out a summary's drawing data changes none of its printed lines. One timeline
 * of made-up readings is summarised twice, as Left and as Made. The printed blocks of both are
 * compared as text, then the drawing data are expected empty in the first and filled in the
 * second.
 */
#include "summary/sensor_page.h"

#include <gtest/gtest.h>

#include "summary/sensor_test_readings.h"

namespace glu::summary {
namespace {

using namespace testing_readings;

// Every figure of the printed blocks, as the page prints them.
std::vector<std::string> PrintedLines(const SensorSummary& sensor) {
    EventSetups events{};
    for (EventSetup& event : events) SetFieldText(event.name, "Meal");
    std::vector<std::string> lines;
    for (const auto& block :
         {SensorGlucoseLines(sensor, BgUnit::MgPerDl), SensorRangeLines(sensor, BgUnit::MgPerDl),
          SensorEpisodeLines(sensor, BgUnit::MgPerDl), SensorProfileLines(sensor, BgUnit::MgPerDl),
          SensorEventLines(sensor, BgUnit::MgPerDl, events)}) {
        lines.insert(lines.end(), block.begin(), block.end());
    }
    return lines;
}

TEST(ComputeSensorSummaryTest, TheDrawingsAreMadeOnlyForThePageThatDrawsThem) {
    // Three weeks of a 5-minute sensor: a low night now and then, a high
    // after each meal.
    std::vector<int> values;
    for (int day = 0; day < 21; ++day) {
        for (int slot = 0; slot < 288; ++slot) {
            const int hour = slot / 12;
            // Runs from 100 to 149, and from 260 to 309 in the three high hours, so an episode can
            // come only from the next two lines.
            int value = 100 + (day * 7 + slot) % 50;
            if (hour == 8 || hour == 13 || hour == 19) value += 160;
            if (day % 5 == 0 && hour == 3) value = 50;
            values.push_back(value);
        }
    }
    const SensorTimeline timeline =
        SensorTimelineOf(ReadingsEvery(5, values), WholeDaysPeriod(FirstDay, 21));
    std::array<std::vector<EventTime>, EventCount> eventTimes;
    for (int day = 0; day < 21; ++day) {
        eventTimes[0].push_back({{FirstDay.year, FirstDay.dayOfYear + day}, 8 * 60});
    }
    const SensorSummary printed = ComputeSensorSummary(timeline, eventTimes, SensorDrawings::Left);
    const SensorSummary drawn = ComputeSensorSummary(timeline, eventTimes, SensorDrawings::Made);

    EXPECT_EQ(PrintedLines(printed), PrintedLines(drawn));
    // Days 0, 5, 10, 15 and 20 have one low hour each; three high hours on 21 days give 63.
    EXPECT_EQ(printed.lowEpisodes.size(), 5U);
    EXPECT_EQ(printed.highEpisodes.size(), 63U);
    EXPECT_TRUE(printed.drawnProfile.empty());
    EXPECT_TRUE(printed.recentDays.empty());
    EXPECT_TRUE(printed.recentReadings.empty());

    const std::vector<ProfileWindow> profile = SensorProfileOf(timeline, MinutesPerDrawnWindow);
    // Stops the test on a wrong size, since the loop below indexes drawnProfile.
    ASSERT_EQ(drawn.drawnProfile.size(), 48U);
    for (std::size_t window = 0; window < profile.size(); ++window) {
        EXPECT_EQ(drawn.drawnProfile[window].readings, profile[window].readings);
        EXPECT_EQ(drawn.drawnProfile[window].percentiles[2].Value(),
                  profile[window].percentiles[2].Value());
    }
    ASSERT_EQ(drawn.recentDays.size(), static_cast<std::size_t>(RecentDayCount));
    // The last 14 of 21 days begin seven days after the first.
    EXPECT_EQ(drawn.recentDays.front(), (DiaryDay{FirstDay.year, FirstDay.dayOfYear + 7}));
    EXPECT_EQ(drawn.recentReadings.size(), static_cast<std::size_t>(RecentDayCount) * 288);
}

}  // namespace
}  // namespace glu::summary
