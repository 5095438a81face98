/*
 * Checks how typed or missing --from and --to texts become a list of days, with today fixed at
 * 01-05-96 so that the defaults can be worked out by hand. Good ranges are compared by length,
 * both ends and each step between them; bad ones must be usage errors with the exact message.
 */
#include "common/date_range.h"

#include <gtest/gtest.h>

#include "common/command_line.h"

namespace glu {
namespace {

// Keeps an option not given, a null pointer, apart from one given as empty text, which is an error
// and not a default.
std::optional<std::string> Typed(const char* text) {
    return text ? std::optional<std::string>(text) : std::nullopt;
}

TEST(ResolveDateRangeTest, TypedDatesAndTheDefaultsWorkedByHand) {
    // Each DiaryDay is a full year and a day of that year. For "To", 03-01-96 is day 31 + 29 + 1 =
    // 61, and 29 days earlier is day 32. For "two years and a day", one day of 2023, 366 of 2024
    // and 365 of 2025 make 732.
    const struct {
        const char* name;
        const char* fromText;  // nullptr: not given
        const char* toText;
        DiaryDay first;
        DiaryDay last;
        std::size_t days;
    } cases[] = {
        // Today 01-05-96: yesterday is day 4, 29 days before it day 340 of 95.
        {"default", nullptr, nullptr, {1995, 340}, {1996, 4}, 30},
        {"To", nullptr, "03-01-96", {1996, 32}, {1996, 61}, 30},
        {"From", "12/25/95", nullptr, {1995, 359}, {1996, 4}, 11},
        {"one day", "1/5/96", "010596", {1996, 5}, {1996, 5}, 1},
        {"blanks around", "  12-1-95 ", " 1-1-96", {1995, 335}, {1996, 1}, 32},
        // 2088 is a leap year: days 355 to 366, then 1 to 10 of 2089.
        {"leap year's end", "12/20/88", "1-10-89", {2088, 355}, {2089, 10}, 22},
        // From the last day of 2023 to the day before the last of leap 2024.
        {"366 days", "12-31-23", "12-30-24", {2023, 365}, {2024, 365}, 366},
        {"two years and a day", "12-31-23", "12-31-25", {2023, 365}, {2025, 365}, 732},
        {"the century's turn", "12-31-99", "01-01-00", {1999, 365}, {2000, 1}, 2},
        // The default From date never reaches back before the calendar's first day.
        {"the calendar's start", nullptr, "01-10-92", {1992, 1}, {1992, 10}, 10},
        // Impossible dates are made real: 02-30-95 is 03-02-95, month 13 the
        // next January.
        {"30 February", "02-30-95", "3/3/95", {1995, 61}, {1995, 62}, 2},
        {"month 13", "13-05-95", "01-06-96", {1996, 5}, {1996, 6}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<DiaryDay> days =
            ResolveDateRange(Typed(c.fromText), Typed(c.toText), "01-05-96");
        // Must stop the test on a wrong count, since front and back need a list that is not empty.
        ASSERT_EQ(days.size(), c.days);
        EXPECT_EQ(days.front(), c.first);
        EXPECT_EQ(days.back(), c.last);
        // With the ends and the count right, this shows that no day is skipped or repeated, across
        // year ends too.
        for (std::size_t index = 1; index < days.size(); ++index) {
            ASSERT_EQ(days[index], NextDiaryDay(days[index - 1]));
        }
    }
}

TEST(ResolveDateRangeTest, AToDateBeforeTheFromDateIsAUsageError) {
    try {
        // Day 59 of 1996 against day 61. The message shows both dates as made real, not as typed,
        // though here the two look the same.
        ResolveDateRange(Typed("03-01-96"), Typed("02-28-96"), "01-05-96");
        ADD_FAILURE() << "no failure";
    } catch (const CommandLineFailure& failure) {
        EXPECT_EQ(failure.ExitStatus(), UsageErrorStatus);
        EXPECT_EQ(std::string(failure.what()), "--to 02-28-96 is before --from 03-01-96");
    }
}

TEST(ResolveDateRangeTest, TextThatIsNoDateIsAUsageError) {
    // "12" and "1-5" have fewer than four characters, "12-25-95x" has a letter after a good date,
    // and blank or empty text holds no date at all.
    for (const char* text : {"tomorrow", "12", "1-5", "12-25-95x", "    ", ""}) {
        SCOPED_TRACE(text);
        for (const bool from : {true, false}) {
            try {
                // The other side is left to its default, so the error can only come from the text
                // being tried.
                ResolveDateRange(from ? Typed(text) : std::nullopt,
                                 from ? std::nullopt : Typed(text), "01-05-96");
                ADD_FAILURE() << "no failure";
            } catch (const CommandLineFailure& failure) {
                EXPECT_EQ(failure.ExitStatus(), UsageErrorStatus);
                EXPECT_EQ(std::string(failure.what()),
                          std::string(from ? "--from '" : "--to '") + text + "' is not a date");
            }
        }
    }
}

}  // namespace
}  // namespace glu
