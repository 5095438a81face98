/*
 * Turns the page's numbers into column text. Figures drawn by a picture go through FormatPicture
 * with a picture of the column's width, while a missing value or an empty whole becomes "-" pushed
 * to the right by RightAligned. BG values are stored as whole mg/dl or tenths of mmol/l, so the
 * unit decides both the scaling and the decimals.
 */
#include "summary/figure_text.h"

#include "common/print_format.h"
#include "common/text.h"
#include "summary/printable_text.h"

namespace glu::summary {

namespace {

constexpr double TenthsPerMmol = 10.0;
constexpr char Nothing[] = "-";

// A picture of `width` positions with `decimals` decimals: "####.#".
std::string Picture(int width, int decimals) {
    std::string picture(static_cast<std::size_t>(width), '#');
    // The width must exceed the decimals, or the index falls before the text: width 6 with 1
    // decimal puts the point at index 4.
    if (decimals > 0) picture[static_cast<std::size_t>(width - decimals - 1)] = '.';
    return picture;
}

}  // namespace

std::string UnitName(BgUnit unit) {
    return unit == BgUnit::MmolPerL ? "mmol/l" : "mg/dl";
}

std::string BgFigure(std::optional<double> storedValue, BgUnit unit, int width) {
    if (!storedValue) return RightAligned(Nothing, width);
    if (unit == BgUnit::MmolPerL)
        return FormatPicture(*storedValue / TenthsPerMmol, Picture(width, 1));
    return FormatPicture(*storedValue, Picture(width, 0));
}

std::string BgLimit(int storedValue, BgUnit unit) {
    return std::string(TrimBlanks(BgFigure(storedValue, unit, 6)));
}

std::string PercentFigure(long long part, long long whole, int width) {
    // Asked before the division; a part of 0 in a whole above 0 still prints as a figure.
    if (whole == 0) return RightAligned(Nothing, width);
    return DecimalFigure(static_cast<double>(part) * 100.0 / static_cast<double>(whole), width);
}

std::string DecimalFigure(std::optional<double> value, int width) {
    if (!value) return RightAligned(Nothing, width);
    return FormatPicture(*value, Picture(width, 1));
}

std::string ExactDecimalFigure(std::optional<Fraction> value, int width) {
    if (!value) return RightAligned(Nothing, width);
    return FormatPicture(RoundedToDecimals(*value, 1), Picture(width, 1));
}

std::string CountFigure(long long count, int width) {
    return FormatPicture(static_cast<double>(count), Picture(width, 0));
}

std::string RightAligned(const std::string& text, int width) {
    const auto size = static_cast<int>(text.size());
    // Text too long for its column is kept whole, never cut, so it widens the line.
    if (size >= width) return text;
    return std::string(static_cast<std::size_t>(width - size), ' ') + text;
}

std::string Counted(long long count, std::string_view thing) {
    std::string text = std::to_string(count);
    text += ' ';
    text += thing;
    if (count != 1) text += 's';
    return text;
}

}  // namespace glu::summary
