#include "setup/target_range.h"

#include <algorithm>

#include "common/dates.h"
#include "common/print_format.h"
#include "common/text.h"
#include "setup/form_fields.h"

namespace glu::setup {
namespace {

// More digits than a field can hold are not needed to fill one.
constexpr long WholeLimit = 999999999;

}  // namespace

std::string ShownTarget(std::string_view stored, bool mmol) {
    if (mmol) return FormatPicture(static_cast<double>(ReadNumber(stored)) / 10.0, "##.#");
    return " " + ShownText(stored);
}

std::string EditedTarget(std::string_view stored, bool mmol) {
    const std::string shown = ShownTarget(stored, mmol);
    return mmol ? shown : shown.substr(1);
}

int EditedTargetOffset(bool mmol) {
    return mmol ? 0 : 1;
}

// Read as a number is read at the start of a text: leading blanks skipped, a
// sign, the digits, then the first decimal; reading stops at anything else.
std::string TenthsText(std::string_view typed) {
    std::size_t i = typed.find_first_not_of(' ');
    if (i == std::string_view::npos) return "0";
    bool negative = false;
    if (typed[i] == '+' || typed[i] == '-') {
        negative = typed[i] == '-';
        ++i;
    }
    long whole = 0;
    for (; i < typed.size() && IsDigit(typed[i]); ++i) {
        whole = std::min(whole * 10 + (typed[i] - '0'), WholeLimit);
    }
    long tenths = whole * 10;
    if (i + 1 < typed.size() && typed[i] == '.' && IsDigit(typed[i + 1]))
        tenths += typed[i + 1] - '0';
    if (negative) tenths = -tenths;
    return std::to_string(tenths);
}

}  // namespace glu::setup
