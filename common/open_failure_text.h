// The words for the error number of a failed open.
#pragma once

#include <string>

#include "common/file_system.h"

namespace glu {

// "file not found" for 53, "path not found" for 76, and so on.
std::string OpenFailureReason(int errorNumber);

// The failure's own reason when it has one, else the words for its number.
std::string FailureReason(const FileOpenFailure& failure);

}  // namespace glu
