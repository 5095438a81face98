// glu-keys, a test program of the terminal console: shows the code of every key
// it reads, one line per key ("12: 0,72" for the twelfth key, Up), so the
// terminal tests can check what each key of a terminal becomes. It ends with
// status 0 once the keys typed end with its argument text ("QQ" when none is
// given), and like every program at the end of input or on a stop signal.
// With GLU_KEYS_POLL=1 in the environment it polls for each key, as the report
// program's day loop does, and marks a key that came after empty polls. With
// GLU_KEYS_FAILURE set it ends on its end keys as a failed run with status 3
// and that text as the failure.
//
// Row 1 holds a sample of the characters the screen can hold (Latin-1 and
// control bytes) and of bright white, row 25 a message line filled up to
// column 80.
#include <string>

#include "common/console.h"
#include "common/platform.h"
#include "common/system_disk.h"
#include "common/terminal_main.h"

namespace glu {
namespace {

constexpr int FirstKeyRow = 2;
constexpr int KeyRows = 23;
constexpr int FailureStatus = 3;

std::string KeyCode(const Key& key) {
    if (IsExtendedKey(key)) return "0," + std::to_string(static_cast<unsigned char>(key[1]));
    return std::to_string(static_cast<unsigned char>(key[0]));
}

void ShowFrame(Console& console, const std::string& endText) {
    console.SetColors(NormalColor, BackgroundColor);
    console.ClearScreen();
    console.Write("Keys until " + endText + ".  Sample: \xe9\xe8 \x01\x1b\x7f\x85|");
    console.SetColors(HighlightColor, BackgroundColor);
    console.Write("bright");
    console.SetCursor(ScreenRows, 1);
    console.SetColors(BackgroundColor, NormalColor);
    console.Write(std::string("Message line") + std::string(ScreenColumns - 13, '.') + "#");
    console.SetColors(NormalColor, BackgroundColor);
}

Key PollKey(Console& console, bool& polledEmpty) {
    for (;;) {
        Key key = console.ReadKey(KeyWait::Poll);
        if (!key.empty()) return key;
        polledEmpty = true;
    }
}

void ShowKey(Console& console, int count, const Key& key, bool polledEmpty) {
    console.SetCursor(FirstKeyRow + (count - 1) % KeyRows, 1);
    std::string line = std::to_string(count) + ": " + KeyCode(key) + (polledEmpty ? " polled" : "");
    console.Write(line + std::string(ScreenColumns - line.size(), ' '));
    console.SetCursor(FirstKeyRow + count % KeyRows, 1);
}

RunOutcome ShowKeys(const Platform& platform) {
    Console& console = platform.console;
    std::string endText = platform.argumentText.empty() ? "QQ" : platform.argumentText;
    bool poll = platform.environment.Value("GLU_KEYS_POLL") == "1";
    ShowFrame(console, endText);
    console.SetCursor(FirstKeyRow, 1);
    std::string typed;
    for (int count = 1; !typed.ends_with(endText); ++count) {
        bool polledEmpty = false;
        Key key = poll ? PollKey(console, polledEmpty) : console.ReadKey(KeyWait::Wait);
        ShowKey(console, count, key, polledEmpty);
        typed += IsExtendedKey(key) ? std::string(1, '\0') : key;
    }
    std::string failure = platform.environment.Value("GLU_KEYS_FAILURE");
    if (!failure.empty()) return {FailureStatus, failure};
    return {};
}

}  // namespace
}  // namespace glu

int main(int argc, char** argv) {
    return glu::RunOnTerminal(glu::ShowKeys, argc, argv, glu::SystemDisk());
}
