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

// The cursor is expected on the row after the one to overwrite: from row 6 it goes back to row 5.
// Nothing is erased, so a shorter first line leaves the old row's tail.
void PlaceText(Console& console, TextStart start) {
    if (start == TextStart::OverInitializingRow) {
        console.SetCursor(std::max(console.CursorRow() - 1, 1), 1);
    }
}

// Runs after the last line's NewLine, so with Nothing the prompt follows directly below the text.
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
    // place is refused at the open, so none can hang the start-up.
    TextLineReader file;
    FileResult failure =
        file.Open(session.disk, session.startup.DataPath + std::string(layout.fileName));
    if (failure && IsNoSuchFile(*failure)) return;

    Console& console = session.console;
    PlaceText(console, layout.start);
    std::u32string line;
    while (!failure) {
        bool read = false;
        failure = file.ReadTextLine(line, std::numeric_limits<std::size_t>::max(), read);
        if (failure || !read) break;
        console.Write(line);
        console.NewLine();
    }
    // The note is no file the program needs, so one that is there but
    // cannot be read is told of after what was read, and the program goes on.
    if (failure) {
        console.Write(FailureMessage(*failure));
        console.NewLine();
    }

    FinishText(console, layout.after);
    console.Write(layout.prompt);
    WaitKey(session);
    if (session.field.LastKey == KeyEsc) EndProgram();
}

}  // namespace glu
