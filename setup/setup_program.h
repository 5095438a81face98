// GLU-SU, the set-up program: creates users and changes their set-up in the
// user set-up file, the one program that writes it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/platform.h"
#include "common/session.h"
#include "data/user_setup_file.h"
#include "setup/form_fields.h"

namespace glu::setup {

// The step the program is in: the user selection, the header fields of the
// form, its event table and the save prompt.
enum class SetupStep { ChooseUser, EditFields, EditEvents, ConfirmSave, End };

// A field of the event table; event 0 and event 7 lie outside the table.
struct EventPlace {
    int event = 1;
    EventColumn column = EventColumn::Name;
};

// One run of the set-up program.
class SetupProgram {
  public:
    explicit SetupProgram(const Platform& platform);

    // From the start-up to the end of the run.
    void Run();

  private:
    void Start();
    SetupStep RunStep(SetupStep step);

    SetupStep ChooseUser();
    std::optional<std::string> TypedUserId();
    SetupStep AdmitNewUser(const std::string& key);

    SetupStep EnterForm();
    SetupStep RestartForm();
    std::optional<SetupStep> DispatchedStep();
    void DrawForm();
    void DrawEventRow(int event);
    std::string ShownTime(std::string_view storedTime);

    SetupStep EditFields();
    void EditHeaderField(HeaderField field);
    void StoreTarget(std::span<char> stored, bool mmol);

    SetupStep EditEvents();
    void EditEventField(EventPlace place);
    void StoreUsualTime(EventPlace place, std::span<char> stored);
    SetupStep LeaveEventTable(bool upward);

    SetupStep ConfirmSave();

    void SetFieldKind(FieldKind kind);
    void WriteAt(int row, int column, std::string_view text);
    bool IsMmolUser() const;
    bool SkipsInsulinColumns() const;

    Session session_;
    UserSetupFile users_;
    HeaderField headerField_ = HeaderField::FullName;
    EventPlace eventPlace_;
};

RunOutcome RunSetupProgram(const Platform& platform);

}  // namespace glu::setup
