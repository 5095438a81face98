// What the header row of a CSV file says about its columns. Two kinds of file
// are read: the diary's own CSV, as glu-export writes it, and a reading list
// of a meter or a sensor: a date and a time, in one column or two, and one or
// more BG columns. Column names are compared without case and without the
// blanks around them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/entry_fields.h"
#include "import/known_layouts.h"

namespace glu::import {

// A column of a reading list that holds values: readings, doses, amounts.
struct ValueColumn {
    std::size_t index = 0;
    // None: a value of whatever kind the row's type column says.
    std::optional<RowKind> kind;
    std::optional<BgUnit> unit;  // the unit its name or its layout gives
};

struct ReadingListColumns {
    // The date and the time: both in `date` when `time` is none.
    std::size_t date = 0;
    std::optional<std::size_t> time;
    // In the file's order: of a row's columns of one reading kind, its first
    // non-empty one is its reading; its doses are summed.
    std::vector<ValueColumn> values;
    std::optional<std::size_t> unit;
    std::optional<std::size_t> kind;       // the row's kind, read through kindNames
    std::span<const KindName> kindNames;   // none: each column gives its own kind
    std::optional<std::size_t> utcOffset;  // minutes from UTC to the local time
    std::optional<std::size_t> mark;       // "high" or "low" where the value is empty
    DateOrder dateOrder = DateOrder::Open;
    std::string_view layoutName;   // the known layout's name; empty for a list read by its names
    std::string_view sectionMark;  // how a line opening a section begins; empty: one section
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
    // The header row's fields, which each section of a download of several
    // repeats as its own header; none for a file without one.
    std::vector<std::string> names;
};

// The layout of a header row with fields already split at separator: a known
// layout whose required columns it names all (of several, the one it names
// most columns of), else a list read by its column names; none when the row
// names no date or time column or no column of values.
std::optional<CsvLayout> RecogniseHeader(const std::vector<std::string>& names, char separator);

// A first row of a known layout that comes without a header: its fields are
// read as the layout's implied header names. None when the row is no such
// row: it has another count of fields, or its date holds no date and time.
std::optional<CsvLayout> RecogniseHeaderlessRow(const std::vector<std::string>& fields,
                                                char separator);

// Columns a person names for a layout not known, as the header writes them.
struct ColumnNames {
    std::optional<std::string> date;  // the date, or the date and time
    std::optional<std::string> time;
    std::optional<std::string> bg;
    std::optional<std::string> kind;

    bool Any() const { return date || time || bg || kind; }
    // "--date-column 'Zeit', --bg-column 'Wert'"
    std::string Describe() const;
};

// The layout of a header row that names the date and BG columns given (and
// the time and kind columns when given), compared as column names are; none
// when it lacks one. The BG column's kind is its type column's, else the one
// its name says; the kind column's values are read by the usual names of
// kinds (GeneralKindNames).
std::optional<CsvLayout> RecogniseNamedHeader(const std::vector<std::string>& names, char separator,
                                              const ColumnNames& given);

// The names of a reading list's columns that are known without a layout.
extern const std::string_view KnownColumnNames;

// The fields of a row against the header's: a row shorter than the header,
// or longer with anything in the fields past it, throws CsvRowError.
void CheckRowLength(std::int64_t line, const std::vector<std::string>& fields,
                    std::size_t columnCount);

// The BG unit a unit column's value names ("mg/dL", "mmol/L", without case),
// or none.
std::optional<BgUnit> UnitNamed(const std::string& value);

}  // namespace glu::import
