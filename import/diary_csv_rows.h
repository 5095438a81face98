// The rows of the diary's own CSV going back to their events: each row's
// time, BG, units, insulin type and code become the stored fields they were
// exported from, so that exporting what was imported gives the same CSV. A
// clean time or BG is stored in its stored form (a BG in the other unit
// converted to the user's); any other value, as a damaged record left it, is
// stored as its text.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/entry_fields.h"
#include "data/user_setup_file.h"
#include "import/csv_layout.h"
#include "import/imported_days.h"

namespace glu::import {

class DiaryCsvRows {
  public:
    DiaryCsvRows(const CsvLayout& layout, const UserSetupRecord& user, bool keepSkippedLines);

    // Throws CsvRowError for a row that cannot be read, or that names a day
    // and event another row has named.
    void AddRow(std::int64_t line, const std::vector<std::string>& fields);

    ImportedFile Finish() { return std::move(file_); }

  private:
    void Skip(std::int64_t line, SkipReason reason);

    DiaryCsvColumns columns_;
    std::size_t columnCount_;
    BgUnit userUnit_;
    bool keepSkippedLines_;
    ImportedFile file_;
};

}  // namespace glu::import
