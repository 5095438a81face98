#include "summary/page_line.h"

#include <algorithm>

#include "summary/summary_page.h"

namespace glu::summary {

void PutAt(std::string& line, int column, std::string_view text) {
    // The line has room for the page's width from its first text on, as most
    // lines fill it.
    line.reserve(static_cast<std::size_t>(PageWidth));
    const auto start = static_cast<std::size_t>(column - 1);
    line.resize(std::max(line.size() + (line.size() > start ? 1 : 0), start), ' ');
    line += text;
}

void PutEndingAt(std::string& line, int column, std::string_view text) {
    PutAt(line, column - static_cast<int>(text.size()) + 1, text);
}

}  // namespace glu::summary
