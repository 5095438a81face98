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

// As TrimBlanks and TrimTrailingBlanks, with tabs trimmed as blanks: the
// downloads glu-import reads put tabs beside their values, where the diary's
// own fields and the screens' typed fields hold blanks only.
std::string_view TrimBlanksAndTabs(std::string_view text);
std::string_view TrimTrailingBlanksAndTabs(std::string_view text);

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// True for a text of digits only: at least one, or from shortest to longest.
bool IsDigits(std::string_view text);
bool IsDigits(std::string_view text, std::size_t shortest, std::size_t longest);

constexpr char LowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char UpperCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);

// Whether two texts are the same but for the case of their letters.
bool EqualsWithoutCase(std::string_view text, std::string_view other);

}  // namespace glu
