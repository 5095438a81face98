// The command line of glu-export:
//   glu-export [--user ID] [--from DATE] [--to DATE] [--output FILE]
//   glu-export --help | --version
#pragma once

#include <optional>
#include <string>

namespace glu {

struct ExportOptions {
    std::string userId;  // as given; empty when not given
    std::optional<std::string> fromDate;
    std::optional<std::string> toDate;
    std::optional<std::string> outputFile;  // none: standard output
    bool help = false;
    bool version = false;
};

// Throws ExportFailure for an unknown option, a missing or empty value, or
// an argument that is no option.
ExportOptions ParseExportOptions(int argc, char** argv);

// The text --help shows.
std::string ExportUsageText();

}  // namespace glu
