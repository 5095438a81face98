// Text read from a CSV file follows the rule for text that people write:
// valid UTF-8 is read as UTF-8, anything else as Latin-1.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glu::import {

// A field as a message quotes it: trimmed, in quotes, as UTF-8, a control
// character as "?", and cut after 40 characters.
std::string ShownField(std::string_view field);

// A message as UTF-8, a control character as "?".
std::string MessageText(std::string_view text);

// A field as the Latin-1 bytes a record holds; none when it holds a control
// character or a character beyond Latin-1.
std::optional<std::string> RecordBytesOf(std::string_view field);

}  // namespace glu::import
