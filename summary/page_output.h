// The pages as bytes, and the printer stream (one print job) they go to
// unless --output names standard output or a file. The bytes are the same
// everywhere: each line without trailing blanks and ended by CR LF, each page
// ended by a form feed, the text printed as the printer stream prints it
// (UTF-8, or Latin-1 with GLUCHARSET=latin1).
#pragma once

#include <string>
#include <vector>

#include "common/platform.h"
#include "common/printed_text.h"

namespace glu::summary {

using PrintedPages = std::vector<std::vector<std::string>>;

std::string PageBytes(const PrintedPages& pages, OutputCharset charset);

// defaultPath: the printer's file when GLUPRN is unset or empty. A failure
// throws CommandLineFailure naming the destination and the reason.
void PrintPage(const Environment& environment, const std::string& defaultPath,
               const PrintedPages& pages);

}  // namespace glu::summary
