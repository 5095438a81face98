// The date range of an export: typed dates as the programs take them, made
// real dates, and by default the 30 days ending yesterday, as the report
// program offers.
#pragma once

#include <optional>
#include <string>

namespace glu {

struct ExportRange {
    std::string fromDate;  // "mm-dd-yy"
    std::string toDate;
    int fromYear = 0;  // two-digit year
    int fromDay = 0;   // day of the year
    int toDay = 0;
};

// fromText and toText as typed, none for the default: the To date yesterday,
// the From date 29 days before the To date. todayDate is "mm-dd-yy". A text
// that is no date (letters, or too short to hold month, day and year) throws
// ExportFailure.
ExportRange ResolveExportRange(const std::optional<std::string>& fromText,
                               const std::optional<std::string>& toText,
                               const std::string& todayDate);

}  // namespace glu
