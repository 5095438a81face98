// The information screen of glu-su, glu-pst or glu-log showing any file on
// the in-memory console: the file, in UTF-8 or Latin-1, reaches the screen
// as characters and never as a control character, the cursor stays on the screen, and the prompt
// follows the text with the key pressed echoed in it. Esc ends the run, any other key goes on.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/console.h"
#include "common/info_screen.h"
#include "common/keys.h"
#include "common/text_encoding.h"
#include "fuzz/fuzz_support.h"
#include "testing/test_session.h"

namespace {

struct InfoProgram {
    glu::ProgramId program;
    const char* fileName;
    const char* prompt;
};

constexpr InfoProgram Programs[] = {
    {glu::ProgramId::Setup, "GLU-SU.INF", "Strike ANY Key to Continue ----> ["},
    {glu::ProgramId::Posting, "GLU-PST.INF", "Strike Any Key to Continue --> ["},
    {glu::ProgramId::LogSheet, "GLU-LOG.INF", "Strike ANY Key to Continue ----> ["},
};

// A cell that holds no character to show: a control character (C0, DEL,
// C1) or no character of Unicode at all.
bool IsShowable(char32_t c) {
    const bool control = c < 32 || (c >= 127 && c < 160);
    const bool surrogate = c >= 0xD800 && c < 0xE000;
    return !control && !surrogate && c <= 0x10FFFF;
}

bool ShowsOnlyCharacters(const glu::ScreenBuffer& screen) {
    for (int row = 1; row <= glu::ScreenRows; ++row) {
        for (const char32_t c : screen.RowText(row)) {
            if (!IsShowable(c)) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const InfoProgram& shown = input.PickValueInArray(Programs);
    const bool escape = input.ConsumeBool();
    const int startRow = input.ConsumeIntegralInRange(1, glu::ScreenRows);
    glu::fuzz::WriteDataFile(shown.fileName, input.ConsumeRemainingBytesAsString());

    glu::testing::TestSession test(shown.program);
    test.session.startup.DataPath = glu::fuzz::DataPath();
    test.console.SetCursor(startRow, 1);
    test.console.Press(escape ? glu::KeyEsc : glu::Key("y"));
    bool ended = false;
    try {
        glu::ShowInfoScreen(test.session);
    } catch (const glu::RunEnded&) {
        ended = true;
    }
    FUZZ_CHECK(ended == escape);
    FUZZ_CHECK(test.console.PendingKeys() == 0);
    const glu::ScreenBuffer& screen = test.console.Screen();
    FUZZ_CHECK(ShowsOnlyCharacters(screen));
    FUZZ_CHECK(screen.CursorRow() >= 1 && screen.CursorRow() <= glu::ScreenRows);
    FUZZ_CHECK(screen.CursorColumn() >= 1 && screen.CursorColumn() <= glu::ScreenColumns + 1);
    const std::string prompt = std::string(shown.prompt) + (escape ? " " : "Y") + "]";
    FUZZ_CHECK(glu::Latin1Bytes(screen.RowText(screen.CursorRow())).starts_with(prompt));
    return 0;
}
