/*
 * Checks that typed text reaches the record's form and comes back in the form shown. The tables
 * take a typed text through the storing function, then compare the stored characters and what the
 * showing and editing functions make of them. Odd input has its own rows, because it too is
 * converted and not refused.
 */
#include "posting/entry_fields.h"

#include <gtest/gtest.h>

namespace glu {
namespace {

template <std::size_t N>
Field<N> Stored(std::string_view text) {
    Field<N> field;
    SetFieldText(field, text);
    return field;
}

// One stored form serves both clocks: 730P is kept as 1930, and the user's format matters only to
// ShownTime. The shown forms are seven characters wide, blank ones included.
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
        // Blank text clears the time.
        {"   ", "    ", "       ", "       "},
        // Anything else the field lets through is made a time, never refused.
        {"-", "0000", " 0:00AM", "  00:00"},
        {"ABC", "0000", " 0:00AM", "  00:00"},
        {"9.9.9", "1001", "10:01AM", "  10:01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const Field<4> time = StoredTime(c.typed);
        EXPECT_EQ(FieldText(time), c.stored);
        EXPECT_EQ(ShownTime(time, "12"), c.shown12);
        EXPECT_EQ(ShownTime(time, "24"), c.shown24);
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

// A single digit is enough to make a reading: -.0 is stored as 0. 5.55 is stored as 55, not 56.
// -5.5 is stored as -55 and shown without a point, since the decimal form is for values above 0.
TEST(EntryFieldsTest, MmolReadingsAreStoredInTenthsAndShownWithOneDecimal) {
    struct Case {
        std::string_view typed;
        std::string_view stored;
        std::string_view shown;
    } cases[] = {
        {"12.5", "125", "12.5"},
        {" 5.5", " 55", " 5.5"},
        {"5.55", " 55", " 5.5"},
        {"6", " 60", " 6.0"},
        // Without a digit there is no reading.
        {"", "   ", "    "},
        {"-", "   ", "    "},
        {" . ", "   ", "    "},
        // A 0 typed is stored, shown as stored and not counted as a reading.
        {"0", "  0", "   0"},
        {"-.0", "  0", "   0"},
        {"9.9.9", " 99", " 9.9"},
        {"-5.5", "-55", " -55"},
        {"99.9", "999", "99.9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const Field<3> bg = StoredBg(c.typed, true);
        EXPECT_EQ(FieldText(bg), c.stored);
        EXPECT_EQ(ShownBg(bg, true), c.shown);
    }
    // Edited as shown, whatever the stored characters hold.
    for (std::string_view stored : {" 55", "125", "  5", "  0", "   ", "-55", "ab1"}) {
        SCOPED_TRACE(stored);
        // The editor gets this text at offset 0, so it must match the shown BG character for
        // character, or the cursor would act on another character than the one seen.
        EXPECT_EQ(EditedBg(Stored<3>(stored), true), ShownBg(Stored<3>(stored), true));
    }
}

// The text is kept as typed and not read as a number: 9.9 stays 9.9 and a lone sign is stored. The
// shown form has a blank in front that the edited form lacks, which is the one column of
// EditedBgOffset.
TEST(EntryFieldsTest, MgdlReadingsAreStoredAsTypedRightAligned) {
    struct Case {
        std::string_view typed;
        std::string_view stored;
    } cases[] = {
        {"95", " 95"}, {"120", "120"}, {"", "   "}, {"-", "  -"}, {"9.9", "9.9"}, {" 7", "  7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const Field<3> bg = StoredBg(c.typed, false);
        EXPECT_EQ(FieldText(bg), c.stored);
        EXPECT_EQ(ShownBg(bg, false), " " + std::string(c.stored));
        EXPECT_EQ(EditedBg(bg, false), c.stored);
    }
}

}  // namespace
}  // namespace glu
