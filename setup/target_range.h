// The target range on the set-up form. Stored values are whole numbers in
// three characters: mg/dl, or tenths of mmol/l for a user whose BG unit is "Y".
#pragma once

#include <string>
#include <string_view>

namespace glu {

// A stored target value as the form shows it: "##.#" of a tenth of its number
// for mmol/l, else a blank and its three characters.
std::string ShownTarget(std::string_view stored, bool mmol);

// The text an mmol/l value is edited as: " 55" is offered as " 5.5".
std::string MmolEditText(std::string_view stored);

// Ten times a typed mmol/l value with any further fraction dropped, as decimal
// text without blanks, as a reading is stored: 5.5 gives "55", 5.55 "55", 10 "100".
std::string TenthsText(std::string_view typed);

}  // namespace glu
