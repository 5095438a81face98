// glu-summary, one page for the doctor: a user's readings over a date range
// summed up on a single printed page. A command-line program: it reads the
// data files only and shows no screen.
#pragma once

#include <ostream>
#include <string>

#include "common/command_line.h"
#include "common/platform.h"

namespace glu {

// One run of the summary, from its options to the page.
class SummaryProgram {
  public:
    SummaryProgram(const Environment& environment, const Clock& clock, CommandLineOptions options);

    // The page as printed. Throws CommandLineFailure.
    std::string SummaryPage() const;

    // Sends the page where the options say. Throws CommandLineFailure.
    void DeliverPage(const std::string& page, std::ostream& out) const;

  private:
    std::string DataPath() const;

    const Environment& environment_;
    const Clock& clock_;
    CommandLineOptions options_;
};

// The whole program: parses the arguments, lays out the page and sends it to
// the printer, to out or to the output file. A failure is one line on err;
// the result is the exit status.
int RunSummaryProgram(int argc, char** argv, const Environment& environment, const Clock& clock,
                      std::ostream& out, std::ostream& err);

}  // namespace glu
