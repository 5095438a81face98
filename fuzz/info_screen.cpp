// The information screen of glu-su, glu-pst or glu-log showing any file on
// the in-memory console: no byte of the file reaches the screen as a control
// character, the cursor stays on the screen, and the prompt follows the text
// with the key pressed echoed in it. Esc ends the run, any other key goes on.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/console.h"
#include "common/info_screen.h"
#include "common/keys.h"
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

bool ShowsControlCharacters(const glu::ScreenBuffer& screen) {
    for (int row = 1; row <= glu::ScreenRows; ++row) {
        for (const char c : screen.RowText(row)) {
            const auto code = static_cast<unsigned char>(c);
            if (code < 32 || code == 127) return true;
        }
    }
    return false;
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
    FUZZ_CHECK(!ShowsControlCharacters(screen));
    FUZZ_CHECK(screen.CursorRow() >= 1 && screen.CursorRow() <= glu::ScreenRows);
    FUZZ_CHECK(screen.CursorColumn() >= 1 && screen.CursorColumn() <= glu::ScreenColumns + 1);
    const std::string prompt = std::string(shown.prompt) + (escape ? " " : "Y") + "]";
    FUZZ_CHECK(screen.RowText(screen.CursorRow()).starts_with(prompt));
    return 0;
}
