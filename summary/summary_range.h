// The period of a summary and the period before it. The period is typed as
// the programs take dates, made real dates, by default the 30 days ending
// yesterday as the report program offers, and walked as the report walks its
// range. The previous period is as many days again, ending the day before the
// period starts, so a change between the two shows. A daily log file keeps a
// day's record by its day of the year only, so a previous period that shares
// a day of the year with the period would read the period's own records: such
// a period has no previous period.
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
    std::string previousFromDate;  // empty when there is no previous period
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
