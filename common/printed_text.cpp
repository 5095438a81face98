/*
 * Turns text into the bytes sent to a printer, in the character set the environment names. The
 * setting is resolved first, and an unknown value ends in a FatalError. Both AppendPrintedText
 * overloads add to the caller's buffer and keep no state. They copy printable ASCII unchanged,
 * since it is the same in either set, and pass other characters singly through
 * AppendPrintedCharacter.
 */
#include "common/printed_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "common/console.h"
#include "common/text.h"
#include "common/text_encoding.h"

namespace glu {
namespace {

bool IsPlainAscii(char c) {
    return c >= ' ' && c < '\x7f';
}

bool IsPlainAscii(char32_t c) {
    return c >= U' ' && c < U'\x7f';
}

// The length of the run of printable ASCII that starts the text, eight bytes
// at a time: a report is nearly all of it.
std::size_t PlainAsciiLength(std::string_view text) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highs = 0x8080808080808080;
    std::size_t length = 0;
    for (; length + sizeof(std::uint64_t) <= text.size(); length += sizeof(std::uint64_t)) {
        std::uint64_t bytes;
        std::memcpy(&bytes, text.data() + length, sizeof bytes);
        // A byte below 0x20 borrows in the subtraction and sets its high bit; a borrow or carry
        // can falsely mark a neighbour, but only beside a real hit.
        const std::uint64_t belowBlank = (bytes - ones * ' ') & ~bytes & highs;
        // Adding 1 lifts 0x7f to 0x80, and the OR catches bytes already at 0x80 or above.
        const std::uint64_t deleteOrAbove = (bytes + ones * (0x80 - 0x7f)) | bytes;
        // The marks only tell that these eight bytes hold a stop; the byte loop below finds where,
        // and also handles a tail under eight bytes.
        if ((belowBlank | (deleteOrAbove & highs)) != 0) break;
    }
    while (length < text.size() && IsPlainAscii(text[length])) ++length;
    return length;
}

void AppendPrintedCharacter(std::string& bytes, char32_t character, OutputCharset charset) {
    if (character == U'\0') {
        bytes += ' ';
    } else if (IsControlCharacter(character)) {
        bytes += '?';
    } else if (charset == OutputCharset::Utf8) {
        AppendUtf8(bytes, character);
    } else {
        bytes += character <= 0xFF ? static_cast<char>(character) : '?';
    }
}

}  // namespace

std::optional<OutputCharset> CharsetNamed(std::string_view setting) {
    const std::string name = LowerCase(setting);
    if (name.empty() || name == "utf-8") return OutputCharset::Utf8;
    if (name == "latin1") return OutputCharset::Latin1;
    return std::nullopt;
}

std::string UnknownCharsetMessage(std::string_view setting) {
    // The value's control characters would steer the terminal the message goes to.
    std::string shown(setting);
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return c >= '\0' && !IsPlainAscii(c); }, '?');
    return std::string(CharsetSetting) + " \"" + shown +
           "\" is not known: leave it unset for UTF-8, or set it to latin1";
}

OutputCharset PrinterCharset(const Environment& environment) {
    const std::string setting = environment.Value(CharsetSetting);
    const std::optional<OutputCharset> charset = CharsetNamed(setting);
    if (!charset) throw FatalError(UnknownCharsetMessage(setting));
    return *charset;
}

void RequireKnownCharset(const Environment& environment) {
    // Only the throw matters here, so the result is dropped.
    PrinterCharset(environment);
}

void AppendPrintedText(std::string& bytes, std::string_view latin1, OutputCharset charset) {
    while (!latin1.empty()) {
        const std::size_t plain = PlainAsciiLength(latin1);
        bytes.append(latin1.substr(0, plain));
        if (plain == latin1.size()) return;
        // Without the cast, a signed char 0xE9 would widen to 0xFFFFFFE9 instead of U+00E9.
        AppendPrintedCharacter(bytes, static_cast<unsigned char>(latin1[plain]), charset);
        latin1.remove_prefix(plain + 1);
    }
}

void AppendPrintedText(std::string& bytes, std::u32string_view text, OutputCharset charset) {
    if (std::all_of(text.begin(), text.end(), [](char32_t c) { return IsPlainAscii(c); })) {
        // Each character is below 0x7f here, so narrowing it to a byte loses nothing.
        bytes.append(text.begin(), text.end());
        return;
    }
    for (const char32_t character : text) AppendPrintedCharacter(bytes, character, charset);
}

}  // namespace glu
