// The date range of a command-line program: --from and --to typed as the
// programs take dates and made real dates, by default the 30 days ending
// yesterday as the report program offers, walked as the report walks its
// range.
#pragma once

#include <optional>
#include <string>

#include "common/day_sequence.h"

namespace glu {

// fromText and toText as typed, none for the default: the To date yesterday,
// the From date 29 days before the To date. todayDate is "mm-dd-yy". A text
// that is no date (letters, or too short to hold month, day and year) throws
// CommandLineFailure, a usage error.
DaySequence ResolveDateRange(const std::optional<std::string>& fromText,
                             const std::optional<std::string>& toText,
                             const std::string& todayDate);

}  // namespace glu
