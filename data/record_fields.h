// The fields of the fixed-length records: a text field is left-aligned and
// padded with blanks, a number is right-aligned and padded with blanks, a
// value longer than its field keeps its leftmost characters, and a field of
// blanks holds no value (so does one of code 0, see IsEmptyField).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace glu {

template <std::size_t N>
using Field = std::array<char, N>;

template <std::size_t N>
std::string FieldText(const Field<N>& field) {
    return std::string(field.data(), N);
}

// The stored characters, without a copy.
template <std::size_t N>
std::string_view FieldView(const Field<N>& field) {
    return {field.data(), N};
}

// A stored field holds no value when each of its bytes is a blank or code 0:
// a record no program wrote, such as one an editor or a copy left, may hold
// code 0 where the programs store blanks. Every program reads a field so.
inline bool IsEmptyField(std::string_view field) {
    return std::all_of(field.begin(), field.end(), [](char c) { return c == ' ' || c == '\0'; });
}

template <std::size_t N>
bool IsEmptyField(const Field<N>& field) {
    return IsEmptyField(FieldView(field));
}

template <std::size_t N>
void BlankField(Field<N>& field) {
    field.fill(' ');
}

template <std::size_t N>
void SetFieldText(Field<N>& field, std::string_view text) {
    BlankField(field);
    std::copy_n(text.begin(), std::min(text.size(), N), field.begin());
}

template <std::size_t N>
void SetFieldRightAligned(Field<N>& field, std::string_view text) {
    if (text.size() >= N) {
        SetFieldText(field, text);
        return;
    }
    BlankField(field);
    std::copy(text.begin(), text.end(), field.end() - static_cast<std::ptrdiff_t>(text.size()));
}

inline constexpr Field<2> RecordEnd{'\r', '\n'};

// A record of blanks ended by CR LF, as a record that holds no value is stored.
template <typename Record>
Record BlankRecord() {
    Record record;
    std::fill_n(reinterpret_cast<char*>(&record), sizeof record, ' ');
    record.recordEnd = RecordEnd;
    return record;
}

}  // namespace glu
