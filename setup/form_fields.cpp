/*
 * Maps each field of the set-up form to its place on the screen and to its bytes in the record,
 * and moves text in and out of those fixed-width bytes. An editing caller asks for the place and
 * the stored span with the same enum value, edits a copy from FieldValue and writes it back with
 * StoreText or StoreNumber. The spans point into the caller's record, so a store changes that
 * record at once, and the record must outlive the span.
 */
#include "setup/form_fields.h"

#include <algorithm>
#include "common/text.h"
#include "common/text_encoding.h"

namespace glu::setup {

FieldPlace HeaderFieldPlace(HeaderField field) {
    switch (field) {
        case HeaderField::FullName:
            return {5, 20, 30, FieldKind::Free};
        case HeaderField::InsulinDependent:
            return {7, 29, 1, FieldKind::UpperCase};
        case HeaderField::TimeFormat:
            return {7, 61, 2, FieldKind::Numeric};
        case HeaderField::BgUnit:
            return {9, 29, 1, FieldKind::UpperCase};
        case HeaderField::TargetLow:
            return {9, 58, 3, FieldKind::Numeric};
        case HeaderField::TargetHigh:
            return {9, 74, 3, FieldKind::Numeric};
    }
    return {};
}

// Events count from 1, so event 1 is on row 16 and event 6 on row 21; the number is not checked
// here.
FieldPlace EventFieldPlace(int event, EventColumn column) {
    const int row = FirstEventRow + event - 1;
    switch (column) {
        case EventColumn::Name:
            return {row, 18, 12, FieldKind::Free};
        case EventColumn::UsualTime:
            return {row, EventTimeColumn, 7, FieldKind::UpperCase};
        // The units are typed with two digits although three are stored.
        case EventColumn::UsualUnits:
            // Column 47 is where the whole stored value is written; EditEventField puts the cursor
            // at 48 and edits from the second of the three characters.
            return {row, 47, 2, FieldKind::Numeric};
        case EventColumn::InsulinType:
            return {row, 56, 1, FieldKind::UpperCase};
        case EventColumn::UserCode:
            return {row, 65, 2, FieldKind::UpperCase};
    }
    return {};
}

std::span<char> StoredField(UserSetupRecord& record, HeaderField field) {
    switch (field) {
        case HeaderField::FullName:
            return record.fullName;
        case HeaderField::InsulinDependent:
            return record.insulinDependent;
        case HeaderField::TimeFormat:
            return record.timeFormat;
        case HeaderField::BgUnit:
            return record.bgUnit;
        case HeaderField::TargetLow:
            return record.targetLow;
        case HeaderField::TargetHigh:
            return record.targetHigh;
    }
    // Reached only by a value outside the enum; both store functions write nothing to an empty
    // span.
    return {};
}

std::span<char> StoredField(EventSetup& event, EventColumn column) {
    switch (column) {
        case EventColumn::Name:
            return event.name;
        case EventColumn::UsualTime:
            return event.usualTime;
        case EventColumn::UsualUnits:
            return event.usualUnits;
        case EventColumn::InsulinType:
            return event.usualType;
        case EventColumn::UserCode:
            return event.usualCode;
    }
    return {};
}

// The copy keeps the full stored width, padding included; EditEventField relies on that when it
// subtracts the edit width from the size.
std::string FieldValue(std::span<const char> field) {
    return {field.begin(), field.end()};
}

void StoreText(std::span<char> field, std::string_view text) {
    // Blanking first removes the rest of a longer old value: AB over XYZ leaves "AB ". The text
    // must therefore not be a view of the field itself.
    std::fill(field.begin(), field.end(), ' ');
    std::copy_n(text.begin(), std::min(text.size(), field.size()), field.begin());
}

void StoreNumber(std::span<char> field, std::string_view text) {
    // A text longer than the field would put the copy's start below before the field's first byte.
    // In three columns, "8" becomes "  8" and "1234" becomes "123".
    if (text.size() >= field.size()) {
        StoreText(field, text);
        return;
    }
    std::fill(field.begin(), field.end(), ' ');
    std::copy(text.begin(), text.end(), field.end() - static_cast<std::ptrdiff_t>(text.size()));
}

std::string ShownText(std::string_view text) {
    std::string shown(text);
    for (char& c : shown) {
        // One blank replaces one byte, so the text keeps its length and still overwrites every
        // column of the field. The cast keeps a Latin-1 byte from being passed as a negative
        // number where char is signed.
        if (IsControlCharacter(static_cast<unsigned char>(c))) c = ' ';
    }
    return shown;
}

}  // namespace glu::setup
