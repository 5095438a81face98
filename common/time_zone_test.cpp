/*
 * Checks offsets west and east of UTC, on both sides of a summer time change, and the name
 * reported for each zone. The two Berlin instants lie 60 seconds apart, yet their offsets differ
 * by an hour.
 */
#include "common/time_zone.h"

#include <gtest/gtest.h>

#include "testing/scoped_time_zone.h"

namespace glu {
namespace {

TEST(TimeZoneTest, TheZoneTzNamesGivesTheOffsetOfEachInstantBySummerTimeToo) {
    struct Case {
        const char* zone;
        std::int64_t utcSeconds;
        int offset;
    } cases[] = {
        {"America/New_York", 1767614400, -300},  // 2026-01-05 12:00 UTC
        {"America/New_York", 1783252800, -240},  // 2026-07-05 12:00 UTC
        // Berlin's summer time begins at 01:00 UTC on the last Sunday of March.
        {"Europe/Berlin", 1774745940, 60},  // 2026-03-29 00:59 UTC
        {"Europe/Berlin", 1774746000, 120},
        {"Asia/Kolkata", 1767614400, 330},
        {"UTC", 1767614400, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.utcSeconds));
        // Must come before SystemTimeZone, whose constructor reads TZ, and stay in scope for Name,
        // which reads it again.
        const glu::testing::ScopedTimeZone zone(c.zone);
        const SystemTimeZone system;
        EXPECT_EQ(system.UtcOffsetMinutes(c.utcSeconds), c.offset);
        EXPECT_EQ(system.Name(), std::string("TZ=") + c.zone);
    }
}

}  // namespace
}  // namespace glu
