// What a file gives the diary, day by day and event by event, before it meets
// what the diary holds, and the rows it skipped on the way.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "data/day_record.h"
#include "import/reading_time.h"

namespace glu {

// The values a file gives one event of one day, in their stored form: a field
// the file leaves empty has none and is never written.
struct ImportedEntry {
    std::int64_t line = 0;  // the row it comes from
    std::optional<Field<4>> time;
    std::optional<Field<3>> bg;
    std::optional<Field<3>> units;
    std::optional<Field<1>> insulinType;
    std::optional<Field<2>> userCode;
};

using ImportedDay = std::array<std::optional<ImportedEntry>, EventCount>;
using ImportedDays = std::map<DiaryDay, ImportedDay>;

enum class SkipReason {
    EmptyRow,
    NoBgValue,       // a sensor's notes, insulin or food rows
    OutOfRangeMark,  // "HI", "LO"
    OutOfRange,      // 0, below 0, or too large for the diary
    NoEventNear,
    NearerReading,  // another reading lies nearer the same event's usual time
    NoValue,        // a row of the diary's own CSV with every value empty
};
inline constexpr std::size_t SkipReasonCount = 7;

struct SkippedRow {
    std::int64_t line = 0;
    SkipReason reason = SkipReason::EmptyRow;
};

struct ImportedFile {
    ImportedDays days;
    std::int64_t rows = 0;  // the rows after the header
    std::array<std::int64_t, SkipReasonCount> skipped{};
    std::vector<SkippedRow> skippedRows;  // kept only when the lines are asked for
};

}  // namespace glu
