/*
 * Pins down the rules for blanks, digits and letter case with tables and single checks. The inputs
 * lean on the edges: empty texts, tabs between blanks, and bytes above ASCII that must be neither
 * digits nor letters.
 */
#include "common/text.h"

#include <gtest/gtest.h>

#include <string>

namespace glu {
namespace {

// Each text goes through all four trimming functions. For " \t " the blank-only trim stops at the
// tab and leaves it, while the tab-aware trim leaves nothing.
TEST(TextTest, TabsAreTrimmedOnlyWhereAskedFor) {
    struct Case {
        std::string_view text;
        std::string_view blanks;
        std::string_view trailingBlanks;
        std::string_view blanksAndTabs;
        std::string_view trailingBlanksAndTabs;
    } cases[] = {
        {" 7 ", "7", " 7", "7", " 7"}, {"\t 126 \t", "\t 126 \t", "\t 126 \t", "126", "\t 126"},
        {" \t ", "\t", " \t", "", ""}, {"a\t b", "a\t b", "a\t b", "a\t b", "a\t b"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(TrimBlanks(c.text), c.blanks);
        EXPECT_EQ(TrimTrailingBlanks(c.text), c.trailingBlanks);
        EXPECT_EQ(TrimBlanksAndTabs(c.text), c.blanksAndTabs);
        EXPECT_EQ(TrimTrailingBlanksAndTabs(c.text), c.trailingBlanksAndTabs);
    }
}

// The empty text passes when the shortest length is 0 and fails when it is 1; "1000" fails on its
// length before a character is looked at.
TEST(TextTest, DigitsAreAsciiDigitsInTheirCount) {
    struct Case {
        std::string_view text;
        std::size_t shortest;
        std::size_t longest;
        bool digits;
    } cases[] = {
        {"", 0, 1, true},
        {"", 1, 3, false},
        {"600", 1, 3, true},
        {"1000", 1, 3, false},
        {" 12", 1, 3, false},
        {"-1", 1, 3, false},
        {"1.5", 1, 3, false},
        // A superscript two (Latin-1) and an Arabic-Indic three (UTF-8).
        {"\xb2", 1, 3, false},
        {"\xd9\xa3", 1, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(IsDigits(c.text, c.shortest, c.longest), c.digits);
    }
    // The form without lengths asks for at least one digit, so the empty text fails here.
    EXPECT_FALSE(IsDigits(""));
    EXPECT_TRUE(IsDigits("0042"));
    EXPECT_FALSE(IsDigits("12a"));
}

TEST(TextTest, CaseFoldsAsciiLettersOnly) {
    EXPECT_EQ(LowerCase("LATIN1 Mg/DL A4"), "latin1 mg/dl a4");
    EXPECT_EQ(UpperCase("sept 7:30 pm"), "SEPT 7:30 PM");
    // Latin-1 letters stay as they are: no setting or download word holds one.
    EXPECT_EQ(LowerCase("\xc9T\xc9"), "\xc9t\xc9");
    EXPECT_EQ(UpperCase("caf\xe9"), "CAF\xe9");
    EXPECT_TRUE(EqualsWithoutCase("High", "HIGH"));
    EXPECT_FALSE(EqualsWithoutCase("Hoch", "HIGH"));
    EXPECT_FALSE(EqualsWithoutCase("HI", "HIGH"));
    // These bytes are one Latin-1 letter in both cases, yet folding leaves them alone, so they
    // stay different.
    EXPECT_FALSE(EqualsWithoutCase("\xe9", "\xc9"));
}

}  // namespace
}  // namespace glu
