// The user code list "GLU-CODE.DAT", a text file the user keeps with an
// editor: each entry line gives a two-character code (where "#" stands for any
// digit) and, from position 6, its description. Lines starting with "~" are
// comments.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/disk.h"

namespace glu {

// Whether a code stored in a record answers to a code the user wrote, an
// entry of the list or a report's selection: the same two characters, or a
// "#" in place of a digit. "##" takes a code of one digit or two, " 7" and
// "7 " as well as "07", as the posting program stores a code as typed.
template <typename Char>
bool CodeMatches(std::basic_string_view<Char> pattern, std::basic_string_view<Char> code) {
    if (pattern == code) return true;
    // A character, or -1 past the end of the text.
    const auto at = [](std::basic_string_view<Char> text, std::size_t index) -> long long {
        return index < text.size() ? static_cast<long long>(text[index]) : -1;
    };
    const auto isDigit = [](long long c) { return c >= '0' && c <= '9'; };
    const long long p1 = at(pattern, 0);
    const long long p2 = at(pattern, 1);
    const long long c1 = at(code, 0);
    const long long c2 = at(code, 1);
    if (p1 == '#' && p2 == '#') {
        return (isDigit(c1) || c1 == ' ') && (isDigit(c2) || c2 == ' ') &&
               (isDigit(c1) || isDigit(c2));
    }
    if (p1 == '#') return isDigit(c1) && c2 == p2;
    if (p2 == '#') return isDigit(c2) && c1 == p1;
    return false;
}

inline constexpr std::string_view CodeListFileName = "GLU-CODE.DAT";
inline constexpr std::size_t MaxCodeListEntries = 100;

// The file is read as its writer's editor wrote it, UTF-8 or Latin-1 (each
// line on its own), so an entry holds characters, not bytes.
struct CodeListEntry {
    std::u32string code;         // two characters
    std::u32string description;  // up to 20 characters, no trailing blanks
};

class CodeList {
  public:
    // Rebuilds the list from dataPath + "GLU-CODE.DAT": the first 100 entry
    // lines in file order. A missing file is an empty list. A file that is
    // there but cannot be opened or read (a link, a FIFO, a permission or an
    // I/O error) is the failure, naming it, and leaves the list empty: the
    // descriptions it holds are not to be shown as codes without any.
    [[nodiscard]] FileResult LoadCodeList(Disk& disk, const std::string& dataPath);

    // The description of the first entry matching code (the stored bytes of
    // a record, Latin-1), the code itself when none matches, or empty text
    // when the list is empty.
    std::u32string DescribeCode(std::string_view code) const;

    const std::vector<CodeListEntry>& Entries() const { return entries_; }

  private:
    std::vector<CodeListEntry> entries_;
};

}  // namespace glu
