// Printing an item at column n, on the printer and on the screen alike: blanks
// up to column n; when the position is already past column n, the item starts
// at column n of the next line.
#pragma once

#include <string_view>

#include "common/console.h"

namespace glu {

// What takes the position (the column the next character goes to) to a
// column: first a line end or not, then a number of blanks.
struct ColumnMove {
    bool newLine = false;
    int blanks = 0;
};

ColumnMove MoveToColumn(int position, int column);

// The screen form: moves the cursor as MoveToColumn says, writing the blanks,
// then writes the item.
void WriteAtColumn(Console& console, int column, std::string_view item);

// The column that centres an item of this length on the 80 columns of the
// screen and the printer, a half going to the even neighbour; at least 1.
int CentredColumn(std::size_t length);

}  // namespace glu
