// SCRNINP, the field editor: edits one fixed-width field in place on the
// screen. Every typed input of every program goes through it.
#pragma once

#include <string>
#include <string_view>

#include "common/session.h"

namespace glu {

// The field editor SCRNINP. The caller has written the field's content with the
// cursor on its first character. On return `text` holds what lay left of the
// cursor without trailing blanks, `length` that count (the whole width for Tab
// after any change) and `modeKey` the key that ended the editing. `modeKey` in:
// "C" upper case, "N" numeric (digits, ".", "-" and blanks), "D" a date (those
// and "/"), anything else free text. A key is refused without a word, but for
// a date character typed into a full date field: that one is refused with
// FullDateFieldRefusal on the message line.
void ScreenInput(Session& session, std::string& text, int& length, std::string& modeKey);
inline constexpr std::string_view FullDateFieldRefusal =
    "The date field is full: it takes mm-dd-yy, such as 12-25-26 or 1/5/27";

// Whether a field of this kind is padded on the left: numbers and dates are.
bool IsRightAligned(const std::string& kind);

}  // namespace glu
