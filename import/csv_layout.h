// What the header row of a CSV file says about its columns. Two kinds of file
// are read: the diary's own CSV, as glu-export writes it, and a reading list
// of a meter or a sensor: a date and a time, in one column or two, and one or
// more BG columns. Column names are compared without case and without the
// blanks around them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/entry_fields.h"

namespace glu {

// A BG column of a reading list, with the unit its name gives.
struct BgColumn {
    std::size_t index = 0;
    std::optional<BgUnit> unit;
};

struct ReadingListColumns {
    // The date and the time: both in `date` when `time` is none.
    std::size_t date = 0;
    std::optional<std::size_t> time;
    std::vector<BgColumn> bg;  // in the file's order: a row's first non-empty one is its reading
    std::optional<std::size_t> unit;
};

// The columns of the diary's own CSV that go back into the diary; the others
// (the weekday, the event's name, the code's description) follow from these.
struct DiaryCsvColumns {
    std::size_t date = 0;
    std::size_t event = 0;
    std::size_t time = 0;
    std::size_t bg = 0;
    std::size_t bgUnit = 0;
    std::size_t units = 0;
    std::size_t insulinType = 0;
    std::size_t code = 0;
};

struct CsvLayout {
    char separator = ',';
    std::size_t columnCount = 0;
    std::optional<DiaryCsvColumns> diary;  // none: a reading list
    ReadingListColumns readings;
};

// The layout of a header row with fields already split at separator, or none
// when the row names no date or time column and no BG column.
std::optional<CsvLayout> RecogniseHeader(const std::vector<std::string>& names, char separator);

// The fields of a row against the header's: a row shorter than the header,
// or longer with anything in the fields past it, throws CsvRowError.
void CheckRowLength(std::int64_t line, const std::vector<std::string>& fields,
                    std::size_t columnCount);

// The BG unit a unit column's value names ("mg/dL", "mmol/L", without case),
// or none.
std::optional<BgUnit> UnitNamed(const std::string& value);

}  // namespace glu
