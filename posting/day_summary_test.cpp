/*
 * Checks the sums taken from a day's entries and the text made from them. The table cases build a
 * day from a few field values and pass it through ComputeDaySummary; the average cases go on
 * through DaySummaryText and compare the whole text, the unit cases compare the total alone.
 */
#include "posting/day_summary.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/record_builder.h"

namespace glu {
namespace {

using testing::DayOf;
using testing::EntryFields;

constexpr std::string_view Summary = "Average BG This Day = ";

// 120 and 95 average 107.5, shown as 108, the even neighbour. 55 and 60 tenths average 57.5, which
// becomes 58 and is shown as 5.8. In the last case 9.9 is read as 10 and the other three are no
// readings.
TEST(DaySummaryTest, TheAverageCountsReadingsAboveZeroAndRoundsHalvesToEven) {
    struct Case {
        const char* name;
        std::vector<EntryFields> day;
        bool mmol;
        std::string shown;
    } cases[] = {
        {"blank and 0 are no reading",
         {{.bg = "120"}, {}, {.bg = "0"}, {.bg = "95"}},
         false,
         std::string(Summary) + " 108" + "      0   <--Total Units"},
        {"100.5 rounds down",
         {{.bg = "100"}, {.bg = "101"}},
         false,
         std::string(Summary) + " 100" + "      0   <--Total Units"},
        {"101.5 rounds up",
         {{.bg = "101"}, {.bg = "102"}},
         false,
         std::string(Summary) + " 102" + "      0   <--Total Units"},
        {"mmol/l 5.5 and 6.0",
         {{.bg = "55"}, {.bg = "60"}},
         true,
         std::string(Summary) + " 5.8" + "      0   <--Total Units"},
        {"no reading: nothing, not even the units",
         {{.units = "10", .type = "R"}, {.bg = "0", .units = "4", .type = "R"}},
         false,
         ""},
        {"letters, points and signs",
         {{.bg = "abc"}, {.bg = "-5"}, {.bg = "9.9"}, {.bg = "."}},
         false,
         std::string(Summary) + "  10" + "      0   <--Total Units"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DaySummaryText(ComputeDaySummary(DayOf(c.day).entries), c.mmol), c.shown);
    }
}

// A dose with a blank type counts, as the 5 in -2 + 5 = 3 does. A lone sign or point adds 0, so
// the 10 comes from 9.9 alone.
TEST(DaySummaryTest, UnitsLeaveOutTypeXAndAreRoundedAfterEachDose) {
    struct Case {
        const char* name;
        std::vector<EntryFields> day;
        int total;
    } cases[] = {
        {"type X is left out",
         {{.bg = "95", .units = "10", .type = "R"},
          {.units = "4", .type = "X"},
          {.units = "8", .type = "N"}},
         18},
        {"2.5 rounds to 2, then 5.5 to 6",
         {{.units = "2.5", .type = "R"}, {.units = "3.5", .type = "R"}},
         6},
        {"negative doses count", {{.units = "-2", .type = "R"}, {.units = "5"}}, 3},
        {"text the field lets through",
         {{.units = "-", .type = "R"}, {.units = ".", .type = "R"}, {.units = "9.9", .type = "R"}},
         10},
        {"lower-case x is not type X", {{.units = "4", .type = "x"}}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ComputeDaySummary(DayOf(c.day).entries).totalUnits, c.total);
    }
}

// The minus sign takes the place of the blank in front of a positive number, so the sign itself
// stands at column 46.
TEST(DaySummaryTest, TheTotalTakesThePlainNumberFormAtColumn46) {
    DaySummary summary{.bgSum = 95, .bgCount = 1, .totalUnits = -12};
    EXPECT_EQ(DaySummaryText(summary, false),
              "Average BG This Day =   95     -12   <--Total Units");
}

}  // namespace
}  // namespace glu
