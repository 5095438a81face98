// The one rule for text entering and leaving the programs.
//
// The record files hold one byte a character, Latin-1. Files that people write
// with an editor (the information files, the code list, CSV to import) come in
// UTF-8 or in a single-byte set: valid UTF-8 is read as UTF-8, anything else as
// Latin-1, byte for byte. Decoded text holds one element a character, so a
// width or a cut counts characters and never splits one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace glu {

// The longest UTF-8 form of one character, in bytes.
inline constexpr std::size_t MaxUtf8CharacterBytes = 4;

// The C0 controls, DEL and the C1 controls (128 to 159).
bool IsControlCharacter(char32_t character);

// Whether the bytes are well-formed UTF-8: no overlong form, no surrogate, no
// value past U+10FFFF, no character cut at the end.
bool IsValidUtf8(std::string_view bytes);

// The bytes at the end that start a UTF-8 character and lack its last bytes,
// as a text cut after a count of bytes ends; 0 when there are none.
std::size_t CutUtf8CharacterLength(std::string_view bytes);

// Text that people write, as characters: UTF-8 when the bytes are valid
// UTF-8, else Latin-1.
std::u32string DecodeText(std::string_view bytes);

// Latin-1 bytes (the text of a record) as characters.
std::u32string Latin1Text(std::string_view bytes);

void AppendUtf8(std::string& bytes, char32_t character);
std::string Utf8Bytes(std::u32string_view text);
// Latin-1 bytes in UTF-8.
std::string Utf8FromLatin1(std::string_view bytes);

// The Latin-1 bytes of the characters; a character beyond Latin-1 becomes
// `replacement`.
std::string Latin1Bytes(std::u32string_view text, char replacement = '?');

}  // namespace glu
