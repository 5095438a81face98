/*
 * Checks how typed keys, characters and escape sequences become the key strings of the programs.
 * The two mapping tests walk tables of input and expected key. The decoder tests feed bytes one at
 * a time under a UTF-8 locale that their fixture sets and later puts back. The sequence tests look
 * up a sequence's curses key and pass it through MapTerminalKey, so they cover the sequence table
 * and the mapping together.
 */
#include "common/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace glu {
namespace {

struct KeyCase {
    int cursesKey;
    Key expected;
    const char* name;
};

// Several codes may share one key, and an empty expected key means that the input is dropped. The
// function keys come in blocks of twelve, one block a modifier: KEY_F(13) is 12 + 1, Shift+F1,
// KEY_F(34) is 24 + 10, Ctrl+F10, and KEY_F(60) is 48 + 12, Alt+F12.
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
        // EXPECT_EQ goes on after a failure, so the trace is what tells the failing rows apart.
        SCOPED_TRACE(keyCase.name);
        EXPECT_EQ(MapTerminalKey(keyCase.cursesKey), keyCase.expected);
    }
}

// A character from 0xA0 to 0xFF gives one byte of the same value: U'ü' is 252 and gives "\xfc".
// Controls without a key of their own, the C1 controls and characters above 0xFF give the empty
// key.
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

// The characters of each byte string as typed, one decoder over them all;
// "-" stands for a byte that completes none.
std::u32string DecodeBytes(const std::string& bytes) {
    // One decoder has to see all the bytes, since it keeps the character begun from one Take to
    // the next.
    TerminalCharacterDecoder decoder;
    std::u32string characters;
    // The cast keeps the byte's value where char is signed: \xc3 goes in as 195, not as -61.
    for (char byte : bytes) characters += decoder.Take(static_cast<unsigned char>(byte)).value_or(U'-');
    return characters;
}

// The locale belongs to the whole process, so a test that did not put it back would change the
// ones run after it.
class TerminalCharacterDecoderTest : public testing::Test {
  protected:
    void SetUp() override {
        // A null locale only asks for the current name. It is copied into a string because a later
        // setlocale may overwrite the text it points to.
        previous_ = std::setlocale(LC_CTYPE, nullptr);
        // A skip here leaves out the test body, but TearDown still runs, so previous_ must be set
        // before it.
        if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
    }
    void TearDown() override { std::setlocale(LC_CTYPE, previous_.c_str()); }

  private:
    std::string previous_;
};

TEST_F(TerminalCharacterDecoderTest, StrayBytesNeverTakeTheKeyAfterThem) {
    // A literal is split where the next letter is a hex digit: "\xe9c" would read c as part of the
    // escape. In the fifth case \xe9 begins a three-byte form that \xc3 cannot continue; \xc3 must
    // then begin a character itself, which \xa4 completes as U+00E4.
    const struct {
        std::string bytes;
        std::u32string expected;
        const char* name;
    } cases[] = {
        {"a\xc3\xbc", U"a-\u00fc", "a UTF-8 letter completes at its last byte"},
        {"\xe2\x82\xac", U"--\u20ac", "a three-byte character"},
        {"\xe9" "c", U"-c", "a Latin-1 letter and the key after it"},
        {"\xe9\xe9" "c", U"--c", "two Latin-1 letters"},
        {"\xe9\xc3\xa4", U"--\u00e4", "a cut character and a whole one"},
        {"\xbc" "d", U"-d", "a lone continuation byte"},
        {"\xff\x1b", U"-\x1b", "a byte of no character and Esc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeBytes(c.bytes), c.expected);
    }
}

// Without the Drop, 0xc3 and 0xbc would make U+00FC. After it 0xbc is a lone continuation byte and
// gives nothing, and the next key still comes through.
TEST_F(TerminalCharacterDecoderTest, DropForgetsTheCharacterBegun) {
    TerminalCharacterDecoder decoder;
    EXPECT_EQ(decoder.Take(0xc3), std::nullopt);
    decoder.Drop();
    EXPECT_EQ(decoder.Take(0xbc), std::nullopt);
    EXPECT_EQ(decoder.Take('x'), U'x');
}

TEST(TerminalKeySequencesTest, TeachesEveryFormOfHomeAndEnd) {
    auto sequences = TerminalKeySequences();
    // Gives the key of the first entry with this sequence. "missing" keeps an unknown sequence
    // apart from a dropped key, which is empty.
    auto codeOf = [&](const std::string& sequence) {
        for (const KeySequence& known : sequences) {
            if (known.sequence == sequence) return MapTerminalKey(known.cursesKey);
        }
        return Key("missing");
    };
    for (const char* home : {"\033[1~", "\033[7~", "\033[H", "\033OH"}) {
        // The + 1 skips the escape byte, so the trace shows readable text such as "[1~".
        SCOPED_TRACE(home + 1);
        EXPECT_EQ(codeOf(home), KeyHome);
    }
    for (const char* end : {"\033[4~", "\033[8~", "\033[F", "\033OF"}) {
        SCOPED_TRACE(end + 1);
        EXPECT_EQ(codeOf(end), KeyEnd);
    }
    // In these forms the number after the semicolon is one more than the modifier bits: 2 is
    // Shift, 5 is Ctrl.
    EXPECT_EQ(codeOf("\033[1;5D"), ExtendedKey(UnassignedScanCode));  // Ctrl+Left
    EXPECT_EQ(codeOf("\033[1;2P"), ExtendedKey(84));                  // Shift+F1
    EXPECT_EQ(codeOf("\033[21;5~"), ExtendedKey(103));                // Ctrl+F10
}

// Starting j after i compares each pair once and no entry with itself. A repeated sequence would
// leave its key to the order of the table.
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
