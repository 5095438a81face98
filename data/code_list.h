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
    // lines in file order. A file that cannot be opened or read leaves the
    // list with what was read, without a message.
    void LoadCodeList(Disk& disk, const std::string& dataPath);

    // The description of the first entry matching code (the stored bytes of
    // a record, Latin-1), the code itself when none matches, or empty text
    // when the list is empty.
    std::u32string DescribeCode(std::string_view code) const;

    const std::vector<CodeListEntry>& Entries() const { return entries_; }

  private:
    std::vector<CodeListEntry> entries_;
};

}  // namespace glu
