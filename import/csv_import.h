// A whole CSV file read and checked before anything is written: its header
// row found among its first rows, its kind and columns recognised, and every
// row after it read into the values it gives the diary.
#pragma once

#include <cstdint>
#include <functional>

#include "data/user_setup_file.h"
#include "import/csv_reader.h"
#include "import/imported_days.h"
#include "import/reading_list_rows.h"

namespace glu::import {

// The header row lies among a file's first rows: a sensor's download puts a
// line or two above it, and a file without one is not read to its end.
inline constexpr std::int64_t HeaderSearchRows = 64;

// Called now and then with the line reached.
using ReadProgress = std::function<void(std::int64_t line)>;

// Throws CsvRowError: for a row that cannot be read, with its line; with
// line 0 for a file that has no header row or names no BG unit.
ImportedFile ReadCsvImport(CsvReader& reader, const UserSetupRecord& user,
                           const ReadingListSettings& settings, const ReadProgress& progress);

}  // namespace glu::import
