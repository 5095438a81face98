// The date and time of a reading as a meter's or a sensor's list writes them:
// ISO 8601 dates (2026-01-05, with a time after "T" or a blank, with or
// without seconds, with or without an offset from UTC), dates with slashes or
// dashes (01/05/2026, 01-05-2026: the order of day and month is the file's to
// settle; 11/3/26 with a two-digit year), year first with slashes as pumps
// write them (2026/01/05), dotted dates, day first (05.01.2026), and dates
// with the month's English name (Jan 5, 2026); times "07:30", "7:30:15",
// "7:30 PM"; and milliseconds since 1970 in UTC (1767597000000).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/dates.h"

namespace glu::import {

// A date as written: a slash or dash date leaves the order of its two
// numbers open until the whole file has been read.
struct WrittenDate {
    enum class Form { YearFirst, DayFirst, MonthOrDayFirst };
    Form form = Form::YearFirst;
    int year = 0;
    int first = 0;  // the number written first: a month, or a day
    int second = 0;

    bool operator==(const WrittenDate&) const = default;
};

struct WrittenDateTime {
    WrittenDate date;
    std::optional<int> minuteOfDay;  // none: the text holds a date only
    // Minutes the written time lies ahead of UTC ("Z": 0, "+01:00": 60): the
    // time is an instant, not the clock a device showed. None: no offset.
    std::optional<int> utcOffset;
};

// Parse results hold a value or, when the text is none of the forms, the
// problem in words.
template <typename T>
struct Parsed {
    std::optional<T> value;
    std::string problem;
};

Parsed<WrittenDateTime> ParseDateTime(std::string_view text);

// Reads the dates and times of a file's rows as ParseDateTime does, parsing
// a date once for each run of rows that write it alike: a list holds many
// readings a day, each with its date.
class DateTimeReader {
  public:
    Parsed<WrittenDateTime> Read(std::string_view text);

  private:
    std::string dateText_;  // the last date read, as written; empty: none yet
    WrittenDate date_;
};

struct WrittenTime {
    int minuteOfDay = 0;
    std::optional<int> utcOffset;  // as WrittenDateTime's
};
// A time of day alone, in minutes after midnight; seconds are dropped.
Parsed<WrittenTime> ParseTimeOfDay(std::string_view text);

// Why a date of the year given is no day of the diary: its year lies outside
// the diary's years, or it is no date of the calendar. `shown` quotes it.
std::string UnstorableDateProblem(const std::string& shown, int year);

// How a slash or dash date reads: month first, or day first.
std::optional<DiaryDay> DiaryDayOf(const WrittenDate& date, bool dayFirst);

// A day and a minute of it as minutes since 1970-01-01 00:00 of the same
// clock, and back: how a UTC time and a local one are told apart by their
// offset.
long long MinutesSince1970(DiaryDay day, int minuteOfDay);
struct DayAndMinute {
    DiaryDay day;
    int minuteOfDay = 0;
};
// None for a day beyond the diary's years.
std::optional<DayAndMinute> DayAndMinuteOf(long long minutesSince1970);

}  // namespace glu::import
