// The page as bytes, and the printer stream (one print job) it goes to unless
// --output names standard output or a file. The bytes are the same
// everywhere: each line without trailing blanks and ended by CR LF, then a
// form feed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/platform.h"

namespace glu {

std::string PageBytes(const std::vector<std::string>& lines);

// defaultPath: the printer's file when GLUPRN is unset or empty. A failure
// throws CommandLineFailure naming the destination and the reason.
void PrintPage(const Environment& environment, const std::string& defaultPath,
               std::string_view page);

}  // namespace glu
