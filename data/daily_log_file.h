// A user's daily log file "GLUP-" + ID + ".DAT": one 80-byte record per day,
// numbered by the day of the year, so a file holds one calendar year and a
// day overwrites whatever an earlier year left in its record. The posting
// program writes it; the report program reads it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/file_system.h"
#include "data/record_fields.h"
#include "data/record_file.h"
#include "data/user_setup_file.h"

namespace glu {

inline constexpr std::int64_t LongestYearDays = 366;

// One event of a day; every field blank means nothing was entered. BG is
// mg/dl, or tenths of mmol/l for a user whose BG unit is "Y".
struct EventEntry {
    Field<4> time;  // "hhmm", 24-hour
    Field<3> bg;
    Field<3> units;
    Field<1> insulinType;
    Field<2> userCode;
};

using EventEntries = std::array<EventEntry, EventCount>;

// Entry k belongs to event k of the user's set-up.
struct DayRecord {
    EventEntries entries;
    Field<2> recordEnd;  // CR LF
};

static_assert(sizeof(EventEntry) == 13);
static_assert(offsetof(EventEntry, bg) == 4);
static_assert(offsetof(EventEntry, units) == 7);
static_assert(offsetof(EventEntry, insulinType) == 10);
static_assert(offsetof(EventEntry, userCode) == 11);

static_assert(sizeof(DayRecord) == 80);
static_assert(offsetof(DayRecord, recordEnd) == 78);

inline constexpr std::int64_t DayRecordLength = sizeof(DayRecord);

// An empty day: 78 blanks and CR LF.
DayRecord BlankDayRecord();

// A user's daily log file: "GLUP-" and the user ID without its trailing
// blanks, the short name; with the data path in front and ".DAT" after it,
// the file name.
std::string DailyLogShortName(std::string_view userId);
std::string DailyLogFileName(const std::string& dataPath, std::string_view userId);

class DailyLogFile {
  public:
    DailyLogFile();

    // Closes the file held, then opens dataPath + "GLUP-" + the user ID without
    // its trailing blanks + ".DAT" and counts its records. With mustExist a
    // missing file is a failure; otherwise it is created empty. The writer
    // passes FileLock::Exclusive.
    std::optional<FileOpenFailure> OpenDailyLogFile(const std::string& dataPath,
                                                    std::string_view userId, bool mustExist,
                                                    FileLock lock);

    // Fills the working entries for day recordNo: fillMode "A" blank, "N" the
    // usual values of the user's events with blank BG, anything else the
    // stored record. A day beyond the end of the file, or outside 1 to 366, is
    // an empty day and nothing is read.
    void LoadDay(std::int64_t recordNo, std::string_view fillMode, const EventSetups& usualEvents);

    // Writes the working entries as day recordNo, first filling any gap after
    // the last record with empty days, flushed to the disk before it returns.
    // A day outside 1 to 366 writes nothing and returns false.
    [[nodiscard]] bool StoreDay(std::int64_t recordNo);

    void Close() { file_.Close(); }

    const std::string& ShortName() const { return shortName_; }
    std::int64_t RecordCount() const { return recordCount_; }
    const DayRecord& RecordBuffer() const { return recordBuffer_; }
    EventEntries& WorkingEntries() { return workingEntries_; }
    const EventEntries& WorkingEntries() const { return workingEntries_; }

  private:
    RecordFile file_{DayRecordLength};
    std::string shortName_;
    std::int64_t recordCount_ = 0;
    DayRecord recordBuffer_;
    EventEntries workingEntries_;
};

}  // namespace glu
