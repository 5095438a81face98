// The forms of an entry's fields: as stored in the day record, as shown in the
// entry grid, and as given to the field editor, which edits a field as it is
// shown. Times are stored as four digits of a 24-hour clock; BG values are
// whole numbers, mg/dl or tenths of mmol/l.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/day_record.h"
#include "data/record_fields.h"

namespace glu::posting {

// Whether any field of the entries holds a value: a day posted before.
bool HoldsAnyValue(const EventEntries& entries);

// Seven characters in the user's time form; seven blanks for no time. The
// field editor is given the same.
std::string ShownTime(const Field<4>& time, std::string_view timeFormat);
// "hh:mm", or four blanks for no time.
std::string NormalizedTime(const Field<4>& time);
// A typed time as stored, "hhmm", or none when the text is no time of day:
// hours and minutes as "7", "730", "0730" or "7:30", of a 24-hour clock, or
// of a 12-hour one with "A", "P", "AM" or "PM" after them. A blank text
// clears the time.
std::optional<Field<4>> TypedTime(std::string_view typed);
inline constexpr std::string_view TimeFieldRule =
    "A time of day, such as 7:30, 1930 or 7:30P: hours 0 to 23, minutes 00 to 59";

// Four characters: mmol/l as "##.#" when above 0, otherwise a blank and the
// stored characters.
std::string ShownBg(const Field<3>& bg, bool mmol);
// What the editor is given, at EditedBgOffset columns into the shown BG:
// mmol/l the four characters shown; mg/dl the three stored characters, which
// stand after the shown blank.
std::string EditedBg(const Field<3>& bg, bool mmol);
int EditedBgOffset(bool mmol);
// A typed reading as stored, right-aligned, or none when it is no value a
// meter shows: mg/dl a whole number from 10 to 600; mmol/l a number from 0.6
// to 33.3 with one decimal at most, stored in tenths. A blank text clears
// the reading.
std::optional<Field<3>> TypedBg(std::string_view typed, bool mmol);
std::string_view BgFieldRule(bool mmol);

// Typed units as stored, right-aligned, or none unless they are a number that
// is not negative with one decimal at most ("12", "4.5", ".5"). A blank text
// clears the units.
std::optional<Field<3>> TypedUnits(std::string_view typed);
inline constexpr std::string_view UnitsFieldRule =
    "Units are a number such as 4 or 4.5: not negative, one decimal at most";

}  // namespace glu::posting
