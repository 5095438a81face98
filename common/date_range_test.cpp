#include "common/date_range.h"

#include <gtest/gtest.h>

#include "common/command_line.h"

namespace glu {
namespace {

std::optional<std::string> Typed(const char* text) {
    return text ? std::optional<std::string>(text) : std::nullopt;
}

TEST(ResolveDateRangeTest, TypedDatesAndTheDefaultsWorkedByHand) {
    const struct {
        const char* name;
        const char* fromText;  // nullptr: not given
        const char* toText;
        YearDay first;
        int days;
    } cases[] = {
        // Today 01-05-96: yesterday is day 4, 29 days before it day 340 of 95.
        {"default", nullptr, nullptr, {95, 340}, 30},
        {"To", nullptr, "03-01-96", {96, 32}, 30},
        {"From", "12/25/95", nullptr, {95, 359}, 11},
        {"one day", "1/5/96", "010596", {96, 5}, 1},
        {"blanks around", "  12-1-95 ", " 1-1-96", {95, 335}, 32},
        // 1988 is a leap year: days 355 to 366, then 1 to 10 of 1989.
        {"leap year's end", "12/20/88", "1-10-89", {88, 355}, 22},
        // A To day earlier in the year than the From day lies in the year after.
        {"a year", "03-01-96", "02-28-96", {96, 61}, 365},
        // Impossible dates are made real: 02-30-95 is 03-02-95, month 13 the
        // next January.
        {"30 February", "02-30-95", "3/3/95", {95, 61}, 2},
        {"month 13", "13-05-95", "01-06-96", {96, 5}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DaySequence days = ResolveDateRange(Typed(c.fromText), Typed(c.toText), "01-05-96");
        EXPECT_EQ(days.First(), c.first);
        EXPECT_EQ(days.NumberOfDays(), c.days);
    }
}

TEST(ResolveDateRangeTest, TextThatIsNoDateIsAUsageError) {
    for (const char* text : {"tomorrow", "12", "1-5", "12-25-95x", "    ", ""}) {
        SCOPED_TRACE(text);
        for (const bool from : {true, false}) {
            try {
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
