#include "common/utf8_text.h"
#include "common/text.h"

#include <gtest/gtest.h>

namespace glu {
namespace {

using namespace std::string_literals;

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

TEST(Utf8TextTest, EditedTextKeepsUtf8AndTakesOtherBytesAsLatin1) {
    struct Case {
        std::string stored;
        std::string utf8;
    } cases[] = {
        {"Entra\xc3\xaenement", "Entra\xc3\xaenement"},
        {"\xe2\x82\xac 5", "\xe2\x82\xac 5"},
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        {"Caf\xe9", "Caf\xc3\xa9"},
        // A character cut off at the end of the line, an overlong form and a
        // surrogate are no UTF-8.
        {"ab\xc3", "ab\xc3\x83"},
        {"\xc0\xaf", "\xc3\x80\xc2\xaf"},
        {"\xed\xa0\x80", "\xc3\xad\xc2\xa0"},
        {"tab\there\0"s, "tabhere"},
        // U+0085, a C1 control written in UTF-8.
        {"a\xc2\x85"
         "b",
         "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(EditedTextToUtf8(c.stored), c.utf8);
    }
}

TEST(Utf8TextTest, TrimsBlanks) {
    EXPECT_EQ(TrimBlanks("  Supper  "), "Supper");
    EXPECT_EQ(TrimBlanks("    "), "");
    EXPECT_EQ(TrimTrailingBlanks(" 7 "), " 7");
    EXPECT_EQ(TrimTrailingBlanks("  "), "");
}

}  // namespace
}  // namespace glu
