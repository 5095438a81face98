#include "data/code_list.h"

#include "common/console.h"
#include "common/file_system.h"

namespace glu {

namespace {

using namespace std::string_view_literals;

constexpr std::size_t EntryLineLength = 25;
constexpr std::size_t DescriptionStart = 5;  // position 6
constexpr std::size_t DescriptionLength = 20;
constexpr std::string_view TabBlanks = "    ";

// An entry starts above two blanks as text: a comment starts with "~"; an
// empty line, two blanks, or a control character (after at most one blank)
// is neither.
bool IsEntryLine(std::string_view line) {
    return line.substr(0, 2) > "  "sv && line.front() != '~';
}

CodeListEntry ParseEntryLine(std::string line) {
    // A TAB before position 6 stays, so descriptions start at position 6 whatever separates them.
    for (std::size_t tab = line.find('\t', DescriptionStart); tab != std::string::npos;
         tab = line.find('\t', DescriptionStart)) {
        line.replace(tab, 1, TabBlanks);
    }
    std::string description =
        line.size() > DescriptionStart ? line.substr(DescriptionStart, DescriptionLength) : "";
    description.erase(description.find_last_not_of(' ') + 1);
    return {line.substr(0, 2), std::move(description)};
}

bool IsDigit(int character) {
    return character >= '0' && character <= '9';
}

// The character at index, or -1 past the end of the text.
int CharacterAt(std::string_view text, std::size_t index) {
    return index < text.size() ? static_cast<unsigned char>(text[index]) : -1;
}

bool Matches(std::string_view entryCode, std::string_view code) {
    if (entryCode == code) return true;
    const int e1 = CharacterAt(entryCode, 0);
    const int e2 = CharacterAt(entryCode, 1);
    const int c1 = CharacterAt(code, 0);
    const int c2 = CharacterAt(code, 1);
    if (e1 == '#' && e2 == '#') {
        return (IsDigit(c1) || c1 == ' ') && (IsDigit(c2) || c2 == ' ') &&
               (IsDigit(c1) || IsDigit(c2));
    }
    if (e1 == '#') return IsDigit(c1) && c2 == e2;
    if (e2 == '#') return IsDigit(c2) && c1 == e1;
    return false;
}

}  // namespace

void CodeList::LoadCodeList(const std::string& dataPath) {
    entries_.clear();
    TextLineReader reader;
    if (reader.Open(dataPath + std::string(CodeListFileName)) != 0) return;
    std::string line;
    try {
        while (entries_.size() < MaxCodeListEntries && reader.ReadLine(line, EntryLineLength)) {
            if (IsEntryLine(line)) entries_.push_back(ParseEntryLine(line));
        }
    } catch (const FatalError&) {
        // A read error ends the loading; the entries read so far stay.
    }
}

std::string CodeList::DescribeCode(std::string_view code) const {
    if (entries_.empty()) return "";
    for (const CodeListEntry& entry : entries_) {
        if (Matches(entry.code, code)) return entry.description;
    }
    return std::string(code);
}

}  // namespace glu
