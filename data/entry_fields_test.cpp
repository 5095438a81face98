/*
 * Checks the reading, writing and unit conversion of entry fields, mostly with tables of inputs
 * and expected results run through one loop. The strict readers are tested for blank, clean and
 * damaged fields, and then compared with the lenient ones on clean fields, where both must agree.
 * Writers are tested together with their readers, so a change to one side of a pair shows up as a
 * failed round trip. The tests share no fixture, and each can run alone.
 */
#include "data/entry_fields.h"

#include <gtest/gtest.h>

#include <cmath>

namespace glu {
namespace {

// The rows with code 0 give their length explicitly: a string_view made from a plain literal ends
// at the first code 0 and would lose the bytes under test.
TEST(EntryFieldsTest, ABgFieldIsBlanksAndDigitsOrDamaged) {
    struct Case {
        std::string_view field;
        bool blank;
        std::optional<int> value;
    } cases[] = {
        {"   ", true, std::nullopt},
        {" 95", false, 95},
        {"120", false, 120},
        {"  0", false, 0},
        {"007", false, 7},
        // What a damaged record or a stray keystroke leaves.
        {"1x5", false, std::nullopt},
        {"-5 ", false, std::nullopt},
        {"9 9", false, std::nullopt},
        {" 5.", false, std::nullopt},
        {"95 ", false, std::nullopt},
        {"\x01\x02\x03", false, std::nullopt},
        // Code 0 is blank only where every byte is blank.
        {std::string_view(" \0\0", 3), true, std::nullopt},
        {std::string_view("\0 5", 3), false, std::nullopt},
        {std::string_view(" 5\0", 3), false, std::nullopt},
    };
    for (const Case& c : cases) {
        // Adds the field to a failure message, since the checks in the loop are the same lines for
        // all rows.
        SCOPED_TRACE(c.field);
        const EntryValue bg = ReadEntryBg(c.field);
        EXPECT_EQ(bg.blank, c.blank);
        // Compares optionals, so a damaged field (no value) can't pass for a field that holds 0.
        EXPECT_EQ(bg.value, c.value);
        EXPECT_EQ(bg.IsDamaged(), !c.blank && !c.value);
    }
}

// Expected values are in tenths: " .5" is 5 and "12." is 120, while "  ." has no digit on either
// side and is damaged. "4.55" fails because reading stops after one decimal and a character is
// left over.
TEST(EntryFieldsTest, AUnitsFieldIsWholeOrTenthUnitsOrDamaged) {
    struct Case {
        std::string_view field;
        bool blank;
        std::optional<int> tenths;
    } cases[] = {
        {"   ", true, std::nullopt},
        {" 12", false, 120},
        {"4.5", false, 45},
        {" .5", false, 5},
        {"12.", false, 120},
        {"  0", false, 0},
        {"1x5", false, std::nullopt},
        {"4.55", false, std::nullopt},
        {"1.2.", false, std::nullopt},
        {"  .", false, std::nullopt},
        {"-4 ", false, std::nullopt},
        {std::string_view("\0.5", 3), false, std::nullopt},
        {std::string_view("\0\0\0", 3), true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const EntryValue units = ReadEntryUnitTenths(c.field);
        EXPECT_EQ(units.blank, c.blank);
        EXPECT_EQ(units.value, c.tenths);
    }
}

// The limits are tested from both sides: "2359" is 23 * 60 + 59 = 1439, the last minute, and
// "2400" and "0760" are the first hour and minute out of range. Unlike a BG field, a time may not
// begin with a blank, so " 730" is damaged.
TEST(EntryFieldsTest, ATimeFieldIsMinutesAfterMidnightOrDamaged) {
    struct Case {
        std::string_view field;
        bool blank;
        std::optional<int> minute;
    } cases[] = {
        {"0730", false, 450},
        {"0000", false, 0},
        {"2359", false, 1439},
        {"    ", true, std::nullopt},
        {"2400", false, std::nullopt},
        {"0760", false, std::nullopt},
        {"7:30", false, std::nullopt},
        {"ab12", false, std::nullopt},
        {" 730", false, std::nullopt},
        {std::string_view("\0\0\0\0", 4), true, std::nullopt},
        {std::string_view("073\0", 4), false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const EntryValue time = ReadEntryTime(c.field);
        EXPECT_EQ(time.blank, c.blank);
        EXPECT_EQ(time.value, c.minute);
    }
}

TEST(EntryFieldsTest, NumericValuesAreReadFromTheStartOfTheField) {
    EXPECT_DOUBLE_EQ(EntryDecimalValue("2.5"), 2.5);
    EXPECT_DOUBLE_EQ(EntryDecimalValue(" -3.5x"), -3.5);
    // The second point ends the number, and the rest is ignored.
    EXPECT_DOUBLE_EQ(EntryDecimalValue("9.9.9"), 9.9);
    EXPECT_DOUBLE_EQ(EntryDecimalValue(".5"), 0.5);
    // A lone sign gives a negative zero, which EXPECT_DOUBLE_EQ takes as equal to 0.0.
    EXPECT_DOUBLE_EQ(EntryDecimalValue("-"), 0.0);
    EXPECT_DOUBLE_EQ(EntryDecimalValue("abc"), 0.0);
    EXPECT_EQ(EntryTenthsValue("4.1"), 41);
    EXPECT_EQ(EntryTenthsValue("0.7"), 7);
    // The first decimal is 0 and the 5 after it is dropped, so nothing is left for the sign to act
    // on.
    EXPECT_EQ(EntryTenthsValue("-0.05"), 0);
    EXPECT_EQ(EntryTenthsValue("12."), 120);
    EXPECT_EQ(EntryWholeValue("1A2"), 1);
    // The two halves belong together: 4.5 goes down to 4 and 5.5 up to 6. Rounding halves always
    // up would give 5 for the first, and always down 5 for the second.
    EXPECT_EQ(EntryWholeValue("4.5"), 4);
    EXPECT_EQ(EntryWholeValue("5.5"), 6);
}

// A clean field holds one value, whichever program reads it: the screens'
// and reports' numeric value is the clean value.
TEST(EntryFieldsTest, ACleanFieldReadsTheSameInEveryReading) {
    for (const char* field : {" 95", "120", "  0", "007", "  5"}) {
        SCOPED_TRACE(field);
        const EntryValue bg = ReadEntryBg(field);
        // An ASSERT and not an EXPECT, because the lines below dereference the optional, which is
        // undefined when it is empty. A failure here leaves the test, so later fields are not
        // tried.
        ASSERT_TRUE(bg.value);
        EXPECT_EQ(EntryWholeValue(field), *bg.value);
        EXPECT_DOUBLE_EQ(EntryDecimalValue(field), *bg.value);
    }
    for (const char* field : {" 12", "4.5", " .5", "12.", "  0", "0.5"}) {
        SCOPED_TRACE(field);
        const EntryValue units = ReadEntryUnitTenths(field);
        ASSERT_TRUE(units.value);
        EXPECT_EQ(EntryTenthsValue(field), *units.value);
        // The product may differ from the whole number in its last bits; EXPECT_DOUBLE_EQ allows
        // for that.
        EXPECT_DOUBLE_EQ(EntryDecimalValue(field) * 10, *units.value);
    }
}

TEST(EntryFieldsTest, CleanValuesAreWrittenAsTextAndReadBack) {
    struct Case {
        int value;
        BgUnit unit;
        std::string_view text;
    } cases[] = {
        {120, BgUnit::MgPerDl, "120"}, {0, BgUnit::MgPerDl, "0"},
        {7, BgUnit::MgPerDl, "7"},     {55, BgUnit::MmolPerL, "5.5"},
        {5, BgUnit::MmolPerL, "0.5"},  {100, BgUnit::MmolPerL, "10.0"},
        {0, BgUnit::MmolPerL, "0"},    {999, BgUnit::MmolPerL, "99.9"},
    };
    // Each row is checked in both directions, from value to text and from text to value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BgText(c.value, c.unit), c.text);
        EXPECT_EQ(ReadBgText(c.text, c.unit), c.value);
    }
    // Only the text BgText writes reads back: anything else is kept as it is.
    for (const char* text : {"", "007", "5.5", "-5", " 5", "5 ", "1e3"}) {
        SCOPED_TRACE(text);
        // "5.5" is refused here as "55" is under mmol/l below: a text written in one unit must not
        // be read as the other. "0" is the exception, being the same in both.
        EXPECT_EQ(ReadBgText(text, BgUnit::MgPerDl), std::nullopt);
    }
    // "0.0" and "05.5" look like readings, but BgText writes "0" and "5.5" for them. In "5.50" the
    // point is not next to last.
    for (const char* text : {"55", "5.50", ".5", "05.5", "0.0", "5,5", "5."}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ReadBgText(text, BgUnit::MmolPerL), std::nullopt);
    }
    // The first minute of the day, one within it and the last, through both written forms: the
    // text with a colon and the stored field without one.
    for (int minute : {0, 450, 1439}) {
        EXPECT_EQ(ReadTimeOfDayText(TimeOfDayText(minute)), minute);
        // FieldView looks into the temporary field that StoredTimeOfDay returns, so the view has
        // to be used up within this one expression.
        EXPECT_EQ(ReadEntryTime(FieldView(StoredTimeOfDay(minute))).value, minute);
    }
    EXPECT_EQ(TimeOfDayText(450), "07:30");
    EXPECT_EQ(FieldText(StoredTimeOfDay(1170)), "1930");
    // "0730" is the stored form and lacks the colon; "24:00" and "07:60" have the right shape and
    // are refused for their range.
    for (const char* text : {"7:30", "07:30:00", "24:00", "07:60", "0730", "07-30"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ReadTimeOfDayText(text), std::nullopt);
    }
}

TEST(EntryFieldsTest, WholeNumbersAreStoredRightAligned) {
    EXPECT_EQ(FieldText(StoredWholeNumber(95)), " 95");
    EXPECT_EQ(FieldText(StoredWholeNumber(0)), "  0");
    // The minus sign takes a place of its own, so two digits fill the field.
    EXPECT_EQ(FieldText(StoredWholeNumber(-55)), "-55");
    // A number too long for the field loses digits on the right, so 1234 is stored as "123" and no
    // error is reported.
    EXPECT_EQ(FieldText(StoredWholeNumber(1234)), "123");
}

TEST(EntryFieldsTest, ReadingsAreConvertedToTheUsersUnit) {
    struct Case {
        // Digits and a count of decimals: {1205, 1} is 120.5 and {625, 2} is 6.25.
        DecimalNumber reading;
        BgUnit unit;
        BgUnit userUnit;
        long long stored;
    } cases[] = {
        {{120, 0}, BgUnit::MgPerDl, BgUnit::MgPerDl, 120},
        {{1205, 1}, BgUnit::MgPerDl, BgUnit::MgPerDl, 120},  // 120.5, a half to the even
        {{1215, 1}, BgUnit::MgPerDl, BgUnit::MgPerDl, 122},
        // 5.5 x 18 = 99; 6.25 x 18 = 112.5 gives 112; 6.75 x 18 = 121.5 gives 122.
        {{55, 1}, BgUnit::MmolPerL, BgUnit::MgPerDl, 99},
        {{625, 2}, BgUnit::MmolPerL, BgUnit::MgPerDl, 112},
        {{675, 2}, BgUnit::MmolPerL, BgUnit::MgPerDl, 122},
        {{6, 0}, BgUnit::MmolPerL, BgUnit::MgPerDl, 108},
        // Tenths of mmol/l, the rest dropped: 5.55 gives 55.
        {{555, 2}, BgUnit::MmolPerL, BgUnit::MmolPerL, 55},
        {{6, 0}, BgUnit::MmolPerL, BgUnit::MmolPerL, 60},
        // To the nearest tenth: 100 mg/dl = 5.555... mmol/l gives 5.6; 99 mg/dl = 5.5;
        // 180 mg/dl = 10.0; 179.9 mg/dl = 9.994... gives 10.0; 250 mg/dl = 13.88... gives 13.9.
        {{100, 0}, BgUnit::MgPerDl, BgUnit::MmolPerL, 56},
        {{99, 0}, BgUnit::MgPerDl, BgUnit::MmolPerL, 55},
        {{180, 0}, BgUnit::MgPerDl, BgUnit::MmolPerL, 100},
        {{1799, 1}, BgUnit::MgPerDl, BgUnit::MmolPerL, 100},
        {{250, 0}, BgUnit::MgPerDl, BgUnit::MmolPerL, 139},
    };
    for (const Case& c : cases) {
        // Shows a reading as "1205e-1". The units are not part of it: the two rows of {6, 0} share
        // a trace and differ in the expected value, 108 or 60.
        SCOPED_TRACE(std::to_string(c.reading.digits) + "e-" + std::to_string(c.reading.decimals));
        EXPECT_EQ(StoredBgOf(c.reading, c.unit, c.userUnit), c.stored);
    }
    // A reading in tenths is stored as a typed one is.
    EXPECT_EQ(StoredBgOf({555, 2}, BgUnit::MmolPerL, BgUnit::MmolPerL), EntryTenthsValue("5.55"));
}

TEST(EntryFieldsTest, AnEventIsRecordedByItsBgUnitsOrCode) {
    // An entry with just a time and an insulin type is the base for the copies below. Each copy
    // gets one more field, so each shows that this field alone makes the event recorded.
    EventEntry timeAndType = BlankDayRecord().entries[0];
    SetFieldText(timeAndType.time, "0730");
    SetFieldText(timeAndType.insulinType, "R");
    EXPECT_FALSE(IsRecordedEvent(timeAndType));
    EventEntry bg = timeAndType;
    // A reading of zero is still a value; only blanks and code 0 leave a field empty.
    SetFieldText(bg.bg, "  0");
    EventEntry units = timeAndType;
    SetFieldText(units.units, "  4");
    EventEntry code = timeAndType;
    SetFieldText(code.userCode, " 7");
    for (const EventEntry& entry : {bg, units, code}) EXPECT_TRUE(IsRecordedEvent(entry));
}

TEST(EntryFieldsTest, AStoredTimeIsShownInTheUsersForm) {
    EXPECT_EQ(ShownStoredTime("1930", "12"), " 7:30PM");
    EXPECT_EQ(ShownStoredTime("1930", "24"), "  19:30");
    // A blank time stays blank but still fills the seven characters, so that columns keep their
    // width.
    EXPECT_EQ(ShownStoredTime("    ", "12"), "       ");
    // The same field is damaged to ReadEntryTime; for display it is shown with minutes 00 and not
    // refused.
    EXPECT_EQ(ShownStoredTime("07a0", "12"), " 7:00AM");
}

TEST(EntryFieldsTest, TheUsersUnitIsTheBgUnitFlag) {
    UserSetupRecord user = BlankUserSetupRecord();
    SetFieldText(user.bgUnit, "Y");
    EXPECT_EQ(BgUnitOf(user), BgUnit::MmolPerL);
    // The flag is case-sensitive, so "y" means mg/dl as "N" and a blank do. The one record can be
    // reused because SetFieldText blanks the field before it writes.
    for (const char* flag : {"N", " ", "y"}) {
        SetFieldText(user.bgUnit, flag);
        EXPECT_EQ(BgUnitOf(user), BgUnit::MgPerDl);
    }
}

}  // namespace
}  // namespace glu
