// Text helpers for the fixed-length fields of the data files, which are
// padded with blanks (a field of blanks holds no value), and for the few
// character rules every program shares. Digits and letters are ASCII's,
// whatever the locale: the screen programs set the user's, in which another
// alphabet may fold "I" to a letter no setting or download holds.
#pragma once

#include <string>
#include <string_view>

namespace glu {

// True for a text of blanks only, the empty text included.
bool IsBlank(std::string_view text);

// The text without its leading and trailing blanks.
std::string_view TrimBlanks(std::string_view text);

// The text without its trailing blanks; leading blanks stay.
std::string_view TrimTrailingBlanks(std::string_view text);

// The character rules below are written here whole, as an import applies
// them to every field of every row.

// As TrimBlanks and TrimTrailingBlanks, with tabs trimmed as blanks: the
// downloads glu-import reads put tabs beside their values, where the diary's
// own fields and the screens' typed fields hold blanks only. Two comparisons
// a character, not a search of a set of two.
constexpr std::string_view TrimTrailingBlanksAndTabs(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}
constexpr std::string_view TrimBlanksAndTabs(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return TrimTrailingBlanksAndTabs(text);
}

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// True for a text of digits only, from shortest to longest of them.
constexpr bool IsDigits(std::string_view text, std::size_t shortest, std::size_t longest) {
    if (text.size() < shortest || text.size() > longest) return false;
    for (const char c : text) {
        if (!IsDigit(c)) return false;
    }
    return true;
}
// True for a text of digits only, at least one.
constexpr bool IsDigits(std::string_view text) {
    return IsDigits(text, 1, text.size());
}

constexpr char LowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char UpperCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);

// Whether two texts are the same but for the case of their letters.
constexpr bool EqualsWithoutCase(std::string_view text, std::string_view other) {
    if (text.size() != other.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (LowerCase(text[i]) != LowerCase(other[i])) return false;
    }
    return true;
}

}  // namespace glu
