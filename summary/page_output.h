// The page as bytes, and the printer stream (one print job) it goes to unless
// --output names standard output or a file. The bytes are the same
// everywhere: each line without trailing blanks and ended by CR LF, then a
// form feed, the text printed as the printer stream prints it (UTF-8, or
// Latin-1 with GLUCHARSET=latin1).
#pragma once

#include <string>
#include <vector>

#include "common/platform.h"
#include "common/printed_text.h"

namespace glu {

std::string PageBytes(const std::vector<std::string>& lines, OutputCharset charset);

// defaultPath: the printer's file when GLUPRN is unset or empty. A failure
// throws CommandLineFailure naming the destination and the reason.
void PrintPage(const Environment& environment, const std::string& defaultPath,
               const std::vector<std::string>& lines);

}  // namespace glu
