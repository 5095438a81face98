/*
 * Copies the text and blanks its control bytes in the copy, so the length stays the same.
 */
#include "summary/printable_text.h"

#include <algorithm>

namespace glu::summary {

namespace {

constexpr char Delete = 127;

bool IsControlCharacter(char c) {
    // Where char is signed, bytes from 128 up are negative; without c >= 0 they would be blanked
    // too.
    return (c >= 0 && c < ' ') || c == Delete;
}

}  // namespace

std::string PrintableText(std::string_view text) {
    std::string printable(text);
    std::replace_if(printable.begin(), printable.end(), IsControlCharacter, ' ');
    return printable;
}

}  // namespace glu::summary
