/*
 * Pins the builders to byte layouts written out by hand, so a shifted field or a changed width
 * shows up as a string difference. The user, daily log and sensor day tests compare whole records
 * with their line ends, and the last test checks which sensor readings are refused.
 */
#include "testing/record_builder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "data/record_file.h"

namespace glu::testing {
namespace {

TEST(RecordBuilderTest, AUserRecordHoldsItsFieldsWhereTheFileHasThem) {
    const std::string bytes = UserSetupBytes(
        {{.id = "JD",
          .name = "Jane Doe",
          .events = {{.name = "Breakfast", .time = "0730", .units = "8", .type = "R", .code = "01"},
                     {.name = "Lunch", .time = "1200"}},
          .date = "12-01-95"}});
    // Each event takes 25 bytes, so the 100 spaces are the four events not given. The settings in
    // "Y12 60140N" come from the new user's record, as the test names none.
    EXPECT_EQ(bytes, "JD Jane Doe" + std::string(22, ' ') + "Breakfast   0730  8R01   " +
                         "Lunch       1200" + std::string(9, ' ') + std::string(100, ' ') +
                         "Y12 60140N" + std::string(19, ' ') + "12-01-95\r\n");
}

TEST(RecordBuilderTest, ADailyLogHoldsItsDaysByNumber) {
    const std::string bytes = DailyLogBytes(
        {{2, DayOf({{.time = "0730", .bg = "98", .units = "10", .type = "R", .code = "01"},
                    {},
                    {.bg = "5"}})}});
    // An entry takes 13 bytes and a day six of them, 78. Day 1 is the blank filler; in day 2 the
    // 45 spaces finish entry 3 (6) and cover entries 4 to 6 (39).
    EXPECT_EQ(bytes, std::string(78, ' ') + "\r\n" + "0730 98 10R01" + std::string(13, ' ') +
                         "      5" + std::string(45, ' ') + "\r\n");
}

TEST(RecordBuilderTest, ASensorDayHoldsEachReadingInTheSlotOfItsFiveMinutes) {
    const SensorDayRecord day = SensorDayOf({{.minute = 7 * 60 + 34, .mgdl = 85},
                                             {.minute = 0, .mgdl = 120},
                                             {.minute = 12 * 60, .mark = SensorMark::High},
                                             {.minute = 23 * 60 + 59, .mark = SensorMark::Low},
                                             {.minute = 13 * 60 + 13, .mgdl = 9}});
    // 288 slots of 4 bytes. The first byte is the minute within the slot: 7:34 is minute 454, slot
    // 90 with 4 left over, hence "4 85".
    std::string expected(1152, ' ');
    expected.replace(0, 4, "0120");
    expected.replace(90 * 4, 4, "4 85");
    expected.replace(144 * 4, 4, "0HI ");
    expected.replace(158 * 4, 4, "3  9");
    expected.replace(287 * 4, 4, "4LO ");
    EXPECT_EQ(RecordBytes(day), expected + "\r\n");
}

TEST(RecordBuilderTest, ASensorReadingTheStoreWouldNotKeepIsRefused) {
    // Minute 1440 would fall in slot 288, one past the last.
    const struct {
        const char* name;
        std::vector<SensorFields> readings;
    } cases[] = {
        {"no value", {{.minute = 60}}},
        {"above 999 mg/dl", {{.minute = 60, .mgdl = 1000}}},
        {"past the day's last minute", {{.minute = 24 * 60, .mgdl = 100}}},
        {"two in one slot", {{.minute = 60, .mgdl = 100}, {.minute = 64, .mgdl = 101}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(SensorDayOf(c.readings), std::invalid_argument);
    }
}

}  // namespace
}  // namespace glu::testing
