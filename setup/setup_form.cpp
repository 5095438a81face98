/*
 * Draws the set-up form from the user's record and starts the editing at the full name. EnterForm
 * draws the whole form, adds the date of the last change for a user on file, and passes through
 * RestartForm, which resets the message line and the field without drawing the rest again. Targets
 * and times go through formatters of their own, since they are shown otherwise than they are
 * stored.
 */
#include "common/dates.h"
#include "common/field_input.h"
#include "setup/setup_program.h"
#include "setup/target_range.h"

namespace glu::setup {
namespace {

constexpr std::string_view FormMessage =
    "Enter = NoChange - Up/DwArw, Bk/Tab, Home to Edit - Esc = New ID";

}  // namespace

SetupStep SetupProgram::EnterForm() {
    DrawForm();
    if (!users_.NotFound()) {
        WriteAt(24, 40,
                "Date of Last File Change --> (" +
                    ShownText(FieldValue(users_.CurrentRecord().lastChangeDate)) + ")");
    }
    return RestartForm();
}

// The restart point: the full name, with the form's key help shown.
SetupStep SetupProgram::RestartForm() {
    session_.field.MessageText = FormMessage;
    ShowMessageLine(session_);
    headerField_ = HeaderField::FullName;
    return SetupStep::EditFields;
}

void SetupProgram::DrawForm() {
    const UserSetupRecord& record = users_.CurrentRecord();
    const auto shown = [](std::span<const char> field) { return ShownText(FieldValue(field)); };
    const bool mmol = IsMmolUser();
    WriteAt(5, 1, "Your Full Name -> [" + shown(record.fullName) + "]");
    WriteAt(7, 1,
            "Insulin Dependent (Y/n) -> [" + shown(record.insulinDependent) +
                "]     Time Format (12/24)---> [" + shown(record.timeFormat) + "]");
    WriteAt(9, 1,
            "BG's    Type mmol (y/N) -> [" + shown(record.bgUnit) + "]     Target Range   Low-> [" +
                ShownTarget(FieldValue(record.targetLow), mmol) + "]   High-> [" +
                ShownTarget(FieldValue(record.targetHigh), mmol) + "]");
    WriteAt(13, 37, "USUAL    Insulin Dose     EVENT");
    WriteAt(14, 1, "Define Events (ie. AM-Fasting)");
    WriteAt(14, 38, "TIME    UNITS   TYPE      CODE");
    for (int event = 1; event <= EventCount; ++event) DrawEventRow(event);
}

void SetupProgram::DrawEventRow(int event) {
    // Events count from 1 on the screen and from 0 in the array, so event 1 is element 0 on the
    // first row.
    const EventSetup& setup = users_.WorkingEvents()[static_cast<std::size_t>(event - 1)];
    const auto shown = [](std::span<const char> field) { return ShownText(FieldValue(field)); };
    const int row = FirstEventRow + event - 1;
    WriteAt(row, 5, "Event #" + std::to_string(event) + "--> [" + shown(setup.name) + "]");
    WriteAt(row, 34, "[" + ShownTime(FieldValue(setup.usualTime)) + "]");
    WriteAt(row, 46, "[" + shown(setup.usualUnits) + "]");
    WriteAt(row, 55, "[" + shown(setup.usualType) + "]");
    WriteAt(row, 64, "[" + shown(setup.usualCode) + "]");
}

// A stored time in the user's format; no time, and 0000 too, shows blank.
std::string SetupProgram::ShownTime(std::string_view storedTime) {
    WorkArea& work = session_.work;
    // Seven blanks fill the space between the time's brackets at columns 34 and 42.
    if (ReadNumber(storedTime) <= 0) return std::string(7, ' ');
    work.WorkText = storedTime;
    // The work area is changed in place: the time is normalized before FormatTime turns it into
    // the user's format, "1830" into " 6:30PM" or "  18:30". Whatever WorkText held before is
    // lost.
    NormalizeTime(work);
    work.TimeFormat = FieldValue(users_.CurrentRecord().timeFormat);
    FormatTime(work);
    return ShownText(work.WorkText);
}

}  // namespace glu::setup
