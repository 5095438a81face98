// The period of a summary and the period before it. The period is the date
// range of the command line, ending today at the latest: a diary holds no
// readings yet of the days after it, and a period counted over them would
// read as days without readings. The previous period is as many days again,
// ending the day before the period starts, so a change between the two shows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/dates.h"

namespace glu::summary {

struct SummaryRange {
    std::string fromDate;  // "mm-dd-yy"
    std::string toDate;
    std::vector<DiaryDay> days;
    std::optional<DiaryDay> askedLastDay;  // the To date asked for, when after today
    std::string previousFromDate;
    std::string previousToDate;
    std::vector<DiaryDay> previousDays;
};

// Drops the previous period, for a diary that holds none of its days.
void DropPreviousPeriod(SummaryRange& range);

// fromText, toText and todayDate as ResolveDateRange takes and refuses them.
SummaryRange ResolveSummaryRange(const std::optional<std::string>& fromText,
                                 const std::optional<std::string>& toText,
                                 const std::string& todayDate);

}  // namespace glu::summary
