#include "common/dates.h"
#include "common/field_input.h"
#include "common/startup.h"
#include "common/text.h"
#include "data/entry_fields.h"
#include "setup/setup_program.h"

namespace glu::setup {
namespace {

constexpr std::string_view SavePrompt =
    " ESC = Cancel, UpArw/Home = Edit, Enter = OK (Save to file)--> [ ]";
constexpr std::string_view HighBelowLow = "The target High is below the Low: mend the range";

// A range whose High is below its Low would mark every reading high and low.
// A damaged stored field is no number to compare: a form saved without a
// change keeps it as it was read.
bool IsTargetRangeReversed(const UserSetupRecord& record) {
    const EntryValue low = ReadEntryBg(FieldView(record.targetLow));
    const EntryValue high = ReadEntryBg(FieldView(record.targetHigh));
    return low.value && high.value && *high.value < *low.value;
}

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
        if (IsTargetRangeReversed(users_.CurrentRecord())) {
            session_.field.MessageText = HighBelowLow;
            ShowMessageLine(session_);
            headerField_ = HeaderField::TargetHigh;
            return SetupStep::EditFields;
        }
        if (auto failure = users_.SaveUserSetup(session_.startup.TodayDate)) {
            EndRunOnFailure("write", *failure);
        }
        return SetupStep::ChooseUser;
    }
    return SetupStep::ConfirmSave;
}

}  // namespace glu::setup
