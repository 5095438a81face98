/*
 * Turns a cursor position and a target column into an optional line end and a number of blanks,
 * which the screen form then writes before the item.
 */
#include "common/column_placement.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace glu {

ColumnMove MoveToColumn(int position, int column) {
    column = std::max(column, 1);
    if (position > column) return {true, column - 1};
    return {false, column - std::max(position, 1)};
}

void WriteAtColumn(Console& console, int column, std::string_view item) {
    ColumnMove move = MoveToColumn(console.CursorColumn(), column);
    if (move.newLine) console.NewLine();
    console.Write(std::string(static_cast<std::size_t>(move.blanks), ' '));
    console.Write(item);
}

int CentredColumn(std::size_t length) {
    // In the default rounding mode, length 75 gives 2.5 and so column 2.
    const double column = std::nearbyint((ScreenColumns - static_cast<double>(length)) / 2.0);
    return std::max(1, static_cast<int>(column));
}

}  // namespace glu
