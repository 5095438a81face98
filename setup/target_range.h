// The target range on the set-up form. Stored values are whole numbers in
// three characters: mg/dl, or tenths of mmol/l for a user whose BG unit is "Y".
#pragma once

#include <string>
#include <string_view>

namespace glu::setup {

// A stored target value as the form shows it: "##.#" of a tenth of its number
// for mmol/l, else a blank and its three characters.
std::string ShownTarget(std::string_view stored, bool mmol);

// What the editor is given, EditedTargetOffset columns into the shown value:
// the characters shown, from the first one the number can take. mmol/l: all
// four, " 55" offered as " 5.5"; mg/dl: the three after the shown blank.
std::string EditedTarget(std::string_view stored, bool mmol);
int EditedTargetOffset(bool mmol);

// Ten times a typed mmol/l value with any further fraction dropped, as decimal
// text without blanks, as a reading is stored: 5.5 gives "55", 5.55 "55", 10 "100".
std::string TenthsText(std::string_view typed);

}  // namespace glu::setup
