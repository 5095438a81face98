#include "report/report_statistics.h"

#include <gtest/gtest.h>

#include <cstring>

namespace glu {
namespace {

// One event's stored fields: time 4, BG 3, units 3, type 1, code 2.
EventEntry Entry(std::string_view bg, std::string_view units = "   ", char type = ' ',
                 std::string_view code = "  ") {
    EventEntry entry;
    std::memset(&entry, ' ', sizeof entry);
    SetFieldRightAligned(entry.bg, bg);
    SetFieldRightAligned(entry.units, units);
    entry.insulinType[0] = type;
    SetFieldText(entry.userCode, code);
    return entry;
}

EventEntries Day(std::initializer_list<EventEntry> entries) {
    EventEntries day = BlankDayRecord().entries;
    std::copy(entries.begin(), entries.end(), day.begin());
    return day;
}

TargetRange Targets(std::string_view low, std::string_view high) {
    UserSetupRecord user = BlankUserSetupRecord();
    SetFieldRightAligned(user.targetLow, low);
    SetFieldRightAligned(user.targetHigh, high);
    return ReadTargetRange(user);
}

ReportSelection Selection(std::string event, std::string code = "  ") {
    return ReportSelection{std::move(event), std::move(code)};
}

TEST(MatchCodeSelectionTest, DigitWildcards) {
    struct Case {
        const char* selection;
        const char* code;
        bool matches;
    };
    const Case cases[] = {
        // "#" stands for one digit in its place.
        {"#5", "05", true},
        {"#5", "35", true},
        {"#5", "95", true},
        {"#5", "36", false},
        {"#5", "A5", false},
        {"#5", " 5", false},
        {"5#", "50", true},
        {"5#", "57", true},
        {"5#", "59", true},
        {"5#", "60", false},
        {"5#", "5 ", false},
        {"##", "00", true},
        {"##", "42", true},
        {"##", "4 ", false},
        {"##", "AB", false},
        // Without "#" only the code itself.
        {"05", "05", true},
        {"05", "06", false},
        {"A ", "A ", true},
        // A code of two blanks never matches, not even a selection of blanks.
        {"##", "  ", false},
        {"  ", "  ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("selection '") + c.selection + "' code '" + c.code + "'");
        EXPECT_EQ(MatchCodeSelection(Selection("0", c.selection), c.code), c.matches);
    }
}

TEST(EventSelectionTest, ZeroTakesEveryEventAndADigitOnlyItsEvent) {
    for (int event = 1; event <= EventCount; ++event) {
        SCOPED_TRACE(event);
        EXPECT_TRUE(IsEventSelected(Selection("0"), event));
        EXPECT_EQ(IsEventSelected(Selection("3"), event), event == 3);
    }
    EXPECT_FALSE(IsEventSelectionInForce(Selection("0")));
    EXPECT_TRUE(IsEventSelectionInForce(Selection("6")));
    EXPECT_FALSE(IsCodeSelectionInForce(Selection("0", "  ")));
    EXPECT_TRUE(IsCodeSelectionInForce(Selection("0", " 5")));
}

TEST(ComputeDayFiguresTest, CountsTheDayTheEventsAndTheReport) {
    struct Case {
        const char* name;
        EventEntries entries;
        ReportSelection selection;
        const char* low;
        const char* high;
        DayFigures day;
        ReportCounters report;
    };
    const Case cases[] = {
        {"two readings and a blank field: 235 / 2 = 117.5 rounds to the even 118",
         Day({Entry("95"), Entry("140"), Entry("")}),
         Selection("0"),
         "60",
         "140",
         {2, 118, 0, 0},
         {2, 235, 0, 0, 0, 0, 0}},
        {"233 / 2 = 116.5 rounds to the even 116",
         Day({Entry("93"), Entry("140")}),
         Selection("0"),
         "60",
         "140",
         {2, 116, 0, 0},
         {2, 233, 0, 0, 0, 0, 0}},
        {"a reading equal to a target is neither high nor low",
         Day({Entry("180"), Entry("181"), Entry("60"), Entry("59")}),
         Selection("0"),
         "60",
         "180",
         {4, 120, 0, 0},
         {4, 480, 1, 1, 0, 0, 0}},
        {"a target high below the low counts one reading both high and low",
         Day({Entry("100")}),
         Selection("0"),
         "120",
         " 80",
         {1, 100, 0, 0},
         {1, 100, 1, 1, 0, 0, 0}},
        // A blank, NUL or unreadable reading sorts below " 60" but is no test.
        {"readings that are no tests are neither high nor low",
         Day({Entry(""), Entry(std::string_view("\0\0\0", 3)), Entry("-"), Entry("."), Entry("abc"),
              Entry("0")}),
         Selection("0"),
         "60",
         "140",
         {0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0}},
        {"units of type X count nowhere without a code selection",
         Day({Entry("", "12", 'X', "05"), Entry("", "8", 'R', "05")}),
         Selection("0"),
         "60",
         "140",
         {0, 0, 8, 1},
         {0, 0, 0, 0, 1, 1, 8}},
        {"units of type X count for the day under a matching code selection",
         Day({Entry("", "12", 'X', "05"), Entry("", "8", 'R', "15")}),
         Selection("0", "#5"),
         "60",
         "140",
         {0, 0, 20, 2},
         {0, 0, 0, 0, 1, 2, 20}},
        {"a day with only units of type X is no insulin day",
         Day({Entry("", "12", 'X', "05")}),
         Selection("0"),
         "60",
         "140",
         {0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0}},
        {"event selection 3: the other events add nothing",
         Day({Entry("200", "5", 'R'), Entry("50", "6", 'R'), Entry("150", "7", 'N'),
              Entry("40", "8", 'R'), Entry("90"), Entry("100")}),
         Selection("3"),
         "60",
         "140",
         {1, 150, 7, 1},
         {1, 150, 1, 0, 1, 1, 7}},
        {"a code selection takes only the events whose code matches",
         Day({Entry("200", "", ' ', "15"), Entry("50", "", ' ', "16"),
              Entry("150", "", ' ', "  ")}),
         Selection("0", "#5"),
         "60",
         "140",
         {1, 200, 0, 0},
         {1, 200, 1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportFigures figures;
        ComputeDayFigures(c.entries, c.selection, Targets(c.low, c.high), figures);
        EXPECT_EQ(figures.day.tests, c.day.tests);
        EXPECT_EQ(figures.day.bgAverage, c.day.bgAverage);
        EXPECT_EQ(figures.day.units, c.day.units);
        EXPECT_EQ(figures.day.insulinEntries, c.day.insulinEntries);
        EXPECT_EQ(figures.report.tests, c.report.tests);
        EXPECT_EQ(figures.report.bgSum, c.report.bgSum);
        EXPECT_EQ(figures.report.highCount, c.report.highCount);
        EXPECT_EQ(figures.report.lowCount, c.report.lowCount);
        EXPECT_EQ(figures.report.insulinDays, c.report.insulinDays);
        EXPECT_EQ(figures.report.insulinEntries, c.report.insulinEntries);
        EXPECT_EQ(figures.report.units, c.report.units);
    }
}

TEST(ComputeDayFiguresTest, EventCountersKeepOnlyTheirOwnEvent) {
    ReportFigures figures;
    const TargetRange targets = Targets("60", "140");
    ComputeDayFigures(Day({Entry("100", "10", 'R'), Entry("", "12", 'X'), Entry("120")}),
                      Selection("0"), targets, figures);
    ComputeDayFigures(Day({Entry("110", "20", 'N'), Entry("", "12", 'X'), Entry("")}),
                      Selection("0"), targets, figures);
    const EventCounter& first = figures.events[0];
    EXPECT_EQ(first.bgSum, 210);
    EXPECT_EQ(first.bgCount, 2);
    EXPECT_EQ(first.unitsSum, 30);
    EXPECT_EQ(first.unitsCount, 2);
    // Units of type X never reach the event's counters.
    EXPECT_EQ(figures.events[1].unitsSum, 0);
    EXPECT_EQ(figures.events[1].unitsCount, 0);
    EXPECT_EQ(figures.events[2].bgSum, 120);
    EXPECT_EQ(figures.events[2].bgCount, 1);
    EXPECT_EQ(figures.report.insulinDays, 2);
}

TEST(ComputeDayFiguresTest, AWholeYearOfHighReadingsKeepsItsSums) {
    ReportFigures figures;
    const TargetRange targets = Targets("60", "140");
    const EventEntries day =
        Day({Entry("999", "999", 'R'), Entry("999", "999", 'R'), Entry("999", "999", 'R'),
             Entry("999", "999", 'R'), Entry("999", "999", 'R'), Entry("999", "999", 'R')});
    for (int n = 0; n < 366; ++n) ComputeDayFigures(day, Selection("0"), targets, figures);
    EXPECT_EQ(figures.report.tests, 366 * 6);
    EXPECT_EQ(figures.report.bgSum, 366 * 6 * 999);
    EXPECT_EQ(figures.report.units, 366 * 6 * 999);
    EXPECT_EQ(figures.report.highCount, 366 * 6);
    EXPECT_EQ(figures.events[5].bgSum, 366 * 999);
    EXPECT_EQ(figures.day.bgAverage, 999);
}

TEST(MarkTest, ReadingsByTextAndAveragesByValue) {
    const TargetRange targets = Targets("60", "140");
    EXPECT_EQ(MarkReading(targets, "141"), BgMark::High);
    EXPECT_EQ(MarkReading(targets, "140"), BgMark::None);
    EXPECT_EQ(MarkReading(targets, " 59"), BgMark::Low);
    EXPECT_EQ(MarkReading(targets, "   "), BgMark::None);
    EXPECT_EQ(MarkReading(targets, std::string_view("\0\0\0", 3)), BgMark::None);
    EXPECT_EQ(MarkAverage(targets, 141), BgMark::High);
    EXPECT_EQ(MarkAverage(targets, 59), BgMark::Low);
    EXPECT_EQ(MarkAverage(targets, 0), BgMark::None);
}

}  // namespace
}  // namespace glu
