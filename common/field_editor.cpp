#include "common/field_editor.h"

#include "common/field_input.h"
#include "common/text.h"

namespace glu {
namespace {

constexpr int MonochromeVideoMode = 7;
constexpr unsigned char FirstLatin1Sign = 160;  // the no-break space

bool IsNumericCharacter(char c) {
    return IsDigit(c) || c == '.' || c == '-' || c == ' ';
}

// A date is typed as 12-25-95, 12.25.95 or 12/25/95.
bool IsDateCharacter(char c) {
    return IsNumericCharacter(c) || c == '/';
}

// One call of the editor: the field's place on the screen and what the keys
// have done to it so far.
class FieldEdit {
  public:
    FieldEdit(Session& session, std::string& text, int length, const std::string& kind)
        : session_(session),
          console_(session.console),
          text_(text),
          length_(length),
          bottomLine_(session.editor.cursorBottomLine),
          upperCase_(UpperCase(kind) == "C"),
          numeric_(UpperCase(kind) == "N"),
          date_(UpperCase(kind) == "D"),
          row_(console_.CursorRow()),
          column_(console_.CursorColumn()) {}

    // Handles keys until one ends the field; returns that key.
    Key Run() {
        for (;;) {
            Key key = console_.ReadKey(KeyWait::Wait);
            if (key == KeyEnter || key == KeyEsc) return key;
            if (key == KeyTab) {
                if (shifted_ || position_ > 0) position_ = length_;
                return key;
            }
            if (key == KeyBackspace || key == KeyLeft) {
                MoveLeft();
            } else if (key == KeyRight) {
                StepRight();
            } else if (key == KeyIns) {
                insert_ = !insert_;
                ShowCursorShape();
            } else if (key == KeyDel) {
                DeleteUnderCursor();
            } else if (key.size() == 2) {
                return key;
            } else if (key.size() == 1) {
                TypeKey(key[0]);
            }
        }
    }

    int Position() const { return position_; }
    bool InsertMode() const { return insert_; }

    void ShowCursorShape() {
        if (insert_) {
            console_.SetCursorShape(0, bottomLine_);
        } else {
            console_.SetCursorShape(bottomLine_ - 1, bottomLine_);
        }
    }

  private:
    void PlaceCursor(int position) { console_.SetCursor(row_, column_ + position); }

    void MoveLeft() {
        if (position_ == 0) return;
        --position_;
        PlaceCursor(position_);
    }

    // Right steps over the character under the cursor by typing it again, so
    // an upper-case field turns a lower-case letter there into upper case.
    void StepRight() {
        if (insert_) {
            insert_ = false;
            ShowCursorShape();
        }
        const std::size_t at = static_cast<std::size_t>(position_);
        Type(at < text_.size() ? text_[at] : ' ');
    }

    // A date typed past its field would be cut to another date ("12-31-2026"
    // kept as 12-31-20) and posted as that, so a date character typed into a
    // full date field is refused aloud and the field stays as the user sees it.
    void TypeKey(char typed) {
        if (date_ && position_ == length_ && IsDateCharacter(typed)) {
            session_.field.MessageText = std::string(FullDateFieldRefusal);
            ShowMessageLine(session_);
            console_.SetColors(HighlightColor, BackgroundColor);
            return;
        }
        Type(typed);
    }

    void Type(char typed) {
        if (position_ == length_ || !Takes(typed)) return;
        const auto code = static_cast<unsigned char>(typed);
        char c = (upperCase_ && code > 96) ? static_cast<char>(code - 32) : typed;
        console_.Write(std::string_view(&c, 1));
        const std::size_t at = static_cast<std::size_t>(position_);
        if (insert_) {
            text_.insert(at, 1, c);
            const std::size_t visible = static_cast<std::size_t>(length_ - position_ - 1);
            console_.Write(text_.substr(at + 1, visible));
            PlaceCursor(position_ + 1);
            shifted_ = true;
        } else {
            text_[at] = c;
        }
        ++position_;
        PlaceCursor(position_);
    }

    // A number or a date takes its own few characters, any other field the
    // printable ASCII characters; a free-text field (a name) also the Latin-1
    // letters and signs, 160 to 255, which the records hold one byte each.
    bool Takes(char typed) const {
        if (numeric_) return IsNumericCharacter(typed);
        if (date_) return IsDateCharacter(typed);
        const auto code = static_cast<unsigned char>(typed);
        if (code >= FirstLatin1Sign) return !upperCase_;
        return code >= 32 && code <= 126;
    }

    void DeleteUnderCursor() {
        const std::size_t at = static_cast<std::size_t>(position_);
        if (text_.size() <= at) return;
        text_.erase(at, 1);
        text_ += ' ';
        console_.Write(text_.substr(at, static_cast<std::size_t>(length_ - position_)));
        PlaceCursor(position_);
        shifted_ = true;
    }

    Session& session_;
    Console& console_;
    std::string& text_;
    const int length_;
    const int bottomLine_;
    const bool upperCase_;
    const bool numeric_;
    const bool date_;
    const int row_;
    const int column_;
    int position_ = 0;
    bool insert_ = false;
    bool shifted_ = false;
};

}  // namespace

bool IsRightAligned(const std::string& kind) {
    const std::string upper = UpperCase(kind);
    return upper == "N" || upper == "D";
}

void ScreenInput(Session& session, std::string& text, int& length, std::string& modeKey) {
    if (session.editor.cursorBottomLine == 0) {
        session.editor.cursorBottomLine =
            session.console.VideoMode() == MonochromeVideoMode ? 13 : 7;
    }
    Console& console = session.console;
    const int bottomLine = session.editor.cursorBottomLine;
    console.SetCursorShape(bottomLine - 1, bottomLine);
    console.SetCursorVisible(true);
    if (length < 1) return;

    const std::size_t width = static_cast<std::size_t>(length);
    if (text.size() < width) {
        const std::string padding(width - text.size(), ' ');
        text = IsRightAligned(modeKey) ? padding + text : text + padding;
    }

    FieldEdit edit(session, text, length, modeKey);
    const Key endKey = edit.Run();

    const int position = edit.Position();
    if (position > 0) {
        if (text.size() > static_cast<std::size_t>(position))
            text.resize(static_cast<std::size_t>(position));
    } else {
        text.clear();
    }
    // Trailing blanks go after the cut: a blank typed before the old value's
    // rest ("8:15 " over "12:30PM") would otherwise stay in the value and be
    // read as part of the minutes.
    text.resize(TrimTrailingBlanks(text).size());
    if (edit.InsertMode()) console.SetCursorShape(bottomLine - 1, bottomLine);
    modeKey = endKey;
    length = position;
}

}  // namespace glu
