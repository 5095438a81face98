/*
 * Checks the printed bytes in both character sets, from stored Latin-1 bytes and from decoded
 * text. Some expectations are written out by hand; others set the fast scan for plain ASCII
 * against a slower rule, with an odd byte placed at every position of a longer text. The Printed
 * helpers start from a non-empty string, so text that was overwritten instead of appended to would
 * fail. The last tests cover the GLUCHARSET setting, from the accepted names to the refusal
 * message.
 */
#include "common/printed_text.h"

#include <gtest/gtest.h>

#include "common/console.h"
#include "common/text_encoding.h"
#include "testing/program_runner.h"

namespace glu {
namespace {

using namespace std::string_literals;

std::string Printed(std::string_view latin1, OutputCharset charset) {
    std::string bytes = "<";
    AppendPrintedText(bytes, latin1, charset);
    return bytes;
}

std::string Printed(std::u32string_view text, OutputCharset charset) {
    std::string bytes = "<";
    AppendPrintedText(bytes, text, charset);
    return bytes;
}

// The stored bytes of the records go out in UTF-8, or as they are for
// latin1; control characters never reach the printer.
TEST(PrintedTextTest, RecordBytesPrintInUtf8OrAsStored) {
    // U+00FC is stored as fc and becomes c3 bc in UTF-8. The row with NULs needs its s suffix, as
    // a plain literal would end at the first one.
    struct Case {
        const char* what;
        std::string stored;
        std::string utf8;
        std::string latin1;
    } cases[] = {
        {"ASCII", "Dana Example", "<Dana Example", "<Dana Example"},
        {"Latin-1", "J\xfcrgen M\xfcller", "<J\xc3\xbcrgen M\xc3\xbcller", "<J\xfcrgen M\xfcller"},
        {"no-break space and y diaeresis", "\xa0\xff", "<\xc2\xa0\xc3\xbf", "<\xa0\xff"},
        {"UTF-8 bytes in a record are Latin-1 characters", "\xc3\xa9", "<\xc3\x83\xc2\xa9",
         "<\xc3\xa9"},
        {"NUL is a blank", "ab\0\0c"s, "<ab  c", "<ab  c"},
        {"other controls are ?", "\x01\t\r\n\f\x1b\x7f", "<???????", "<???????"},
        {"C1 controls are ?", "\x80\x85\x9f", "<???", "<???"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Printed(c.stored, OutputCharset::Utf8), c.utf8);
        EXPECT_EQ(Printed(c.stored, OutputCharset::Latin1), c.latin1);
    }
}

// Long runs of ASCII are taken eight bytes at a time: a byte to encode or
// replace is found wherever it stands, next to bytes either side of printable.
TEST(PrintedTextTest, EveryByteOfALongTextIsPrintedByTheRule) {
    // 26 bytes make three words of eight and a tail of two, so the special byte visits every place
    // in a word and in the tail.
    const std::string plain = "Breakfast  07:30AM 120 ~ !";
    for (std::size_t at = 0; at < plain.size(); ++at) {
        // These stand on both sides of each limit: 0x1f and blank, "~" and 0x7f, 0x7f and 0x80.
        // 0xff is the byte that wraps when 1 is added.
        for (const char special : {'\0', '\x1f', ' ', '~', '\x7f', '\x80', '\xe9', '\xff'}) {
            SCOPED_TRACE(std::to_string(at) + " " +
                         std::to_string(static_cast<unsigned char>(special)));
            std::string stored = plain;
            stored[at] = special;
            std::string expected = "<";
            // One character at a time through the decoded overload, which does not use the
            // eight-byte scan, so the two paths check each other.
            for (const char c : stored)
                AppendPrintedText(expected, std::u32string(1, static_cast<unsigned char>(c)),
                                  OutputCharset::Utf8);
            EXPECT_EQ(Printed(stored, OutputCharset::Utf8), expected);
        }
    }
}

TEST(PrintedTextTest, DecodedTextPrintsInUtf8OrLatin1) {
    // One character gives one "?" in Latin-1 even where UTF-8 needs three or four bytes. The
    // literals are split before "ck" because the c would be read as part of the hex escape.
    struct Case {
        const char* what;
        std::u32string text;
        std::string utf8;
        std::string latin1;
    } cases[] = {
        {"Latin-1 letters", U"Frühstück",
         "<Fr\xc3\xbchst\xc3\xbc"
         "ck",
         "<Fr\xfchst\xfc"
         "ck"},
        {"beyond Latin-1", U"2 € 😀", "<2 \xe2\x82\xac \xf0\x9f\x98\x80", "<2 ? ?"},
        {"NUL and controls", U"\0\t\u0085"s, "< ??", "< ??"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Printed(c.text, OutputCharset::Utf8), c.utf8);
        EXPECT_EQ(Printed(c.text, OutputCharset::Latin1), c.latin1);
    }
}

// The rule character by character, to hold the runs of plain ASCII to.
std::string PrintedCharacter(unsigned char c, OutputCharset charset) {
    if (c == 0) return " ";
    // 127 to 159 covers DEL and the C1 controls.
    if (c < 32 || (c >= 127 && c < 160)) return "?";
    if (c < 127 || charset == OutputCharset::Latin1) return std::string(1, static_cast<char>(c));
    // Two bytes are enough up to 0xff: 0xe9 gives c3 from its top two bits and a9 from its low
    // six.
    return {static_cast<char>(0xc0 | c >> 6), static_cast<char>(0x80 | (c & 0x3f))};
}

TEST(PrintedTextTest, AnyByteAnywhereInALongTextPrintsByTheRule) {
    // 21 bytes, so two whole words and a tail of five are tried.
    const std::string plain = "Breakfast before 7 am";
    for (const OutputCharset charset : {OutputCharset::Utf8, OutputCharset::Latin1}) {
        // An int, because an unsigned char could not reach 256 to end the loop.
        for (int byte = 0; byte < 256; ++byte) {
            for (std::size_t at = 0; at < plain.size(); ++at) {
                SCOPED_TRACE(::testing::Message() << "byte " << byte << " at " << at);
                std::string stored = plain;
                stored[at] = static_cast<char>(byte);
                const std::string expected =
                    "<" + plain.substr(0, at) +
                    PrintedCharacter(static_cast<unsigned char>(byte), charset) +
                    plain.substr(at + 1);
                EXPECT_EQ(Printed(stored, charset), expected);
                // The same text, decoded first, has to print the same through the other overload.
                EXPECT_EQ(Printed(Latin1Text(stored), charset), expected);
            }
        }
    }
}

TEST(PrintedTextTest, GluCharsetNamesUtf8OrLatin1AndNothingElse) {
    // Case is ignored but nothing else is: "utf8" without its hyphen and "latin1 " with a trailing
    // blank are refused.
    struct Case {
        const char* setting;
        std::optional<OutputCharset> charset;
    } cases[] = {
        {"", OutputCharset::Utf8},         {"utf-8", OutputCharset::Utf8},
        {"UTF-8", OutputCharset::Utf8},    {"latin1", OutputCharset::Latin1},
        {"LATIN1", OutputCharset::Latin1}, {"utf8", std::nullopt},
        {"cp437", std::nullopt},           {"latin1 ", std::nullopt},
        {"iso-8859-1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        EXPECT_EQ(CharsetNamed(c.setting), c.charset);
    }
}

TEST(PrintedTextTest, AnUnknownGluCharsetIsRefusedWithAMessage) {
    testing::MapEnvironment environment;
    EXPECT_EQ(PrinterCharset(environment), OutputCharset::Utf8);
    environment.values["GLUCHARSET"] = "latin1";
    EXPECT_EQ(PrinterCharset(environment), OutputCharset::Latin1);
    // Split so that the digits are not taken into the hex escape; the escape character has to come
    // out as "?" in the message.
    environment.values["GLUCHARSET"] =
        "cp\x1b"
        "437";
    try {
        PrinterCharset(environment);
        // Reached only if nothing was thrown.
        FAIL() << "cp437 was taken";
    } catch (const FatalError& refused) {
        EXPECT_STREQ(refused.what(),
                     "GLUCHARSET \"cp?437\" is not known: leave it unset for UTF-8, or set it "
                     "to latin1");
    }
}

}  // namespace
}  // namespace glu
