// The days of a user's diary as the posting and report programs work on them:
// six working entries, loaded from a stored day or from the user's usual
// values, and stored back as the day. The posting program writes; the report
// program reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/disk.h"
#include "common/file_system.h"
#include "data/day_record.h"
#include "data/diary.h"
#include "data/user_setup_file.h"

namespace glu {

class DailyLogFile {
  public:
    explicit DailyLogFile(Disk& disk);

    // Opens the user's diary (see Diary) with the access asked for. With
    // mustExist a user without any daily log file is a failure, 53 for
    // dataPath + "GLUP-" + the ID + ".DAT".
    FileResult OpenDailyLogFile(const std::string& dataPath, std::string_view userId,
                                bool mustExist, DiaryAccess access);

    // Fills the working entries for the day: fillMode "A" blank, "N" the
    // usual values of the user's events with blank BG, anything else the
    // stored record. A day with no record is an empty day.
    FileResult LoadDay(DiaryDay day, std::string_view fillMode, const EventSetups& usualEvents);

    // Writes the working entries as the day, on the disk before it returns.
    FileResult StoreDay(DiaryDay day);

    void Close() { diary_.Close(); }

    // The file the days of year are stored in, as the title shows it.
    std::string ShortName(int year) const { return diary_.ShortNameFor(year); }
    Diary& Days() { return diary_; }
    const DayRecord& RecordBuffer() const { return recordBuffer_; }
    EventEntries& WorkingEntries() { return workingEntries_; }
    const EventEntries& WorkingEntries() const { return workingEntries_; }

  private:
    Diary diary_;
    DayRecord recordBuffer_;
    EventEntries workingEntries_;
};

}  // namespace glu
