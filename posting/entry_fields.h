// The forms of an entry's fields: as stored in the day record, as shown in the
// entry grid, and as given to the field editor, which edits a field as it is
// shown. Times are stored as four digits of a 24-hour clock; BG values are
// whole numbers, mg/dl or tenths of mmol/l.
#pragma once

#include <string>
#include <string_view>

#include "data/day_record.h"
#include "data/record_fields.h"

namespace glu {

// A field holds no value when it is all blanks, or all code 0 as a record
// that no program wrote may hold.
template <std::size_t N>
bool HasNoValue(const Field<N>& field) {
    for (char c : field) {
        if (c != ' ' && c != '\0') return false;
    }
    return true;
}

// Whether any field of the entries holds a value: a day posted before.
bool HoldsAnyValue(const EventEntries& entries);

// Seven characters in the user's time form; seven blanks for no time. The
// field editor is given the same.
std::string ShownTime(const Field<4>& time, std::string_view timeFormat);
// "hh:mm", or four blanks for no time.
std::string NormalizedTime(const Field<4>& time);
// A typed time made "hhmm"; a blank text clears the time.
Field<4> StoredTime(std::string_view typed);

// Four characters: mmol/l as "##.#" when above 0, otherwise a blank and the
// stored characters.
std::string ShownBg(const Field<3>& bg, bool mmol);
// What the editor is given, at EditedBgOffset columns into the shown BG:
// mmol/l the four characters shown; mg/dl the three stored characters, which
// stand after the shown blank.
std::string EditedBg(const Field<3>& bg, bool mmol);
int EditedBgOffset(bool mmol);
// mg/dl: the typed text; mmol/l: the typed value in tenths, and no reading
// when no digit was typed. Right-aligned.
Field<3> StoredBg(std::string_view typed, bool mmol);

}  // namespace glu
