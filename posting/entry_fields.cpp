#include "posting/entry_fields.h"

#include <charconv>

#include "common/dates.h"
#include "common/print_format.h"
#include "common/session.h"

namespace glu {
namespace {

// The number at the start of a text: its sign, whole digits and fraction digits.
struct NumberText {
    bool negative = false;
    std::string_view whole;
    std::string_view fraction;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t DigitsFrom(std::string_view text, std::size_t start) {
    std::size_t end = start;
    while (end < text.size() && IsDigit(text[end])) ++end;
    return end;
}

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

std::string TimeText(const Field<4>& time, std::string_view timeFormat) {
    WorkArea work;
    work.TimeFormat = std::string(timeFormat);
    work.WorkText = FieldText(time);
    NormalizeTime(work);
    FormatTime(work);
    return work.WorkText;
}

}  // namespace

double ReadDecimal(std::string_view text) {
    const NumberText number = ScanNumber(text);
    const std::string digits =
        std::string(number.whole.empty() ? "0" : number.whole) + "." + std::string(number.fraction);
    double value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return number.negative ? -value : value;
}

long ReadTenths(std::string_view text) {
    const NumberText number = ScanNumber(text);
    long tenths = 0;
    // A field is at most four characters wide, so the digits cannot overflow.
    for (char digit : number.whole) tenths = tenths * 10 + (digit - '0');
    tenths *= 10;
    if (!number.fraction.empty()) tenths += number.fraction.front() - '0';
    return number.negative ? -tenths : tenths;
}

std::string ShownTime(const Field<4>& time, std::string_view timeFormat) {
    if (HasNoValue(time)) return std::string(7, ' ');
    return TimeText(time, timeFormat);
}

std::string EditedTime(const Field<4>& time) {
    if (HasNoValue(time)) return std::string(4, ' ');
    WorkArea work;
    work.WorkText = FieldText(time);
    NormalizeTime(work);
    return work.WorkText;
}

Field<4> StoredTime(std::string_view typed) {
    Field<4> time;
    BlankField(time);
    if (typed.find_first_not_of(' ') == std::string_view::npos) return time;
    WorkArea work;
    work.WorkText = std::string(typed);
    NormalizeTime(work);
    std::string digits = work.WorkText;
    std::erase(digits, ':');
    SetFieldText(time, digits);
    return time;
}

std::string ShownBg(const Field<3>& bg, bool mmol) {
    const long value = ReadNumber(FieldText(bg));
    if (mmol && value > 0) return FormatPicture(static_cast<double>(value) / 10.0, "##.#");
    return " " + FieldText(bg);
}

std::string EditedBg(const Field<3>& bg, bool mmol) {
    const std::string stored = FieldText(bg);
    if (!mmol) return stored;
    return stored.substr(0, 2) + "." + stored.substr(2);
}

Field<3> StoredBg(std::string_view typed, bool mmol) {
    Field<3> bg;
    SetFieldRightAligned(bg, mmol ? std::to_string(ReadTenths(typed)) : std::string(typed));
    return bg;
}

}  // namespace glu
