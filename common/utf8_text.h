// The text of the diary made into UTF-8 for an export or a PDF: the record
// files hold Latin-1 bytes; the code list's descriptions are read as their
// editor wrote them (common/text_encoding.h). Control characters never reach
// the output, whatever a damaged file holds.
#pragma once

#include <string>
#include <string_view>

namespace glu {

// Text of a record file as UTF-8, control characters dropped.
std::string RecordTextToUtf8(std::string_view stored);

// Decoded text (a code description) as UTF-8, control characters dropped.
std::string TextToUtf8(std::u32string_view text);

}  // namespace glu
