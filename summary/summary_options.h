// The command line of glu-summary:
//   glu-summary [--user ID] [--from DATE] [--to DATE] [--output FILE]
//   glu-summary --help | --version
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glu {

// The name --output takes for standard output.
inline constexpr std::string_view StandardOutputName = "-";

struct SummaryOptions {
    std::string userId;  // as given; empty when not given
    std::optional<std::string> fromDate;
    std::optional<std::string> toDate;
    std::optional<std::string> outputFile;  // none: the printer
    bool help = false;
    bool version = false;
};

// Throws SummaryFailure for an unknown option, a missing or empty value, or
// an argument that is no option.
SummaryOptions ParseSummaryOptions(int argc, char** argv);

// The text --help shows.
std::string SummaryUsageText();

}  // namespace glu
