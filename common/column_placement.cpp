#include "common/column_placement.h"

#include <algorithm>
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

}  // namespace glu
