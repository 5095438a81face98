#include "common/file_open_error.h"

#include <cstddef>
#include <string_view>

#include "common/column_placement.h"
#include "common/console.h"
#include "common/field_input.h"
#include "common/print_format.h"
#include "common/startup.h"

namespace glu {
namespace {

constexpr int TextColumn = 10;

struct ErrorWording {
    std::string_view hint;
    std::string_view lookingFor;
};

ErrorWording WordingOf(ProgramId program, int errorNumber) {
    // Another program writing the file is no fault of the path: the user is
    // told where the file is held, so as to finish there.
    if (errorNumber == ErrorFileAlreadyOpen) {
        return {"The file is open in another program: finish there first",
                program == ProgramId::Setup ? "Looking for.. " : "Looking For .. "};
    }
    if (program == ProgramId::Setup) {
        return {"Check Your DEFAULT DRIVE and PATH .....", "Looking for.. "};
    }
    return {"Check DOS path or missing file...", "Looking For .. "};
}

void WriteRowAtTextColumn(Console& console, std::string_view text) {
    WriteAtColumn(console, TextColumn, text);
    console.NewLine();
}

// A reason longer than the row is broken at its blanks, each part under the
// one before at the text's column: the terminal would break it mid-word.
void WriteReasonRows(Console& console, std::string_view reason) {
    constexpr std::size_t width = ScreenColumns - TextColumn + 1;
    while (reason.size() > width) {
        std::size_t cut = reason.rfind(' ', width);
        if (cut == std::string_view::npos || cut == 0) cut = width;
        WriteRowAtTextColumn(console, reason.substr(0, cut));
        reason.remove_prefix(cut);
        while (reason.starts_with(' ')) reason.remove_prefix(1);
    }
    if (!reason.empty()) WriteRowAtTextColumn(console, reason);
}

// Does not return, so the cases that call it need no break. The prompt must end in "[ ]" because
// WaitKey steps back from the cursor to the blank inside.
[[noreturn]] void EndAfterKey(Session& session, std::string_view prompt) {
    WriteAtColumn(session.console, 1, prompt);
    WaitKey(session);
    EndProgram();
}

}  // namespace

void ShowFileOpenError(Session& session, const FileFailure& failure) {
    const int errorNumber = failure.errorNumber;
    const std::string& fileName = failure.fileName;
    Console& console = session.console;
    ErrorWording wording = WordingOf(session.program, errorNumber);
    WriteRowAtTextColumn(console,
                         "A file OPEN error has occured - Err # =" + FormatNumber(errorNumber));
    console.NewLine();
    WriteRowAtTextColumn(console, wording.hint);
    console.NewLine();
    WriteRowAtTextColumn(console, std::string(wording.lookingFor) + fileName);
    WriteReasonRows(console, failure.reason);

    switch (session.program) {
        case ProgramId::Setup:
            EndProgram();
        case ProgramId::Posting:
            console.NewLine();
            EndAfterKey(session, "Press any key to EXIT.. [ ]");
        case ProgramId::LogSheet:
            EndAfterKey(session, "Strike any key to EXIT ..............[ ]");
        case ProgramId::Report:
            return;
    }
}

}  // namespace glu
