// The 80x25 cells of the screen with the cursor and the current colours: the
// one place that knows how writing advances the cursor, wraps and scrolls. Both
// consoles keep their screen in one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/console.h"

namespace glu {

// A cell holds one character as it is shown: a byte of a record is its
// Latin-1 character, text read from a file may hold any, a control character
// is "?".
struct Cell {
    char32_t character = U' ';
    std::uint8_t foreground = NormalColor;
    std::uint8_t background = BackgroundColor;
    bool operator==(const Cell&) const = default;
};

class ScreenBuffer {
  public:
    ScreenBuffer();

    int CursorRow() const { return row_; }
    int CursorColumn() const { return column_; }
    void SetCursor(int row, int column);
    bool CursorVisible() const { return cursorVisible_; }
    void SetCursorVisible(bool visible) { cursorVisible_ = visible; }
    int CursorFirstLine() const { return cursorFirstLine_; }
    int CursorLastLine() const { return cursorLastLine_; }
    void SetCursorShape(int firstLine, int lastLine);
    int Foreground() const { return foreground_; }
    int Background() const { return background_; }
    void SetColors(int foreground, int background);

    void Clear();
    // Latin-1 bytes, one a character.
    void Write(std::string_view text);
    void Write(std::u32string_view text);
    void NewLine();

    const Cell& At(int row, int column) const { return cells_[Index(row, column)]; }
    // The characters of one row, all 80 of them.
    std::u32string RowText(int row) const;

  private:
    static std::size_t Index(int row, int column) {
        return static_cast<std::size_t>((row - 1) * ScreenColumns + (column - 1));
    }
    void ScrollUp();
    void Put(char32_t character);

    std::array<Cell, ScreenRows * ScreenColumns> cells_;
    int row_ = 1;
    int column_ = 1;  // 81 after a write into column 80, until the next character wraps
    int foreground_ = NormalColor;
    int background_ = BackgroundColor;
    bool cursorVisible_ = true;
    int cursorFirstLine_ = 6;
    int cursorLastLine_ = 7;
};

}  // namespace glu
