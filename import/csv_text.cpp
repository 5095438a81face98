/*
 * Turns CSV text into text to show or bytes to store. The functions decode to code points first,
 * so that replacing, cutting and range checks work on characters and never split a multi-byte one.
 */
#include "import/csv_text.h"

#include <algorithm>

#include "common/text.h"
#include "common/text_encoding.h"

namespace glu::import {

namespace {

constexpr std::size_t LongestShownField = 40;
constexpr char32_t LastLatin1 = 0xFF;

std::u32string WithoutControls(std::u32string text) {
    std::replace_if(text.begin(), text.end(), IsControlCharacter, U'?');
    return text;
}

}  // namespace

std::string ShownField(std::string_view field) {
    std::u32string text = WithoutControls(DecodeText(TrimBlanksAndTabs(field)));
    // Taken before the resize, which hides it: 41 characters become 40 and "...", while 40 stay as
    // they are.
    const bool cut = text.size() > LongestShownField;
    if (cut) text.resize(LongestShownField);
    return "'" + Utf8Bytes(text) + (cut ? "...'" : "'");
}

std::string MessageText(std::string_view text) {
    return Utf8Bytes(WithoutControls(DecodeText(text)));
}

std::optional<std::string> RecordBytesOf(std::string_view field) {
    const std::u32string text = DecodeText(field);
    const bool storable = std::none_of(text.begin(), text.end(), [](char32_t c) {
        return IsControlCharacter(c) || c > LastLatin1;
    });
    if (!storable) return std::nullopt;
    return Latin1Bytes(text);
}

}  // namespace glu::import
