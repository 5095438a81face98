/*
 * Teaches curses extra escape sequences and turns what curses reads back into PC key codes.
 * TerminalKeySequences supplies the table at start-up, where modified function keys get a shifted
 * F-number and the other modified keys share one code beyond KEY_MAX. At reading time, KEY_ codes
 * go straight to MapTerminalKey, while plain bytes first pass through TerminalCharacterDecoder and
 * then MapTerminalCharacter. The F-number grouping has to agree in both directions, because
 * FunctionKey undoes what ModifiedFunctionKey adds.
 */
#include "common/terminal_keys.h"

#include <curses.h>

#include <cwchar>
#include <string_view>

namespace glu {
namespace {

// The curses code the modified key sequences are taught as; above every code
// curses gives a key of its own.
constexpr int UnassignedCursesKey = KEY_MAX + 256;

// Terminals number the function keys on from F12: F13 to F24 are Shift with
// F1 to F12, F25 to F36 Ctrl, F37 to F48 Ctrl+Shift, F49 to F60 Alt.
enum FunctionKeyGroup { Plain, Shift, Ctrl, CtrlShift, Alt };
constexpr int FunctionKeysPerGroup = 12;

// The PC scan code of a function key: F1 to F10 lie in runs of ten per
// modifier, F11 and F12 in pairs after them.
Key FunctionKey(int number) {
    // Counted from zero so that F12 stays in the first group: F17 gives group 16 / 12 = 1 and key
    // 16 % 12 + 1 = 5, Shift+F5, with scan code 84 + 4 = 88.
    int group = (number - 1) / FunctionKeysPerGroup;
    int key = (number - 1) % FunctionKeysPerGroup + 1;
    static constexpr int firstOfTen[] = {59, 84, 94, 0, 104};
    static constexpr int firstOfPair[] = {133, 135, 137, 0, 139};
    // Leaves before the tables are indexed: their 0 entries only hold the place of CtrlShift, and
    // F61 to F63 give group 5, past the end of both.
    if (group > Alt || group == CtrlShift) return ExtendedKey(UnassignedScanCode);
    int scanCode = key <= 10 ? firstOfTen[group] + key - 1 : firstOfPair[group] + key - 11;
    return ExtendedKey(static_cast<unsigned char>(scanCode));
}

bool IsFunctionKey(int cursesKey) {
    // F0 is left out, since FunctionKey counts from 1.
    return cursesKey >= KEY_F(1) && cursesKey <= KEY_F(63);
}

// The curses code of a function key sent with xterm's modifier parameter
// (2 Shift, 3 Alt, 5 Ctrl, 6 Ctrl+Shift; 4, 7 and 8 have no F-number).
int ModifiedFunctionKey(int key, char modifier) {
    switch (modifier) {
        case '2':
            return KEY_F(key + Shift * FunctionKeysPerGroup);
        case '5':
            return KEY_F(key + Ctrl * FunctionKeysPerGroup);
        case '6':
            // FunctionKey answers this group with UnassignedScanCode, so Ctrl+Shift with a
            // function key still arrives as one key.
            return KEY_F(key + CtrlShift * FunctionKeysPerGroup);
        case '3':
            return KEY_F(key + Alt * FunctionKeysPerGroup);
        default:
            return UnassignedCursesKey;
    }
}

void AddModifiedForms(std::vector<KeySequence>& sequences) {
    static constexpr std::string_view cursorFinals = "ABCDHF";
    static constexpr std::string_view editingNumbers[] = {"2", "3", "5", "6"};
    static constexpr std::string_view f1ToF4Finals = "PQRS";
    // The numbers skip 16 and 22, so they are looked up rather than computed from the key.
    static constexpr std::string_view f5ToF12Numbers[] = {"15", "17", "18", "19",
                                                          "20", "21", "23", "24"};
    for (char modifier = '2'; modifier <= '8'; ++modifier) {
        // The modifier stands before a final letter or before a tilde: Ctrl+Left is ESC [1;5D,
        // Shift+F5 is ESC [15;2~.
        std::string csiOne = std::string("\033[1;") + modifier;
        std::string tilde = std::string(";") + modifier + "~";
        for (char final : cursorFinals) sequences.push_back({csiOne + final, UnassignedCursesKey});
        for (std::string_view number : editingNumbers) {
            sequences.push_back({"\033[" + std::string(number) + tilde, UnassignedCursesKey});
        }
        for (int key = 1; key <= 4; ++key) {
            sequences.push_back(
                {csiOne + f1ToF4Finals[key - 1], ModifiedFunctionKey(key, modifier)});
        }
        for (int key = 5; key <= 12; ++key) {
            sequences.push_back({"\033[" + std::string(f5ToF12Numbers[key - 5]) + tilde,
                                 ModifiedFunctionKey(key, modifier)});
        }
    }
}

}  // namespace

Key MapTerminalKey(int cursesKey) {
    switch (cursesKey) {
        case 27:
            return KeyEsc;
        case '\r':
        case '\n':
        case KEY_ENTER:
            return KeyEnter;
        case '\t':
            return KeyTab;
        case KEY_BTAB:
            return KeyShiftTab;
        case '\b':
        case 127:
        case KEY_BACKSPACE:
            return KeyBackspace;
        case KEY_UP:
            return KeyUp;
        case KEY_DOWN:
            return KeyDown;
        case KEY_LEFT:
            return KeyLeft;
        case KEY_RIGHT:
            return KeyRight;
        // vt220-style terminals send Find and Select for Home and End; keypad 7 and 1 are A1 and
        // C1.
        case KEY_HOME:
        case KEY_FIND:
        case KEY_A1:
            return KeyHome;
        case KEY_END:
        case KEY_SELECT:
        case KEY_C1:
            return KeyEnd;
        case KEY_PPAGE:
        case KEY_A3:
            return KeyPgUp;
        case KEY_NPAGE:
        case KEY_C3:
            return KeyPgDn;
        case KEY_IC:
            return KeyIns;
        case KEY_DC:
            return KeyDel;
        // Both lie above KEY_MIN and would otherwise come out as an unassigned extended key
        // instead of no key.
        case KEY_MOUSE:
        case KEY_RESIZE:
            return {};
        default:
            break;
    }
    if (cursesKey >= ' ' && cursesKey < 127) return Key(1, static_cast<char>(cursesKey));
    if (IsFunctionKey(cursesKey)) return FunctionKey(cursesKey - KEY_F0);
    // Must follow the function key test, whose codes are also above KEY_MIN. UnassignedCursesKey
    // ends here.
    if (cursesKey >= KEY_MIN) return ExtendedKey(UnassignedScanCode);
    return {};
}

Key MapTerminalCharacter(char32_t character) {
    // Only ASCII may be passed on: a larger character could equal a KEY_ code, as U+0102 (258)
    // equals KEY_DOWN.
    if (character < 128) return MapTerminalKey(static_cast<int>(character));
    if (character >= 160 && character <= 255) return Key(1, static_cast<char>(character));
    return {};
}

std::optional<char32_t> TerminalCharacterDecoder::Take(unsigned char byte) {
    pending_.push_back(static_cast<char>(byte));
    wchar_t character = 0;
    std::mbstate_t state{};
    // Decodes all pending bytes from a fresh state on each call, so pending_ alone carries an
    // unfinished character between calls.
    const std::size_t length = std::mbrtowc(&character, pending_.data(), pending_.size(), &state);
    // An incomplete character keeps its bytes for the next call; every other outcome empties
    // pending_.
    if (length == static_cast<std::size_t>(-2)) return std::nullopt;
    const bool begunBefore = pending_.size() > 1;
    pending_.clear();
    if (length != static_cast<std::size_t>(-1)) return static_cast<char32_t>(character);
    // The new byte broke the character begun, so it is tried alone. In UTF-8, C3 followed by 'a'
    // drops C3 and yields 'a'. pending_ is empty by now, so this recurses once at most.
    if (begunBefore) return Take(byte);
    return std::nullopt;
}

std::vector<KeySequence> TerminalKeySequences() {
    std::vector<KeySequence> sequences = {
        {"\033[1~", KEY_HOME},   {"\033[7~", KEY_HOME},   {"\033[H", KEY_HOME},
        {"\033OH", KEY_HOME},    {"\033[4~", KEY_END},    {"\033[8~", KEY_END},
        {"\033[F", KEY_END},     {"\033OF", KEY_END},     {"\033[A", KEY_UP},
        {"\033OA", KEY_UP},      {"\033[B", KEY_DOWN},    {"\033OB", KEY_DOWN},
        {"\033[C", KEY_RIGHT},   {"\033OC", KEY_RIGHT},   {"\033[D", KEY_LEFT},
        {"\033OD", KEY_LEFT},    {"\033[2~", KEY_IC},     {"\033[3~", KEY_DC},
        {"\033[5~", KEY_PPAGE},  {"\033[6~", KEY_NPAGE},  {"\033[Z", KEY_BTAB},
        {"\033OP", KEY_F(1)},    {"\033OQ", KEY_F(2)},    {"\033OR", KEY_F(3)},
        {"\033OS", KEY_F(4)},    {"\033[11~", KEY_F(1)},  {"\033[12~", KEY_F(2)},
        {"\033[13~", KEY_F(3)},  {"\033[14~", KEY_F(4)},  {"\033[[A", KEY_F(1)},
        {"\033[[B", KEY_F(2)},   {"\033[[C", KEY_F(3)},   {"\033[[D", KEY_F(4)},
        {"\033[[E", KEY_F(5)},   {"\033[15~", KEY_F(5)},  {"\033[17~", KEY_F(6)},
        {"\033[18~", KEY_F(7)},  {"\033[19~", KEY_F(8)},  {"\033[20~", KEY_F(9)},
        {"\033[21~", KEY_F(10)}, {"\033[23~", KEY_F(11)}, {"\033[24~", KEY_F(12)},
    };
    AddModifiedForms(sequences);
    return sequences;
}

}  // namespace glu
