#include "common/print_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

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
    field.start = picture.find_first_of("#.");
    if (field.start == std::string_view::npos) {
        field.start = picture.size();
        return field;
    }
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
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The magnitude of a value as whole digits and exactly `decimals` decimal
// digits, rounded half to even on its shortest decimal form, so 0.15 rounds as
// the 0.15 it was written as and not as the binary number just below it.
struct Decimal {
    bool negative = false;
    std::string whole;
    std::string fraction;
};

Decimal RoundToDecimals(double value, std::size_t decimals) {
    char text[400];
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    std::string_view shortest(text, static_cast<std::size_t>(result.ptr - text));
    Decimal number;
    number.negative = !shortest.empty() && shortest.front() == '-';
    if (number.negative) shortest.remove_prefix(1);
    std::size_t point = shortest.find('.');
    number.whole = std::string(shortest.substr(0, point));
    std::string fraction =
        point == std::string_view::npos ? "" : std::string(shortest.substr(point + 1));
    fraction.resize(std::max(fraction.size(), decimals + 1), '0');

    char next = fraction[decimals];
    bool restNonZero = fraction.find_first_not_of('0', decimals + 1) != std::string::npos;
    number.fraction = fraction.substr(0, decimals);
    char kept = decimals > 0 ? number.fraction.back() : number.whole.back();
    bool roundUp = next > '5' || (next == '5' && (restNonZero || (kept - '0') % 2 == 1));
    if (roundUp) {
        std::string digits = number.whole + number.fraction;
        IncrementDigits(digits);
        number.whole = digits.substr(0, digits.size() - decimals);
        number.fraction = digits.substr(digits.size() - decimals);
    }
    number.whole.erase(0, std::min(number.whole.find_first_not_of('0'), number.whole.size()));
    return number;
}

bool IsZero(const Decimal& number) {
    return number.whole.empty() && number.fraction.find_first_not_of('0') == std::string::npos;
}

std::string NumberText(double value, const PictureField& field) {
    if (!std::isfinite(value)) {
        char text[16];
        auto result = std::to_chars(text, text + sizeof text, value);
        return std::string(text, result.ptr);
    }
    Decimal number = RoundToDecimals(value, field.decimals);
    std::string whole = number.whole.empty() && field.wholeDigits > 0 ? "0" : number.whole;
    std::string text = (number.negative && !IsZero(number) ? "-" : "") + whole;
    if (field.hasPoint) text += "." + number.fraction;
    return text;
}

}  // namespace

std::string FormatNumber(long long value) {
    return (value < 0 ? "" : " ") + std::to_string(value) + " ";
}

std::string FormatPicture(double value, std::string_view picture) {
    PictureField field = FindField(picture);
    std::string number = NumberText(value, field);
    std::string shown = number.size() <= field.width && std::isfinite(value)
                            ? std::string(field.width - number.size(), ' ') + number
                            : "%" + number;
    return std::string(picture.substr(0, field.start)) + shown +
           std::string(picture.substr(field.start + field.width));
}

long long RoundHalfEven(double value) {
    constexpr double limit = 9.2e18;
    if (std::isnan(value)) return 0;
    if (value >= limit) return std::numeric_limits<long long>::max();
    if (value <= -limit) return std::numeric_limits<long long>::min();
    double below = std::floor(value);
    double fraction = value - below;
    auto whole = static_cast<long long>(below);
    if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0)) ++whole;
    return whole;
}

}  // namespace glu
