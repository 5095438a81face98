/*
 * Plays a scripted user at an in-memory screen: Type, Press and PressAfterPolls queue keys at the
 * back, ReadKey takes them from the front, and Row, Text and ColorsAt tell what was drawn.
 */
#include "testing/memory_console.h"

#include "common/text_encoding.h"

namespace glu::testing {

Key MemoryConsole::ReadKey(KeyWait wait) {
    if (wait == KeyWait::Poll) {
        if (script_.empty()) return {};
        // With pollsBefore 2, two polls return an empty key and the third takes the real one. Keys
        // further back wait, as the front key alone is counted down.
        if (script_.front().pollsBefore > 0) {
            --script_.front().pollsBefore;
            return {};
        }
    }
    if (script_.empty()) throw RunEnded(1);
    Key key = script_.front().key;
    script_.pop_front();
    return key;
}

void MemoryConsole::Type(std::string_view text) {
    for (char c : text) script_.push_back({Key(1, c), 0});
}

void MemoryConsole::Press(const Key& key, int times) {
    for (int i = 0; i < times; ++i) script_.push_back({key, 0});
}

void MemoryConsole::PressAfterPolls(int polls, const Key& key) {
    script_.push_back({key, polls});
}

std::string MemoryConsole::Row(int row) const {
    std::u32string text = screen_.RowText(row);
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased.
    text.erase(text.find_last_not_of(U' ') + 1);
    return Utf8Bytes(text);
}

std::string MemoryConsole::Text() const {
    std::string text;
    int lastRow = ScreenRows;
    while (lastRow > 0 && Row(lastRow).empty()) --lastRow;
    for (int row = 1; row <= lastRow; ++row) {
        text += Row(row);
        if (row < lastRow) text += '\n';
    }
    return text;
}

std::string MemoryConsole::ColorsAt(int row, int column) const {
    const Cell& cell = screen_.At(row, column);
    return std::to_string(cell.foreground) + "/" + std::to_string(cell.background);
}

}  // namespace glu::testing
