// A user's set-up record and diary, read only: the files are opened for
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
#include "data/day_record.h"
#include "data/diary.h"
#include "data/record_file.h"
#include "data/user_setup_file.h"

namespace glu {

class DiaryReader {
  public:
    explicit DiaryReader(Disk& disk);

    // Opens dataPath + "GLU-USU.DAT" and counts its records.
    FileResult OpenUserSetupFile(const std::string& dataPath);

    // Looks the ID up as FindUserSetup does: padded with blanks to three
    // characters, the first record in file order with exactly that ID wins.
    // UserSetup() then holds it; `found` tells whether it was found.
    [[nodiscard]] FileResult FindUserSetup(std::string_view lookupId, bool& found);

    // Opens the user's diary for reading; each year's file is read whole at
    // its first day asked for, so that a run sees each file as it was then.
    FileResult OpenDailyLogFile(const std::string& dataPath, std::string_view userId);

    // The stored record of the day: a year without a file, or a day beyond
    // its end, is an empty day. A year's file that cannot be read throws
    // CommandLineFailure, a file error naming it.
    DayRecord LoadDay(DiaryDay day);

    // Every day on file, from the first day of the oldest year to the last
    // day stored. A year's file that cannot be read throws as LoadDay does.
    std::vector<DiaryDay> AllDays();

    Diary& Days() { return days_; }
    const UserSetupRecord& UserSetup() const { return userSetup_; }

  private:
    RecordFile userSetupFile_;
    std::int64_t userCount_ = 0;
    UserSetupRecord userSetup_ = BlankUserSetupRecord();
    Diary days_;
};

// The diary of userId in dataPath: the user's set-up record found and the
// daily log read. Throws CommandLineFailure: a file that cannot be opened is
// a file error, a user the set-up file does not hold a usage error, and a
// user with neither a daily log file nor a sensor file the daily log's
// missing file (53).
DiaryReader OpenCommandLineDiary(Disk& disk, const std::string& dataPath, std::string_view userId);

}  // namespace glu
