// A printed page's line written by columns, counted from 1.
#pragma once

#include <string>
#include <string_view>

namespace glu::summary {

// Blanks up to the column, then the text; past the column, one blank first.
void PutAt(std::string& line, int column, std::string_view text);
// The text so that it ends at the column.
void PutEndingAt(std::string& line, int column, std::string_view text);

}  // namespace glu::summary
