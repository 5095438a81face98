/*
 * Checks the column arithmetic on plain numbers first, then its effect on an in-memory screen,
 * where rows and the cursor can be read back after the item is written.
 */
#include "common/column_placement.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/memory_console.h"

namespace glu {
namespace {

TEST(MoveToColumnTest, BlanksUpToTheColumnOrOnTheNextLine) {
    const struct {
        int position;
        int column;
        bool newLine;
        int blanks;
    } cases[] = {
        {.position = 1, .column = 1, .newLine = false, .blanks = 0},
        {.position = 1, .column = 10, .newLine = false, .blanks = 9},
        {.position = 5, .column = 10, .newLine = false, .blanks = 5},
        {.position = 10, .column = 10, .newLine = false, .blanks = 0},
        {.position = 11, .column = 10, .newLine = true, .blanks = 9},
        {.position = 81, .column = 70, .newLine = true, .blanks = 69},
        {.position = 2, .column = 1, .newLine = true, .blanks = 0},
        {.position = 5, .column = 0, .newLine = true, .blanks = 0},
    };
    // Position equal to column stays on the line with no blanks; one further, 11 to 10, needs a
    // new line. Column 0 behaves as column 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + " to " + std::to_string(c.column));
        ColumnMove move = MoveToColumn(c.position, c.column);
        EXPECT_EQ(move.newLine, c.newLine);
        EXPECT_EQ(move.blanks, c.blanks);
    }
}

TEST(WriteAtColumnTest, WritesBlanksUpToTheColumnOfTheCurrentRow) {
    testing::MemoryConsole console;
    console.SetCursor(3, 1);
    console.Write("abcdefghijkl");
    console.SetCursor(3, 4);
    // The six blanks replace d to i and X replaces j, so k and l stay and the cursor ends at
    // column 11.
    WriteAtColumn(console, 10, "X");
    EXPECT_EQ(console.Row(3), "abc      Xkl");
    EXPECT_EQ(console.CursorRow(), 3);
    EXPECT_EQ(console.CursorColumn(), 11);
}

TEST(WriteAtColumnTest, StartsAtTheColumnOfTheNextRowWhenAlreadyPastIt) {
    testing::MemoryConsole console;
    console.SetCursor(3, 1);
    console.Write("A file OPEN error");
    // The 17 characters leave the cursor at column 18, already past 10.
    WriteAtColumn(console, 10, "hint");
    EXPECT_EQ(console.Row(3), "A file OPEN error");
    EXPECT_EQ(console.Row(4), "         hint");

    console.SetCursor(6, 1);
    // A row filled to its last column must still lead to one line end, not two: the item belongs
    // on row 7.
    console.Write(std::string(80, '-'));
    WriteAtColumn(console, 10, "next");
    EXPECT_EQ(console.Row(7), "         next");
}

}  // namespace
}  // namespace glu
