#include "import/csv_import.h"

#include <array>
#include <optional>

#include "import/csv_layout.h"
#include "import/csv_text.h"
#include "import/diary_csv_rows.h"
#include "import/known_layouts.h"

namespace glu::import {

namespace {

constexpr std::array Separators{',', ';', '\t'};
constexpr std::int64_t RowsBetweenProgress = 4096;

struct FoundHeader {
    std::optional<CsvLayout> layout;
    std::optional<CsvRecord> firstRow;   // a headerless file's first row of readings
    std::vector<std::string> widestRow;  // of the rows read, the one of most fields
};

// The first of the file's first rows that is a header row with one of the
// separators, or the first row of a layout that comes without one; junk
// above it, a quote left open included, is no header.
FoundHeader FindHeader(CsvReader& reader, const ColumnNames& given) {
    FoundHeader found;
    CsvRecord record;
    std::vector<std::string> fields;
    try {
        for (std::int64_t row = 0; row < HeaderSearchRows && reader.ReadRecord(record); ++row) {
            for (const char separator : Separators) {
                if (!SplitCsvFields(record.bytes, separator, fields).empty()) continue;
                if (fields.size() > found.widestRow.size()) found.widestRow = fields;
                found.layout = given.Any() ? RecogniseNamedHeader(fields, separator, given)
                                           : RecogniseHeader(fields, separator);
                if (found.layout) return found;
                if (given.Any() || row > 0) continue;
                found.layout = RecogniseHeaderlessRow(fields, separator);
                if (found.layout) {
                    found.firstRow = record;
                    return found;
                }
            }
        }
    } catch (const CsvRowError&) {
        // Junk above any header: the file has none.
    }
    return found;
}

std::string Listed(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) {
        if (!list.empty()) list += ", ";
        list += ShownField(name);
    }
    return list.empty() ? "none" : list;
}

// What a person needs to import a file of a layout not known: what was
// found, what is known, and the options that name the columns.
std::string UnknownLayoutProblem(const std::vector<std::string>& widestRow,
                                 const ColumnNames& given) {
    std::string known;
    for (const KnownLayout& layout : KnownLayouts()) {
        if (!known.empty()) known += ", ";
        known += layout.name;
    }
    if (given.Any()) {
        return "no row of its first " + std::to_string(HeaderSearchRows) +
               " names the columns given (" + given.Describe() +
               "); the columns found: " + Listed(widestRow);
    }
    return "no header row of a known layout, or naming a date or time column and a BG column, in "
           "its first " +
           std::to_string(HeaderSearchRows) + " rows; the columns found: " + Listed(widestRow) +
           "; the layouts known: " + known + "; the names known: " + std::string(KnownColumnNames) +
           "; to import it anyway, name its columns with --date-column, --time-column, "
           "--bg-column and --kind-column, and its unit with --unit";
}

template <typename Rows>
ImportedFile ReadRows(CsvReader& reader, char separator, const std::optional<CsvRecord>& firstRow,
                      Rows& rows, const ReadProgress& progress) {
    CsvRecord record;
    std::vector<std::string> fields;
    if (firstRow) {
        const std::string problem = SplitCsvFields(firstRow->bytes, separator, fields);
        if (!problem.empty()) throw CsvRowError(firstRow->line, problem);
        rows.AddRow(firstRow->line, fields);
    }
    for (std::int64_t count = 1; reader.ReadRecord(record); ++count) {
        const std::string problem = SplitCsvFields(record.bytes, separator, fields);
        if (!problem.empty()) throw CsvRowError(record.line, problem);
        rows.AddRow(record.line, fields);
        if (count % RowsBetweenProgress == 0) progress(record.line);
    }
    return rows.Finish();
}

}  // namespace

ImportedFile ReadCsvImport(CsvReader& reader, const UserSetupRecord& user,
                           const ReadingListSettings& settings, const ReadProgress& progress) {
    const FoundHeader found = FindHeader(reader, settings.columns);
    if (!found.layout)
        throw CsvRowError(0, UnknownLayoutProblem(found.widestRow, settings.columns));
    const CsvLayout& layout = *found.layout;
    if (layout.diary) {
        DiaryCsvRows rows(layout, user, settings.keepSkippedLines);
        return ReadRows(reader, layout.separator, found.firstRow, rows, progress);
    }
    ReadingListRows rows(layout, user, settings);
    ImportedFile file = ReadRows(reader, layout.separator, found.firstRow, rows, progress);
    file.layoutName = layout.readings.layoutName;
    return file;
}

}  // namespace glu::import
