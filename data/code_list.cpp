#include "data/code_list.h"

#include "common/console.h"
#include "common/file_system.h"
#include "common/text_encoding.h"

namespace glu {

namespace {

using namespace std::string_view_literals;

constexpr std::size_t EntryLineLength = 25;
constexpr std::size_t DescriptionStart = 5;  // position 6
constexpr std::size_t DescriptionLength = 20;
constexpr std::u32string_view TabBlanks = U"    ";

// An entry starts above two blanks as text: a comment starts with "~"; an
// empty line, two blanks, or a control character (after at most one blank)
// is neither.
bool IsEntryLine(std::u32string_view line) {
    return line.substr(0, 2) > U"  "sv && line.front() != U'~';
}

CodeListEntry ParseEntryLine(std::u32string line) {
    // A TAB before position 6 stays, so descriptions start at position 6 whatever separates them.
    for (std::size_t tab = line.find(U'\t', DescriptionStart); tab != std::u32string::npos;
         tab = line.find(U'\t', DescriptionStart)) {
        line.replace(tab, 1, TabBlanks);
    }
    std::u32string description =
        line.size() > DescriptionStart ? line.substr(DescriptionStart, DescriptionLength) : U"";
    description.erase(description.find_last_not_of(U' ') + 1);
    return {line.substr(0, 2), std::move(description)};
}

}  // namespace

FileResult CodeList::LoadCodeList(Disk& disk, const std::string& dataPath) {
    entries_.clear();
    TextLineReader reader;
    if (FileResult failure = reader.Open(disk, dataPath + std::string(CodeListFileName))) {
        if (IsNoSuchFile(*failure)) return std::nullopt;
        return failure;
    }
    std::u32string line;
    while (entries_.size() < MaxCodeListEntries) {
        bool read = false;
        if (FileResult failure = reader.ReadTextLine(line, EntryLineLength, read)) {
            entries_.clear();
            return failure;
        }
        if (!read) break;
        if (IsEntryLine(line)) entries_.push_back(ParseEntryLine(line));
    }
    return std::nullopt;
}

std::u32string CodeList::DescribeCode(std::string_view code) const {
    if (entries_.empty()) return U"";
    const std::u32string characters = Latin1Text(code);
    for (const CodeListEntry& entry : entries_) {
        if (CodeMatches<char32_t>(entry.code, characters)) return entry.description;
    }
    return characters;
}

}  // namespace glu
