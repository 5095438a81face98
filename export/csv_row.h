// Rows of a CSV file as RFC 4180 has them: fields separated by commas, every
// row ended by CR LF, a field holding a comma, a quote or a line end written
// between quotes with its quotes doubled.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace glu::exporting {

void AppendCsvField(std::string& csv, std::string_view field);
void AppendCsvRow(std::string& csv, std::span<const std::string_view> fields);

}  // namespace glu::exporting
