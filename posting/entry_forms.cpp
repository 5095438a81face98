/*
 * Converts the fields of an entry between three forms: the fixed-width characters of the day
 * record, the text of the grid and the text a user typed. Typed text is trimmed of blanks and
 * checked as a whole, and the result is either a complete new field or none. Blank text is
 * accepted and gives a blank field, so callers must keep "cleared" apart from "refused". The
 * functions keep no state between calls.
 */
#include "posting/entry_forms.h"

#include <algorithm>

#include "common/dates.h"
#include "common/print_format.h"
#include "common/session.h"
#include "common/text.h"
#include "data/entry_fields.h"

namespace glu::posting {
namespace {

constexpr int MinutesPerHour = 60;
constexpr int HoursPerHalfDay = 12;

// Callers check for digits first, since any other character would be folded into the sum. No
// digits give 0, which TypedTenths relies on: ".5" has an empty whole part and "12." an empty
// decimal.
int DigitsValue(std::string_view digits) {
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

// Digits with at most one decimal after a point ("12", "4.5", ".5", "12."),
// in tenths; none for anything else, a sign included.
std::optional<int> TypedTenths(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view decimal =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // A second point lands in the decimal part and is refused there: "9.9." leaves "9.", two
    // characters where one digit at most may stand.
    if (!IsDigits(whole, 0, whole.size()) || !IsDigits(decimal, 0, 1)) return std::nullopt;
    if (whole.empty() && decimal.empty()) return std::nullopt;
    return DigitsValue(whole) * 10 + DigitsValue(decimal);
}

Field<3> BlankNumber() {
    Field<3> none;
    BlankField(none);
    return none;
}

}  // namespace

bool HoldsAnyValue(const EventEntries& entries) {
    return std::any_of(entries.begin(), entries.end(), [](const EventEntry& entry) {
        return !IsEmptyField(entry.time) || !IsEmptyField(entry.bg) || !IsEmptyField(entry.units) ||
               !IsEmptyField(entry.insulinType) || !IsEmptyField(entry.userCode);
    });
}

std::string ShownTime(const Field<4>& time, std::string_view timeFormat) {
    if (IsEmptyField(time)) return std::string(7, ' ');
    return ShownStoredTime(FieldView(time), timeFormat);
}

std::string NormalizedTime(const Field<4>& time) {
    if (IsEmptyField(time)) return std::string(4, ' ');
    // NormalizeTime changes the work text in place, so it gets a work area of its own and the
    // session's stays as it was.
    WorkArea work;
    work.WorkText = FieldText(time);
    NormalizeTime(work);
    return work.WorkText;
}

std::optional<Field<4>> TypedTime(std::string_view typed) {
    Field<4> time;
    BlankField(time);
    // Only blanks go: the field editor takes no tab into a field, where an
    // import's downloads put tabs beside their values.
    std::string_view text = TrimBlanks(typed);
    if (text.empty()) return time;
    std::optional<bool> afternoon;
    for (std::string_view suffix : {"AM", "PM", "A", "P"}) {
        if (!text.ends_with(suffix)) continue;
        afternoon = suffix.front() == 'P';
        text = TrimBlanks(text.substr(0, text.size() - suffix.size()));
        break;
    }
    std::string_view hours = text;
    std::string_view minutes = "00";
    if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
        hours = text.substr(0, colon);
        minutes = text.substr(colon + 1);
    } else if (text.size() > 2) {
        // Without a colon the last two digits are the minutes: "730" is 7 and 30, while "12345"
        // leaves three digits for the hours and is refused below.
        hours = text.substr(0, text.size() - 2);
        minutes = text.substr(text.size() - 2);
    }
    if (!IsDigits(hours, 1, 2) || !IsDigits(minutes, 2, 2)) return std::nullopt;
    int hour = DigitsValue(hours);
    const int minute = DigitsValue(minutes);
    if (minute >= MinutesPerHour) return std::nullopt;
    if (afternoon) {
        // 12 is the hour after midnight in the morning and noon in the afternoon.
        if (hour < 1 || hour > HoursPerHalfDay) return std::nullopt;
        // The remainder turns 12 into 0 before the half day is added: "12:30A" is hour 0, "12:30P"
        // hour 12, "7:30P" hour 19.
        hour = hour % HoursPerHalfDay + (*afternoon ? HoursPerHalfDay : 0);
    } else if (hour >= 2 * HoursPerHalfDay) {
        return std::nullopt;
    }
    return StoredTimeOfDay(hour * MinutesPerHour + minute);
}

std::string ShownBg(const Field<3>& bg, bool mmol) {
    const int value = ReadEntryBg(FieldView(bg)).value.value_or(0);
    if (mmol && value > 0) return FormatPicture(static_cast<double>(value) / 10.0, "##.#");
    return " " + FieldText(bg);
}

std::string EditedBg(const Field<3>& bg, bool mmol) {
    return mmol ? ShownBg(bg, true) : FieldText(bg);
}

int EditedBgOffset(bool mmol) {
    return mmol ? 0 : 1;
}

std::optional<Field<3>> TypedBg(std::string_view typed, bool mmol) {
    const std::string_view text = TrimBlanks(typed);
    if (text.empty()) return BlankNumber();
    const std::optional<int> tenths = TypedTenths(text);
    if (mmol) {
        // Checked in tenths: "5.5" is 55 and passes, while an mg/dl reading such as "180" becomes
        // 1800 and is refused.
        if (!tenths || !IsMeterBg(*tenths, BgUnit::MmolPerL)) return std::nullopt;
        return StoredWholeNumber(*tenths);
    }
    if (!IsDigits(text)) return std::nullopt;
    const int value = DigitsValue(text);
    if (!IsMeterBg(value, BgUnit::MgPerDl)) return std::nullopt;
    // Stored from the number, not the text, so "095" becomes " 95".
    return StoredWholeNumber(value);
}

std::string_view BgFieldRule(bool mmol) {
    return mmol ? "BG in mmol/l is a number from 0.6 to 33.3, one decimal at most"
                : "BG in mg/dl is a whole number from 10 to 600";
}

std::optional<Field<3>> TypedUnits(std::string_view typed) {
    const std::string_view text = TrimBlanks(typed);
    if (text.empty()) return BlankNumber();
    if (!TypedTenths(text)) return std::nullopt;
    Field<3> units;
    // The text itself is stored and TypedTenths serves just as the check, so "12." keeps its
    // point.
    SetFieldRightAligned(units, text);
    return units;
}

}  // namespace glu::posting
