// The console on the terminal of standard input and output, through curses.
// The screen lives in a ScreenBuffer; the terminal shows it whenever the
// program reads a key, so every screen behaves as on the in-memory console.
#pragma once

#include <memory>

#include "common/console.h"
#include "common/screen_buffer.h"

namespace glu {

// Curses and signal dispositions belong to the process: one TerminalConsole
// at a time.
class TerminalConsole final : public Console {
  public:
    // Takes over the terminal. Throws std::runtime_error when the terminal's
    // type is unknown.
    TerminalConsole();
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    // Gives the terminal back (modes, echo, cursor) with the last screen left
    // on it; later calls do nothing, and ReadKey then reports the end of input.
    void Close();

    int CursorRow() const override { return buffer_.CursorRow(); }
    int CursorColumn() const override { return buffer_.CursorColumn(); }
    void SetCursor(int row, int column) override { buffer_.SetCursor(row, column); }
    void SetCursorVisible(bool visible) override { buffer_.SetCursorVisible(visible); }
    void SetCursorShape(int firstLine, int lastLine) override {
        buffer_.SetCursorShape(firstLine, lastLine);
    }
    void SetColors(int foreground, int background) override {
        buffer_.SetColors(foreground, background);
    }
    void ClearScreen() override { buffer_.Clear(); }
    void Write(std::string_view text) override { buffer_.Write(text); }
    void Write(std::u32string_view text) override { buffer_.Write(text); }
    void NewLine() override { buffer_.NewLine(); }
    // Rows 1 to 25 are the only scrolling region the programs use, and the
    // buffer's own.
    void SetScrollingRegion(int, int) override {}
    int VideoMode() const override { return videoMode_; }
    // Shows the screen, then takes a key. Waits while the terminal is smaller
    // than 80x25, dropping what is typed meanwhile.
    Key ReadKey(KeyWait wait) override;

  private:
    class Terminal;

    ScreenBuffer buffer_;
    std::unique_ptr<Terminal> terminal_;
    int videoMode_;
};

}  // namespace glu
