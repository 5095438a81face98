// The downloads of meters, sensors, pumps and their apps that glu-import
// knows by name, each described as data: the columns that matter, what each
// holds, how a type column's values sort the rows into kinds, and what the
// layout settles about its dates. A header that names every required column
// of a layout is read by that layout; any other header is read by the names
// of its columns alone (csv_layout.h). A new layout is one more entry here.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "data/entry_fields.h"

namespace glu::import {

// What a row, or one value of it, gives the diary.
enum class RowKind {
    Sensor,  // a glucose sensor's reading, scans included: into the sensor store
    Meter,   // a strip, fingerstick or calibration reading: into its event
    Dose,    // an insulin dose: into its event
    Basal,   // a pump's basal rate: counted, not kept
    Carbs,   // carbohydrates: counted, not kept
    Other,   // notes, alerts, ketones, device rows: counted, not kept
};
inline constexpr std::size_t RowKindCount = 6;

enum class ColumnRole {
    DateAndTime,  // both in one field
    Date,
    Time,
    UtcOffset,  // minutes to add to a UTC time for the local time
    Value,      // a reading, dose or amount, of the column's kind or the row's
    Unit,       // mg/dL or mmol/L
    Kind,       // the row's kind, read through the layout's kind names
    Mark,       // "high" or "low" for a reading beyond the sensor's range
    Present,    // nothing read: a column that tells the layout's files from others'
};

struct KnownColumn {
    // As the header writes it, compared without case, without the blanks
    // around it, "_" as a blank, and without its unit ("mg/dL", "mmol/L") or
    // what stands between parentheses: "Historic Glucose" names both
    // "Historic Glucose mg/dL" and "Historic Glucose mmol/L".
    std::string_view name;
    ColumnRole role = ColumnRole::Value;
    // A Value column's kind; none: it holds a value of whatever kind the
    // row's type column says.
    std::optional<RowKind> kind;
    bool required = true;  // a header without it is not this layout
    // The unit of a Value column; none: its name's, else the unit column's.
    std::optional<BgUnit> unit;
};

// A value of a type column and the kind of the rows it marks; compared
// without case and without the blanks around it. A value not listed marks a
// row of kind Other; one listed without a kind, a row whose columns each give
// their own kind, as CareLink's rows that are no bolus leave its bolus source
// empty.
struct KindName {
    std::string_view value;
    std::optional<RowKind> kind = RowKind::Other;
};

// The order of the two numbers before the year in a slash or dash date.
enum class DateOrder { Open, MonthFirst, DayFirst };

struct KnownLayout {
    std::string_view name;  // as the report names it: "Dexcom Clarity"
    std::span<const KnownColumn> columns;
    std::span<const KindName> kinds;
    DateOrder dateOrder = DateOrder::Open;
    // The names of the columns of a file of this layout that comes without
    // a header, in their order; empty: the layout always has one.
    std::span<const std::string_view> impliedHeader;
    // How a line begins that opens a section of the file, a header row of
    // its own after it, as CareLink's "-------;MiniMed 780G MMT-1886;Pump;..."
    // does; empty: the file is one section.
    std::string_view sectionMark;
};

std::span<const KnownLayout> KnownLayouts();

// How a type column a person names reads: the words downloads use for each
// kind of row ("EGV", "cbg", "Calibration", "Bolus", "Carbs", ...).
std::span<const KindName> GeneralKindNames();

}  // namespace glu::import
