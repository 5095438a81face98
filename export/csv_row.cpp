#include "export/csv_row.h"

namespace glu {

namespace {

bool NeedsQuotes(std::string_view field) {
    return field.find_first_of(",\"\r\n") != std::string_view::npos;
}

}  // namespace

void AppendCsvField(std::string& csv, std::string_view field) {
    if (!NeedsQuotes(field)) {
        csv += field;
        return;
    }
    csv += '"';
    for (const char character : field) {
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
    csv += "\r\n";
}

}  // namespace glu
