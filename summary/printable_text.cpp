#include "summary/printable_text.h"

#include <algorithm>

namespace glu {

namespace {

constexpr char Delete = 127;

bool IsControlCharacter(char c) {
    return (c >= 0 && c < ' ') || c == Delete;
}

}  // namespace

std::string PrintableText(std::string_view text) {
    std::string printable(text);
    std::replace_if(printable.begin(), printable.end(), IsControlCharacter, ' ');
    return printable;
}

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

}  // namespace glu
