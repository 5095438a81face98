// Text from a record file or the command line made safe to print: a control
// character from a damaged file would move the printer's head or the
// terminal's cursor, so each becomes a blank. Other bytes pass unchanged.
#pragma once

#include <string>
#include <string_view>

namespace glu::summary {

std::string PrintableText(std::string_view text);

}  // namespace glu::summary
