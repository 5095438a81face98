/*
 * Turns the fixed-width fields of an entry into the text shown and edited, and typed text back
 * into fields. Text that is no proper time or number is converted as well rather than refused, so
 * the entry screen has no failure to handle.
 */
#include "posting/entry_fields.h"

#include <algorithm>

#include "common/dates.h"
#include "common/print_format.h"
#include "common/session.h"
#include "data/entry_fields.h"

namespace glu {

bool HoldsAnyValue(const EventEntries& entries) {
    return std::any_of(entries.begin(), entries.end(), [](const EventEntry& entry) {
        return !HasNoValue(entry.time) || !HasNoValue(entry.bg) || !HasNoValue(entry.units) ||
               !HasNoValue(entry.insulinType) || !HasNoValue(entry.userCode);
    });
}

std::string ShownTime(const Field<4>& time, std::string_view timeFormat) {
    if (HasNoValue(time)) return std::string(7, ' ');
    return ShownStoredTime(FieldView(time), timeFormat);
}

std::string NormalizedTime(const Field<4>& time) {
    if (HasNoValue(time)) return std::string(4, ' ');
    // A WorkArea of its own keeps the conversion away from the session's WorkText, where the field
    // editor leaves the typed text.
    WorkArea work;
    work.WorkText = FieldText(time);
    NormalizeTime(work);
    return work.WorkText;
}

Field<4> StoredTime(std::string_view typed) {
    Field<4> time;
    // Blanked first, since a blank text returns the field as it stands here.
    BlankField(time);
    if (typed.find_first_not_of(' ') == std::string_view::npos) return time;
    WorkArea work;
    work.WorkText = std::string(typed);
    NormalizeTime(work);
    std::string digits = work.WorkText;
    // The colon of hh:mm has to go for the time to fit four characters.
    std::erase(digits, ':');
    SetFieldText(time, digits);
    return time;
}

std::string ShownBg(const Field<3>& bg, bool mmol) {
    const long value = EntryWholeValue(FieldView(bg));
    // A stored 55 is shown as 5.5 after a blank. 0 and negative values fall through and are shown
    // as stored.
    if (mmol && value > 0) return FormatPicture(static_cast<double>(value) / 10.0, "##.#");
    return " " + FieldText(bg);
}

std::string EditedBg(const Field<3>& bg, bool mmol) {
    return mmol ? ShownBg(bg, true) : FieldText(bg);
}

int EditedBgOffset(bool mmol) {
    return mmol ? 0 : 1;
}

Field<3> StoredBg(std::string_view typed, bool mmol) {
    if (mmol) {
        // Leaving an empty reading without a digit typed keeps it empty.
        if (typed.find_first_of("0123456789") == std::string_view::npos) {
            Field<3> none;
            BlankField(none);
            return none;
        }
        return StoredWholeNumber(EntryTenthsValue(typed));
    }
    Field<3> bg;
    SetFieldRightAligned(bg, typed);
    return bg;
}

}  // namespace glu
