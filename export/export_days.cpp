#include "export/export_days.h"

#include "common/dates.h"

namespace glu {

std::vector<RangeDay> RangeDays(int fromYear, int fromDay, int toDay) {
    // The From year's length is the year's end, whether or not the range reaches it.
    const int yearLength = YearLength(fromYear);
    int count = toDay - fromDay + 1;
    if (count < 1) count += yearLength;
    std::vector<RangeDay> days;
    days.reserve(static_cast<std::size_t>(count));
    RangeDay day{fromYear, fromDay};
    for (int index = 0; index < count; ++index) {
        days.push_back(day);
        if (++day.dayNumber > yearLength) day = {(day.year + 1) % 100, 1};
    }
    return days;
}

}  // namespace glu
