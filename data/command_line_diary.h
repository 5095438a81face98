// The diary of a command-line program: the user's set-up record found and
// the daily log open, both read only.
#pragma once

#include <string>
#include <string_view>

#include "data/diary_reader.h"

namespace glu {

// The diary of userId in dataPath. Throws CommandLineFailure: a file that
// cannot be opened is a file error, a user the set-up file does not hold a
// usage error.
DiaryReader OpenCommandLineDiary(const std::string& dataPath, std::string_view userId);

}  // namespace glu
