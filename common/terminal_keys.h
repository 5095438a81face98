// How the keys a Linux terminal sends become the program's key codes: the
// codes curses reads are mapped to the characters and scan codes of a PC
// keyboard, and the key sequences that some terminal descriptions miss are
// taught to curses.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/keys.h"

namespace glu {

// The scan code of an extended key that has no PC meaning here (Ctrl+Left,
// keypad 5, an unknown terminal key): no screen gives it a meaning.
inline constexpr unsigned char UnassignedScanCode = 255;

// The program's key for one code read by curses (a byte or a KEY_ code);
// empty when the key is dropped (control bytes without a role, bytes above
// ASCII, mouse and resize events).
Key MapTerminalKey(int cursesKey);

// The program's key for one character the terminal sent (decoded by
// TerminalCharacterDecoder): ASCII as MapTerminalKey has it, a Latin-1 letter
// or sign (160 to 255) as its Latin-1 byte, which the records hold; empty for
// any other character (a C1 control, a character beyond Latin-1), which no
// field takes.
Key MapTerminalCharacter(char32_t character);

// The characters of the bytes a terminal sends, decoded by its character set
// (the locale's). A byte that cannot go on with the character begun drops the
// bytes before it and begins a character of its own, so a stray byte (a
// Latin-1 terminal's letter on a UTF-8 locale) never takes the key after it.
class TerminalCharacterDecoder {
  public:
    // The character this byte completes; none while a character is still
    // incomplete, or when the byte makes no character.
    std::optional<char32_t> Take(unsigned char byte);
    // Drops the bytes of an incomplete character: a key came between them.
    void Drop() { pending_.clear(); }

  private:
    std::string pending_;
};

// A key sequence and the curses key code it stands for.
struct KeySequence {
    std::string sequence;
    int cursesKey;
};

// The sequences common terminals send for the keys the programs know, in every
// form (xterm, vt220, rxvt, the Linux console), and the modified forms
// (Ctrl+Left, Shift+F1) whose bytes would otherwise arrive as Esc and letters.
std::vector<KeySequence> TerminalKeySequences();

}  // namespace glu
