#include "common/field_input.h"
#include "common/startup.h"
#include "setup/setup_program.h"

namespace glu {
namespace {

constexpr std::string_view SavePrompt =
    " ESC = Cancel, UpArw/Home = Edit, Enter = OK (Save to file)--> [ ]";

}  // namespace

// The finish point. Only Enter here writes the record; Esc drops every change.
SetupStep SetupProgram::ConfirmSave() {
    session_.field.MessageText = SavePrompt;
    ShowMessageLine(session_);
    if (const std::optional<SetupStep> step = DispatchedStep()) return *step;
    if (session_.field.LastKey == KeyUp) {
        eventPlace_ = {};
        return SetupStep::EditEvents;
    }
    if (session_.field.LastKey == KeyEnter) {
        if (auto failure = users_.SaveUserSetup(session_.startup.TodayDate)) {
            EndRunOnFailure("write", *failure);
        }
        return SetupStep::ChooseUser;
    }
    return SetupStep::ConfirmSave;
}

}  // namespace glu
