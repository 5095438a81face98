#include "setup/setup_program.h"

#include "common/field_input.h"
#include "common/file_open_error.h"
#include "common/info_screen.h"
#include "common/startup.h"

namespace glu::setup {

SetupProgram::SetupProgram(const Platform& platform)
    : session_(platform, ProgramId::Setup), users_(platform.disk) {}

void SetupProgram::Run() {
    Start();
    SetupStep step = SetupStep::ChooseUser;
    while (step != SetupStep::End) step = RunStep(step);
    EndProgram();
}

void SetupProgram::Start() {
    RunStartup(session_, {"** SETUP GLU USER DATA **", true, nullptr});
    // The writer holds the file locked, so a second set-up program is refused.
    const auto failure =
        users_.OpenUserSetupFile(session_.startup.DataPath, false, FileLock::Exclusive);
    if (failure) ShowFileOpenError(session_, *failure);
    users_.InitDefaultUserSetup();
    ShowInfoScreen(session_);
}

SetupStep SetupProgram::RunStep(SetupStep step) {
    switch (step) {
        case SetupStep::ChooseUser:
            return ChooseUser();
        case SetupStep::EditFields:
            return EditFields();
        case SetupStep::EditEvents:
            return EditEvents();
        case SetupStep::ConfirmSave:
            return ConfirmSave();
        case SetupStep::End:
            break;
    }
    return SetupStep::End;
}

// Where Esc, End and Home leave a field or prompt for: the user ID, the save
// prompt, the full name. None for every other key.
std::optional<SetupStep> SetupProgram::DispatchedStep() {
    switch (DispatchFieldKey(session_)) {
        case Continuation::Cancel:
            return SetupStep::ChooseUser;
        case Continuation::Finish:
            return SetupStep::ConfirmSave;
        case Continuation::Restart:
            // Unlike the other two cases, this one does work before it names the next step.
            return RestartForm();
        case Continuation::None:
            break;
    }
    return std::nullopt;
}

// Sets a flag but clears none: any other kind leaves both as they were.
void SetupProgram::SetFieldKind(FieldKind kind) {
    if (kind == FieldKind::UpperCase) session_.field.UpperCaseFlag = "Y";
    if (kind == FieldKind::Numeric) session_.field.NumericFlag = "Y";
}

void SetupProgram::WriteAt(int row, int column, std::string_view text) {
    session_.console.SetCursor(row, column);
    session_.console.Write(text);
}

// Only Y selects mmol; a blank or damaged unit counts as not mmol.
bool SetupProgram::IsMmolUser() const {
    return FieldValue(users_.CurrentRecord().bgUnit) == "Y";
}

// Not IsInsulinDependent: set-up shows the dose columns to a user whose flag
// is damaged, neither "Y" nor "N", so that the usual doses can be put right.
bool SetupProgram::SkipsInsulinColumns() const {
    return FieldValue(users_.CurrentRecord().insulinDependent) == "N";
}

RunOutcome RunSetupProgram(const Platform& platform) {
    return RunProgram([&platform] {
        SetupProgram program(platform);
        program.Run();
    });
}

}  // namespace glu::setup
