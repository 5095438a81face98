/*
 * Checks the walk through a range of days against lists of the days expected. Days and Join build
 * most of those lists, Walk collects what First and repeated calls of Next give, and the test
 * compares the two along with the count and the year length. Several ranges cross a year end, one
 * of them from year 99 to year 0.
 */
#include "common/day_sequence.h"

#include <gtest/gtest.h>

#include <vector>

namespace glu {
namespace {

// Next has no end of its own and would go on past the To day, so NumberOfDays decides when to
// stop. First goes in before the loop, so the list holds at least one day.
std::vector<YearDay> Walk(const DaySequence& sequence) {
    std::vector<YearDay> days{sequence.First()};
    while (static_cast<int>(days.size()) < sequence.NumberOfDays()) {
        days.push_back(sequence.Next(days.back()));
    }
    return days;
}

// Both ends are included, so Days(88, 336, 366) gives 31 entries. The year's length is not checked
// here; the caller has to name a last day that exists.
std::vector<YearDay> Days(int year, int first, int last) {
    std::vector<YearDay> days;
    for (int day = first; day <= last; ++day) days.push_back({year, day});
    return days;
}

std::vector<YearDay> Join(std::vector<YearDay> first, const std::vector<YearDay>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST(DaySequenceTest, WalksTheRangeByDayNumber) {
    struct Case {
        const char* name;
        int fromYear, fromDay, toDay;
        int yearLength;
        std::vector<YearDay> days;
    };
    const Case cases[] = {
        {.name = "one day",
         .fromYear = 95,
         .fromDay = 60,
         .toDay = 60,
         .yearLength = 365,
         .days = {{95, 60}}},
        {.name = "December of a year that is not a leap year",
         .fromYear = 89,
         .fromDay = 335,
         .toDay = 365,
         .yearLength = 365,
         .days = Days(89, 335, 365)},
        {.name = "December of a leap year",
         .fromYear = 88,
         .fromDay = 336,
         .toDay = 366,
         .yearLength = 366,
         .days = Days(88, 336, 366)},
        {.name = "across the end of a leap year",
         .fromYear = 88,
         .fromDay = 355,
         .toDay = 10,
         .yearLength = 366,
         .days = Join(Days(88, 355, 366), Days(89, 1, 10))},
        {.name = "year 99 is followed by year 0",
         .fromYear = 99,
         .fromDay = 364,
         .toDay = 2,
         .yearLength = 365,
         .days = Join(Days(99, 364, 365), Days(0, 1, 2))},
        {.name = "a To day just before the From day is a whole year later",
         .fromYear = 96,
         .fromDay = 100,
         .toDay = 99,
         .yearLength = 366,
         .days = Join(Days(96, 100, 366), Days(97, 1, 99))},
        // The year length is the From year's: a short year has no day 366, so
        // the range goes on into the next year.
        {.name = "To day 366 after a year of 365 days",
         .fromYear = 95,
         .fromDay = 1,
         .toDay = 366,
         .yearLength = 365,
         .days = Join(Days(95, 1, 365), Days(96, 1, 1))},
        {.name = "the next year is walked with the From year's length",
         .fromYear = 95,
         .fromDay = 365,
         .toDay = 1,
         .yearLength = 365,
         .days = {{95, 365}, {96, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DaySequence sequence(c.fromYear, c.fromDay, c.toDay);
        EXPECT_EQ(sequence.YearLength(), c.yearLength);
        // Walk stops by this count, so a wrong count would also give a wrong list below. For day 1
        // to day 366 from year 95 it is 366, one more than the year holds, and the last day is day
        // 1 of 96.
        EXPECT_EQ(sequence.NumberOfDays(), static_cast<int>(c.days.size()));
        EXPECT_EQ(Walk(sequence), c.days);
    }
}

}  // namespace
}  // namespace glu
