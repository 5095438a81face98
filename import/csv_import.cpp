/*
 * Reads a CSV file in one forward pass: it looks for the header row, then feeds each later row to
 * the row collector that suits the header's layout, whose Finish gives the result. The search and
 * the row loop share one CsvReader, so the search must come first: it leaves the reader just past
 * the header, where the data begins.
 */
#include "import/csv_import.h"

#include <array>
#include <optional>

#include "import/csv_layout.h"
#include "import/diary_csv_rows.h"

namespace glu {

namespace {

constexpr std::array Separators{',', ';', '\t'};
constexpr std::int64_t RowsBetweenProgress = 4096;

// The first of the file's first rows that is a header row with one of the
// separators; junk above it, a quote left open included, is no header.
std::optional<CsvLayout> FindHeader(CsvReader& reader) {
    CsvRecord record;
    std::vector<std::string> fields;
    try {
        for (std::int64_t row = 0; row < HeaderSearchRows && reader.ReadRecord(record); ++row) {
            for (const char separator : Separators) {
                // A separator that cannot split the row is passed over, as a later one may fit; if
                // several would be recognised, the earliest in Separators wins.
                if (!SplitCsvFields(record.bytes, separator, fields).empty()) continue;
                std::optional<CsvLayout> layout = RecogniseHeader(fields, separator);
                if (layout) return layout;
            }
        }
    } catch (const CsvRowError&) {
        // Junk above any header: the file has none.
    }
    return std::nullopt;
}

template <typename Rows>
ImportedFile ReadRows(CsvReader& reader, char separator, Rows& rows, const ReadProgress& progress) {
    CsvRecord record;
    std::vector<std::string> fields;
    for (std::int64_t count = 1; reader.ReadRecord(record); ++count) {
        const std::string problem = SplitCsvFields(record.bytes, separator, fields);
        // Unlike in the header search, one row that cannot be split ends the whole import, and
        // Finish is not reached.
        if (!problem.empty()) throw CsvRowError(record.line, problem);
        rows.AddRow(record.line, fields);
        // With count starting at 1, the first call comes after data row 4096; 4095 rows make none.
        if (count % RowsBetweenProgress == 0) progress(record.line);
    }
    return rows.Finish();
}

}  // namespace

ImportedFile ReadCsvImport(CsvReader& reader, const UserSetupRecord& user,
                           const ReadingListSettings& settings, const ReadProgress& progress) {
    const std::optional<CsvLayout> layout = FindHeader(reader);
    if (!layout) {
        throw CsvRowError(0,
                          "no header row naming a date or time column and a BG column in its "
                          "first " +
                              std::to_string(HeaderSearchRows) + " rows");
    }
    if (layout->diary) {
        DiaryCsvRows rows(*layout, user, settings.keepSkippedLines);
        return ReadRows(reader, layout->separator, rows, progress);
    }
    ReadingListRows rows(*layout, user, settings);
    return ReadRows(reader, layout->separator, rows, progress);
}

}  // namespace glu
