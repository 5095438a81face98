/*
 * Cuts a byte stream into rows, and a row into fields. ReadRecord takes bytes from buffer_ between
 * position_ and filled_ and calls FillBuffer when none are left; once a UTF-16 mark has been seen,
 * FillBuffer hands over to DecodeUtf16, so the scan for quotes and line ends works on bytes in
 * both cases. ReadRecord follows quotes only to tell which line ends belong to a row and leaves
 * them in place. SplitCsvFields takes them away and judges whether they are well placed.
 */
#include "import/csv_reader.h"

namespace glu::import {

namespace {

constexpr std::size_t BlockSize = 1 << 16;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Writes c as one to four bytes, the first holding the highest bits and each later one six more:
// U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, so C3 A9. A surrogate would come out as invalid UTF-8, so
// DecodeUtf16 pairs or replaces those before it calls this.
void AppendUtf8(char32_t c, std::vector<char>& out) {
    const auto byte = [&](unsigned value) { out.push_back(static_cast<char>(value)); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

[[noreturn]] void ThrowLongRow(std::int64_t line) {
    throw CsvRowError(line, "a row longer than " + std::to_string(CsvReader::LongestRow) +
                                " bytes: is a quote left open?");
}

}  // namespace

CsvReader::CsvReader(ReadBlock readBlock) : readBlock_(std::move(readBlock)), buffer_(BlockSize) {}

bool CsvReader::FillBuffer() {
    if (ended_) return false;
    position_ = 0;
    if (utf16_ != Utf16::None) {
        filled_ = DecodeUtf16();
    } else {
        buffer_.resize(BlockSize);
        filled_ = readBlock_(buffer_);
        bytesRead_ += static_cast<std::int64_t>(filled_);
        // True only for the first block, when bytesRead_ is just what this read gave: the same two
        // bytes further on are no mark.
        if (bytesRead_ == static_cast<std::int64_t>(filled_) && filled_ >= 2) {
            const auto first = static_cast<unsigned char>(buffer_[0]);
            const auto second = static_cast<unsigned char>(buffer_[1]);
            if ((first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF)) {
                utf16_ = first == 0xFF ? Utf16::LittleEndian : Utf16::BigEndian;
                raw_.assign(buffer_.begin() + 2,
                            buffer_.begin() + static_cast<std::ptrdiff_t>(filled_));
                filled_ = DecodeUtf16();
            }
        }
    }
    ended_ = filled_ == 0;
    return filled_ > 0;
}

std::size_t CsvReader::DecodeUtf16() {
    // Loops until some text is decoded or the stream ends: a block of a single byte may complete
    // no unit, and returning 0 for it would make FillBuffer set ended_ and lose the rest.
    for (;;) {
        const std::size_t held = raw_.size();
        raw_.resize(held + BlockSize);
        const std::size_t count = readBlock_(std::span<char>(raw_.data() + held, BlockSize));
        bytesRead_ += static_cast<std::int64_t>(count);
        raw_.resize(held + count);
        buffer_.clear();
        const auto unitAt = [&](std::size_t at) -> char32_t {
            const auto a = static_cast<unsigned char>(raw_[at]);
            const auto b = static_cast<unsigned char>(raw_[at + 1]);
            return utf16_ == Utf16::LittleEndian ? a | (b << 8) : (a << 8) | b;
        };
        std::size_t at = 0;
        while (at + 1 < raw_.size()) {
            const char32_t unit = unitAt(at);
            if (unit >= 0xD800 && unit < 0xDC00) {
                if (at + 3 >= raw_.size() && count > 0) break;  // its pair is in the next block
                const char32_t low = at + 3 < raw_.size() ? unitAt(at + 2) : 0;
                if (low >= 0xDC00 && low < 0xE000) {
                    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                    AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), buffer_);
                    at += 4;
                    continue;
                }
                // Only the lone high surrogate is replaced: at moves on by one unit, so the unit
                // after it is decoded in its own right.
                AppendUtf8(0xFFFD, buffer_);
            } else if (unit >= 0xDC00 && unit < 0xE000) {
                AppendUtf8(0xFFFD, buffer_);
            } else {
                AppendUtf8(unit, buffer_);
            }
            at += 2;
        }
        // At most three bytes stay: half a unit, or a high surrogate with up to one byte of its
        // pair. The next call reads on behind them.
        raw_.erase(raw_.begin(), raw_.begin() + static_cast<std::ptrdiff_t>(at));
        if (!buffer_.empty() || count == 0) return buffer_.size();
    }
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
        anyByte = true;
        // The bytes up to the next quote or line end go in at once.
        std::size_t end = position_;
        while (end < filled_ && buffer_[end] != '"' && buffer_[end] != '\r' &&
               buffer_[end] != '\n') {
            ++end;
        }
        if (end > position_) {
            record.bytes.append(buffer_.data() + position_, end - position_);
            position_ = end;
            if (record.bytes.size() > LongestRow) ThrowLongRow(record.line);
            continue;
        }
        // c is a copy, since the FillBuffer call below, which looks for the LF after a CR, may
        // overwrite buffer_.
        const char c = buffer_[position_++];
        // A doubled quote flips this twice and so leaves the state as it was.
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
        if (record.bytes.size() > LongestRow) ThrowLongRow(record.line);
    }
    if (quoted) throw CsvRowError(record.line, "a quote is left open at the end of the file");
    if (first && record.bytes.starts_with(ByteOrderMark)) {
        record.bytes.erase(0, ByteOrderMark.size());
    }
    // An empty line still counts, as its line end was read; false means that no byte was left. A
    // last row without a line end is returned like the others.
    return anyByte;
}

std::string SplitCsvFields(std::string_view row, char separator, std::vector<std::string>& fields) {
    // The strings of the row before are written over, not made anew: rows
    // are many, and a field of a date and a time is too long to be held
    // without an allocation of its own.
    std::size_t count = 0;
    std::size_t at = 0;
    for (;;) {
        if (count == fields.size()) fields.emplace_back();
        std::string& field = fields[count];
        field.clear();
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
        ++count;
        if (at >= row.size()) {
            // Drops strings left from a longer row before. The returns with a problem skip this,
            // so fields is to be used only after an empty result.
            fields.resize(count);
            return {};
        }
        // After a separator that ends the row, at equals row.size() and the next pass adds one
        // empty field: "a," gives two.
        ++at;  // the separator
    }
}

}  // namespace glu::import
