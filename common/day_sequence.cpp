/*
 * Sizes the range once, in the constructor; Last then finds its end by stepping Next from the
 * first day.
 */
#include "common/day_sequence.h"

#include "common/dates.h"

namespace glu {

DaySequence::DaySequence(int fromYear, int fromDay, int toDay)
    : first_{fromYear, fromDay}, yearLength_(glu::YearLength(fromYear)) {
    numberOfDays_ = toDay - fromDay + 1;
    // Day 360 to day 5 of a 365-day year gives -354, then 11: six days up to the year end and five
    // after it.
    if (numberOfDays_ < 1) numberOfDays_ += yearLength_;
}

YearDay DaySequence::Next(YearDay day) const {
    if (day.dayNumber < yearLength_) return {day.year, day.dayNumber + 1};
    return {day.year == 99 ? 0 : day.year + 1, 1};
}

YearDay DaySequence::Last() const {
    YearDay day = first_;
    for (int count = 1; count < numberOfDays_; ++count) day = Next(day);
    return day;
}

}  // namespace glu
