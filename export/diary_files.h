// The user's set-up record and daily log, read only: the export opens nothing
// for writing and takes no lock, so it reads a diary that the posting program
// has open, or one on a read-only disk, and can never change it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/daily_log_file.h"
#include "data/user_setup_file.h"

namespace glu {

// The days of a daily log file by day number, as the reports load them: a
// day past the end of the file, or outside 1 to 366, is an empty day.
class DayLog {
  public:
    DayLog();
    explicit DayLog(std::vector<DayRecord> records);

    const DayRecord& Day(int dayNumber) const;

  private:
    std::vector<DayRecord> records_;
    DayRecord emptyDay_;
};

// The record of userId (padded with blanks to three) in dataPath +
// "GLU-USU.DAT": the first in file order, as the programs find it. Throws
// ExportFailure when the file cannot be opened or holds no such user.
UserSetupRecord ReadUserSetup(const std::string& dataPath, std::string_view userId);

// The daily log file of userId in dataPath. Throws ExportFailure when it
// cannot be opened.
DayLog ReadDayLog(const std::string& dataPath, std::string_view userId);

}  // namespace glu
