/*
 * Checks the conversions of entry fields in both directions: typed text becomes a stored field,
 * which is compared character by character and then passed on to the functions that show or edit
 * it. Tables of cases are run in loops, with a trace naming the text that failed. Refused text is
 * expected to give no value at all, while blank text must give a value that holds blanks.
 */
#include "posting/entry_forms.h"

#include <gtest/gtest.h>

namespace glu::posting {
namespace {

template <std::size_t N>
Field<N> Stored(std::string_view text) {
    // Fills a field without going through the Typed functions, so a test can hold characters that
    // those refuse, such as "ab1".
    Field<N> field;
    SetFieldText(field, text);
    return field;
}

TEST(EntryFieldsTest, TimesAreStoredAsFourDigitsAndShownInTheUsersForm) {
    struct Case {
        std::string_view typed;
        std::string_view stored;
        std::string_view shown12;
        std::string_view shown24;
    } cases[] = {
        {"730P", "1930", " 7:30PM", "  19:30"},
        {"7:30", "0730", " 7:30AM", "  07:30"},
        {"0705", "0705", " 7:05AM", "  07:05"},
        {"7:30PM", "1930", " 7:30PM", "  19:30"},
        {" 7:30AM", "0730", " 7:30AM", "  07:30"},
        {"  19:30", "1930", " 7:30PM", "  19:30"},
        {"7", "0700", " 7:00AM", "  07:00"},
        {"2359", "2359", "11:59PM", "  23:59"},
        // Midnight's hour, as typed and as shown on a 12-hour clock.
        {"0030", "0030", "12:30AM", "  00:30"},
        {"12:30A", "0030", "12:30AM", "  00:30"},
        {"12:30P", "1230", "12:30PM", "  12:30"},
        {"0", "0000", "12:00AM", "  00:00"},
        // Blank text clears the time.
        {"   ", "    ", "       ", "       "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<Field<4>> time = TypedTime(c.typed);
        // A refusal ends the test here, before the lines below read the value.
        ASSERT_TRUE(time);
        EXPECT_EQ(FieldText(*time), c.stored);
        EXPECT_EQ(ShownTime(*time, "12"), c.shown12);
        EXPECT_EQ(ShownTime(*time, "24"), c.shown24);
    }
}

TEST(EntryFieldsTest, TextThatIsNoTimeOfDayIsRefused) {
    // The reasons differ: "12:5" has one minute digit, "1275" has minutes past 59, "24" is past
    // hour 23, "13P" and "0:30A" lie outside 1 to 12 on a 12-hour clock, and "7:3O" ends in a
    // letter.
    for (std::string_view typed :
         {"2500", "9999", "1275", "12:5", "abcd", "-", "9.9.9", "24", "2400", "13P", "0:30A",
          "7:30X", "7:3O", "1:2:3", ":30", "12345", "7:30M"}) {
        SCOPED_TRACE(typed);
        EXPECT_FALSE(TypedTime(typed));
    }
}

TEST(EntryFieldsTest, AStoredTimeIsNormalizedToItsTwentyFourHourForm) {
    EXPECT_EQ(NormalizedTime(Stored<4>("1930")), "19:30");
    EXPECT_EQ(NormalizedTime(Stored<4>("    ")), "    ");
    // A record field never written holds code 0: no time.
    const Field<4> unwritten{'\0', '\0', '\0', '\0'};
    EXPECT_EQ(NormalizedTime(unwritten), "    ");
    EXPECT_EQ(ShownTime(unwritten, "12"), "       ");
}

TEST(EntryFieldsTest, MmolReadingsAreStoredInTenthsAndShownWithOneDecimal) {
    // "12.5" is stored as 12 * 10 + 5 = 125. A blank reading has no value above 0, so it is shown
    // as one blank and its three stored blanks.
    struct Case {
        std::string_view typed;
        std::string_view stored;
        std::string_view shown;
    } cases[] = {
        {"12.5", "125", "12.5"}, {" 5.5", " 55", " 5.5"}, {"6", " 60", " 6.0"},
        {"6.", " 60", " 6.0"},   {"0.6", "  6", " 0.6"},  {".6", "  6", " 0.6"},
        {"33.3", "333", "33.3"}, {"", "   ", "    "},     {"    ", "   ", "    "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<Field<3>> bg = TypedBg(c.typed, true);
        ASSERT_TRUE(bg);
        EXPECT_EQ(FieldText(*bg), c.stored);
        EXPECT_EQ(ShownBg(*bg, true), c.shown);
    }
    // Edited as shown, whatever the stored characters hold.
    for (std::string_view stored : {" 55", "125", "  5", "  0", "   ", "-55", "ab1"}) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(EditedBg(Stored<3>(stored), true), ShownBg(Stored<3>(stored), true));
    }
}

TEST(EntryFieldsTest, MgdlReadingsAreStoredAsWholeNumbersRightAligned) {
    struct Case {
        std::string_view typed;
        std::string_view stored;
    } cases[] = {
        {"95", " 95"}, {"120", "120"}, {" 10", " 10"}, {"600", "600"}, {"095", " 95"}, {"", "   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<Field<3>> bg = TypedBg(c.typed, false);
        ASSERT_TRUE(bg);
        EXPECT_EQ(FieldText(*bg), c.stored);
        // One blank stands before the stored characters on the screen and none in the editor;
        // EditedBgOffset makes up the difference.
        EXPECT_EQ(ShownBg(*bg, false), " " + std::string(c.stored));
        EXPECT_EQ(EditedBg(*bg, false), c.stored);
    }
}

// What no meter shows stays out of the diary: a reading outside what meters
// read, a value in the other unit, signs and stray points.
TEST(EntryFieldsTest, ReadingsNoMeterShowsAreRefused) {
    // In mmol/l "55" becomes 550 tenths, above 333, and "0.5" becomes 5, below 6. In mg/dl "1.5"
    // fails on its point, "9" and "601" on the range.
    struct Case {
        std::string_view typed;
        bool mmol;
    } cases[] = {
        {"180", true},   {"100", true}, {"1234", true}, {"55", true},   {"33.4", true},
        {"0.5", true},   {"0", true},   {"5.55", true}, {"-5.5", true}, {".", true},
        {"9.9.9", true}, {"5,5", true}, {"1.5", false}, {"9", false},   {"601", false},
        {"0", false},    {"-5", false}, {"12a", false}, {".", false},   {"9.9", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.mmol ? " mmol/l" : " mg/dl"));
        EXPECT_FALSE(TypedBg(c.typed, c.mmol));
    }
}

TEST(EntryFieldsTest, UnitsAreNumbersThatAreNotNegativeWithOneDecimalAtMost) {
    // Units keep the form typed, so ".5" gains no zero. "0" is a value and differs from a blank.
    struct Case {
        std::string_view typed;
        std::optional<std::string_view> stored;  // none: refused
    } cases[] = {
        {"12", " 12"},         {"4.5", "4.5"},         {".5", " .5"},
        {"12.", "12."},        {"0", "  0"},           {" 8", "  8"},
        {"", "   "},           {"-5", std::nullopt},   {"-", std::nullopt},
        {".", std::nullopt},   {"1.25", std::nullopt}, {"9.9.", std::nullopt},
        {"4,5", std::nullopt}, {"+4", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<Field<3>> units = TypedUnits(c.typed);
        // Compared before the value is read, so a wrong refusal and a wrong acceptance both end
        // the test here.
        ASSERT_EQ(units.has_value(), c.stored.has_value());
        if (units) {
            EXPECT_EQ(FieldText(*units), *c.stored);
        }
    }
}

}  // namespace
}  // namespace glu::posting
