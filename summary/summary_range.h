// The period of a summary and the period before it. The period is the date
// range of the command line, walked as the report walks its range. The
// previous period is as many days again, ending the day before the period
// starts, so a change between the two shows. A daily log file keeps a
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

// fromText, toText and todayDate as ResolveDateRange takes them; a text that
// is no date throws CommandLineFailure.
SummaryRange ResolveSummaryRange(const std::optional<std::string>& fromText,
                                 const std::optional<std::string>& toText,
                                 const std::string& todayDate);

}  // namespace glu
