// The in-memory console of the tests: 25 rows of 80 cells, a cursor and a queue
// of scripted keys. When the script runs out, a waiting ReadKey ends the run as
// the terminal's end of input does.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "common/console.h"
#include "common/screen_buffer.h"

namespace glu::testing {

class MemoryConsole final : public Console {
  public:
    explicit MemoryConsole(int videoMode = 3) : videoMode_(videoMode) {}

    int CursorRow() const override { return screen_.CursorRow(); }
    int CursorColumn() const override { return screen_.CursorColumn(); }
    void SetCursor(int row, int column) override { screen_.SetCursor(row, column); }
    void SetCursorVisible(bool visible) override { screen_.SetCursorVisible(visible); }
    void SetCursorShape(int firstLine, int lastLine) override {
        screen_.SetCursorShape(firstLine, lastLine);
    }
    void SetColors(int foreground, int background) override {
        screen_.SetColors(foreground, background);
    }
    void ClearScreen() override { screen_.Clear(); }
    void Write(std::string_view text) override { screen_.Write(text); }
    void Write(std::u32string_view text) override { screen_.Write(text); }
    void NewLine() override { screen_.NewLine(); }
    void SetScrollingRegion(int, int) override {}
    int VideoMode() const override { return videoMode_; }
    Key ReadKey(KeyWait wait) override;

    // The script. Each character of `text` is one key.
    void Type(std::string_view text);
    void Press(const Key& key, int times = 1);
    // The key is seen only after `polls` polls that found no key; a waiting
    // read takes it at once.
    void PressAfterPolls(int polls, const Key& key);
    std::size_t PendingKeys() const { return script_.size(); }

    const ScreenBuffer& Screen() const { return screen_; }
    // One row without its trailing blanks, in UTF-8.
    std::string Row(int row) const;
    // Every row without trailing blanks, empty rows at the end dropped, joined by '\n'.
    std::string Text() const;
    // The colours of a cell as "foreground/background".
    std::string ColorsAt(int row, int column) const;

  private:
    struct ScriptedKey {
        Key key;
        int pollsBefore = 0;
    };

    ScreenBuffer screen_;
    std::deque<ScriptedKey> script_;
    int videoMode_;
};

}  // namespace glu::testing
