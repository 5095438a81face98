#include "import/reading_value.h"

#include <algorithm>

#include "common/text.h"

namespace glu::import {

namespace {

// Far more than a reading needs, far less than the arithmetic of a stored
// value can hold.
constexpr std::size_t MostDigits = 15;
constexpr int MostWholeDigits = 6;
// Reading stops adding exponent digits once this is reached, so the exponent stays at or below 999
// * 10 + 9 = 9999 and can't overflow an int.
constexpr int LargestExponent = 1000;

}  // namespace

ReadingValue ParseReadingValue(std::string_view text) {
    ReadingValue value;
    // Tabs go as blanks do: downloads put them beside their values, where the
    // screens' fields, which take no tab, are trimmed of blanks only.
    text = TrimBlanksAndTabs(text);
    if (text.empty()) return value;
    for (const std::string_view mark : {"HI", "HIGH", "HOCH"}) {
        if (EqualsWithoutCase(text, mark)) {
            value.kind = ReadingValue::Kind::OutOfRangeMark;
            value.high = true;
            return value;
        }
    }
    for (const std::string_view mark : {"LO", "LOW", "NIEDRIG"}) {
        if (EqualsWithoutCase(text, mark)) {
            value.kind = ReadingValue::Kind::OutOfRangeMark;
            return value;
        }
    }
    value.kind = ReadingValue::Kind::NotANumber;
    std::size_t at = 0;
    if (text[at] == '+' || text[at] == '-') value.negative = text[at++] == '-';
    // The significant digits, those after the leading zeros: how many, and
    // the first MostDigits of them as a number, which is all a value keeps.
    std::size_t significant = 0;
    std::size_t kept = 0;
    long long leading = 0;
    int decimals = 0;
    bool anyDigit = false;
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (IsDigit(c)) {
            anyDigit = true;
            if (significant > 0 || c != '0') {
                ++significant;
                if (kept < MostDigits) {
                    leading = leading * 10 + (c - '0');
                    ++kept;
                }
            }
            if (point) ++decimals;
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit) return value;
    int exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            negativeExponent = text[at++] == '-';
        }
        if (at == text.size()) return value;
        for (; at < text.size() && IsDigit(text[at]); ++at) {
            if (exponent < LargestExponent) exponent = exponent * 10 + (text[at] - '0');
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (at != text.size()) return value;
    value.kind = ReadingValue::Kind::Number;

    // The value is the significant digits x 10^-scale.
    int scale = decimals - exponent;
    const int wholeDigits = static_cast<int>(significant) - scale;
    if (significant > 0 && wholeDigits > MostWholeDigits) {
        value.tooLarge = true;
        return value;
    }
    // Zeros alone are 0 whatever the exponent, so none is written after them.
    if (scale < 0) {
        for (int zero = 0; significant > 0 && zero < -scale; ++zero) {
            ++significant;
            if (kept < MostDigits) {
                leading *= 10;
                ++kept;
            }
        }
        scale = 0;
    }
    // Digits beyond MostDigits, or beyond MostDigits decimals, lie far below a
    // tenth: dropping them changes no reading.
    std::size_t dropped = significant > MostDigits ? significant - MostDigits : 0;
    if (scale > static_cast<int>(MostDigits)) {
        dropped = std::max(dropped, static_cast<std::size_t>(scale) - MostDigits);
    }
    const std::size_t left = significant > dropped ? significant - dropped : 0;
    scale -= static_cast<int>(dropped);
    if (left > 0) {
        for (std::size_t digit = left; digit < kept; ++digit) leading /= 10;
        value.number.digits = leading;
        value.number.decimals = scale;
    }
    return value;
}

}  // namespace glu::import
