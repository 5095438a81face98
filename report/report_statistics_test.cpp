/*
 * Checks the selections, the counting of a day and the high and low marks against fixed expected
 * values. Entries and targets are built through the record helpers, so the code under test reads
 * them from stored fields. The table of days gives each case new figures, which makes the report
 * totals those of a single day. The event and year tests pass one ReportFigures through several
 * calls instead, to show which sums carry over and which start again.
 */
#include "report/report_statistics.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/record_builder.h"

namespace glu::report {
namespace {

using testing::DayOf;

// Going through a user record matters because the low text must be right-aligned: "60" is stored
// as " 60", whereas a bare "60" would sort above "150" and make that reading low.
TargetRange Targets(std::string low, std::string high) {
    return ReadTargetRange(testing::UserOf({.low = std::move(low), .high = std::move(high)}));
}

// With the code left out, two blanks put no code selection in force, so such a test filters by
// event alone.
ReportSelection Selection(std::string event, std::string code = "  ") {
    return ReportSelection{std::move(event), std::move(code)};
}

TEST(MatchCodeSelectionTest, DigitWildcards) {
    struct Case {
        const char* selection;
        const char* code;
        bool matches;
    };
    // A blank place in the code passes only when both places of the selection are "#": "#5"
    // refuses " 5" and "5#" refuses "5 ", while "##" takes " 7" and "4 ".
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
        // "##" takes a code of one digit as the posting program stores it
        // typed either way, as the code list matches it.
        {"##", "4 ", true},
        {"##", " 7", true},
        {"##", "A7", false},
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
        // The quotes make blanks visible in a failure message, where " 5" and "5 " would otherwise
        // be hard to tell apart.
        SCOPED_TRACE(std::string("selection '") + c.selection + "' code '" + c.code + "'");
        // The event "0" has no influence here, since MatchCodeSelection reads only the code
        // selection.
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
    // One blank is not enough to switch the selection off: " 5" differs from two blanks in its
    // second character and sorts above them.
    EXPECT_TRUE(IsCodeSelectionInForce(Selection("0", " 5")));
}

TEST(ComputeDayFiguresTest, CountsTheDayTheEventsAndTheReport) {
    // The day and report members hold expected results. A figure a case does not name is 0 and is
    // compared as 0, so a count that appears where none belongs fails the case too.
    struct Case {
        const char* name;
        EventEntries entries;
        ReportSelection selection;
        const char* low;
        const char* high;
        DayFigures day;
        ReportCounters report;
    };
    // The sums can be followed by hand. 180 + 181 + 60 + 59 make 480, which over four tests is
    // 120, and the half units are 45 + 45 + 5 + 5 = 100 tenths. Under "#5" the codes "05" and "15"
    // both match, so 12 units of type X and 8 of type R make 120 + 80 = 200 tenths. Among the
    // readings that are no tests, "-", "." and "abc" are the 3 damaged fields, while the blank,
    // the NUL bytes and "0" are not damage.
    const Case cases[] = {
        {"two readings and a blank field: 235 / 2 = 117.5 rounds to the even 118",
         DayOf({{.bg = "95"}, {.bg = "140"}, {}}).entries,
         Selection("0"),
         "60",
         "140",
         {.tests = 2, .bgAverage = 118},
         {.tests = 2, .bgSum = 235}},
        {"233 / 2 = 116.5 rounds to the even 116",
         DayOf({{.bg = "93"}, {.bg = "140"}}).entries,
         Selection("0"),
         "60",
         "140",
         {.tests = 2, .bgAverage = 116},
         {.tests = 2, .bgSum = 233}},
        {"a reading equal to a target is neither high nor low",
         DayOf({{.bg = "180"}, {.bg = "181"}, {.bg = "60"}, {.bg = "59"}}).entries,
         Selection("0"),
         "60",
         "180",
         {.tests = 4, .bgAverage = 120},
         {.tests = 4, .bgSum = 480, .highCount = 1, .lowCount = 1}},
        {"a target high below the low counts one reading both high and low",
         DayOf({{.bg = "100"}}).entries,
         Selection("0"),
         "120",
         " 80",
         {.tests = 1, .bgAverage = 100},
         {.tests = 1, .bgSum = 100, .highCount = 1, .lowCount = 1}},
        // A blank, NUL or unreadable reading sorts below " 60" but is no test;
        // NUL bytes are no value, as blanks are, and so no damage.
        {"readings that are no tests are neither high nor low",
         DayOf({{},
                {.bg = std::string("\0\0\0", 3)},
                {.bg = "-"},
                {.bg = "."},
                {.bg = "abc"},
                {.bg = "0"}})
             .entries,
         Selection("0"),
         "60",
         "140",
         {.damagedFields = 3},
         {.damagedFields = 3}},
        // Doses are added as stored: rounded one by one, these would make 8.
        {"half units",
         DayOf({{.units = "4.5", .type = "R"},
                {.units = "4.5", .type = "R"},
                {.units = ".5", .type = "N"},
                {.units = "0.5", .type = "R"}})
             .entries,
         Selection("0"),
         "60",
         "140",
         {.unitTenths = 100, .insulinEntries = 4},
         {.insulinDays = 1, .insulinEntries = 4, .unitTenths = 100}},
        {"a negative dose and a BG with a point are damaged, in no figure",
         DayOf({{.bg = "1.5", .units = "-5", .type = "R"}, {.bg = "90", .units = "3", .type = "R"}})
             .entries,
         Selection("0"),
         "60",
         "140",
         {.tests = 1, .bgAverage = 90, .unitTenths = 30, .insulinEntries = 1, .damagedFields = 2},
         {.tests = 1,
          .bgSum = 90,
          .insulinDays = 1,
          .insulinEntries = 1,
          .unitTenths = 30,
          .damagedFields = 2}},
        {"units of type X count nowhere without a code selection",
         DayOf({{.units = "12", .type = "X", .code = "05"},
                {.units = "8", .type = "R", .code = "05"}})
             .entries,
         Selection("0"),
         "60",
         "140",
         {.unitTenths = 80, .insulinEntries = 1},
         {.insulinDays = 1, .insulinEntries = 1, .unitTenths = 80}},
        {"units of type X count for the day under a matching code selection",
         DayOf({{.units = "12", .type = "X", .code = "05"},
                {.units = "8", .type = "R", .code = "15"}})
             .entries,
         Selection("0", "#5"),
         "60",
         "140",
         {.unitTenths = 200, .insulinEntries = 2},
         {.insulinDays = 1, .insulinEntries = 2, .unitTenths = 200}},
        {"a day with only units of type X is no insulin day",
         DayOf({{.units = "12", .type = "X", .code = "05"}}).entries,
         Selection("0"),
         "60",
         "140",
         {},
         {}},
        {"event selection 3: the other events add nothing",
         DayOf({{.bg = "200", .units = "5", .type = "R"},
                {.bg = "50", .units = "6", .type = "R"},
                {.bg = "150", .units = "7", .type = "N"},
                {.bg = "40", .units = "8", .type = "R"},
                {.bg = "90"},
                {.bg = "100"}})
             .entries,
         Selection("3"),
         "60",
         "140",
         {.tests = 1, .bgAverage = 150, .unitTenths = 70, .insulinEntries = 1},
         {.tests = 1,
          .bgSum = 150,
          .highCount = 1,
          .insulinDays = 1,
          .insulinEntries = 1,
          .unitTenths = 70}},
        {"a code selection takes only the events whose code matches",
         DayOf({{.bg = "200", .code = "15"}, {.bg = "50", .code = "16"}, {.bg = "150"}}).entries,
         Selection("0", "#5"),
         "60",
         "140",
         {.tests = 1, .bgAverage = 200},
         {.tests = 1, .bgSum = 200, .highCount = 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The figures must be declared inside the loop, because the report counters are never
        // cleared and would carry one case's totals into the next.
        ReportFigures figures;
        ComputeDayFigures(c.entries, c.selection, Targets(c.low, c.high), figures);
        // Comparing member by member lets a failure name the figure, and the trace above names the
        // case. The event counters are not compared here; EventCountersKeepOnlyTheirOwnEvent
        // covers them.
        EXPECT_EQ(figures.day.tests, c.day.tests);
        EXPECT_EQ(figures.day.bgAverage, c.day.bgAverage);
        EXPECT_EQ(figures.day.unitTenths, c.day.unitTenths);
        EXPECT_EQ(figures.day.damagedFields, c.day.damagedFields);
        EXPECT_EQ(figures.day.insulinEntries, c.day.insulinEntries);
        EXPECT_EQ(figures.report.tests, c.report.tests);
        EXPECT_EQ(figures.report.bgSum, c.report.bgSum);
        EXPECT_EQ(figures.report.highCount, c.report.highCount);
        EXPECT_EQ(figures.report.lowCount, c.report.lowCount);
        EXPECT_EQ(figures.report.insulinDays, c.report.insulinDays);
        EXPECT_EQ(figures.report.insulinEntries, c.report.insulinEntries);
        EXPECT_EQ(figures.report.unitTenths, c.report.unitTenths);
        EXPECT_EQ(figures.report.damagedFields, c.report.damagedFields);
    }
}

TEST(ComputeDayFiguresTest, EventCountersKeepOnlyTheirOwnEvent) {
    ReportFigures figures;
    const TargetRange targets = Targets("60", "140");
    ComputeDayFigures(DayOf({{.bg = "100", .units = "10", .type = "R"},
                             {.units = "12", .type = "X"},
                             {.bg = "120"}})
                          .entries,
                      Selection("0"), targets, figures);
    // The second day goes on top of the first: event 1 rises from 100 to 210 over two readings,
    // and from 100 to 300 tenths over two doses. Its dose is type R on one day and N on the other,
    // and both belong in the same sum.
    ComputeDayFigures(
        DayOf({{.bg = "110", .units = "20", .type = "N"}, {.units = "12", .type = "X"}, {}})
            .entries,
        Selection("0"), targets, figures);
    const EventCounter& first = figures.events[0];
    EXPECT_EQ(first.bgSum, 210);
    EXPECT_EQ(first.bgCount, 2);
    EXPECT_EQ(first.unitTenthsSum, 300);
    EXPECT_EQ(first.unitsCount, 2);
    // Units of type X never reach the event's counters.
    EXPECT_EQ(figures.events[1].unitTenthsSum, 0);
    EXPECT_EQ(figures.events[1].unitsCount, 0);
    // Event 3 has a reading on the first day only, so the blank of the second day must leave both
    // its sum and its count alone.
    EXPECT_EQ(figures.events[2].bgSum, 120);
    EXPECT_EQ(figures.events[2].bgCount, 1);
    // Each call adds at most one insulin day, however many doses it finds; here the dose of event
    // 1 makes both days count.
    EXPECT_EQ(figures.report.insulinDays, 2);
}

TEST(ComputeDayFiguresTest, AWholeYearOfHighReadingsKeepsItsSums) {
    ReportFigures figures;
    const TargetRange targets = Targets("60", "140");
    // 999 is the highest number three characters can hold, so a day with it in all six events
    // gives the largest sum of readings.
    const EventEntries day = DayOf({{.bg = "999", .units = "999", .type = "R"},
                                    {.bg = "999", .units = "999", .type = "R"},
                                    {.bg = "999", .units = "999", .type = "R"},
                                    {.bg = "999", .units = "999", .type = "R"},
                                    {.bg = "999", .units = "999", .type = "R"},
                                    {.bg = "999", .units = "999", .type = "R"}})
                                 .entries;
    // 366 calls stand for a leap year, with the same figures passed to each so that the sums build
    // up.
    for (int n = 0; n < 366; ++n) ComputeDayFigures(day, Selection("0"), targets, figures);
    EXPECT_EQ(figures.report.tests, 366 * 6);
    // 2,196 readings of 999 make 2,193,804, and the doses below make 21,938,040 tenths, so the
    // expected products still fit an int.
    EXPECT_EQ(figures.report.bgSum, 366 * 6 * 999);
    EXPECT_EQ(figures.report.unitTenths, 366 * 6 * 9990);
    EXPECT_EQ(figures.report.highCount, 366 * 6);
    EXPECT_EQ(figures.events[5].bgSum, 366 * 999);
    // This also shows that the day starts afresh. If it did not, the second call would begin with
    // the average 999 and 6 tests, and (999 + 5994) / 12 would give 583.
    EXPECT_EQ(figures.day.bgAverage, 999);
}

TEST(MarkTest, ReadingsByTextAndAveragesByValue) {
    const TargetRange targets = Targets("60", "140");
    // MarkReading compares the text as it gets it, so readings are passed here in their stored
    // width of three characters; a bare "99" would sort above "140".
    EXPECT_EQ(MarkReading(targets, "141"), BgMark::High);
    EXPECT_EQ(MarkReading(targets, "140"), BgMark::None);
    EXPECT_EQ(MarkReading(targets, " 59"), BgMark::Low);
    EXPECT_EQ(MarkReading(targets, "   "), BgMark::None);
    // The length has to be given, since a view made from the literal alone would end at the first
    // NUL and be empty.
    EXPECT_EQ(MarkReading(targets, std::string_view("\0\0\0", 3)), BgMark::None);
    EXPECT_EQ(MarkAverage(targets, 141), BgMark::High);
    EXPECT_EQ(MarkAverage(targets, 59), BgMark::Low);
    // A day without tests has the average 0, which must stay unmarked although it is below the low
    // target of 60.
    EXPECT_EQ(MarkAverage(targets, 0), BgMark::None);
}

}  // namespace
}  // namespace glu::report
