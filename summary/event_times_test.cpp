#include "summary/event_times.h"

#include <gtest/gtest.h>

#include "testing/record_builder.h"

namespace glu::summary {
namespace {

using testing::DayOf;
using testing::UserOf;

TEST(EventTimesOfTest, ThePostedTimeElseTheUsualTime) {
    const UserSetupRecord user = UserOf({.id = "ANN",
                                         .events = {{.name = "Breakfast", .time = "0730"},
                                                    {.name = "Lunch", .time = "1200"},
                                                    {.name = "Walk"}}});
    const std::vector<DiaryDay> days{{2026, 10}, {2026, 11}};
    const std::vector<DayRecord> records{
        DayOf({{.time = "0812", .bg = "140"}, {.bg = "150"}, {.time = "1700"}}),
        DayOf({{.bg = "99"}, {.time = "2359", .units = "4"}, {}})};
    const auto times = EventTimesOf(days, records, user.events);
    struct Case {
        std::size_t event;
        std::vector<int> minutes;
    } cases[] = {
        // 08:12 posted, then no time posted: 07:30.
        {0, {8 * 60 + 12, 7 * 60 + 30}},
        // No time posted with the reading: 12:00; a dose's time, 23:59.
        {1, {12 * 60, 23 * 60 + 59}},
        // No usual time: only the day with a posted one.
        {2, {17 * 60}},
        // An event not set up has no times.
        {3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        std::vector<int> minutes;
        for (const EventTime& time : times[c.event]) minutes.push_back(time.minuteOfDay);
        EXPECT_EQ(minutes, c.minutes);
    }
    EXPECT_EQ(times[2].front().day, (DiaryDay{2026, 10}));
    EXPECT_EQ(times[1].back().day, (DiaryDay{2026, 11}));
}

}  // namespace
}  // namespace glu::summary
