/*
 * Runs the input convention of a screen on top of the field editor. InputField turns the session's
 * flags into an editing mode, pads WorkText, lets ScreenInput edit it and stores the ending key in
 * LastKey, which DispatchFieldKey then maps to a continuation. ShowMessageLine and WaitKey handle
 * prompts on the bottom row and share LastKey with the fields, so a caller has to use one answer
 * before asking for the next.
 */
#include "common/field_input.h"

#include <algorithm>

#include "common/field_editor.h"

namespace glu {

void InputField(Session& session) {
    Console& console = session.console;
    FieldState& field = session.field;
    std::string& value = session.work.WorkText;
    // With equal colours the value would be invisible, so the current colours stay in that case.
    if (HighlightColor != BackgroundColor) console.SetColors(HighlightColor, BackgroundColor);

    std::string kind;
    // The last flag set wins: date over numeric, numeric over upper case.
    if (field.UpperCaseFlag == "Y") kind = "C";
    if (field.NumericFlag == "Y") kind = "N";
    if (field.DateFlag == "Y") kind = "D";

    // A record field that was never written reads as code-0 characters.
    if (std::all_of(value.begin(), value.end(), [](char c) { return c == '\0'; })) value.clear();
    const std::size_t width = static_cast<std::size_t>(std::max(field.FieldLength, 0));
    // Only short values are padded; a longer one goes to the editor uncut. With a width of 5, "42"
    // becomes "   42" when numeric and "42   " as free text.
    if (value.size() < width) {
        const std::string padding(width - value.size(), ' ');
        value = IsRightAligned(kind) ? padding + value : value + padding;
    }

    // Replaces the width in FieldLength by the count and the mode in kind by the ending key. A
    // caller must therefore set FieldLength again before each field.
    ScreenInput(session, value, field.FieldLength, kind);
    field.LastKey = kind;
    field.EnteredCount = field.FieldLength;
    // The flags hold for one field only; left set, they would restrict the next one too.
    field.UpperCaseFlag.clear();
    field.NumericFlag.clear();
    field.DateFlag.clear();
    console.SetColors(NormalColor, BackgroundColor);
}

Continuation DispatchFieldKey(const Session& session) {
    const Key& key = session.field.LastKey;
    if (key == KeyEsc) return Continuation::Cancel;
    if (key == KeyEnd) return Continuation::Finish;
    if (key == KeyHome) return Continuation::Restart;
    return Continuation::None;
}

void ShowMessageLine(Session& session) {
    Console& console = session.console;
    const int row = console.CursorRow();
    const int column = console.CursorColumn();
    // The message line never wraps: row 25 must not scroll the screen.
    const std::string text = session.field.MessageText.substr(0, ScreenColumns);
    console.SetCursor(ScreenRows, 1);
    console.SetColors(BackgroundColor, NormalColor);
    console.Write(text);
    console.SetColors(NormalColor, BackgroundColor);
    console.Write(std::string(ScreenColumns - text.size(), ' '));
    // WaitKey expects the cursor just behind the bracket. "Print Another ? [ ]" has 19 characters,
    // so the cursor goes to column 20 and WaitKey steps back to the blank in 18.
    console.SetCursor(ScreenRows, static_cast<int>(text.size()) + 1);
    if (!text.empty() && text.back() == ']') WaitKey(session);
    console.SetCursor(row, column);
}

void WaitKey(Session& session) {
    Console& console = session.console;
    console.SetCursor(console.CursorRow(), console.CursorColumn() - 2);
    console.SetCursorVisible(true);
    Key key = console.ReadKey(KeyWait::Wait);
    if (key.size() == 1) {
        // Unsigned, so that codes above 127 do not compare as negative. A "q" (113) becomes "Q"
        // (81).
        const auto code = static_cast<unsigned char>(key[0]);
        if (code > 96) key[0] = static_cast<char>(code - 32);
        // Control keys are stored without being written, which leaves the blank between the
        // brackets.
        if (code > 31) console.Write(key);
    }
    session.field.LastKey = key;
}

void WriteLine(Console& console, std::string_view text) {
    console.Write(text);
    console.NewLine();
}

}  // namespace glu
