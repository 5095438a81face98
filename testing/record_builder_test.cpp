/*
 * Compares built bytes with literal file images, so a changed width, alignment or field order
 * shows up as a mismatch.
 */
#include "testing/record_builder.h"

#include <gtest/gtest.h>

#include <string>

namespace glu::testing {
namespace {

TEST(RecordBuilderTest, AUserRecordHoldsItsFieldsWhereTheFileHasThem) {
    const std::string bytes = UserSetupBytes(
        {{.id = "JD",
          .name = "Jane Doe",
          .events = {{.name = "Breakfast", .time = "0730", .units = "8", .type = "R", .code = "01"},
                     {.name = "Lunch", .time = "1200"}},
          .date = "12-01-95"}});
    // The name fills 30 columns (8 + 22) and each event 25, so the 100 blanks are the four events
    // not given. The "60" gains a leading blank from right alignment.
    EXPECT_EQ(bytes, "JD Jane Doe" + std::string(22, ' ') + "Breakfast   0730  8R01   " +
                         "Lunch       1200" + std::string(9, ' ') + std::string(100, ' ') +
                         "Y12 60140N" + std::string(19, ' ') + "12-01-95\r\n");
}

TEST(RecordBuilderTest, ADailyLogHoldsItsDaysByNumber) {
    const std::string bytes = DailyLogBytes(
        {{2, DayOf({{.time = "0730", .bg = "98", .units = "10", .type = "R", .code = "01"},
                    {},
                    {.bg = "5"}})}});
    // Day 1 is the blank record of 78 columns and its line end. Each entry takes 13 columns; the
    // 45 blanks are the third entry's last 6 and three empty entries.
    EXPECT_EQ(bytes, std::string(78, ' ') + "\r\n" + "0730 98 10R01" + std::string(13, ' ') +
                         "      5" + std::string(45, ' ') + "\r\n");
}

}  // namespace
}  // namespace glu::testing
