#include "import/event_matching.h"

#include <gtest/gtest.h>

namespace glu {
namespace {

// Events given as name and usual time, "" for a blank field.
EventSetups Events(std::vector<std::pair<std::string, std::string>> events) {
    EventSetups setups = BlankUserSetupRecord().events;
    for (std::size_t i = 0; i < events.size(); ++i) {
        SetFieldText(setups[i].name, events[i].first);
        SetFieldText(setups[i].usualTime, events[i].second);
    }
    return setups;
}

TEST(EventMatchingTest, OnlyNamedEventsWithAUsualTimeTakeReadings) {
    const std::vector<MatchableEvent> events = MatchableEvents(Events(
        {{"Breakfast", "0730"}, {"Snack", ""}, {"", "1200"}, {"Supper", "1830"}, {"Odd", "7:30"}}));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event, 0);
    EXPECT_EQ(events[0].usualMinute, 450);
    EXPECT_EQ(events[1].event, 3);
    EXPECT_EQ(events[1].usualMinute, 1110);
}

TEST(EventMatchingTest, AReadingGoesToTheNearestEventWithinTheWindow) {
    // Six events; 02:00 stands for a night test.
    const std::vector<MatchableEvent> six = MatchableEvents(Events({{"Fasting", "0700"},
                                                                    {"Lunch", "1200"},
                                                                    {"Afternoon", "1500"},
                                                                    {"Supper", "1800"},
                                                                    {"Bedtime", "2300"},
                                                                    {"Night", "0200"}}));
    // Two events only, as a user with fewer events has.
    const std::vector<MatchableEvent> two =
        MatchableEvents(Events({{"Morning", "0800"}, {"Evening", "2000"}}));
    struct Case {
        std::string what;
        const std::vector<MatchableEvent>& events;
        int minute;
        int window;
        std::optional<int> event;
        int away = 0;
    } cases[] = {
        {"on the usual time", six, 7 * 60, 90, 0, 0},
        {"nearest of two in reach", six, 13 * 60 + 20, 90, 1, 80},
        {"a tie goes to the event first in the set-up", six, 13 * 60 + 30, 90, 1, 90},
        {"the window's edge is in", six, 8 * 60 + 30, 90, 0, 90},
        {"a minute past the edge is out", six, 8 * 60 + 31, 90, std::nullopt},
        {"before the usual time", six, 5 * 60 + 31, 90, 0, 89},
        {"across midnight, forwards", six, 23 * 60 + 50, 90, 4, 50},
        {"across midnight, to the night test", six, 0 * 60 + 40, 90, 5, 80},
        {"across midnight, backwards", six, 1 * 60, 120, 5, 60},
        {"a window of 0 takes the usual time only", six, 18 * 60, 0, 3, 0},
        {"a window of 0 and a minute off", six, 18 * 60 + 1, 0, std::nullopt},
        {"fewer events: far from both", two, 14 * 60, 90, std::nullopt},
        {"fewer events: a wide window", two, 14 * 60, 360, 0, 360},
        {"fewer events: across midnight", two, 1 * 60, 360, 1, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<EventMatch> match = NearestEvent(c.events, c.minute, c.window);
        ASSERT_EQ(match.has_value(), c.event.has_value());
        if (!match) continue;
        EXPECT_EQ(match->event, *c.event);
        EXPECT_EQ(match->minutesAway, c.away);
    }
    EXPECT_FALSE(NearestEvent({}, 450, 720));
}

TEST(EventMatchingTest, MinutesApartTheShorterWayRoundTheClock) {
    EXPECT_EQ(MinutesApart(0, 1439), 1);
    EXPECT_EQ(MinutesApart(1439, 0), 1);
    EXPECT_EQ(MinutesApart(0, 720), 720);
    EXPECT_EQ(MinutesApart(450, 450), 0);
    EXPECT_EQ(MinutesApart(100, 1000), 540);
}

}  // namespace
}  // namespace glu
