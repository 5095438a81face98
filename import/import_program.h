// glu-import, readings into the diary from CSV: the diary's own CSV, as
// glu-export writes it, or the download of a meter, a sensor, a pump or their
// app, stored through the diary as glu-pst stores days: under the writer's
// lock, each day whole and on the disk before the next, every sensor reading
// in the sensor store. The whole file is read and checked before anything is
// stored.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "common/command_line.h"
#include "common/disk.h"
#include "common/platform.h"
#include "common/progress_line.h"
#include "common/time_zone.h"
#include "data/diary.h"
#include "data/entry_fields.h"
#include "import/csv_layout.h"
#include "import/import_report.h"
#include "import/imported_days.h"

namespace glu::import {

class ImportProgram {
  public:
    ImportProgram(const Environment& environment, const Clock& clock, const TimeZone& timeZone,
                  Disk& disk, CommandLineOptions options, std::istream& standardInput,
                  ProgressLine& progress);

    // Reads and checks the file, then stores the days it changes (none with
    // --dry-run). Throws CommandLineFailure.
    ImportReport Import();

    std::string ReportText(const ImportReport& report) const;
    bool DryRun() const { return dryRun_; }

  private:
    ImportedFile ReadFile(const UserSetupRecord& user);
    void RefuseDaysAfterToday(const ImportedFile& file, const std::string& source) const;
    void StoreSensorDays(const Diary& diary, const SensorDays& days, ImportReport& report);

    const Environment& environment_;
    const Clock& clock_;
    const TimeZone& timeZone_;
    Disk& disk_;
    CommandLineOptions options_;
    std::istream& standardInput_;
    ProgressLine& progress_;
    int window_;
    std::optional<BgUnit> unit_;
    std::optional<RowKind> bgKind_;
    DateOrder dateOrder_;
    ColumnNames columns_;
    bool replace_;
    bool dryRun_;
    bool verbose_;
    UserSetupRecord user_ = BlankUserSetupRecord();
};

// The whole program: parses the arguments, imports, and writes the report to
// err, or with --dry-run to out. A failure is one line on err; the result is
// the exit status.
int RunImportProgram(int argc, char** argv, const CommandLineContext& context);

}  // namespace glu::import
