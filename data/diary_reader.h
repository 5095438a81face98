// A user's set-up record and daily log, read only: both files are opened for
// reading with no lock, so a reader sees a diary that the posting program has
// open, or a copy on a read-only disk, and can never change it. The look-up
// and the days follow the rules of UserSetupFile and DailyLogFile. The
// command-line programs open theirs in one step.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_system.h"
#include "data/daily_log_file.h"
#include "data/record_file.h"
#include "data/user_setup_file.h"

namespace glu {

class DiaryReader {
  public:
    // Opens dataPath + "GLU-USU.DAT" and counts its records.
    std::optional<FileOpenFailure> OpenUserSetupFile(const std::string& dataPath);

    // Looks the ID up as FindUserSetup does: padded with blanks to three
    // characters, the first record in file order with exactly that ID wins.
    // UserSetup() then holds it. Returns whether it was found.
    bool FindUserSetup(std::string_view lookupId);

    // Reads dataPath + "GLUP-" + the user ID without its trailing blanks +
    // ".DAT": its days 1 to 366 in one read, so that a run sees the file as
    // it was then.
    std::optional<FileOpenFailure> OpenDailyLogFile(const std::string& dataPath,
                                                    std::string_view userId);

    // The stored record of day recordNo, as LoadDay loads it: a day beyond
    // the end of the file, or outside 1 to 366, is an empty day.
    DayRecord LoadDay(std::int64_t recordNo) const;

    const UserSetupRecord& UserSetup() const { return userSetup_; }

  private:
    RecordFile userSetupFile_{UserSetupRecordLength};
    std::int64_t userCount_ = 0;
    UserSetupRecord userSetup_ = BlankUserSetupRecord();
    std::vector<DayRecord> days_;
};

// The diary of userId in dataPath: the user's set-up record found and the
// daily log read. Throws CommandLineFailure: a file that cannot be opened is
// a file error, a user the set-up file does not hold a usage error.
DiaryReader OpenCommandLineDiary(const std::string& dataPath, std::string_view userId);

}  // namespace glu
