// The date range of a command-line program: --from and --to typed as the
// programs take dates and made real dates, by default the 30 days ending
// yesterday as the report program offers. The range is every calendar day
// from the From date to the To date, both included, over as many years as
// they span.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/dates.h"

namespace glu {

// The forms a command-line date takes, as its usage error names them.
inline constexpr const char* CommandLineDateForms =
    "mm-dd-yy, mm/dd/yy, mm-dd-yyyy, mm/dd/yyyy or yyyy-mm-dd";

// A date as typed on a command line, blanks around it ignored: month and day
// (one or two digits each) and a two- or four-digit year, joined by "-" or by
// "/", or the ISO form yyyy-mm-dd that the CSV files write. None when the text
// has another form or names no day of the calendar (02-30-27, 13-01-27, a year
// before 1992 or after 2091): a date is never read as another day.
std::optional<DiaryDay> ReadCommandLineDate(std::string_view text);

// fromText and toText as typed, none for the default: the To date yesterday,
// the From date 29 days before the To date. todayDate is "mm-dd-yy". A text
// that ReadCommandLineDate does not take, a To date before the From date, or a
// From date after today throws CommandLineFailure, a usage error.
std::vector<DiaryDay> ResolveDateRange(const std::optional<std::string>& fromText,
                                       const std::optional<std::string>& toText,
                                       const std::string& todayDate);

// Every day from first to last, both included; none when last is before first.
std::vector<DiaryDay> DaysFromTo(DiaryDay first, DiaryDay last);

}  // namespace glu
