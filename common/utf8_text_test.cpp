/*
 * Checks that both ways to UTF-8 keep the printable characters and drop the controls, and that the
 * blank trimmers of common/text.h keep what lies between.
 */
#include "common/utf8_text.h"
#include "common/text.h"

#include <gtest/gtest.h>

namespace glu {
namespace {

using namespace std::string_literals;

// The byte pair \xc3\xa9 must give four bytes, as each byte is a character of its own and takes
// two in UTF-8. Literals are split where the next character would join the escape: "\0" followed
// by 2 would read as \02.
TEST(Utf8TextTest, RecordTextIsLatin1WithoutControlCharacters) {
    struct Case {
        std::string stored;
        std::string utf8;
    } cases[] = {
        {"AM-Fasting", "AM-Fasting"},
        {"Caf\xe9", "Caf\xc3\xa9"},
        {"\xfc\xff\xa0", "\xc3\xbc\xc3\xbf\xc2\xa0"},
        // UTF-8 bytes in a record are Latin-1 characters like any other.
        {"\xc3\xa9", "\xc3\x83\xc2\xa9"},
        {"1\0"s
         "2",
         "12"},
        {"\x01tab\there\r\n\x7f", "tabhere"},
        // Latin-1 places its C1 controls at 128 to 159.
        {"a\x80\x9f"
         "b",
         "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(RecordTextToUtf8(c.stored), c.utf8);
    }
}

// The s suffix keeps the NUL in the text, so the test sees it dropped rather than cut off
// beforehand.
TEST(Utf8TextTest, DecodedTextIsUtf8WithoutControlCharacters) {
    struct Case {
        std::u32string text;
        std::string utf8;
    } cases[] = {
        {U"Entraînement", "Entra\xc3\xaenement"},
        {U"€ 5 😀", "\xe2\x82\xac 5 \xf0\x9f\x98\x80"},
        {U"tab\there\0"s, "tabhere"},
        {U"a\u0085b", "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(TextToUtf8(c.text), c.utf8);
    }
}

// A text of blanks only must give an empty text, and the trailing trim must leave the leading
// blank of " 7".
TEST(Utf8TextTest, TrimsBlanks) {
    EXPECT_EQ(TrimBlanks("  Supper  "), "Supper");
    EXPECT_EQ(TrimBlanks("    "), "");
    EXPECT_EQ(TrimTrailingBlanks(" 7 "), " 7");
    EXPECT_EQ(TrimTrailingBlanks("  "), "");
}

}  // namespace
}  // namespace glu
