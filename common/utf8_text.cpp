/*
 * Makes UTF-8 from record bytes or decoded characters, one at a time, leaving out control
 * characters, TABs and line ends among them.
 */
#include "common/utf8_text.h"

#include "common/text_encoding.h"

namespace glu {

std::string RecordTextToUtf8(std::string_view stored) {
    std::string text;
    text.reserve(stored.size());
    for (const char byte : stored) {
        // Unsigned, so that \x80 is tested as the control 128, not as a negative number.
        const auto character = static_cast<unsigned char>(byte);
        if (!IsControlCharacter(character)) AppendUtf8(text, character);
    }
    return text;
}

std::string TextToUtf8(std::u32string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (const char32_t character : text) {
        if (!IsControlCharacter(character)) AppendUtf8(utf8, character);
    }
    return utf8;
}

}  // namespace glu
