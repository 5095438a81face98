// The field editor on a field of any width, place and kind, with any keys
// typed: nothing is written outside the field but a full date field's
// refusal on the message line, the cursor stays in it, and
// the value returned is what the field shows left of the cursor when it is
// left, without trailing blanks.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/console.h"
#include "common/field_editor.h"
#include "common/keys.h"
#include "common/text_encoding.h"
#include "fuzz/fuzz_support.h"
#include "testing/test_session.h"

namespace {

constexpr const char* Kinds[] = {"C", "N", "D", ""};

// The keys a byte above "~" stands for: the editing keys, the keys that end a
// field, and characters the editor refuses.
const glu::Key SpecialKeys[] = {
    glu::KeyEnter,        glu::KeyEsc,      glu::KeyTab,      glu::KeyBackspace, glu::KeyLeft,
    glu::KeyRight,        glu::KeyIns,      glu::KeyDel,      glu::KeyHome,      glu::KeyEnd,
    glu::KeyUp,           glu::KeyDown,     glu::KeyPgUp,     glu::KeyPgDn,      glu::KeyShiftTab,
    glu::ExtendedKey(59), glu::Key("\x01"), glu::Key("\x7f"), glu::Key("\xe9"),  glu::Key(1, '\0')};

glu::Key KeyOf(unsigned char byte) {
    if (byte >= ' ' && byte <= '~') return glu::Key(1, static_cast<char>(byte));
    return SpecialKeys[byte % std::size(SpecialKeys)];
}

std::string WithoutTrailingBlanks(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int row = input.ConsumeIntegralInRange(1, glu::ScreenRows);
    const int column = input.ConsumeIntegralInRange(1, glu::ScreenColumns);
    const int width = input.ConsumeIntegralInRange(0, glu::ScreenColumns - column + 1);
    const std::string kind = input.PickValueInArray(Kinds);
    // A full date field refuses a date character aloud on the message line,
    // the screen's last row, which no date field shares.
    const bool dateField = kind == "D";
    if (dateField && row == glu::ScreenRows) return 0;
    std::string value = input.ConsumeRandomLengthString(static_cast<std::size_t>(width));
    for (char& c : value) {
        if (c < ' ' || c > '~') c = '?';
    }

    glu::testing::TestSession test;
    glu::testing::MemoryConsole& console = test.console;
    for (int r = 1; r <= glu::ScreenRows; ++r) {
        console.SetCursor(r, 1);
        console.Write(std::string(r == glu::ScreenRows ? 79 : 80, static_cast<char>('A' + r)));
    }
    // The field as the caller writes it, padded as the editor pads it.
    std::string shown = value;
    shown.insert(glu::IsRightAligned(kind) ? 0 : shown.size(),
                 static_cast<std::size_t>(width) - shown.size(), ' ');
    console.SetCursor(row, column);
    console.Write(shown);
    console.SetCursor(row, column);
    const glu::ScreenBuffer before = console.Screen();
    for (const unsigned char byte : input.ConsumeRemainingBytesAsString()) {
        console.Press(KeyOf(byte));
    }
    console.Press(glu::KeyEnter);

    std::string text = value;
    int length = width;
    std::string modeKey = kind;
    glu::ScreenInput(test.session, text, length, modeKey);

    const glu::ScreenBuffer& after = console.Screen();
    for (int r = 1; r <= glu::ScreenRows; ++r) {
        for (int c = 1; c <= glu::ScreenColumns; ++c) {
            const bool inField = r == row && c >= column && c < column + width;
            if (!inField && !(dateField && r == glu::ScreenRows)) {
                FUZZ_CHECK(after.At(r, c) == before.At(r, c));
            }
        }
    }
    if (dateField) {
        const std::string messageLine = glu::Latin1Bytes(after.RowText(glu::ScreenRows));
        FUZZ_CHECK(messageLine == glu::Latin1Bytes(before.RowText(glu::ScreenRows)) ||
                   WithoutTrailingBlanks(messageLine) == glu::FullDateFieldRefusal);
    }
    if (width == 0) {
        FUZZ_CHECK(text == value && length == 0 && modeKey == kind);
        return 0;
    }
    FUZZ_CHECK(after.CursorRow() == row);
    FUZZ_CHECK(after.CursorColumn() >= column && after.CursorColumn() <= column + width);
    FUZZ_CHECK(length >= 0 && length <= width);
    const std::string field = glu::Latin1Bytes(after.RowText(row).substr(
        static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length)));
    FUZZ_CHECK(text == WithoutTrailingBlanks(field));
    FUZZ_CHECK(modeKey.size() == 2 || modeKey == glu::KeyEnter || modeKey == glu::KeyEsc ||
               modeKey == glu::KeyTab);
    return 0;
}
