// The stored fields of a day's entry, read and written in one place so that a
// field means the same in every program. A field is blank (no value: blanks or
// code 0, IsEmptyField), clean
// (a value as the posting program stores it: a time of day "hhmm", a whole
// BG number, units with at most one decimal) or damaged (anything else, such
// as a record no program wrote leaves). The screens and printed reports read a
// number field by its numeric value, as their layouts ask; for a clean field
// that is its value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/day_record.h"
#include "data/record_fields.h"
#include "data/user_setup_file.h"

namespace glu {

// The unit of a user's BG numbers: mg/dl, or tenths of mmol/l.
enum class BgUnit { MgPerDl, MmolPerL };

BgUnit BgUnitOf(const UserSetupRecord& user);

// Whether a BG in the user's unit is one a meter shows: mg/dl 10 to 600,
// mmol/l 0.6 to 33.3 (in tenths); beyond them a meter shows LO or HI, so a
// number there is a slip or a fault of a file.
bool IsMeterBg(long long bg, BgUnit unit);

// What a stored field holds: nothing, a clean value, or neither.
struct EntryValue {
    bool blank = false;
    std::optional<int> value;  // a clean field's value

    bool IsDamaged() const { return !blank && !value; }
};

// A time "hhmm" of a 24-hour clock, as minutes after midnight.
EntryValue ReadEntryTime(std::string_view field);
// A BG reading: blanks, then digits; in the user's unit.
EntryValue ReadEntryBg(std::string_view field);
// Insulin units in tenths: blanks, then digits with at most one decimal point
// and one decimal after it ("12", "4.5", ".5", "12.").
EntryValue ReadEntryUnitTenths(std::string_view field);

// Units held as tenths, for printing: a sum of doses is added in tenths and
// rounded once, where its picture prints it.
double UnitsOfTenths(long long tenths);

// An entry's time, BG and units fields, each read once.
struct EntryFieldValues {
    EntryValue minuteOfDay;
    EntryValue bg;
    EntryValue unitTenths;

    // How many of them are damaged: every program leaves such a field out of
    // its figures and says that it did.
    int DamagedCount() const {
        return (minuteOfDay.IsDamaged() ? 1 : 0) + (bg.IsDamaged() ? 1 : 0) +
               (unitTenths.IsDamaged() ? 1 : 0);
    }
};

EntryFieldValues ReadEntryFieldValues(const EventEntry& entry);

// The damaged fields of the entry, as EntryFieldValues counts them.
int DamagedFieldCount(const EventEntry& entry);

// The numeric value of a number field as the screens and reports read it:
// leading blanks skipped, a sign, digits, a point and digits, the rest of the
// field ignored; a field without digits reads as 0.
double EntryDecimalValue(std::string_view field);
// The same rounded to a whole number, a half to the even neighbour.
long EntryWholeValue(std::string_view field);
// Ten times the same, the rest of the fraction dropped: 12.5 gives 125, 5.55
// gives 55. A typed mmol/l reading is stored so.
long EntryTenthsValue(std::string_view field);

// An event was recorded when its BG, units or code holds a value: a time or an
// insulin type alone is no recorded event, nor is an entry of code 0 bytes.
bool IsRecordedEvent(const EventEntry& entry);

// A stored time, an entry's or an event's usual time, in the user's 12- or
// 24-hour form, 7 characters, as the screens and reports show it.
std::string ShownStoredTime(std::string_view field, std::string_view timeFormat);

// Clean values as text, and that text read back: "07:30"; "120" in mg/dl,
// "5.5" in mmol/l. Reading takes exactly the text written, nothing else.
std::string TimeOfDayText(int minuteOfDay);
std::string BgText(int value, BgUnit unit);
std::optional<int> ReadTimeOfDayText(std::string_view text);
std::optional<int> ReadBgText(std::string_view text, BgUnit unit);

// Clean values as stored fields.
Field<4> StoredTimeOfDay(int minuteOfDay);
// Right-aligned; a value too long for the field keeps its leftmost digits.
Field<3> StoredWholeNumber(long long value);

// A reading written with decimals, as a meter's list has it: digits / 10^decimals.
struct DecimalNumber {
    long long digits = 0;
    int decimals = 0;
};

// A reading of `unit` as a stored value of `userUnit`: mg/dl = mmol/l x 18,
// rounded to whole mg/dl, and mmol/l = mg/dl / 18, rounded to the nearest
// tenth, a half to the even neighbour either way; an mmol/l reading with more
// decimals keeps its tenths with the rest dropped, as a typed reading is
// stored. The digits stay below 10^15 and the decimals below 16.
long long StoredBgOf(DecimalNumber reading, BgUnit unit, BgUnit userUnit);

}  // namespace glu
