/*
 * Runs the posting program as a chain of steps: each step returns the one to go on with, and the
 * loop in Run stops at End. Start has to come first, because it sets up the session and opens the
 * user set-up file that the steps read. ContinueAt turns the keys that leave a field into the next
 * step. The steps share the session, the loaded day and the two files as members, so what one step
 * leaves there is what the next one finds.
 */
#include "posting/posting_program.h"

#include <algorithm>

#include "common/file_open_error.h"
#include "common/info_screen.h"
#include "common/startup.h"

namespace glu::posting {
namespace {

constexpr std::string_view InitializingRow = "Initializing  *  *  *  *  *";

// An empty row below the banner, then the row the information text covers.
void ShowInitializing(Session& session) {
    session.console.NewLine();
    WriteLine(session.console, InitializingRow);
}

}  // namespace

PostingProgram::PostingProgram(const Platform& platform)
    : session_(platform, ProgramId::Posting), userSetup_(platform.disk), diary_(platform.disk) {}

RunOutcome PostingProgram::Run() {
    return RunProgram([this] {
        Start();
        PostingStep step = PostingStep::SelectUser;
        while (step != PostingStep::End) step = RunStep(step);
    });
}

void PostingProgram::Start() {
    RunStartup(session_, StartupProfile{"GLU Posting", true, ShowInitializing});
    // Kept while the title is still bare, before a user's part such as GLUP-ABC is shown with it.
    baseTitle_ = session_.startup.ProgramTitle;
    userSetup_.InitDefaultUserSetup();
    // Only the set-up program writes the user set-up file, so it is read unlocked.
    if (auto failure =
            userSetup_.OpenUserSetupFile(session_.startup.DataPath, true, FileLock::None)) {
        ShowFileOpenError(session_, *failure);
    }
    ShowInfoScreen(session_);
}

PostingStep PostingProgram::RunStep(PostingStep step) {
    switch (step) {
        case PostingStep::SelectUser:
            return SelectUser();
        case PostingStep::EnterDate:
            return EnterDate();
        case PostingStep::EnterMode:
            return EnterMode();
        case PostingStep::EditEntries:
            return EditEntries();
        case PostingStep::ReviewDay:
            return ReviewDay();
        case PostingStep::End:
            break;
    }
    return PostingStep::End;
}

// Callers pass the step that is asking, which comes back when no such key was pressed. The method
// changes no state: after Home the loaded day remains and End can still review it, while after Esc
// loadedRecord_ has to be cleared elsewhere.
PostingStep PostingProgram::ContinueAt(Continuation continuation, PostingStep askAgain) const {
    switch (continuation) {
        case Continuation::Cancel:
            return PostingStep::SelectUser;
        case Continuation::Finish:
            // Before a day is loaded there is no day to sum up or to write.
            return loadedRecord_ == 0 ? askAgain : PostingStep::ReviewDay;
        case Continuation::Restart:
            return PostingStep::EnterDate;
        case Continuation::None:
            break;
    }
    return askAgain;
}

void PostingProgram::InputAt(int row, int column, const std::string& value, int width,
                             FieldKind kind) {
    Console& console = session_.console;
    console.SetCursor(row, column);
    console.SetCursorVisible(true);
    session_.work.WorkText = value;
    session_.field.FieldLength = width;
    // All three flags are set on every call, because the field state is shared and would otherwise
    // keep the kind of the field edited before.
    session_.field.UpperCaseFlag = kind == FieldKind::UpperCase ? "Y" : "";
    session_.field.NumericFlag = kind == FieldKind::Numeric ? "Y" : "";
    session_.field.DateFlag = kind == FieldKind::Date ? "Y" : "";
    InputField(session_);
}

void PostingProgram::WriteAt(int row, int column, std::string_view text) {
    std::string shown(text);
    std::replace(shown.begin(), shown.end(), '\0', ' ');
    session_.console.SetCursor(row, column);
    session_.console.Write(shown);
}

bool PostingProgram::IsMmolUser() const {
    return FieldText(userSetup_.CurrentRecord().bgUnit) == "Y";
}

bool PostingProgram::IsInsulinDependent() const {
    // The glu:: is needed: without it the name would find this member, which takes no argument.
    return glu::IsInsulinDependent(userSetup_.CurrentRecord());
}

RunOutcome RunPostingProgram(const Platform& platform) {
    PostingProgram program(platform);
    return program.Run();
}

}  // namespace glu::posting
