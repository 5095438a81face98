/*
 * Checks ParseReadingValue against one table of texts, each paired with the value it must yield. A
 * single loop parses a row's text, compares the kind, and goes on to sign, size and digits where
 * they apply. Fields left out of a row expect zero or false.
 */
#include "import/reading_value.h"

#include <gtest/gtest.h>

namespace glu::import {
namespace {

using Kind = ReadingValue::Kind;

TEST(ReadingValueTest, NumbersMarksAndText) {
    // The magnitude is digits x 10^-decimals. 5.123456789012345678 has 19 significant digits, 18
    // of them decimals; 15 are kept, so 4 are dropped and 14 decimals remain.
    struct Case {
        std::string text;
        Kind kind;
        long long digits = 0;
        int decimals = 0;
        bool negative = false;
        bool tooLarge = false;
    } cases[] = {
        {"", Kind::Empty},
        {"  ", Kind::Empty},
        {"112", Kind::Number, 112, 0},
        {" 5.5 ", Kind::Number, 55, 1},
        {"5,5", Kind::Number, 55, 1},
        {"005.50", Kind::Number, 550, 2},
        {".5", Kind::Number, 5, 1},
        {"+7", Kind::Number, 7, 0},
        {"0", Kind::Number, 0, 0},
        {"0.0", Kind::Number, 0, 0},
        {"-5", Kind::Number, 5, 0, true},
        {"1.2e2", Kind::Number, 120, 0},
        {"55E-1", Kind::Number, 55, 1},
        {"1e9", Kind::Number, 0, 0, false, true},
        {"1234567", Kind::Number, 0, 0, false, true},
        {"1e99999999999", Kind::Number, 0, 0, false, true},
        {"1e-99999999999", Kind::Number, 0, 0},
        {"0e2026", Kind::Number, 0, 0},
        {"0.00e50", Kind::Number, 0, 0},
        {"5.123456789012345678", Kind::Number, 512345678901234, 14},
        {"123456.123456789012345", Kind::Number, 123456123456789, 9},
        {"0.0000000000000000123", Kind::Number, 0, 0},
        {"00000000000000000000000000000007.25", Kind::Number, 725, 2},
        {"12e3", Kind::Number, 12000, 0},
        {"HI", Kind::OutOfRangeMark},
        {"lo", Kind::OutOfRangeMark},
        {"High", Kind::OutOfRangeMark},
        {"LOW", Kind::OutOfRangeMark},
        {"abc", Kind::NotANumber},
        {"5.5.5", Kind::NotANumber},
        {"5 mg", Kind::NotANumber},
        {"-", Kind::NotANumber},
        {".", Kind::NotANumber},
        {"1e", Kind::NotANumber},
        {"HIGHER", Kind::NotANumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ReadingValue value = ParseReadingValue(c.text);
        EXPECT_EQ(value.kind, c.kind);
        // Blanks, marks and other text carry no magnitude, so their kind is the whole comparison
        // here.
        if (c.kind != Kind::Number) continue;
        EXPECT_EQ(value.negative, c.negative);
        EXPECT_EQ(value.tooLarge, c.tooLarge);
        // The parser returns before it stores digits for a number that is too large, so none are
        // compared.
        if (c.tooLarge) continue;
        EXPECT_EQ(value.number.digits, c.digits);
        EXPECT_EQ(value.number.decimals, c.decimals);
    }
}

}  // namespace
}  // namespace glu::import
