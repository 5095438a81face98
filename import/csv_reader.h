// Rows of a CSV file as RFC 4180 has them, read from a stream one row at a
// time, so a file of any length is never held whole. A row ends at LF, CR LF
// or CR outside quotes; a field between quotes may hold separators, line ends
// and doubled quotes. A UTF-8 byte-order mark at the start of the stream is no
// part of the first row; a UTF-16 one, as some downloads are saved, makes the
// stream read as UTF-16 of that byte order, each row given as UTF-8. The separator is the caller's:
// a comma, a semicolon or a tab.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace glu::import {

// A row that cannot be read, with the line it starts on (from 1).
class CsvRowError : public std::runtime_error {
  public:
    CsvRowError(std::int64_t line, const std::string& problem)
        : std::runtime_error(problem), line_(line) {}
    std::int64_t Line() const { return line_; }

  private:
    std::int64_t line_;
};

// A row's bytes without its line end, and the line it starts on.
struct CsvRecord {
    std::int64_t line = 0;
    std::string bytes;
};

// Fills the buffer from the stream and returns the count of bytes put in it; 0
// at the end of the stream.
using ReadBlock = std::function<std::size_t(std::span<char> buffer)>;

class CsvReader {
  public:
    // A row longer than this is no row of a reading list: a quote left open
    // has most likely swallowed the rest of the file.
    static constexpr std::size_t LongestRow = 1 << 20;

    explicit CsvReader(ReadBlock readBlock);

    // The next row; false at the end of the stream. Throws CsvRowError for a
    // quote left open at the end and for a row longer than LongestRow.
    bool ReadRecord(CsvRecord& record);

    std::int64_t BytesRead() const { return bytesRead_; }

  private:
    enum class Utf16 { None, LittleEndian, BigEndian };

    bool FillBuffer();
    // The next UTF-16 text of the stream as UTF-8 in buffer_; its length.
    std::size_t DecodeUtf16();

    ReadBlock readBlock_;
    std::vector<char> buffer_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    std::int64_t nextLine_ = 1;
    std::int64_t bytesRead_ = 0;
    bool started_ = false;
    bool ended_ = false;
    Utf16 utf16_ = Utf16::None;
    std::vector<char> raw_;  // UTF-16 bytes read and not yet decoded
};

// The fields of a row split at the separator, quotes taken away. Returns an
// empty text, or what makes the row unreadable: text after a closing quote, a
// quote inside a field that does not start with one, a NUL byte.
std::string SplitCsvFields(std::string_view row, char separator, std::vector<std::string>& fields);

}  // namespace glu::import
