// Field input, key dispatch and the message line: the input convention of every
// screen. A prompt is a label followed by the value in brackets; the user edits
// the value in place, and the key that ended the field decides where the screen
// goes next.
#pragma once

#include "common/session.h"

namespace glu {

// Where Esc, End and Home send a screen: its cancel, finish and restart points.
// None means the screen goes on with the field's own handling.
enum class Continuation { None, Cancel, Finish, Restart };

// Edits one field: the value is on the screen with the cursor on its first
// character, WorkText holds the value and FieldLength the width. Leaves
// WorkText, EnteredCount and LastKey; clears the kind flags.
void InputField(Session& session);

// The continuation point LastKey leads to.
Continuation DispatchFieldKey(const Session& session);

// Shows MessageText on row 25 and, when it ends in "]", waits for one key.
void ShowMessageLine(Session& session);

// Waits for one key with the cursor inside the "[ ]" just written, echoes it
// (letters upper case) and stores it in LastKey.
void WaitKey(Session& session);

// Writes text at the cursor and ends the row.
void WriteLine(Console& console, std::string_view text);

}  // namespace glu
