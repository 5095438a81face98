/*
 * Builds CSV text at the end of the caller's string and clears nothing, so repeated calls make up
 * a whole file.
 */
#include "export/csv_row.h"

#include <algorithm>

namespace glu::exporting {

namespace {

bool NeedsQuotes(std::string_view field) {
    return std::any_of(field.begin(), field.end(),
                       [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
}

}  // namespace

void AppendCsvField(std::string& csv, std::string_view field) {
    if (!NeedsQuotes(field)) {
        csv += field;
        return;
    }
    csv += '"';
    for (const char character : field) {
        // The extra quote goes first, so a field of one quote is written as four.
        if (character == '"') csv += '"';
        csv += character;
    }
    csv += '"';
}

void AppendCsvRow(std::string& csv, std::span<const std::string_view> fields) {
    for (std::size_t index = 0; index < fields.size(); ++index) {
        if (index > 0) csv += ',';
        AppendCsvField(csv, fields[index]);
    }
    // Written even for an empty span, which gives a blank line.
    csv += "\r\n";
}

}  // namespace glu::exporting
