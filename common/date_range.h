// The date range of a command-line program: --from and --to typed as the
// programs take dates and made real dates, by default the 30 days ending
// yesterday as the report program offers. The range is every calendar day
// from the From date to the To date, both included, over as many years as
// they span.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/dates.h"

namespace glu {

// fromText and toText as typed, none for the default: the To date yesterday,
// the From date 29 days before the To date. todayDate is "mm-dd-yy". A text
// that is no date (letters, or too short to hold month, day and year), or a
// To date before the From date, throws CommandLineFailure, a usage error.
std::vector<DiaryDay> ResolveDateRange(const std::optional<std::string>& fromText,
                                       const std::optional<std::string>& toText,
                                       const std::string& todayDate);

// Every day from first to last, both included; none when last is before first.
std::vector<DiaryDay> DaysFromTo(DiaryDay first, DiaryDay last);

}  // namespace glu
