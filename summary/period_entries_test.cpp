#include "summary/period_entries.h"

#include <gtest/gtest.h>

#include "summary/diary_fixture.h"

namespace glu {
namespace {

using glu::testing::DayOf;

TEST(ReadStoredNumberTest, BlanksDigitsOrUnreadable) {
    struct Case {
        const char* field;
        bool blank;
        std::optional<int> value;
    } cases[] = {
        {"   ", true, std::nullopt},
        {" 95", false, 95},
        {"120", false, 120},
        {"  0", false, 0},
        {"007", false, 7},
        // What a damaged record or a stray keystroke leaves.
        {"1x5", false, std::nullopt},
        {"-5 ", false, std::nullopt},
        {"9 9", false, std::nullopt},
        {" 5.", false, std::nullopt},
        {"95 ", false, std::nullopt},
        {"\x01\x02\x03", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const StoredNumber number = ReadStoredNumber(c.field);
        EXPECT_EQ(number.blank, c.blank);
        EXPECT_EQ(number.value, c.value);
    }
}

TEST(ReadStoredUnitTenthsTest, WholeOrHalfUnitsOrUnreadable) {
    struct Case {
        const char* field;
        bool blank;
        std::optional<int> tenths;
    } cases[] = {
        {"   ", true, std::nullopt},
        {" 12", false, 120},
        {"4.5", false, 45},
        {" .5", false, 5},
        {"12.", false, 120},
        {"  0", false, 0},
        {"1x5", false, std::nullopt},
        {"4.55", false, std::nullopt},
        {"1.2.", false, std::nullopt},
        {"  .", false, std::nullopt},
        {"-4 ", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const StoredNumber units = ReadStoredUnitTenths(c.field);
        EXPECT_EQ(units.blank, c.blank);
        EXPECT_EQ(units.value, c.tenths);
    }
}

TEST(ReadStoredTimeTest, MinutesAfterMidnightOrUnreadable) {
    struct Case {
        const char* field;
        std::optional<int> minute;
        bool unreadable;
    } cases[] = {
        {"0730", 450, false},          {"0000", 0, false},           {"2359", 1439, false},
        {"    ", std::nullopt, false}, {"2400", std::nullopt, true}, {"0760", std::nullopt, true},
        {"7:30", std::nullopt, true},  {"ab12", std::nullopt, true}, {" 730", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        bool unreadable = false;
        EXPECT_EQ(ReadStoredTime(c.field, unreadable), c.minute);
        EXPECT_EQ(unreadable, c.unreadable);
    }
}

TEST(CollectPeriodEntriesTest, ReadingsAboveZeroAndDosesOtherThanTypeX) {
    const std::vector<DayRecord> days = {
        DayOf({{1, "0730", "120", " 10", "R"},
               {2, "1200", "  0", "  4", "X"},    // BG 0 is no reading; type X is no insulin
               {3, "    ", " 95", "  6", " "}}),  // a reading without a time; a dose without a type
        BlankDayRecord(),
        DayOf({{6, "2330", "210", "   ", " "}}),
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
    DayRecord damaged = DayOf({{1, "0730", "120", "  8", "R"}});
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
}  // namespace glu
