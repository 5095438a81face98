/*
 * Checks the matching of readings to events in three steps: which events of a set-up can take a
 * reading at all, which of them a given minute and window select, and the distance round the clock
 * beneath both. Set-ups are built as user records, so the usual times pass through the same
 * reading of stored fields as real ones.
 */
#include "import/event_matching.h"

#include <gtest/gtest.h>

#include "testing/record_builder.h"

namespace glu::import {
namespace {

// The events of a user's set-up.
EventSetups Events(std::vector<testing::EventFields> events) {
    return testing::UserOf({.events = std::move(events)}).events;
}

// Two of the five events remain. Snack has no time, the third has no name, and the 7:30 of Odd is
// not in the stored form of four digits.
TEST(EventMatchingTest, OnlyNamedEventsWithAUsualTimeTakeReadings) {
    const std::vector<MatchableEvent> events =
        MatchableEvents(Events({{.name = "Breakfast", .time = "0730"},
                                {.name = "Snack"},
                                {.time = "1200"},
                                {.name = "Supper", .time = "1830"},
                                {.name = "Odd", .time = "7:30"}}));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event, 0);
    EXPECT_EQ(events[0].usualMinute, 450);
    // Supper keeps its place 3 in the set-up although it is second in the list; 18:30 is minute
    // 1110.
    EXPECT_EQ(events[1].event, 3);
    EXPECT_EQ(events[1].usualMinute, 1110);
}

TEST(EventMatchingTest, AReadingGoesToTheNearestEventWithinTheWindow) {
    // Six events; 02:00 stands for a night test.
    const std::vector<MatchableEvent> six =
        MatchableEvents(Events({{.name = "Fasting", .time = "0700"},
                                {.name = "Lunch", .time = "1200"},
                                {.name = "Afternoon", .time = "1500"},
                                {.name = "Supper", .time = "1800"},
                                {.name = "Bedtime", .time = "2300"},
                                {.name = "Night", .time = "0200"}}));
    // Two events only, as a user with fewer events has.
    const std::vector<MatchableEvent> two = MatchableEvents(
        Events({{.name = "Morning", .time = "0800"}, {.name = "Evening", .time = "2000"}}));
    // The table turns on neighbouring distances. 13:20 is 80 minutes from Lunch and 100 from
    // Afternoon, while 13:30 is 90 from both, so the order decides. 00:40 is 80 from Night and 100
    // from Bedtime, so the night test wins across midnight.
    struct Case {
        std::string what;
        // A reference, so the lists must outlive the table; both are declared before it.
        const std::vector<MatchableEvent>& events;
        int minute;
        int window;
        // No value means that no event may match, and away is then not looked at.
        std::optional<int> event;
        int away = 0;
    } cases[] = {
        {.what = "on the usual time",
         .events = six,
         .minute = 7 * 60,
         .window = 90,
         .event = 0,
         .away = 0},
        {.what = "nearest of two in reach",
         .events = six,
         .minute = 13 * 60 + 20,
         .window = 90,
         .event = 1,
         .away = 80},
        {.what = "a tie goes to the event first in the set-up",
         .events = six,
         .minute = 13 * 60 + 30,
         .window = 90,
         .event = 1,
         .away = 90},
        {.what = "the window's edge is in",
         .events = six,
         .minute = 8 * 60 + 30,
         .window = 90,
         .event = 0,
         .away = 90},
        {.what = "a minute past the edge is out",
         .events = six,
         .minute = 8 * 60 + 31,
         .window = 90,
         .event = std::nullopt},
        {.what = "before the usual time",
         .events = six,
         .minute = 5 * 60 + 31,
         .window = 90,
         .event = 0,
         .away = 89},
        {.what = "across midnight, forwards",
         .events = six,
         .minute = 23 * 60 + 50,
         .window = 90,
         .event = 4,
         .away = 50},
        {.what = "across midnight, to the night test",
         .events = six,
         .minute = 0 * 60 + 40,
         .window = 90,
         .event = 5,
         .away = 80},
        {.what = "across midnight, backwards",
         .events = six,
         .minute = 1 * 60,
         .window = 120,
         .event = 5,
         .away = 60},
        {.what = "a window of 0 takes the usual time only",
         .events = six,
         .minute = 18 * 60,
         .window = 0,
         .event = 3,
         .away = 0},
        {.what = "a window of 0 and a minute off",
         .events = six,
         .minute = 18 * 60 + 1,
         .window = 0,
         .event = std::nullopt},
        {.what = "fewer events: far from both",
         .events = two,
         .minute = 14 * 60,
         .window = 90,
         .event = std::nullopt},
        {.what = "fewer events: a wide window",
         .events = two,
         .minute = 14 * 60,
         .window = 360,
         .event = 0,
         .away = 360},
        {.what = "fewer events: across midnight",
         .events = two,
         .minute = 1 * 60,
         .window = 360,
         .event = 1,
         .away = 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<EventMatch> match = NearestEvent(c.events, c.minute, c.window);
        // Both sides must agree on whether there is a match before either is dereferenced. With
        // the two events, 14:00 lies 360 minutes from each: a window of 90 finds none, and one of
        // 360 finds Morning, the first.
        ASSERT_EQ(match.has_value(), c.event.has_value());
        if (!match) continue;
        EXPECT_EQ(match->event, *c.event);
        EXPECT_EQ(match->minutesAway, c.away);
    }
    // Without events there is no match even at 720 minutes, the farthest apart two times of day
    // can be.
    EXPECT_FALSE(NearestEvent({}, 450, 720));
}

// The order of the arguments makes no difference, and half a day is the largest result. Minutes
// 100 and 1000 are 900 apart one way and 1440 - 900 = 540 the other, so 540 is expected.
TEST(EventMatchingTest, MinutesApartTheShorterWayRoundTheClock) {
    EXPECT_EQ(MinutesApart(0, 1439), 1);
    EXPECT_EQ(MinutesApart(1439, 0), 1);
    EXPECT_EQ(MinutesApart(0, 720), 720);
    EXPECT_EQ(MinutesApart(450, 450), 0);
    EXPECT_EQ(MinutesApart(100, 1000), 540);
}

}  // namespace
}  // namespace glu::import
