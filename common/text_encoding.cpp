/*
 * Converts between bytes and text of one element a character. Utf8CharacterAt alone judges what a
 * UTF-8 character is: IsValidUtf8 steps through the bytes with it, and DecodeText uses it again to
 * collect the values once the whole text has passed, or else falls back to Latin1Text. On the way
 * out AppendUtf8 writes the bytes of one character for the UTF-8 functions.
 */
#include "common/text_encoding.h"

#include <algorithm>

namespace glu {
namespace {

constexpr char32_t LastLatin1 = 0xFF;
constexpr char32_t LastCodePoint = 0x10FFFF;

bool IsContinuationByte(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the UTF-8 form a lead byte starts; 0 for a byte that starts none.
std::size_t Utf8LengthOfLead(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only start overlong forms of values below 0x80, and a lead above 0xF4
    // would pass U+10FFFF, so they give 0.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The length of the well-formed UTF-8 character that starts bytes, with its
// value; 0 when none starts there.
std::size_t Utf8CharacterAt(std::string_view bytes, char32_t& character) {
    // Both tables are indexed by the length, 1 to 4; entry 0 only fills the place.
    static constexpr char32_t leadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // front() needs at least one byte; both callers loop only while bytes are left.
    const auto lead = static_cast<unsigned char>(bytes.front());
    const std::size_t length = Utf8LengthOfLead(lead);
    if (length == 0 || bytes.size() < length) return 0;
    character = lead & leadBits[length];
    for (std::size_t index = 1; index < length; ++index) {
        const auto byte = static_cast<unsigned char>(bytes[index]);
        if (!IsContinuationByte(byte)) return 0;
        // Each byte adds six bits: for \xe2\x82\xac the value goes from 2 to 130 to 8364, which is
        // U+20AC.
        character = (character << 6) | (byte & 0x3Fu);
    }
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    // Catches what the lead byte alone does not show: \xe0\x80\x80 gives 0, below the 0x800 that
    // three bytes require, and \xed\xa0\x80 gives the surrogate 0xD800.
    if (character < minimum[length] || character > LastCodePoint || surrogate) return 0;
    return length;
}

}  // namespace

bool IsControlCharacter(char32_t character) {
    return character < 0x20 || (character >= 0x7F && character < 0xA0);
}

bool IsValidUtf8(std::string_view bytes) {
    char32_t character = 0;
    while (!bytes.empty()) {
        const std::size_t length = Utf8CharacterAt(bytes, character);
        if (length == 0) return false;
        bytes.remove_prefix(length);
    }
    return true;
}

std::size_t CutUtf8CharacterLength(std::string_view bytes) {
    // A cut character has at most three of its four bytes, so looking further back is useless.
    const std::size_t lookedAt = std::min(bytes.size(), MaxUtf8CharacterBytes - 1);
    for (std::size_t tail = 1; tail <= lookedAt; ++tail) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - tail]);
        if (IsContinuationByte(byte)) continue;
        // For "a\xe2\x82" the lead is found at tail 2 and wants 3 bytes, so 2 are cut. After
        // "\xc3\xbc" it wants 2 and has 2, which gives 0.
        return Utf8LengthOfLead(byte) > tail ? tail : 0;
    }
    return 0;
}

std::u32string DecodeText(std::string_view bytes) {
    if (!IsValidUtf8(bytes)) return Latin1Text(bytes);
    std::u32string text;
    text.reserve(bytes.size());
    char32_t character = 0;
    while (!bytes.empty()) {
        // The length is never 0 here because the text was validated; a 0 would make the loop
        // endless.
        bytes.remove_prefix(Utf8CharacterAt(bytes, character));
        text += character;
    }
    return text;
}

std::u32string Latin1Text(std::string_view bytes) {
    std::u32string text;
    text.reserve(bytes.size());
    // Without the cast a signed \xfc would become 0xFFFFFFFC instead of 0xFC.
    for (const char byte : bytes) text += static_cast<unsigned char>(byte);
    return text;
}

// Expects a valid code point and does not check for one.
void AppendUtf8(std::string& bytes, char32_t character) {
    if (character < 0x80) {
        bytes += static_cast<char>(character);
    } else if (character < 0x800) {
        bytes += static_cast<char>(0xC0 | (character >> 6));
        bytes += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        bytes += static_cast<char>(0xE0 | (character >> 12));
        bytes += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (character >> 18));
        bytes += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (character & 0x3F));
    }
}

std::string Utf8Bytes(std::u32string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const char32_t character : text) AppendUtf8(bytes, character);
    return bytes;
}

std::string Utf8FromLatin1(std::string_view bytes) {
    std::string utf8;
    utf8.reserve(bytes.size());
    for (const char byte : bytes) AppendUtf8(utf8, static_cast<unsigned char>(byte));
    return utf8;
}

std::string Latin1Bytes(std::u32string_view text, char replacement) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const char32_t character : text) {
        // Up to 0xFF the code point and the Latin-1 byte are the same number, so the result has
        // one byte a character.
        bytes += character <= LastLatin1 ? static_cast<char>(character) : replacement;
    }
    return bytes;
}

}  // namespace glu
