#include "common/print_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace glu {
namespace {

bool IsFieldCharacter(char c) {
    return c == '#' || c == '.';
}

// The numeric field of a picture: its first run of "#" and ".".
struct PictureField {
    std::size_t start = 0;
    std::size_t width = 0;
    std::size_t wholeDigits = 0;  // the "#" before the decimal point
    std::size_t decimals = 0;     // the "#" after it
    bool hasPoint = false;
};

PictureField FindField(std::string_view picture) {
    PictureField field;
    while (field.start < picture.size() && !IsFieldCharacter(picture[field.start])) ++field.start;
    for (std::size_t i = field.start; i < picture.size() && IsFieldCharacter(picture[i]); ++i) {
        ++field.width;
        if (picture[i] == '.' && !field.hasPoint) {
            field.hasPoint = true;
        } else if (picture[i] == '#') {
            ++(field.hasPoint ? field.decimals : field.wholeDigits);
        }
    }
    return field;
}

// Adds one to a text of decimal digits, growing it when every digit was 9.
void IncrementDigits(std::string& digits) {
    // A 9 becomes 0 and the carry moves left: 199 ends as 200, while 999 falls out of the loop as
    // 000 and gets a 1 in front.
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The magnitude of a value as its digits with exactly `decimals` of them
// after the point, rounded half to even on its shortest decimal form, so 0.15
// rounds as the 0.15 it was written as and not as the binary number just
// below it. The whole digits have no leading zero, so 0.5 has none.
struct Decimal {
    bool negative = false;
    std::string digits;
    std::size_t wholeDigits = 0;
};

Decimal RoundToDecimals(double value, std::size_t decimals) {
    // Fixed notation needs up to 309 digits for the largest doubles and about 325 places for the
    // smallest, so any finite value fits. NumberText keeps infinity and NaN away.
    char text[400];
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    std::string_view shortest(text, static_cast<std::size_t>(result.ptr - text));
    Decimal number;
    number.negative = !shortest.empty() && shortest.front() == '-';
    if (number.negative) shortest.remove_prefix(1);
    // A whole number has no point; the two min calls then give an empty fraction instead of an
    // out-of-range substr.
    const std::size_t point = std::min(shortest.find('.'), shortest.size());
    const std::string_view whole = shortest.substr(0, point);
    const std::string_view fraction = shortest.substr(std::min(point + 1, shortest.size()));

    number.digits.reserve(whole.size() + decimals + 1);
    number.digits.append(whole);
    number.digits.append(fraction.substr(0, decimals));
    // Pads a short fraction: 14 with one decimal becomes the digits 140.
    number.digits.append(decimals - std::min(decimals, fraction.size()), '0');
    const char next = decimals < fraction.size() ? fraction[decimals] : '0';
    const bool restNonZero = decimals + 1 < fraction.size() &&
                             fraction.find_first_not_of('0', decimals + 1) != std::string::npos;
    // Fixed notation has at least one whole digit, so there is a last digit even with no decimals.
    const char kept = number.digits.back();
    // With one decimal, 0.25 keeps its even 2, 0.35 goes up to 0.4, and 5.651 goes up to 5.7
    // because a digit follows the 5.
    if (next > '5' || (next == '5' && (restNonZero || (kept - '0') % 2 == 1))) {
        IncrementDigits(number.digits);
    }
    // Zeros are stripped from the whole part only: 0.04 with two decimals is 004 and becomes 04,
    // not 4.
    const std::size_t zeros =
        std::min(number.digits.find_first_not_of('0'), number.digits.size() - decimals);
    number.digits.erase(0, zeros);
    number.wholeDigits = number.digits.size() - decimals;
    return number;
}

// The magnitude's digits as RoundToDecimals gives them, written into room,
// when the value lies clearly away from a half of its last digit: the value
// and its shortest decimal form differ by less than a part in 2^52, so both
// round the same way there, and the form need not be written out. None near a
// half, and for a scaled value too large for the margin to hold.
constexpr std::size_t ClearDigitsRoom = 24;
std::optional<std::string_view> ClearDigits(double value, std::size_t decimals,
                                            std::array<char, ClearDigitsRoom>& room) {
    constexpr std::array<double, 10> Scales{1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    // The scaled value is off its shortest form's by at most about a part in
    // 2^52 of itself, from the form and from the scaling: below this, under
    // 2.3e-7, inside the margin. Further up the error outgrows it, and
    // 1370994663.495 would print as .49 where its form, a half, gives .50.
    constexpr double LargestScaled = 1e9;
    constexpr double Margin = 1e-6;
    if (decimals >= Scales.size()) return std::nullopt;
    const double scaled = std::fabs(value) * Scales[decimals];
    if (!(scaled < LargestScaled)) return std::nullopt;
    const double below = std::floor(scaled);
    const double fraction = scaled - below;
    if (std::fabs(fraction - 0.5) < Margin) return std::nullopt;
    auto digits = static_cast<unsigned long long>(below) + (fraction > 0.5 ? 1 : 0);
    // Written from the last digit back, with zeros before them up to the
    // decimals; the whole digits have no leading zero.
    char* const end = room.data() + room.size();
    char* start = end;
    for (; digits > 0; digits /= 10) *--start = static_cast<char>('0' + digits % 10);
    while (static_cast<std::size_t>(end - start) < decimals) *--start = '0';
    return std::string_view(start, static_cast<std::size_t>(end - start));
}

// The text of a number's digits, decimals the last of them, in a picture's
// field: "-" before it unless it is zero, "0" before the point where it has no
// whole digits and the field a place for one, the point where the field has it.
std::string DecimalText(bool negative, std::string_view digits, std::size_t wholeDigits,
                        const PictureField& field) {
    std::string text;
    text.reserve(digits.size() + 3);
    if (negative && digits.find_first_not_of('0') != std::string_view::npos) text += '-';
    if (wholeDigits == 0 && field.wholeDigits > 0) text += '0';
    text.append(digits.substr(0, wholeDigits));
    if (field.hasPoint) {
        text += '.';
        text.append(digits.substr(wholeDigits));
    }
    return text;
}

std::string NumberText(double value, const PictureField& field) {
    if (!std::isfinite(value)) {
        char text[16];
        auto result = std::to_chars(text, text + sizeof text, value);
        return std::string(text, result.ptr);
    }
    std::array<char, ClearDigitsRoom> room;
    if (const std::optional<std::string_view> digits = ClearDigits(value, field.decimals, room)) {
        return DecimalText(std::signbit(value), *digits, digits->size() - field.decimals, field);
    }
    const Decimal number = RoundToDecimals(value, field.decimals);
    return DecimalText(number.negative, number.digits, number.wholeDigits, field);
}

// The picture with the number in its field: right-aligned there when it
// fits, else in full with "%" in front.
std::string InPicture(std::string_view picture, const PictureField& field, std::string_view number,
                      bool fits) {
    if (fits) {
        // The picture itself, its field's digit positions filled from the right.
        std::string shown(picture);
        const auto fieldStart = shown.begin() + static_cast<std::ptrdiff_t>(field.start);
        const std::size_t blanks = field.width - number.size();
        std::fill_n(fieldStart, blanks, ' ');
        std::copy(number.begin(), number.end(), fieldStart + static_cast<std::ptrdiff_t>(blanks));
        return shown;
    }
    std::string shown;
    shown.reserve(picture.size() + number.size() + 1);
    shown.append(picture.substr(0, field.start));
    shown += '%';
    shown.append(number);
    shown.append(picture.substr(field.start + field.width));
    return shown;
}

}  // namespace

std::string FormatNumber(long long value) {
    return (value < 0 ? "" : " ") + std::to_string(value) + " ";
}

std::string FormatPicture(double value, std::string_view picture) {
    const PictureField field = FindField(picture);
    const std::string number = NumberText(value, field);
    return InPicture(picture, field, number, number.size() <= field.width && std::isfinite(value));
}

long long RoundHalfEven(double value) {
    // Just under the largest long long, about 9.22e18, because casting a double beyond the range
    // is undefined; values from here on give the extreme.
    constexpr double limit = 9.2e18;
    if (std::isnan(value)) return 0;
    if (value >= limit) return std::numeric_limits<long long>::max();
    if (value <= -limit) return std::numeric_limits<long long>::min();
    double below = std::floor(value);
    double fraction = value - below;
    auto whole = static_cast<long long>(below);
    // floor leaves a fraction from 0 up to 1 for negatives too: -2.5 is -3 plus 0.5, and the odd
    // -3 moves up to -2, while -1.5 stays at its even -2.
    if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0)) ++whole;
    return whole;
}

}  // namespace glu
