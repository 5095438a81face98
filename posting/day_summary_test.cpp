/*
 * Checks the summary from entry fields to finished row, blanks included. The two tables build a
 * day with DayOf, sum it with ComputeDaySummary and compare what DaySummaryText makes of it; one
 * varies the readings, the other the doses. The last test formats a summary filled in by hand.
 */
#include "posting/day_summary.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/record_builder.h"

namespace glu::posting {
namespace {

using testing::DayOf;
using testing::EntryFields;

// These 22 characters are followed by four for the average and five blanks before the total
// begins.
constexpr std::string_view Summary = "Average BG This Day = ";

// It takes both half cases to show the rule: 100.5 goes to 100 and 101.5 to 102, where rounding
// halves up would give 101 first and cutting off would give 101 second. In the first case 215 over
// 2 readings is 107.5, shown as 108; counting the blank and the 0 as well would show 54.
TEST(DaySummaryTest, TheAverageCountsReadingsAboveZeroAndRoundsHalvesToEven) {
    struct Case {
        const char* name;
        std::vector<EntryFields> day;
        bool mmol;
        // Six blanks stand before a total of 0: five of padding and one in the place of a minus
        // sign.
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
        // The doses confirmed are shown whether or not the day has a reading.
        {"no reading: the units all the same",
         {{.units = "10", .type = "R"}, {.bg = "0", .units = "4", .type = "R"}},
         false,
         std::string(Summary) + "   -" + "      14   <--Total Units"},
        // Damaged fields, as no program writes them, are no readings.
        {"letters, points and signs beside a reading",
         {{.bg = "abc"}, {.bg = "-5"}, {.bg = "9.9"}, {.bg = "."}, {.bg = "150"}},
         false,
         std::string(Summary) + " 150" + "      0   <--Total Units"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DaySummaryText(ComputeDaySummary(DayOf(c.day).entries), c.mmol), c.shown);
    }
}

// The tenths are checked beside the shown text because rounding hides a lost half: 2.5 units show
// as 2, and only the 25 tenths prove that the half was read and added.
TEST(DaySummaryTest, UnitsAreAddedAsStoredAndRoundedOnceWhereShown) {
    struct Case {
        const char* name;
        std::vector<EntryFields> day;
        int tenths;
        const char* shown;  // the total as the summary row shows it
        // In the last case "-", "." and "1-2" make 3, while 9.9 is a good dose of 99 tenths that
        // shows as 10.
        int damaged;
    } cases[] = {
        {"type X is left out",
         {{.bg = "95", .units = "10", .type = "R"},
          {.units = "4", .type = "X"},
          {.units = "8", .type = "N"}},
         180,
         " 18 ",
         0},
        // Rounded dose by dose, four halves would make 0 and these 8.
        {"four half units",
         {{.bg = "95", .units = ".5", .type = "R"},
          {.units = "0.5", .type = "R"},
          {.units = "0.5", .type = "R"},
          {.units = ".5", .type = "N"}},
         20,
         " 2 ",
         0},
        {"4.5, 4.5, 0.5 and 0.5",
         {{.bg = "95", .units = "4.5", .type = "R"},
          {.units = "4.5", .type = "R"},
          {.units = "0.5", .type = "R"},
          {.units = "0.5", .type = "R"}},
         100,
         " 10 ",
         0},
        {"a half to the even total", {{.bg = "95", .units = "2.5", .type = "R"}}, 25, " 2 ", 0},
        {"lower-case x is not type X", {{.bg = "95", .units = "4", .type = "x"}}, 40, " 4 ", 0},
        // Text no program stores is in no total, and is counted as damaged.
        {"a negative dose",
         {{.bg = "95", .units = "-2", .type = "R"}, {.units = "5"}},
         50,
         " 5 ",
         1},
        {"signs, points and two decimals",
         {{.bg = "95", .units = "-", .type = "R"},
          {.units = ".", .type = "R"},
          {.units = "9.9", .type = "R"},
          {.units = "1-2", .type = "R"}},
         99,
         " 10 ",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DaySummary summary = ComputeDaySummary(DayOf(c.day).entries);
        EXPECT_EQ(summary.totalUnitTenths, c.tenths);
        EXPECT_EQ(summary.damagedFields, c.damaged);
        // The first entry of each case holds the BG 95 and no other entry has one, so the average
        // stays the same and only the total varies.
        EXPECT_EQ(DaySummaryText(summary, false),
                  std::string(Summary) + "  95     " + c.shown + "  <--Total Units");
    }
}

TEST(DaySummaryTest, TheTotalTakesThePlainNumberFormAtColumn46) {
    // The negative total is set by hand, since ComputeDaySummary adds nothing for a dose such as
    // "-2". -12.5 rounds to the even -12, and the minus sign takes the place of the blank before a
    // positive number, so the digits keep their column.
    DaySummary summary{.bgSum = 95, .bgCount = 1, .totalUnitTenths = -125};
    EXPECT_EQ(DaySummaryText(summary, false),
              "Average BG This Day =   95     -12   <--Total Units");
}

}  // namespace
}  // namespace glu::posting
