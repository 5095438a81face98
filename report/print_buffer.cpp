#include "report/print_buffer.h"

#include <algorithm>

#include "common/column_placement.h"
#include "common/keys.h"

namespace glu {
namespace {

// Text is handed to the stream once this much has gathered.
constexpr std::size_t BlockSize = 64 * 1024;

}  // namespace

void PrintBuffer::Print(std::string_view item) {
    text_.append(item);
    // Stored fields may hold any byte; a line end or form feed inside one
    // moves the position as it moves the printer's. The lowest byte tells at
    // once whether the item holds a control character at all.
    unsigned char lowest = 0xff;
    for (const char c : item) lowest = std::min(lowest, static_cast<unsigned char>(c));
    if (lowest >= ' ') {
        position_ += static_cast<int>(item.size());
        return;
    }
    for (const char c : item) position_ = c == '\r' || c == '\n' || c == '\f' ? 1 : position_ + 1;
}

void PrintBuffer::PrintAtColumn(int column, std::string_view item) {
    const ColumnMove move = MoveToColumn(position_, column);
    if (move.newLine) EndLine();
    text_.append(static_cast<std::size_t>(move.blanks), ' ');
    position_ += move.blanks;
    Print(item);
}

void PrintBuffer::EndLine() {
    text_.append(CrLf);
    position_ = 1;
    if (text_.size() >= BlockSize) Flush();
}

void PrintBuffer::FormFeed() {
    text_.append(glu::FormFeed);
    position_ = 1;
}

void PrintBuffer::Flush() {
    printer_.Print(text_);
    text_.clear();
}

}  // namespace glu
