#include "common/utf8_text.h"

#include <cstddef>

namespace glu {

namespace {

// The C0 controls, DEL and the C1 controls that Latin-1 places at 128 to 159.
bool IsControlCharacter(unsigned int codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0);
}

void AppendLatin1(std::string& text, unsigned char byte) {
    if (IsControlCharacter(byte)) return;
    if (byte < 0x80) {
        text += static_cast<char>(byte);
        return;
    }
    text += static_cast<char>(0xC0 | (byte >> 6));
    text += static_cast<char>(0x80 | (byte & 0x3F));
}

bool IsContinuationByte(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 character of two or more bytes that
// starts text, or 0: overlong forms, surrogates and values past U+10FFFF do
// not count, so such bytes fall back to Latin-1.
std::size_t Utf8CharacterLength(std::string_view text, unsigned int& codePoint) {
    const auto lead = static_cast<unsigned char>(text.front());
    std::size_t length = 0;
    unsigned int minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t index = 1; index < length; ++index) {
        const auto byte = static_cast<unsigned char>(text[index]);
        if (!IsContinuationByte(byte)) return 0;
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate) return 0;
    return length;
}

}  // namespace

std::string RecordTextToUtf8(std::string_view stored) {
    std::string text;
    text.reserve(stored.size());
    for (const char character : stored) AppendLatin1(text, static_cast<unsigned char>(character));
    return text;
}

std::string EditedTextToUtf8(std::string_view stored) {
    std::string text;
    text.reserve(stored.size());
    for (std::size_t index = 0; index < stored.size();) {
        unsigned int codePoint = 0;
        const std::size_t length = Utf8CharacterLength(stored.substr(index), codePoint);
        if (length == 0) {
            AppendLatin1(text, static_cast<unsigned char>(stored[index]));
            ++index;
            continue;
        }
        if (!IsControlCharacter(codePoint)) text += stored.substr(index, length);
        index += length;
    }
    return text;
}

std::string_view TrimTrailingBlanks(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

}  // namespace glu
