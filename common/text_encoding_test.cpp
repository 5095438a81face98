/*
 * Checks decoding, encoding, the search for a cut character and the class of control characters
 * with tables of cases. Many cases sit on the edges of a range, and the conversions are also run
 * backwards, so that a mistake in one direction shows in the other.
 */
#include "common/text_encoding.h"

#include <gtest/gtest.h>

namespace glu {
namespace {

using namespace std::string_literals;

TEST(TextEncodingTest, ReadsValidUtf8AsUtf8AndAnythingElseAsLatin1) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string text;
    } cases[] = {
        {"ASCII", "Supper 7:30", U"Supper 7:30"},
        {"empty", "", U""},
        {"UTF-8",
         "Fr\xc3\xbchst\xc3\xbc"
         "ck",
         U"Frühstück"},
        {"UTF-8 beyond Latin-1", "\xe2\x82\xac 5 \xf0\x9f\x98\x80", U"€ 5 😀"},
        {"Latin-1",
         "Ren\xe9"
         "e M\xfcller",
         U"Renée Müller"},
        // One byte that is no UTF-8 makes the whole text Latin-1, even its
        // UTF-8-looking pairs.
        {"mixed", "\xc3\xa9 \xe9", U"Ã© é"},
        {"character cut at the end", "ab\xc3", U"abÃ"},
        {"overlong form", "\xc0\xaf", U"À¯"},
        {"surrogate", "\xed\xa0\x80", U"í\u00a0\u0080"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", U"ô\u0090\u0080\u0080"},
        {"lone continuation byte", "a\x80", U"a\u0080"},
        {"control characters stay characters", "a\tb\0c"s, U"a\tb\0c"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecodeText(c.bytes), c.text);
        // Valid bytes come back unchanged when their characters are encoded again. Bytes read as
        // Latin-1 cannot, since each one from 128 up grows to two: "ab\xc3" comes back as
        // "ab\xc3\x83".
        EXPECT_EQ(IsValidUtf8(c.bytes), Utf8Bytes(c.text) == c.bytes);
    }
}

// U+07FF is the last character of two bytes, U+0800 the first of three, and U+10FFFF the last code
// point of all.
TEST(TextEncodingTest, EncodesCharactersAsUtf8OrLatin1) {
    struct Case {
        std::u32string text;
        std::string utf8;
        std::string latin1;
    } cases[] = {
        {U"Jürgen", "J\xc3\xbcrgen", "J\xfcrgen"},
        {U"\u00a0\u00ff", "\xc2\xa0\xc3\xbf", "\xa0\xff"},
        {U"\u07ff\u0800", "\xdf\xbf\xe0\xa0\x80", "??"},
        {U"€", "\xe2\x82\xac", "?"},
        {U"\U0010FFFF", "\xf4\x8f\xbf\xbf", "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf8Bytes(c.text), c.utf8);
        EXPECT_EQ(DecodeText(c.utf8), c.text);
        EXPECT_EQ(Latin1Bytes(c.text), c.latin1);
    }
    // The caller's replacement takes the place of the default question mark.
    EXPECT_EQ(Latin1Bytes(U"a€", ' '), "a ");
}

TEST(TextEncodingTest, RecordBytesAreLatin1Characters) {
    // The NUL is added as a char, so it counts as part of the string. A reader that stopped at it,
    // or took \xc3\xa9 for one character, would fail below.
    const std::string stored = "M\xfcller \xc3\xa9\x01"s + '\0';
    EXPECT_EQ(Latin1Text(stored), U"Müller Ã©\u0001\0"s);
    EXPECT_EQ(Utf8FromLatin1(stored), Utf8Bytes(Latin1Text(stored)));
    // Each of the 256 byte values has a character of its own, so this round trip loses nothing.
    EXPECT_EQ(Latin1Bytes(Latin1Text(stored)), stored);
}

// The count covers the bytes present, not those lacking: "a\xf0\x9f\x98" gives 3, as the form of
// four bytes lacks its last.
TEST(TextEncodingTest, FindsACharacterCutAtTheEnd) {
    struct Case {
        std::string bytes;
        std::size_t cut;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"a\xc3", 1},
        {"a\xc3\xbc", 0},
        {"a\xe2\x82", 2},
        {"a\xf0\x9f\x98", 3},
        {"\xf0\x9f\x98\x80", 0},
        // A Latin-1 letter may also start a UTF-8 form; a byte that starts
        // none, or continuation bytes without a lead byte, are no cut character.
        {"a\xe9", 1},
        {"a\xff", 0},
        {"a\x80\x80", 0},
        {"a\x80\x80\x80", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(CutUtf8CharacterLength(c.bytes), c.cut);
    }
}

TEST(TextEncodingTest, ControlCharactersAreC0DeleteAndC1) {
    // 0x1F, 0x7F and 0x9F are edges of the control ranges; 0x20, 0x7E and 0xA0 in the second loop
    // are their neighbours outside.
    for (char32_t c : {0x00, 0x09, 0x1F, 0x7F, 0x80, 0x85, 0x9F}) {
        // As an int the trace shows a number, which is readable for a control character too.
        SCOPED_TRACE(static_cast<int>(c));
        EXPECT_TRUE(IsControlCharacter(c));
    }
    for (char32_t c : {0x20, 0x7E, 0xA0, 0xE9, 0xFF, 0x20AC}) {
        SCOPED_TRACE(static_cast<int>(c));
        EXPECT_FALSE(IsControlCharacter(c));
    }
}

}  // namespace
}  // namespace glu
