#include "common/info_screen.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "common/console.h"
#include "common/field_input.h"
#include "common/file_system.h"
#include "common/startup.h"

namespace glu {
namespace {

enum class TextStart { BelowBanner, OverInitializingRow };
enum class AfterText { MessageRow, EmptyRow, Nothing };

struct InfoLayout {
    std::string_view fileName;
    TextStart start;
    AfterText after;
    std::string_view prompt;
};

bool LayoutOf(ProgramId program, InfoLayout& layout) {
    switch (program) {
        case ProgramId::Setup:
            layout = {"GLU-SU.INF", TextStart::BelowBanner, AfterText::MessageRow,
                      "Strike ANY Key to Continue ----> [ ]"};
            return true;
        case ProgramId::Posting:
            layout = {"GLU-PST.INF", TextStart::OverInitializingRow, AfterText::Nothing,
                      "Strike Any Key to Continue --> [ ]"};
            return true;
        case ProgramId::LogSheet:
            layout = {"GLU-LOG.INF", TextStart::BelowBanner, AfterText::EmptyRow,
                      "Strike ANY Key to Continue ----> [ ]"};
            return true;
        case ProgramId::Report:
            return false;
    }
    return false;
}

void PlaceText(Console& console, TextStart start) {
    if (start == TextStart::OverInitializingRow) {
        console.SetCursor(std::max(console.CursorRow() - 1, 1), 1);
    }
}

void FinishText(Console& console, AfterText after) {
    if (after == AfterText::MessageRow) {
        console.SetCursor(ScreenRows, 1);
        console.SetCursorVisible(true);
    } else if (after == AfterText::EmptyRow) {
        console.NewLine();
    }
}

}  // namespace

void ShowInfoScreen(Session& session) {
    InfoLayout layout;
    if (!LayoutOf(session.program, layout)) return;
    // Only a regular file is read: a directory, a device or a pipe in its
    // place is skipped like a missing file, so none can hang the start-up.
    TextLineReader file;
    if (file.Open(session.disk, session.startup.DataPath + std::string(layout.fileName))) return;

    Console& console = session.console;
    PlaceText(console, layout.start);
    std::u32string line;
    for (;;) {
        bool read = false;
        // A file that cannot be read ends the screen where it stands.
        if (file.ReadTextLine(line, std::numeric_limits<std::size_t>::max(), read)) return;
        if (!read) break;
        console.Write(line);
        console.NewLine();
    }

    FinishText(console, layout.after);
    console.Write(layout.prompt);
    WaitKey(session);
    if (session.field.LastKey == KeyEsc) EndProgram();
}

}  // namespace glu
