// The days of an export's range, walked as the report walks its range: from
// the From day of the From year, one day of the year after the other, day 1
// of the next year following the From year's last day, until the first day
// whose day of the year is the To day. A range therefore never covers more
// than one year, and each day reads the record its day number names.
#pragma once

#include <vector>

namespace glu {

struct RangeDay {
    int year = 0;       // two-digit year
    int dayNumber = 0;  // day of the year: the day's record number
};

std::vector<RangeDay> RangeDays(int fromYear, int fromDay, int toDay);

}  // namespace glu
