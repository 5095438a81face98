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
        {"one day", "1/5/96", "01-05-1996", {1996, 5}, {1996, 5}, 1},
        {"blanks around", "  12-1-95 ", " 1-1-96", {1995, 335}, {1996, 1}, 32},
        // 2088 is a leap year: days 355 to 366, then 1 to 10 of 2089.
        {"leap year's end", "12/20/88", "1-10-89", {2088, 355}, {2089, 10}, 22},
        // From the last day of 2023 to the day before the last of leap 2024.
        {"366 days", "12-31-23", "12-30-24", {2023, 365}, {2024, 365}, 366},
        {"two years and a day", "12-31-23", "12-31-25", {2023, 365}, {2025, 365}, 732},
        {"the century's turn", "12-31-99", "01-01-00", {1999, 365}, {2000, 1}, 2},
        // The default From date never reaches back before the calendar's first day.
        {"the calendar's start", nullptr, "01-10-92", {1992, 1}, {1992, 10}, 10},
        // A month of the CSV's ISO dates, across the real year's end.
        {"ISO dates", "2026-12-01", "2027-01-31", {2026, 335}, {2027, 31}, 62},
        {"four-digit years", "12/01/2026", "12/31/2026", {2026, 335}, {2026, 365}, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A typed To date is worked on the calendar's last day, 12-31-91, so
        // that no range of the table begins after today.
        const char* today = c.toText ? "12-31-91" : "01-05-96";
        const std::vector<DiaryDay> days =
            ResolveDateRange(Typed(c.fromText), Typed(c.toText), today);
        ASSERT_EQ(days.size(), c.days);
        EXPECT_EQ(days.front(), c.first);
        EXPECT_EQ(days.back(), c.last);
        for (std::size_t index = 1; index < days.size(); ++index) {
            ASSERT_EQ(days[index], NextDiaryDay(days[index - 1]));
        }
    }
}

// The message echoes each typed date as the user typed it, in whichever form.
TEST(ResolveDateRangeTest, AToDateBeforeTheFromDateIsAUsageError) {
    const struct {
        const char* fromText;
        const char* toText;  // nullptr: not given
        const char* message;
    } cases[] = {
        {"03-01-96", "02-28-96", "--to 02-28-96 is before --from 03-01-96"},
        {"3/1/96", "2/28/96", "--to 2/28/96 is before --from 3/1/96"},
        {"2026-03-01", "02/28/2026", "--to 02/28/2026 is before --from 2026-03-01"},
        {"03-01-2026", "2026-02-28", "--to 2026-02-28 is before --from 03-01-2026"},
        {" 2026-03-01 ", "  2/28/26", "--to 2/28/26 is before --from 2026-03-01"},
        // Today 01-05-96: the default To date is yesterday.
        {"1996-01-05", nullptr, "--from 1996-01-05 is after the default --to, yesterday, 01-04-96"},
        {"1/5/1996", nullptr, "--from 1/5/1996 is after the default --to, yesterday, 01-04-96"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            ResolveDateRange(Typed(c.fromText), Typed(c.toText), "01-05-96");
            ADD_FAILURE() << "no failure";
        } catch (const CommandLineFailure& failure) {
            EXPECT_EQ(failure.ExitStatus(), UsageErrorStatus);
            EXPECT_EQ(std::string(failure.what()), c.message);
        }
    }
}

// No diary holds a day after today yet: a range that would begin there is a
// usage error, not an empty range; one that begins today is taken. The
// message echoes a typed From date as typed, and names a default one and the
// To date it is counted from.
TEST(ResolveDateRangeTest, AFromDateAfterTodayIsAUsageError) {
    const struct {
        const char* fromText;  // nullptr: not given
        const char* toText;
        const char* message;  // nullptr: taken
    } cases[] = {
        {"01-05-96", "01-05-96", nullptr},
        {"01-06-96", "01-31-96", "--from 01-06-96 is after today, 01-05-96"},
        {" 1996-01-06 ", "2/1/96", "--from 1996-01-06 is after today, 01-05-96"},
        {"12/31/2091", "12/31/2091", "--from 12/31/2091 is after today, 01-05-96"},
        {nullptr, "02-03-96", nullptr},
        {nullptr, "02-04-96",
         "the default --from, 01-06-96, 29 days before --to 02-04-96, is after today, 01-05-96"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fromText ? c.fromText : "-") + " to " + c.toText);
        try {
            const std::vector<DiaryDay> days =
                ResolveDateRange(Typed(c.fromText), Typed(c.toText), "01-05-96");
            EXPECT_EQ(c.message, nullptr) << "taken";
            EXPECT_EQ(days.front(), (DiaryDay{1996, 5}));
        } catch (const CommandLineFailure& failure) {
            ASSERT_NE(c.message, nullptr) << failure.what();
            EXPECT_EQ(failure.ExitStatus(), UsageErrorStatus);
            EXPECT_EQ(std::string(failure.what()), c.message);
        }
    }
}

