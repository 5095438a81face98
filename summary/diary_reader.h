// The user's set-up record and daily log, read only: the summary opens
// nothing for writing and takes no lock, so it reads a diary that the posting
// program has open, or a copy on a read-only disk, and can never change it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/day_sequence.h"
#include "data/daily_log_file.h"
#include "data/record_file.h"
#include "data/user_setup_file.h"

namespace glu {

// The record of userId (padded with blanks to three) in dataPath +
// "GLU-USU.DAT": the first in file order with exactly that ID, as the
// programs find it. Throws SummaryFailure when the file cannot be opened or
// holds no such user.
UserSetupRecord ReadUserSetup(const std::string& dataPath, std::string_view userId);

// A user's daily log file, open for reading.
class DiaryReader {
  public:
    // Throws SummaryFailure when the file cannot be opened.
    DiaryReader(const std::string& dataPath, std::string_view userId);

    // The days' records as the reports load them: a day past the end of the
    // file is an empty day.
    std::vector<DayRecord> ReadDays(const std::vector<YearDay>& days) const;

  private:
    RecordFile file_{DayRecordLength};
};

}  // namespace glu
