/*
 * Edits the header fields of the set-up form one at a time and decides where the cursor goes next.
 * Each EditFields step edits the field in headerField_, lets DispatchedStep answer the leaving key
 * first, and otherwise asks NextHeaderField. Typed text goes into the current record in memory at
 * once, so the next field and the event table work with it before any save.
 */
#include <optional>

#include "common/field_input.h"
#include "setup/setup_program.h"
#include "setup/target_range.h"

namespace glu::setup {
namespace {

// Room for "10.0": the decimal point makes an mmol/l target one column wider to edit than its
// three stored characters.
constexpr int MmolEditWidth = 4;

// Where a key leaves a header field for; none means the event table.
std::optional<HeaderField> NextHeaderField(HeaderField field, const Key& key) {
    using enum HeaderField;
    // A key that is none of these three moves forward, as Enter and Tab do.
    const bool up = key == KeyUp;
    const bool back = key == KeyShiftTab;
    const bool down = key == KeyDown;
    switch (field) {
        case FullName:
            return up || back ? FullName : InsulinDependent;
        case InsulinDependent:
            if (up || back) return FullName;
            return down ? BgUnit : TimeFormat;
        case TimeFormat:
            if (up) return FullName;
            return back ? InsulinDependent : BgUnit;
        case BgUnit:
            if (up) return InsulinDependent;
            if (back) return TimeFormat;
            if (down) return std::nullopt;
            return TargetLow;
        case TargetLow:
            if (up) return InsulinDependent;
            if (back) return BgUnit;
            if (down) return std::nullopt;
            return TargetHigh;
        case TargetHigh:
            if (up) return InsulinDependent;
            if (back) return TargetLow;
            return std::nullopt;
    }
    return std::nullopt;
}

bool IsTarget(HeaderField field) {
    return field == HeaderField::TargetLow || field == HeaderField::TargetHigh;
}

}  // namespace

SetupStep SetupProgram::EditFields() {
    EditHeaderField(headerField_);
    // The field is already stored by now, so text typed before a key that DispatchedStep answers
    // reaches the record too.
    if (const std::optional<SetupStep> step = DispatchedStep()) return *step;
    const std::optional<HeaderField> next = NextHeaderField(headerField_, session_.field.LastKey);
    if (!next) {
        eventPlace_ = {};
        return SetupStep::EditEvents;
    }
    headerField_ = *next;
    return SetupStep::EditFields;
}

void SetupProgram::EditHeaderField(HeaderField field) {
    const FieldPlace place = HeaderFieldPlace(field);
    const std::span<char> stored = StoredField(users_.CurrentRecord(), field);
    const bool target = IsTarget(field);
    const bool mmol = target && IsMmolUser();
    // A target is edited as shown, from the first column its number can take.
    const int column = target ? place.column + EditedTargetOffset(mmol) : place.column;
    session_.console.SetCursor(place.row, column);
    session_.work.WorkText = target ? EditedTarget(FieldValue(stored), mmol) : FieldValue(stored);
    session_.field.FieldLength = mmol ? MmolEditWidth : place.width;
    SetFieldKind(place.kind);
    InputField(session_);
    // Leaving an untouched field keeps its stored bytes as they are, so a damaged value is not
    // rewritten by just passing through.
    const bool entered = session_.field.EnteredCount > 0;
    if (!target) {
        if (entered) StoreText(stored, session_.work.WorkText);
        WriteAt(place.row, place.column, ShownText(FieldValue(stored)));
    } else if (entered) {
        StoreTarget(stored, mmol);
        WriteAt(place.row, place.column, ShownTarget(FieldValue(stored), mmol));
    }
}

// A typed target value, stored as its three-character number. What is shown
// afterwards is what was stored, so the user sees what was taken.
void SetupProgram::StoreTarget(std::span<char> stored, bool mmol) {
    const std::string& typed = session_.work.WorkText;
    if (mmol) {
        StoreNumber(stored, TenthsText(typed));
    } else {
        // Leading blanks are dropped so that StoreNumber gets just the number: " 7" becomes "7"
        // and is stored as "  7". All blanks give npos, which substr would throw on, so that case
        // passes an empty text.
        const std::size_t first = typed.find_first_not_of(' ');
        StoreNumber(stored, first == std::string::npos ? "" : typed.substr(first));
    }
}

}  // namespace glu::setup
