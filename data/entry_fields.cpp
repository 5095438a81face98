/*
 * Turns the fixed-width character fields of a day's entry into numbers, and numbers back into
 * fields or text. The ReadEntry functions are strict: they accept a field as a whole or hand it to
 * NotClean, which tells blank from damaged. The Entry...Value functions are lenient and take the
 * number a field starts with, reading a field without digits as 0. An mmol/l BG travels as an
 * integer count of tenths, so a BG number means nothing without its BgUnit. Nothing here keeps
 * state between calls.
 */
#include "data/entry_fields.h"

#include <algorithm>
#include <charconv>

#include "common/dates.h"
#include "common/text.h"

namespace glu {

namespace {

constexpr int MinutesPerHour = 60;
constexpr int HoursPerDay = 24;
constexpr long long MgPerDlPerMmolPerL = 18;

// Checks nothing itself: the caller makes sure that the text is all digits and short enough for an
// int, as ReadBgText does with its limit of six characters.
int DigitsValue(std::string_view digits) {
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

// The number at the start of a field: its sign, whole digits and fraction digits.
struct NumberText {
    // Both parts are views into the scanned text, so a NumberText must not outlive it. Either part
    // may be empty, as the whole part of ".5" is.
    bool negative = false;
    std::string_view whole;
    std::string_view fraction;
};

// Where the text after the leading blanks starts.
std::size_t SkipBlanks(std::string_view field) {
    std::size_t at = 0;
    while (at < field.size() && field[at] == ' ') ++at;
    return at;
}

// The end of the run of digits that begins at start. With no digit there it returns start itself,
// which gives the callers an empty part.
std::size_t DigitsFrom(std::string_view text, std::size_t start) {
    std::size_t end = start;
    while (end < text.size() && IsDigit(text[end])) ++end;
    return end;
}

// Takes the longest number the text begins with and never fails: " -3.5x" gives negative, "3" and
// "5", and the x is ignored.
NumberText ScanNumber(std::string_view text) {
    NumberText number;
    std::size_t at = text.find_first_not_of(' ');
    if (at == std::string_view::npos) return number;
    if (text[at] == '+' || text[at] == '-') {
        number.negative = text[at] == '-';
        ++at;
    }
    const std::size_t wholeEnd = DigitsFrom(text, at);
    number.whole = text.substr(at, wholeEnd - at);
    if (wholeEnd < text.size() && text[wholeEnd] == '.') {
        const std::size_t fractionEnd = DigitsFrom(text, wholeEnd + 1);
        number.fraction = text.substr(wholeEnd + 1, fractionEnd - wholeEnd - 1);
    }
    return number;
}

// For values from 0 to 99; above that the first character would no longer be a digit.
std::string TwoDigits(int value) {
    return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

long long PowerOfTen(int exponent) {
    long long power = 1;
    for (int i = 0; i < exponent; ++i) power *= 10;
    return power;
}

// numerator / denominator (above 0) to the nearest integer, a half to the even one.
long long RoundedQuotient(long long numerator, long long denominator) {
    // Division drops the remainder toward zero, so the work is done on the magnitude and the sign
    // put back last. 12150 / 100 gives 121 remainder 50, an exact half, and the odd 121 goes up to
    // 122; 11250 / 100 stays at the even 112.
    const bool negative = numerator < 0;
    const long long magnitude = negative ? -numerator : numerator;
    long long quotient = magnitude / denominator;
    const long long twiceRemainder = 2 * (magnitude % denominator);
    if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 == 1)) {
        ++quotient;
    }
    return negative ? -quotient : quotient;
}

// A field that holds no clean value: blank, or damaged. A clean value is read
// first, as most fields hold one, and a digit is never blank.
EntryValue NotClean(std::string_view field) {
    if (IsEmptyField(field)) return {.blank = true, .value = std::nullopt};
    // Neither blank nor a value, which is what IsDamaged looks for.
    return {};
}

}  // namespace

BgUnit BgUnitOf(const UserSetupRecord& user) {
    // Anything but a capital Y, a blank flag included, means mg/dl.
    return user.bgUnit[0] == 'Y' ? BgUnit::MmolPerL : BgUnit::MgPerDl;
}

bool IsMeterBg(long long bg, BgUnit unit) {
    constexpr long long LowestMgPerDl = 10;
    constexpr long long HighestMgPerDl = 600;
    // The mmol/l limits agree with the mg/dl ones through the factor 18: 10 / 18 = 0.56 and 600 /
    // 18 = 33.3.
    constexpr long long LowestMmolTenths = 6;
    constexpr long long HighestMmolTenths = 333;
    if (unit == BgUnit::MmolPerL) return bg >= LowestMmolTenths && bg <= HighestMmolTenths;
    return bg >= LowestMgPerDl && bg <= HighestMgPerDl;
}

EntryValue ReadEntryTime(std::string_view field) {
    // This check has to come first, since the lines below index four characters and take each for
    // a digit.
    if (!IsDigits(field, 4, 4)) return NotClean(field);
    const int hours = (field[0] - '0') * 10 + (field[1] - '0');
    const int minutes = (field[2] - '0') * 10 + (field[3] - '0');
    // Four digits are never blank, so a time out of range, such as "2400", is damaged without
    // asking NotClean.
    if (hours >= HoursPerDay || minutes >= MinutesPerHour) return {};
    return {.blank = false, .value = hours * MinutesPerHour + minutes};
}

EntryValue ReadEntryBg(std::string_view field) {
    std::size_t at = SkipBlanks(field);
    const std::size_t first = at;
    int value = 0;
    for (; at < field.size() && IsDigit(field[at]); ++at) value = value * 10 + (field[at] - '0');
    // Fails when no digit followed the blanks or when something follows the digits, so "95 " is
    // damaged although its number could be read.
    if (at == first || at != field.size()) return NotClean(field);
    return {.blank = false, .value = value};
}

EntryValue ReadEntryUnitTenths(std::string_view field) {
    std::size_t at = SkipBlanks(field);
    const std::size_t first = at;
    int tenths = 0;
    for (; at < field.size() && IsDigit(field[at]); ++at) tenths = tenths * 10 + (field[at] - '0');
    // The whole part is scaled before the point is looked at, so the decimal can simply be added:
    // "4.5" gives 4, 40, then 45. "12." stays at 120.
    tenths *= 10;
    bool hasDigits = at > first;
    if (at < field.size() && field[at] == '.') {
        ++at;
        if (at < field.size() && IsDigit(field[at])) {
            tenths += field[at] - '0';
            hasDigits = true;
            ++at;
        }
    }
    // Whole digits, then at most one decimal after a point, and nothing else.
    if (!hasDigits || at != field.size()) return NotClean(field);
    return {.blank = false, .value = tenths};
}

double UnitsOfTenths(long long tenths) {
    return static_cast<double>(tenths) / 10.0;
}

EntryFieldValues ReadEntryFieldValues(const EventEntry& entry) {
    return {.minuteOfDay = ReadEntryTime(FieldView(entry.time)),
            .bg = ReadEntryBg(FieldView(entry.bg)),
            .unitTenths = ReadEntryUnitTenths(FieldView(entry.units))};
}

int DamagedFieldCount(const EventEntry& entry) {
    return ReadEntryFieldValues(entry).DamagedCount();
}

double EntryDecimalValue(std::string_view field) {
    const NumberText number = ScanNumber(field);
    // The number is rebuilt in a plain form because std::from_chars takes no leading blanks and no
    // plus sign. A missing whole part becomes "0", so ".5" is read as "0.5" and a field without
    // digits as "0."; the sign is applied at the end.
    const std::string digits =
        std::string(number.whole.empty() ? "0" : number.whole) + "." + std::string(number.fraction);
    double value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return number.negative ? -value : value;
}

long EntryWholeValue(std::string_view field) {
    return ReadNumber(field);
}

long EntryTenthsValue(std::string_view field) {
    // Works on the digits and not on EntryDecimalValue times ten, so no binary fraction can shift
    // a tenth: "5.55" gives 5, 50, then 55.
    const NumberText number = ScanNumber(field);
    long tenths = 0;
    // A field is at most four characters wide, so the digits cannot overflow.
    for (char digit : number.whole) tenths = tenths * 10 + (digit - '0');
    tenths *= 10;
    if (!number.fraction.empty()) tenths += number.fraction.front() - '0';
    return number.negative ? -tenths : tenths;
}

bool IsRecordedEvent(const EventEntry& entry) {
    // A damaged field counts as well, and so does a zero: "  0" holds a digit and is not empty.
    return !IsEmptyField(entry.bg) || !IsEmptyField(entry.units) || !IsEmptyField(entry.userCode);
}

std::string ShownStoredTime(std::string_view field, std::string_view timeFormat) {
    // WorkText carries the field in and the shown time out. The work area is local, so nothing is
    // left over from one call to the next.
    WorkArea work;
    work.WorkText = std::string(field);
    work.TimeFormat = std::string(timeFormat);
    NormalizeTime(work);
    FormatTime(work);
    return work.WorkText;
}

std::string TimeOfDayText(int minuteOfDay) {
    return TwoDigits(minuteOfDay / MinutesPerHour) + ":" + TwoDigits(minuteOfDay % MinutesPerHour);
}

std::string BgText(int value, BgUnit unit) {
    // Zero is written "0" in both units, never "0.0"; ReadBgText relies on this.
    if (unit == BgUnit::MgPerDl || value == 0) return std::to_string(value);
    return std::to_string(value / 10) + "." + std::to_string(value % 10);
}

std::optional<int> ReadTimeOfDayText(std::string_view text) {
    if (text.size() != 5 || text[2] != ':') return std::nullopt;
    // Without its colon the text has the stored form, so ReadEntryTime checks digits and range for
    // both: "07:30" becomes "0730" and gives 450.
    const std::string stored = std::string(text.substr(0, 2)) + std::string(text.substr(3, 2));
    return ReadEntryTime(stored).value;
}

std::optional<int> ReadBgText(std::string_view text, BgUnit unit) {
    // A value BgText writes has no leading zero but the one of "0" or "0.5".
    constexpr std::size_t LongestValue = 6;
    // The blank stands in for the first character of an empty text, where front() may not be
    // called. The length limit keeps the value within an int.
    if (!IsDigit(text.empty() ? ' ' : text.front()) || text.size() > LongestValue) {
        return std::nullopt;
    }
    // Taken before the units part, because the mg/dl branch refuses a leading zero and the mmol/l
    // one demands a point.
    if (text == "0") return 0;
    if (unit == BgUnit::MgPerDl) {
        if (!IsDigits(text) || text.front() == '0') return std::nullopt;
        return DigitsValue(text);
    }
    // For a text of one character this wraps to a huge index, so the length must be tested before
    // text[point] is read.
    const std::size_t point = text.size() - 2;
    if (text.size() < 3 || text[point] != '.') return std::nullopt;
    const std::string_view whole = text.substr(0, point);
    const std::string_view tenth = text.substr(point + 1);
    if (!IsDigits(whole) || !IsDigits(tenth) || (whole.size() > 1 && whole.front() == '0')) {
        return std::nullopt;
    }
    const int value = DigitsValue(whole) * 10 + DigitsValue(tenth);
    // "0.0" has the right shape, but BgText writes that value as "0".
    if (value == 0) return std::nullopt;
    return value;
}

Field<4> StoredTimeOfDay(int minuteOfDay) {
    Field<4> time;
    SetFieldText(time,
                 TwoDigits(minuteOfDay / MinutesPerHour) + TwoDigits(minuteOfDay % MinutesPerHour));
    return time;
}

Field<3> StoredWholeNumber(long long value) {
    Field<3> number;
    SetFieldRightAligned(number, std::to_string(value));
    return number;
}

long long StoredBgOf(DecimalNumber reading, BgUnit unit, BgUnit userUnit) {
    // The reading is digits / scale. Multiplying first and dividing once means that a value is
    // rounded once: 6.25 mmol/l is 625 * 18 / 100 = 112.5, stored as 112.
    const long long scale = PowerOfTen(reading.decimals);
    if (userUnit == BgUnit::MgPerDl) {
        const long long factor = unit == BgUnit::MmolPerL ? MgPerDlPerMmolPerL : 1;
        return RoundedQuotient(reading.digits * factor, scale);
    }
    // In tenths the quotient is digits * 10 / (18 * scale): 100 mg/dl is 1000 / 18, 55 remainder
    // 10, and goes up to 56.
    if (unit == BgUnit::MgPerDl)
        return RoundedQuotient(reading.digits * 10, MgPerDlPerMmolPerL * scale);
    // Plain division drops the further decimals, which matches EntryTenthsValue: 555 * 10 / 100 =
    // 55.
    return reading.digits * 10 / scale;
}

}  // namespace glu
