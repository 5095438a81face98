#include "summary/period_entries.h"

#include <gtest/gtest.h>

#include "testing/record_builder.h"

namespace glu::summary {
namespace {

using glu::testing::DayOf;

TEST(CollectPeriodEntriesTest, ReadingsAboveZeroAndDosesOtherThanTypeX) {
    const std::vector<DayRecord> days = {
        DayOf({{.time = "0730", .bg = "120", .units = " 10", .type = "R"},
               // BG 0 is no reading; type X is no insulin
               {.time = "1200", .bg = "  0", .units = "  4", .type = "X"},
               // a reading without a time; a dose without a type
               {.time = "    ", .bg = " 95", .units = "  6", .type = " "}}),
        BlankDayRecord(),
        DayOf({{}, {}, {}, {}, {}, {.time = "2330", .bg = "210", .units = "   ", .type = " "}}),
    };
    const PeriodEntries period = CollectPeriodEntries(days);
    EXPECT_EQ(period.numberOfDays, 3);
    ASSERT_EQ(period.readings.size(), 3u);
    EXPECT_EQ(period.readings[0].value, 120);
    EXPECT_EQ(period.readings[0].event, 0);
    EXPECT_EQ(period.readings[0].minuteOfDay, 450);
    EXPECT_EQ(period.readings[1].value, 95);
    EXPECT_EQ(period.readings[1].event, 2);
    EXPECT_FALSE(period.readings[1].minuteOfDay);
    EXPECT_EQ(period.readings[2].day, 2);
    EXPECT_EQ(period.readings[2].event, 5);
    ASSERT_EQ(period.doses.size(), 2u);
    EXPECT_EQ(period.doses[0].unitTenths, 100);
    EXPECT_EQ(period.doses[0].insulinType, 'R');
    EXPECT_EQ(period.doses[1].unitTenths, 60);
    EXPECT_EQ(period.doses[1].insulinType, ' ');
    EXPECT_EQ(period.unreadableFields, 0);
}

TEST(CollectPeriodEntriesTest, DamagedFieldsAreLeftOutAndCounted) {
    DayRecord damaged = DayOf({{.time = "0730", .bg = "120", .units = "  8", .type = "R"}});
    // A record overwritten with bytes that are no numbers: time, BG and units
    // of entry 2, and a BG that would read as 1 if its digits were taken.
    const std::string garbage = "9x:0\x01\x02\x03-3 N  ";
    std::copy(garbage.begin(), garbage.end(), reinterpret_cast<char*>(&damaged.entries[1]));
    SetFieldText(damaged.entries[2].bg, "1\x1a ");
    const PeriodEntries period = CollectPeriodEntries({damaged});
    ASSERT_EQ(period.readings.size(), 1u);
    EXPECT_EQ(period.readings[0].value, 120);
    ASSERT_EQ(period.doses.size(), 1u);
    EXPECT_EQ(period.unreadableFields, 4);
}

}  // namespace
}  // namespace glu::summary
