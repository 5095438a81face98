// The period of a summary and the period before it. The period is typed as
// the programs take dates, made real dates, by default the 30 days ending
// yesterday as the report program offers, and walked as the report walks its
// range. The previous period is as many days again, ending the day before the
// period starts, so a change between the two shows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/day_sequence.h"

namespace glu {

struct SummaryRange {
    std::string fromDate;  // "mm-dd-yy"
    std::string toDate;
    std::vector<YearDay> days;
    std::string previousFromDate;
    std::string previousToDate;
    std::vector<YearDay> previousDays;
};

// fromText and toText as typed, none for the default: the To date yesterday,
// the From date 29 days before the To date. todayDate is "mm-dd-yy". A text
// that is no date (letters, or too short to hold month, day and year) throws
// SummaryFailure.
SummaryRange ResolveSummaryRange(const std::optional<std::string>& fromText,
                                 const std::optional<std::string>& toText,
                                 const std::string& todayDate);

}  // namespace glu
