// The diary as CSV, as glu-export writes it and glu-import reads it back: a
// header row naming the columns, then a row per recorded event whose date is
// yyyy-mm-dd and whose bg_unit names the unit of its BG.
#pragma once

#include <cstddef>
#include <string_view>

#include "data/entry_fields.h"

namespace glu {

inline constexpr std::string_view DiaryCsvHeader =
    "date,weekday,event,event_name,time,bg,bg_unit,units,insulin_type,code,code_description";

// The words of the bg_unit column, which the sensor CSV writes too.
constexpr std::string_view CsvUnitName(BgUnit unit) {
    return unit == BgUnit::MmolPerL ? "mmol/L" : "mg/dL";
}

// The date column's yyyy-mm-dd.
inline constexpr std::size_t CsvDateLength = 10;

}  // namespace glu
