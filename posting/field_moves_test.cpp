#include "posting/field_moves.h"

#include <gtest/gtest.h>

namespace glu::posting {
namespace {

using F = EntryField;
constexpr std::optional<GridPosition> Leave;

std::optional<GridPosition> At(int event, EntryField field) {
    return GridPosition{event, field};
}

TEST(FieldMovesTest, KeysMoveThroughTheGridAsTheMoveTableSays) {
    struct Case {
        const char* name;
        GridPosition from;
        Key key;
        bool insulinDependent;
        std::optional<GridPosition> to;
    } cases[] = {
        // Enter and Tab go along the row, the user code to the next row's time.
        {"time Enter", {3, F::Time}, KeyEnter, true, At(3, F::Bg)},
        {"time Tab", {3, F::Time}, KeyTab, true, At(3, F::Bg)},
        {"BG Enter", {3, F::Bg}, KeyEnter, true, At(3, F::Units)},
        {"units Enter", {3, F::Units}, KeyEnter, true, At(3, F::InsulinType)},
        {"type Enter", {3, F::InsulinType}, KeyEnter, true, At(3, F::UserCode)},
        {"code Enter", {3, F::UserCode}, KeyEnter, true, At(4, F::Time)},
        {"last code Enter", {6, F::UserCode}, KeyTab, true, Leave},
        // Up and Down keep the column and leave past the first or last row.
        {"Up", {3, F::Units}, KeyUp, true, At(2, F::Units)},
        {"Up from row 1", {1, F::UserCode}, KeyUp, true, Leave},
        {"Down", {3, F::Bg}, KeyDown, true, At(4, F::Bg)},
        {"Down from row 6", {6, F::Time}, KeyDown, true, Leave},
        // Shift+Tab goes back along the row and leaves from a time.
        {"BG Shift+Tab", {3, F::Bg}, KeyShiftTab, true, At(3, F::Time)},
        {"units Shift+Tab", {3, F::Units}, KeyShiftTab, true, At(3, F::Bg)},
        {"type Shift+Tab", {3, F::InsulinType}, KeyShiftTab, true, At(3, F::Units)},
        {"code Shift+Tab", {3, F::UserCode}, KeyShiftTab, true, At(3, F::InsulinType)},
        {"time Shift+Tab", {3, F::Time}, KeyShiftTab, true, Leave},
        // Other keys leave from a time and act as Enter elsewhere.
        {"time PgDn", {2, F::Time}, KeyPgDn, true, Leave},
        {"time PgUp", {2, F::Time}, KeyPgUp, true, Leave},
        {"time F1", {2, F::Time}, KeyFunction(1), true, Leave},
        {"BG PgDn", {2, F::Bg}, KeyPgDn, true, At(2, F::Units)},
        {"code PgDn", {2, F::UserCode}, KeyPgDn, true, At(3, F::Time)},
        // Without insulin the units and type are stepped over.
        {"BG Enter, no insulin", {3, F::Bg}, KeyEnter, false, At(3, F::UserCode)},
        {"code Shift+Tab, no insulin", {3, F::UserCode}, KeyShiftTab, false, At(3, F::Bg)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NextGridPosition(c.from, c.key, c.insulinDependent), c.to);
    }
}

}  // namespace
}  // namespace glu::posting
