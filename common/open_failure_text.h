// The words for the error number of a failed open.
#pragma once

#include <string>

namespace glu {

// "file not found" for 53, "path not found" for 76, and so on.
std::string OpenFailureReason(int errorNumber);

}  // namespace glu
