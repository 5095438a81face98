#include "posting/field_moves.h"

namespace glu::posting {
namespace {

// Up and Down keep the field and change the row; past the first or the last
// row they leave the grid.
std::optional<GridPosition> VerticalMove(GridPosition from, int step) {
    const int event = from.event + step;
    if (event < FirstEventRow || event > LastEventRow) return std::nullopt;
    return GridPosition{event, from.field};
}

// Shift+Tab: the field before in the same row; from the time it leaves the grid.
std::optional<GridPosition> PreviousField(GridPosition from, bool insulinDependent) {
    switch (from.field) {
        case EntryField::Time:
            return std::nullopt;
        case EntryField::Bg:
            return GridPosition{from.event, EntryField::Time};
        case EntryField::Units:
            return GridPosition{from.event, EntryField::Bg};
        case EntryField::InsulinType:
            return GridPosition{from.event, EntryField::Units};
        case EntryField::UserCode:
            return GridPosition{from.event,
                                insulinDependent ? EntryField::InsulinType : EntryField::Bg};
    }
    return std::nullopt;
}

// Enter, Tab and the other keys: the field after; the user code goes on to
// the time of the next row, and from the last row it leaves the grid.
std::optional<GridPosition> FollowingField(GridPosition from, bool insulinDependent) {
    switch (from.field) {
        case EntryField::Time:
            return GridPosition{from.event, EntryField::Bg};
        case EntryField::Bg:
            return GridPosition{from.event,
                                insulinDependent ? EntryField::Units : EntryField::UserCode};
        case EntryField::Units:
            return GridPosition{from.event, EntryField::InsulinType};
        case EntryField::InsulinType:
            return GridPosition{from.event, EntryField::UserCode};
        case EntryField::UserCode:
            if (from.event == LastEventRow) return std::nullopt;
            return GridPosition{from.event + 1, EntryField::Time};
    }
    return std::nullopt;
}

}  // namespace

std::optional<GridPosition> NextGridPosition(GridPosition from, const Key& key,
                                             bool insulinDependent) {
    if (key == KeyUp) return VerticalMove(from, -1);
    if (key == KeyDown) return VerticalMove(from, +1);
    if (key == KeyShiftTab) return PreviousField(from, insulinDependent);
    // In a time field only Enter and Tab go on; PgDn and the rest leave the grid.
    if (from.field == EntryField::Time && key != KeyEnter && key != KeyTab) return std::nullopt;
    return FollowingField(from, insulinDependent);
}

}  // namespace glu::posting
