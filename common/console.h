// The console the screens are written against: an 80x25 text screen with a
// cursor, colours and a keyboard. The terminal console (ncurses) and the
// in-memory console of the tests implement it, both on a ScreenBuffer, so every
// screen behaves the same on either.
#pragma once

#include <stdexcept>
#include <string_view>

#include "common/keys.h"

namespace glu {

inline constexpr int ScreenRows = 25;
inline constexpr int ScreenColumns = 80;

// How ReadKey waits: Poll returns an empty key at once when none is waiting;
// Wait blocks (without burning CPU) until a key comes.
enum class KeyWait { Poll, Wait };

class Console {
  public:
    virtual ~Console() = default;

    // Rows and columns count from 1. After a write into column 80 the column
    // reads 81 until the next character wraps to the next row.
    virtual int CursorRow() const = 0;
    virtual int CursorColumn() const = 0;
    virtual void SetCursor(int row, int column) = 0;
    virtual void SetCursorVisible(bool visible) = 0;
    // Scan lines of the text cursor: a block from 0, an underline near the bottom.
    virtual void SetCursorShape(int firstLine, int lastLine) = 0;
    virtual void SetColors(int foreground, int background) = 0;
    virtual void ClearScreen() = 0;
    // Writes at the cursor; the cursor advances, wraps past column 80 and the
    // screen scrolls up past row 25. Bytes are Latin-1 characters, the text of
    // the records; decoded text (a file's) is written as its characters.
    virtual void Write(std::string_view text) = 0;
    virtual void Write(std::u32string_view text) = 0;
    // Ends the row: the cursor goes to column 1 of the next row (scrolling on row 25).
    virtual void NewLine() = 0;
    virtual void SetScrollingRegion(int firstRow, int lastRow) = 0;
    // The video mode byte: 7 for a monochrome display, 3 for colour.
    virtual int VideoMode() const = 0;
    // An empty key (Poll only), one character, or character 0 and a scan code.
    // Throws RunEnded when the input has ended or the run was told to stop.
    virtual Key ReadKey(KeyWait wait) = 0;
};

// Ends a run by unwinding to the program's entry point, which closes its files
// on the way out. Thrown by EndProgram (status 0) and by the consoles when the
// input ends or the run is interrupted (non-zero status).
class RunEnded {
  public:
    explicit RunEnded(int exitStatus) : exitStatus_(exitStatus) {}
    int ExitStatus() const { return exitStatus_; }

  private:
    int exitStatus_;
};

// A failure the screens do not handle (a read or write error after an open, an
// internal error): the run ends and the message, naming the failure and the
// file, is shown once the terminal is restored.
class FatalError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace glu
