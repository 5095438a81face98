/*
 * Runs the CSV reader on texts held in memory and compares rows, line numbers, fields and error
 * texts. BlocksOf plays the stream and sets how much each read gives, so the same text can be cut
 * at awkward places; ReadAll drains a reader built on it. The splitting tests call SplitCsvFields
 * directly, without a reader.
 */
#include "import/csv_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace glu::import {
namespace {

using namespace std::string_literals;

// Hands the text out `blockSize` bytes at a time, as a pipe may.
ReadBlock BlocksOf(std::string text, std::size_t blockSize) {
    // The offset is shared because ReadBlock is a std::function, which needs a copyable target: a
    // copy goes on from the same place. Once the text is used up, count is 0, which ends the
    // stream.
    auto offset = std::make_shared<std::size_t>(0);
    return [text = std::move(text), blockSize, offset](std::span<char> buffer) {
        const std::size_t count = std::min({buffer.size(), blockSize, text.size() - *offset});
        std::memcpy(buffer.data(), text.data() + *offset, count);
        *offset += count;
        return count;
    };
}

std::vector<CsvRecord> ReadAll(const std::string& text, std::size_t blockSize) {
    CsvReader reader(BlocksOf(text, blockSize));
    std::vector<CsvRecord> records;
    // One record serves all rows, so ReadRecord must clear the bytes of the row before.
    for (CsvRecord record; reader.ReadRecord(record);) records.push_back(record);
    return records;
}

TEST(CsvReaderTest, RowsEndAtLineEndsOutsideQuotes) {
    struct Case {
        std::string text;
        std::vector<std::pair<std::int64_t, std::string>> rows;  // line, bytes
    } cases[] = {
        {"", {}},
        {"a,b\r\nc,d\r\n", {{1, "a,b"}, {2, "c,d"}}},
        {"a,b\nc,d", {{1, "a,b"}, {2, "c,d"}}},
        {"a\rb\r\n\r\nc", {{1, "a"}, {2, "b"}, {3, ""}, {4, "c"}}},
        // A quoted field keeps its line ends; the next row's line counts them.
        {"\"two\r\nlines\",x\r\nnext\r\n", {{1, "\"two\r\nlines\",x"}, {3, "next"}}},
        {"\"a\nb\rc\",d\ne", {{1, "\"a\nb\rc\",d"}, {4, "e"}}},
        {"\"say \"\"hi\"\"\"\r\n", {{1, "\"say \"\"hi\"\"\""}}},
        // The byte-order mark is no part of the first field.
        {"\xEF\xBB\xBF"
         "date,bg\r\n1,2\r\n",
         {{1, "date,bg"}, {2, "1,2"}}},
        {"x\xEF\xBB\xBF\r\n", {{1, "x\xEF\xBB\xBF"}}},
        {"a\0b\r\n"s, {{1, "a\0b"s}}},
    };
    for (const Case& c : cases) {
        // Blocks of one byte put CR and LF in separate reads, so the reader has to refill between
        // them; blocks of 1 << 16 hold each of these texts whole.
        for (const std::size_t blockSize : {std::size_t{1}, std::size_t{2}, std::size_t{1 << 16}}) {
            SCOPED_TRACE(c.text + " in blocks of " + std::to_string(blockSize));
            const std::vector<CsvRecord> records = ReadAll(c.text, blockSize);
            ASSERT_EQ(records.size(), c.rows.size());
            for (std::size_t i = 0; i < records.size(); ++i) {
                EXPECT_EQ(records[i].line, c.rows[i].first);
                EXPECT_EQ(records[i].bytes, c.rows[i].second);
            }
        }
    }
}

TEST(CsvReaderTest, AQuoteLeftOpenOrARowWithoutEndIsNamedByItsFirstLine) {
    CsvReader open(BlocksOf("date,bg\r\n\"2026-01-05,95\r\nmore\r\n", 7));
    CsvRecord record;
    ASSERT_TRUE(open.ReadRecord(record));
    try {
        open.ReadRecord(record);
        FAIL() << "no error";
    } catch (const CsvRowError& error) {
        EXPECT_EQ(error.Line(), 2);
        EXPECT_STREQ(error.what(), "a quote is left open at the end of the file");
    }

    // Junk with no line end is read a block at a time and stopped at the limit.
    std::string junk(CsvReader::LongestRow + 10, 'x');
    // The row is 10 bytes over the limit. Without the length check it would be returned as a last
    // row with no line end, as it holds no quote to fail on.
    CsvReader endless(BlocksOf("header\n" + junk, 1 << 16));
    ASSERT_TRUE(endless.ReadRecord(record));
    EXPECT_THROW(endless.ReadRecord(record), CsvRowError);
}

TEST(CsvReaderTest, FieldsAreSplitAtTheSeparatorAndUnquoted) {
    struct Case {
        std::string row;
        char separator;
        std::vector<std::string> fields;
    } cases[] = {
        {"", ',', {""}},
        {"a,b,,", ',', {"a", "b", "", ""}},
        {"a;b,c", ';', {"a", "b,c"}},
        {"a\tb;c", '\t', {"a", "b;c"}},
        {"\"a,b\",\"\"", ',', {"a,b", ""}},
        {"\"say \"\"hi\"\"\",x", ',', {"say \"hi\"", "x"}},
        {"\"two\r\nlines\"", ',', {"two\r\nlines"}},
        {" 7 , 8", ',', {" 7 ", " 8"}},
    };
    // Separators other than the given one stay in the field, and so do blanks; an empty row is one
    // empty field, not none.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        std::vector<std::string> fields;
        EXPECT_EQ(SplitCsvFields(c.row, c.separator, fields), "");
        EXPECT_EQ(fields, c.fields);
    }
}

TEST(CsvReaderTest, AMalformedRowSaysWhatIsWrong) {
    struct Case {
        std::string row;
        std::string problem;
    } cases[] = {
        {"\"a\"b,c", "text after a closing quote"},
        {"a,b\"c", "a quote inside a field that does not start with one"},
        {"\"open,b", "a quote is left open"},
        {"a,b\0c"s, "a NUL byte"},
        {"\"a\0\",c"s, "a NUL byte"},
    };
    // The NUL byte is tried both bare and between quotes, as one check after the two branches has
    // to catch it in either.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        std::vector<std::string> fields;
        EXPECT_EQ(SplitCsvFields(c.row, ',', fields), c.problem);
    }
}

}  // namespace
}  // namespace glu::import
