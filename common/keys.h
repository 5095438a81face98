// Key and colour constants shared by every program.
//
// A key is a text of one character (an ordinary key: its character code) or of
// two characters (an extended key: character 0 followed by the keyboard's scan
// code), so a key compares equal to one of these constants or to a typed
// character.
#pragma once

#include <string>

namespace glu {

using Key = std::string;

// Builds the two-character form of an extended key from its scan code.
inline Key ExtendedKey(unsigned char scanCode) {
    return Key{'\0', static_cast<char>(scanCode)};
}

inline bool IsExtendedKey(const Key& key) {
    return key.size() == 2 && key[0] == '\0';
}

inline const Key KeyEsc{"\x1b"};
inline const Key KeyEnter{"\r"};
inline const Key KeyTab{"\t"};
inline const Key KeyBackspace{"\b"};
inline const Key KeyShiftTab = ExtendedKey(15);
inline const Key KeyHome = ExtendedKey(71);
inline const Key KeyUp = ExtendedKey(72);
inline const Key KeyPgUp = ExtendedKey(73);
inline const Key KeyLeft = ExtendedKey(75);
inline const Key KeyRight = ExtendedKey(77);
inline const Key KeyEnd = ExtendedKey(79);
inline const Key KeyDown = ExtendedKey(80);
inline const Key KeyPgDn = ExtendedKey(81);
inline const Key KeyIns = ExtendedKey(82);
inline const Key KeyDel = ExtendedKey(83);
// F1 is scan code 59, F10 is 68.
inline Key KeyFunction(int n) {
    return ExtendedKey(static_cast<unsigned char>(58 + n));
}

inline const std::string CrLf{"\r\n"};
inline const std::string FormFeed{"\f"};

// The standard 16-colour text attribute numbers.
inline constexpr int BackgroundColor = 0;  // black
inline constexpr int NormalColor = 7;      // white
inline constexpr int HighlightColor = 15;  // bright white

}  // namespace glu
