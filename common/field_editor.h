// SCRNINP, the field editor: edits one fixed-width field in place on the
// screen. Every typed input of every program goes through it.
#pragma once

#include <string>

#include "common/session.h"

namespace glu {

// The field editor SCRNINP. The caller has written the field's content with the
// cursor on its first character. On return `text` holds what lay left of the
// cursor without trailing blanks, `length` that count (the whole width for Tab
// after any change) and `modeKey` the key that ended the editing. `modeKey` in:
// "C" upper case, "N" numeric (digits, ".", "-" and blanks), "D" a date (those
// and "/"), anything else free text.
void ScreenInput(Session& session, std::string& text, int& length, std::string& modeKey);

// Whether a field of this kind is padded on the left: numbers and dates are.
bool IsRightAligned(const std::string& kind);

}  // namespace glu
