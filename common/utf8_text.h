// The stored bytes of the diary made into UTF-8 text for an export or a PDF:
// the record files come from a DOS-era diary, so a byte above 127 there is a
// Latin-1 character; the code list is kept with a text editor, which today
// writes UTF-8. Control characters never reach the output, whatever a damaged
// file holds.
#pragma once

#include <string>
#include <string_view>

namespace glu {

// Text of a record file as UTF-8, control characters dropped.
std::string RecordTextToUtf8(std::string_view stored);

// Text of a file kept with an editor as UTF-8: its UTF-8 characters stay,
// any other byte above 127 is taken as Latin-1; control characters dropped.
std::string EditedTextToUtf8(std::string_view stored);

std::string_view TrimTrailingBlanks(std::string_view text);

}  // namespace glu
