#include "common/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>

namespace glu {
namespace {

struct KeyCase {
    int cursesKey;
    Key expected;
    const char* name;
};

const KeyCase keyCases[] = {
    // Keys with a character code of their own.
    {27, KeyEsc, "Esc"},
    {'\r', KeyEnter, "Enter as CR"},
    {'\n', KeyEnter, "Enter as LF"},
    {KEY_ENTER, KeyEnter, "keypad Enter"},
    {'\t', KeyTab, "Tab"},
    {'\b', KeyBackspace, "Backspace as 8"},
    {127, KeyBackspace, "Backspace as 127"},
    {KEY_BACKSPACE, KeyBackspace, "Backspace from the terminal description"},
    {' ', " ", "blank"},
    {'a', "a", "letter"},
    {'~', "~", "last printable"},
    // Extended keys.
    {KEY_BTAB, KeyShiftTab, "Shift+Tab"},
    {KEY_UP, KeyUp, "Up"},
    {KEY_DOWN, KeyDown, "Down"},
    {KEY_LEFT, KeyLeft, "Left"},
    {KEY_RIGHT, KeyRight, "Right"},
    {KEY_HOME, KeyHome, "Home"},
    {KEY_FIND, KeyHome, "Home as Find"},
    {KEY_A1, KeyHome, "keypad 7"},
    {KEY_END, KeyEnd, "End"},
    {KEY_SELECT, KeyEnd, "End as Select"},
    {KEY_C1, KeyEnd, "keypad 1"},
    {KEY_PPAGE, KeyPgUp, "PgUp"},
    {KEY_NPAGE, KeyPgDn, "PgDn"},
    {KEY_IC, KeyIns, "Ins"},
    {KEY_DC, KeyDel, "Del"},
    {KEY_F(1), ExtendedKey(59), "F1"},
    {KEY_F(5), ExtendedKey(63), "F5"},
    {KEY_F(10), ExtendedKey(68), "F10"},
    // Keys no screen gives a meaning keep a harmless extended form.
    {KEY_F(11), ExtendedKey(133), "F11"},
    {KEY_F(12), ExtendedKey(134), "F12"},
    {KEY_F(13), ExtendedKey(84), "Shift+F1"},
    {KEY_F(22), ExtendedKey(93), "Shift+F10"},
    {KEY_F(34), ExtendedKey(103), "Ctrl+F10"},
    {KEY_F(49), ExtendedKey(104), "Alt+F1"},
    {KEY_F(60), ExtendedKey(140), "Alt+F12"},
    {KEY_F(37), ExtendedKey(UnassignedScanCode), "Ctrl+Shift+F1"},
    {KEY_B2, ExtendedKey(UnassignedScanCode), "keypad 5"},
    {KEY_MAX + 1, ExtendedKey(UnassignedScanCode), "a key of the terminal description only"},
    // Dropped.
    {KEY_MOUSE, "", "mouse event"},
    {KEY_RESIZE, "", "resize event"},
    {1, "", "Ctrl+A"},
    {0, "", "Ctrl+Space"},
    {0xc3, "", "first byte of a UTF-8 character"},
    {0xe9, "", "Latin-1 byte"},
    {ERR, "", "no key"},
};

TEST(MapTerminalKeyTest, GivesEveryKeyItsPcCode) {
    for (const KeyCase& keyCase : keyCases) {
        SCOPED_TRACE(keyCase.name);
        EXPECT_EQ(MapTerminalKey(keyCase.cursesKey), keyCase.expected);
    }
}

TEST(MapTerminalCharacterTest, GivesLatin1CharactersTheirByteAndDropsOthers) {
    const struct {
        char32_t character;
        Key expected;
        const char* name;
    } cases[] = {
        {U'a', "a", "ASCII letter"},
        {27, KeyEsc, "Esc"},
        {'\r', KeyEnter, "Enter"},
        {127, KeyBackspace, "Backspace as 127"},
        {1, "", "Ctrl+A"},
        {U'\u00a0', "\xa0", "no-break space, the first Latin-1 sign"},
        {U'ü', "\xfc", "Latin-1 letter"},
        {U'ÿ', "\xff", "last Latin-1 letter"},
        {0x85, "", "C1 control"},
        {U'€', "", "beyond Latin-1"},
        {U'😀', "", "beyond the first plane"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MapTerminalCharacter(c.character), c.expected);
    }
}

TEST(TerminalKeySequencesTest, TeachesEveryFormOfHomeAndEnd) {
    auto sequences = TerminalKeySequences();
    auto codeOf = [&](const std::string& sequence) {
        for (const KeySequence& known : sequences) {
            if (known.sequence == sequence) return MapTerminalKey(known.cursesKey);
        }
        return Key("missing");
    };
    for (const char* home : {"\033[1~", "\033[7~", "\033[H", "\033OH"}) {
        SCOPED_TRACE(home + 1);
        EXPECT_EQ(codeOf(home), KeyHome);
    }
    for (const char* end : {"\033[4~", "\033[8~", "\033[F", "\033OF"}) {
        SCOPED_TRACE(end + 1);
        EXPECT_EQ(codeOf(end), KeyEnd);
    }
    EXPECT_EQ(codeOf("\033[1;5D"), ExtendedKey(UnassignedScanCode));  // Ctrl+Left
    EXPECT_EQ(codeOf("\033[1;2P"), ExtendedKey(84));                  // Shift+F1
    EXPECT_EQ(codeOf("\033[21;5~"), ExtendedKey(103));                // Ctrl+F10
}

TEST(TerminalKeySequencesTest, NamesEachSequenceOnce) {
    auto sequences = TerminalKeySequences();
    for (std::size_t i = 0; i < sequences.size(); ++i) {
        for (std::size_t j = i + 1; j < sequences.size(); ++j) {
            EXPECT_NE(sequences[i].sequence, sequences[j].sequence);
        }
    }
}

}  // namespace
}  // namespace glu
