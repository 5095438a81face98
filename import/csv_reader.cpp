/*
 * Turns a stream of byte blocks into rows, and rows into fields. ReadRecord takes bytes from a
 * buffer that FillBuffer refills, and follows quotes just far enough to know which line ends close
 * a row. SplitCsvFields later applies the full quoting rules to one row and needs no reader. Rows
 * must be read in order, since the line count carries over between calls.
 */
#include "import/csv_reader.h"

namespace glu {

namespace {

constexpr std::size_t BlockSize = 1 << 16;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

CsvReader::CsvReader(ReadBlock readBlock) : readBlock_(std::move(readBlock)), buffer_(BlockSize) {}

// After the first empty block ended_ stops further calls of readBlock_.
bool CsvReader::FillBuffer() {
    if (ended_) return false;
    filled_ = readBlock_(buffer_);
    ended_ = filled_ == 0;
    position_ = 0;
    bytesRead_ += static_cast<std::int64_t>(filled_);
    return filled_ > 0;
}

bool CsvReader::ReadRecord(CsvRecord& record) {
    record.line = nextLine_;
    record.bytes.clear();
    const bool first = !started_;
    started_ = true;
    bool quoted = false;
    bool anyByte = false;
    for (;;) {
        if (position_ == filled_ && !FillBuffer()) break;
        const char c = buffer_[position_++];
        anyByte = true;
        // A doubled quote flips this twice and so leaves it unchanged.
        if (c == '"') quoted = !quoted;
        if (c == '\r' || c == '\n') {
            // CR LF is one line end, wherever the block ends.
            const bool crLf =
                c == '\r' && (position_ < filled_ || FillBuffer()) && buffer_[position_] == '\n';
            if (crLf) ++position_;
            ++nextLine_;
            if (!quoted) break;
            record.bytes += crLf ? std::string_view("\r\n") : std::string_view(&c, 1);
            continue;
        }
        record.bytes += c;
        if (record.bytes.size() > LongestRow) {
            throw CsvRowError(record.line, "a row longer than " + std::to_string(LongestRow) +
                                               " bytes: is a quote left open?");
        }
    }
    if (quoted) throw CsvRowError(record.line, "a quote is left open at the end of the file");
    // The mark is removed from the first row only; elsewhere these bytes are data.
    if (first && record.bytes.starts_with(ByteOrderMark)) {
        record.bytes.erase(0, ByteOrderMark.size());
    }
    // Tells a blank line, which is a row without bytes, from the end of the stream.
    return anyByte;
}

std::string SplitCsvFields(std::string_view row, char separator, std::vector<std::string>& fields) {
    fields.clear();
    std::size_t at = 0;
    for (;;) {
        std::string field;
        if (at < row.size() && row[at] == '"') {
            ++at;
            for (;;) {
                const std::size_t quote = row.find('"', at);
                if (quote == std::string_view::npos) return "a quote is left open";
                field.append(row.substr(at, quote - at));
                at = quote + 1;
                if (at < row.size() && row[at] == '"') {
                    field += '"';
                    ++at;
                    continue;
                }
                break;
            }
            if (at < row.size() && row[at] != separator) return "text after a closing quote";
        } else {
            const std::size_t end = std::min(row.find(separator, at), row.size());
            field.assign(row.substr(at, end - at));
            at = end;
            if (field.find('"') != std::string::npos) {
                return "a quote inside a field that does not start with one";
            }
        }
        if (field.find('\0') != std::string::npos) return "a NUL byte";
        fields.push_back(std::move(field));
        // A separator at the very end leads to one more pass, which adds an empty field: "a,b,,"
        // gives four fields.
        if (at >= row.size()) return {};
        ++at;  // the separator
    }
}

}  // namespace glu
