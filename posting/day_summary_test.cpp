#include "posting/day_summary.h"

#include <gtest/gtest.h>

#include <vector>

namespace glu {
namespace {

struct Reading {
    std::string_view bg;
    std::string_view units;
    std::string_view type;
};

EventEntries DayOf(const std::vector<Reading>& readings) {
    EventEntries entries = BlankDayRecord().entries;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        SetFieldRightAligned(entries[i].bg, readings[i].bg);
        SetFieldRightAligned(entries[i].units, readings[i].units);
        SetFieldText(entries[i].insulinType, readings[i].type);
    }
    return entries;
}

constexpr std::string_view Summary = "Average BG This Day = ";

TEST(DaySummaryTest, TheAverageCountsReadingsAboveZeroAndRoundsHalvesToEven) {
    struct Case {
        const char* name;
        std::vector<Reading> day;
        bool mmol;
        std::string shown;
    } cases[] = {
        {"blank and 0 are no reading",
         {{"120", "", ""}, {"", "", ""}, {"0", "", ""}, {"95", "", ""}},
         false,
         std::string(Summary) + " 108" + "      0   <--Total Units"},
        {"100.5 rounds down",
         {{"100", "", ""}, {"101", "", ""}},
         false,
         std::string(Summary) + " 100" + "      0   <--Total Units"},
        {"101.5 rounds up",
         {{"101", "", ""}, {"102", "", ""}},
         false,
         std::string(Summary) + " 102" + "      0   <--Total Units"},
        {"mmol/l 5.5 and 6.0",
         {{"55", "", ""}, {"60", "", ""}},
         true,
         std::string(Summary) + " 5.8" + "      0   <--Total Units"},
        {"no reading: nothing, not even the units", {{"", "10", "R"}, {"0", "4", "R"}}, false, ""},
        {"letters, points and signs",
         {{"abc", "", ""}, {"-5", "", ""}, {"9.9", "", ""}, {".", "", ""}},
         false,
         std::string(Summary) + "  10" + "      0   <--Total Units"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DaySummaryText(ComputeDaySummary(DayOf(c.day)), c.mmol), c.shown);
    }
}

TEST(DaySummaryTest, UnitsLeaveOutTypeXAndAreRoundedAfterEachDose) {
    struct Case {
        const char* name;
        std::vector<Reading> day;
        int total;
    } cases[] = {
        {"type X is left out", {{"95", "10", "R"}, {"", "4", "X"}, {"", "8", "N"}}, 18},
        {"2.5 rounds to 2, then 5.5 to 6", {{"", "2.5", "R"}, {"", "3.5", "R"}}, 6},
        {"negative doses count", {{"", "-2", "R"}, {"", "5", ""}}, 3},
        {"text the field lets through", {{"", "-", "R"}, {"", ".", "R"}, {"", "9.9", "R"}}, 10},
        {"lower-case x is not type X", {{"", "4", "x"}}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ComputeDaySummary(DayOf(c.day)).totalUnits, c.total);
    }
}

TEST(DaySummaryTest, TheTotalTakesThePlainNumberFormAtColumn46) {
    DaySummary summary{95, 1, -12};
    EXPECT_EQ(DaySummaryText(summary, false),
              "Average BG This Day =   95     -12   <--Total Units");
}

}  // namespace
}  // namespace glu
