// An export's output file, put in place whole: the bytes go to a new file in
// the same directory, reach the disk, and are then renamed over the name, so
// no reader ever sees half an export and a failure leaves nothing behind.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glu {

// Returns the reason of a failure, or nothing once the file is in place.
std::optional<std::string> ReplaceFile(const std::string& name, std::string_view bytes);

}  // namespace glu
