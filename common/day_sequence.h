// The days of a date range, walked by day number as the daily log files are
// read: from the From day of the From year one day at a time, day 1 of the next
// year following the last day of the year (year 99 is followed by year 0). The
// range ends on the first day whose day of the year is the To day, so a To day
// earlier in the year than the From day lies in the year after, and a range
// never covers more than one year.
#pragma once

namespace glu {

// A day of the two-digit-year calendar; its day number is also its record
// number in a daily log file.
struct YearDay {
    int year = 0;
    int dayNumber = 0;

    bool operator==(const YearDay&) const = default;
};

class DaySequence {
  public:
    // fromDay and toDay are days of the year (1 to 366), fromYear a two-digit year.
    DaySequence(int fromYear, int fromDay, int toDay);

    // To day - From day + 1, plus the year length when that is below 1.
    int NumberOfDays() const { return numberOfDays_; }
    // The length of the From year, whether or not the range crosses the year end.
    int YearLength() const { return yearLength_; }

    YearDay First() const { return first_; }
    YearDay Next(YearDay day) const;
    // The day the range ends on: the To day, in the From year or the next.
    YearDay Last() const;

  private:
    YearDay first_;
    int yearLength_;
    int numberOfDays_;
};

}  // namespace glu
