// The BG value of a reading list's row as written: a number with a decimal
// point or comma and perhaps an exponent, a device's mark for a reading above
// or below its range ("HI", "LO", "High", "Low", "Hoch", "Niedrig"), nothing,
// or text that is none of these.
#pragma once

#include <string_view>

#include "data/entry_fields.h"

namespace glu::import {

struct ReadingValue {
    enum class Kind { Empty, Number, OutOfRangeMark, NotANumber };
    Kind kind = Kind::Empty;
    DecimalNumber number;   // a Number's magnitude
    bool negative = false;  // a Number below 0
    bool tooLarge = false;  // a Number of more digits than any reading has
    bool high = false;      // an OutOfRangeMark above the range, not below it
};

ReadingValue ParseReadingValue(std::string_view text);

}  // namespace glu::import
