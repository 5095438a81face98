// How numbers are written on the screen and the printer: without a picture, or
// in a numeric picture such as "####" or "##.# %".
#pragma once

#include <string>
#include <string_view>

namespace glu {

// A sign position (a blank, or "-" for a negative number), the digits and one
// trailing blank: 1 gives " 1 ", -12 gives "-12 ".
std::string FormatNumber(long long value);

// The value in a numeric picture. Each "#" is a digit position and "." the
// decimal point; the value is rounded to the picture's decimals, a half going
// to the even neighbour, and right-aligned in the picture's width with leading
// blanks; a minus sign takes a digit position. The other characters of the
// picture are written unchanged. A value too wide for its picture is written
// in full with "%" in front: 100 in "##.# %" gives "%100.0 %".
std::string FormatPicture(double value, std::string_view picture);

// The nearest integer, a half going to the even neighbour: 117.5 gives 118,
// 116.5 gives 116.
long long RoundHalfEven(double value);

}  // namespace glu
