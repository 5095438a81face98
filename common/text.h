// Text helpers for the fixed-length fields of the data files, which are
// padded with blanks: a field of blanks holds no value.
#pragma once

#include <string_view>

namespace glu {

// True for a text of blanks only, the empty text included.
bool IsBlank(std::string_view text);

// The text without its leading and trailing blanks.
std::string_view TrimBlanks(std::string_view text);

// The text without its trailing blanks; leading blanks stay.
std::string_view TrimTrailingBlanks(std::string_view text);

}  // namespace glu
