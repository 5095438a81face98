/*
 * Writes text into a fixed grid of cells in the current colours, moving the cursor as a terminal
 * would. Both Write overloads go through Put, which wraps with NewLine, and NewLine scrolls once
 * the last row is reached. The wrap waits for the next character, so filling the bottom right cell
 * does not scroll by itself.
 */
#include "common/screen_buffer.h"

#include <algorithm>

#include "common/text_encoding.h"

namespace glu {

ScreenBuffer::ScreenBuffer() {
    Clear();
}

void ScreenBuffer::SetCursor(int row, int column) {
    // Clamping also ends a pending wrap, since column 81 cannot be set from here.
    row_ = std::clamp(row, 1, ScreenRows);
    column_ = std::clamp(column, 1, ScreenColumns);
}

void ScreenBuffer::SetCursorShape(int firstLine, int lastLine) {
    cursorFirstLine_ = firstLine;
    cursorLastLine_ = lastLine;
}

void ScreenBuffer::SetColors(int foreground, int background) {
    // Only the low bits count: foreground 17 becomes 1, and background 9 becomes 1.
    foreground_ = foreground & 15;
    background_ = background & 7;
}

void ScreenBuffer::Clear() {
    Cell blank{' ', static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)};
    cells_.fill(blank);
    row_ = 1;
    column_ = 1;
}

void ScreenBuffer::Write(std::string_view text) {
    // The cast keeps byte 0xE9 as U+00E9; a signed char would turn into a huge code point.
    for (char c : text) Put(static_cast<unsigned char>(c));
}

void ScreenBuffer::Write(std::u32string_view text) {
    for (char32_t c : text) Put(c);
}

// A control character (a damaged record's, a file's) is shown as "?": it
// would steer the terminal, and it takes no column of its own there.
void ScreenBuffer::Put(char32_t character) {
    if (column_ > ScreenColumns) NewLine();
    const char32_t shown = IsControlCharacter(character) ? U'?' : character;
    cells_[Index(row_, column_)] =
        Cell{shown, static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)};
    ++column_;
}

void ScreenBuffer::NewLine() {
    // From column 81 this moves down one row, not two, so a full row followed by a new line leaves
    // no blank row.
    column_ = 1;
    if (row_ < ScreenRows) {
        ++row_;
    } else {
        ScrollUp();
    }
}

void ScreenBuffer::ScrollUp() {
    // Rows 2 to 25 move up by one; the ranges overlap, which std::copy allows because the target
    // starts before the source.
    std::copy(cells_.begin() + ScreenColumns, cells_.end(), cells_.begin());
    Cell blank{' ', static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)};
    std::fill(cells_.end() - ScreenColumns, cells_.end(), blank);
}

std::u32string ScreenBuffer::RowText(int row) const {
    std::u32string text;
    text.reserve(ScreenColumns);
    for (int column = 1; column <= ScreenColumns; ++column) text += At(row, column).character;
    return text;
}

}  // namespace glu
