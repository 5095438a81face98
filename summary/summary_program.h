// glu-summary, one page for the doctor: a user's readings over a date range
// summed up on a single printed page, or on a page of PDF with charts. A
// command-line program: it reads the data files only and shows no screen.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/platform.h"
#include "common/printed_text.h"
#include "summary/summary_page.h"

namespace glu::summary {

// One run of the summary, from its options to the page.
class SummaryProgram {
  public:
    // Throws CommandLineFailure when GLUCHARSET names no character set.
    SummaryProgram(const Environment& environment, const Clock& clock, Disk& disk,
                   CommandLineOptions options);

    // What the summary shows: the user, the period and its figures, with the
    // sensor's drawings where the page draws them. Throws CommandLineFailure.
    SummaryContent Content(SensorDrawings drawings) const;

    // Sends the summary where the options say: the printed page to the
    // printer or --output, or the PDF page to --pdf. Throws CommandLineFailure.
    void Deliver(std::ostream& out) const;

  private:
    std::string DataPath() const;

    const Environment& environment_;
    OutputCharset charset_;
    const Clock& clock_;
    Disk& disk_;
    CommandLineOptions options_;
};

// The whole program: parses the arguments, lays out the page and sends it to
// the printer, to out or to the output file. A failure is one line on err;
// the result is the exit status.
int RunSummaryProgram(int argc, char** argv, const CommandLineContext& context);

}  // namespace glu::summary