TEST(ReadCommandLineDateTest, TheFormsAndTheirNearMisses) {
    const struct {
        const char* text;
        std::optional<DiaryDay> day;  // none: refused
    } cases[] = {
        // The five forms, each read as the one day it names.
        {"12-31-26", DiaryDay{2026, 365}},
        {"12/31/26", DiaryDay{2026, 365}},
        {"12-31-2026", DiaryDay{2026, 365}},
        {"12/31/2026", DiaryDay{2026, 365}},
        {"2026-12-31", DiaryDay{2026, 365}},
        {"2027-01-01", DiaryDay{2027, 1}},
        {"1/1/2027", DiaryDay{2027, 1}},
        {"3-1-96", DiaryDay{1996, 61}},
        {" 02/29/2028 ", DiaryDay{2028, 60}},
        // The calendar's first and last days, in both kinds of year.
        {"01-01-92", DiaryDay{1992, 1}},
        {"01-01-1992", DiaryDay{1992, 1}},
        {"12-31-91", DiaryDay{2091, 365}},
        {"2091-12-31", DiaryDay{2091, 365}},
        // Days that are not real are not moved to others.
        {"02-30-27", std::nullopt},
        {"02-29-2027", std::nullopt},
        {"13-01-27", std::nullopt},
        {"00-10-27", std::nullopt},
        {"12-00-26", std::nullopt},
        {"12-32-2026", std::nullopt},
        {"2026-13-01", std::nullopt},
        {"2026-02-30", std::nullopt},
        // Years outside the diary's calendar.
        {"12-31-1991", std::nullopt},
        {"01-01-2092", std::nullopt},
        {"1991-12-31", std::nullopt},
        // Day-first dates and other forms.
        {"25.12.2026", std::nullopt},
        {"31/12/2026", std::nullopt},
        {"2026/12/31", std::nullopt},
        {"2026-1-5", std::nullopt},
        {"12-31/26", std::nullopt},
        {"12/31-2026", std::nullopt},
        {"123126", std::nullopt},
        {"12312026", std::nullopt},
        {"12-31-202", std::nullopt},
        {"12-31-6", std::nullopt},
        {"012-31-26", std::nullopt},
        {"12-31-20266", std::nullopt},
        {"12-31-26-", std::nullopt},
        {"12 31 26", std::nullopt},
        {"12-3 1-26", std::nullopt},
        {"+1-31-26", std::nullopt},
        {"1-5", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadCommandLineDate(c.text), c.day);
    }
}

TEST(ResolveDateRangeTest, TextThatIsNoDateIsAUsageErrorNamingTheForms) {
    for (const char* text :
         {"tomorrow", "12", "1-5", "12-25-95x", "02-30-95", "13-05-95", "25.12.2026", "    ", ""}) {
        SCOPED_TRACE(text);
        for (const bool from : {true, false}) {
            try {
                ResolveDateRange(from ? Typed(text) : std::nullopt,
                                 from ? std::nullopt : Typed(text), "01-05-96");
                ADD_FAILURE() << "no failure";
            } catch (const CommandLineFailure& failure) {
                EXPECT_EQ(failure.ExitStatus(), UsageErrorStatus);
                EXPECT_EQ(std::string(failure.what()),
                          std::string(from ? "--from '" : "--to '") + text +
                              "' is not a date such as mm-dd-yy, mm/dd/yy, mm-dd-yyyy, "
                              "mm/dd/yyyy or yyyy-mm-dd");
            }
        }
    }
}

}  // namespace
}  // namespace glu
