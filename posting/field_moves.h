// The moves between the fields of the entry grid: six rows, one per daily
// event, of five fields each. The units and insulin type are skipped for a
// user who is not insulin dependent.
#pragma once

#include <optional>

#include "common/keys.h"

namespace glu::posting {

enum class EntryField { Time, Bg, Units, InsulinType, UserCode };

inline constexpr int FirstEventRow = 1;
inline constexpr int LastEventRow = 6;

struct GridPosition {
    int event = FirstEventRow;  // 1 to 6
    EntryField field = EntryField::Time;
    bool operator==(const GridPosition&) const = default;
};

// The field the key that ended the field at `from` leads to, or nothing when
// it leaves the grid. Esc, End and Home are dispatched before.
std::optional<GridPosition> NextGridPosition(GridPosition from, const Key& key,
                                             bool insulinDependent);

}  // namespace glu::posting
