// glu-export, the diary as CSV: a user's daily log over a date range, one row
// per recorded event, to standard output or to a file. A command-line
// program: it reads the data files only and shows no screen.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/platform.h"
#include "data/command_line_diary.h"
#include "export/diary_csv.h"

namespace glu::exporting {

// One run of the export, from its options to the CSV text.
class ExportProgram {
  public:
    ExportProgram(const Environment& environment, const Clock& clock, Disk& disk,
                  CommandLineOptions options);

    // The CSV of the user's diary over the range, or with --sensor of the
    // sensor's readings. Throws CommandLineFailure.
    DiaryCsvText ExportDiary() const;

    // Writes the CSV to out, or to the output file. Throws CommandLineFailure.
    void WriteCsv(const std::string& csv, std::ostream& out) const;

  private:
    // The readings of the range's days, or of every year on file.
    std::string ExportSensorReadings(CommandLineDiary& opened, bool allDays,
                                     const std::vector<DiaryDay>& days) const;

    const Environment& environment_;
    const Clock& clock_;
    Disk& disk_;
    CommandLineOptions options_;
};

// The whole program: parses the arguments, exports, and writes the CSV to out
// or to the output file. A failure is one line on err; the result is the
// exit status.
int RunExportProgram(int argc, char** argv, const CommandLineContext& context);

}  // namespace glu::exporting
