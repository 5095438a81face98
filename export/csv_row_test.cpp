/*
 * Checks the written CSV text character by character, first for single fields and then for a whole
 * row.
 */
#include "export/csv_row.h"

#include <gtest/gtest.h>

#include <array>

namespace glu::exporting {
namespace {

TEST(CsvRowTest, QuotesOnlyFieldsThatNeedIt) {
    struct Case {
        std::string_view field;
        std::string_view written;
    } cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {" 7", " 7"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"line\nfeed", "\"line\nfeed\""},
        {"Caf\xc3\xa9", "Caf\xc3\xa9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field));
        std::string csv;
        AppendCsvField(csv, c.field);
        EXPECT_EQ(csv, c.written);
    }
}

TEST(CsvRowTest, SeparatesFieldsByCommasAndEndsTheRowWithCrLf) {
    // Text already in the string must stay in front of the new row.
    std::string csv = "header\r\n";
    // The empty fields, one in the middle and one last, must still get their commas, or later
    // columns would shift.
    const std::array<std::string_view, 4> fields{"1", "", "a,b", ""};
    AppendCsvRow(csv, fields);
    EXPECT_EQ(csv, "header\r\n1,,\"a,b\",\r\n");
}

}  // namespace
}  // namespace glu::exporting
