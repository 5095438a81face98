// How the page writes its figures: BG values in the user's unit (whole mg/dl,
// or mmol/l with one decimal), shares as percentages with one decimal, each
// right-aligned in its column, and "-" where there is nothing to show.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "summary/summary_statistics.h"

namespace glu::summary {

std::string UnitName(BgUnit unit);

// A value in the stored unit, rounded as printed, a half to the even neighbour.
std::string BgFigure(std::optional<double> storedValue, BgUnit unit, int width);
// Without padding, as a limit in a label: "54", "3.0".
std::string BgLimit(int storedValue, BgUnit unit);

// part / whole x 100 with one decimal; "-" when whole is 0.
std::string PercentFigure(long long part, long long whole, int width);
// With one decimal.
std::string DecimalFigure(std::optional<double> value, int width);
// With one decimal, rounded once on the exact value.
std::string ExactDecimalFigure(std::optional<Fraction> value, int width);
std::string CountFigure(long long count, int width);
// "1 day", "12 readings": a count with its thing, plural but for one.
std::string Counted(long long count, std::string_view thing);

// The text at the right end of a column of the given width.
std::string RightAligned(const std::string& text, int width);

}  // namespace glu::summary
