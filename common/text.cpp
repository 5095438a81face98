#include "common/text.h"

#include <algorithm>

namespace glu {

namespace {

bool IsBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view TrimTrailingBlanks(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string_view TrimBlanksAndTabs(std::string_view text) {
    // An import trims each field of every row, some more than once: two
    // comparisons a character, not a search of a set of two.
    while (!text.empty() && IsBlankOrTab(text.front())) text.remove_prefix(1);
    return TrimTrailingBlanksAndTabs(text);
}

std::string_view TrimTrailingBlanksAndTabs(std::string_view text) {
    while (!text.empty() && IsBlankOrTab(text.back())) text.remove_suffix(1);
    return text;
}

bool IsDigits(std::string_view text) {
    return IsDigits(text, 1, text.size());
}

bool IsDigits(std::string_view text, std::size_t shortest, std::size_t longest) {
    return text.size() >= shortest && text.size() <= longest &&
           std::all_of(text.begin(), text.end(), IsDigit);
}

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = LowerCase(c);
    return lower;
}

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = UpperCase(c);
    return upper;
}

bool EqualsWithoutCase(std::string_view text, std::string_view other) {
    return text.size() == other.size() &&
           std::equal(text.begin(), text.end(), other.begin(),
                      [](char a, char b) { return LowerCase(a) == LowerCase(b); });
}

}  // namespace glu
