// A user's diary, the one way into a user's files: every program reads and
// writes them through it, a reader or the writer in its own mode, and only
// this code knows their names. The daily log files are keyed by (year, day of
// the year). A day record holds no year, so each file holds the days of one
// calendar year: "GLUP-" + ID + ".DAT" the year it holds, recorded in
// "GLUP-" + ID + ".YR", and each earlier year a file of the same layout named
// for it, "GLUP-" + ID + "-2026.DAT". Beside them the sensor store keeps a
// file a year, "GLUS-" + ID + "-2026.DAT", opened here for it (SensorStore).
//
// Storing a day later than the year GLUP-<ID>.DAT holds is the year's end:
// the file is renamed to its year's name, the new year is recorded, and a new
// file takes the name at the first day stored. Each step is on the disk before
// the next, so a crash between any two leaves every day under its own year.
// Writers hold "GLUP-" + ID + ".LCK" locked, a name no rename carries away.
//
// A GLUP-<ID>.DAT without a year record is from before years were recorded:
// a ring, written across year ends without being moved, so it holds the days
// of the year of its last change up to that day and, after it, the days that
// were written the year before (and a record 366 that year has not, from the
// last leap year before it). The first writer moves those to their years'
// files and records the year; a reader divides its copy the same way.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/dates.h"
#include "common/disk.h"
#include "common/file_system.h"
#include "data/day_record.h"
#include "data/record_file.h"

namespace glu {

class SensorStore;

enum class DiaryAccess {
    Read,   // no lock; each year's file is read whole at its first day asked for
    Write,  // the writer's lock; days are read from and stored into the files
};

class Diary {
  public:
    explicit Diary(Disk& disk);
    Diary(Diary&&) = default;
    Diary& operator=(Diary&&) = default;
    ~Diary();

    // Opens userId's diary in dataPath (the ID without its trailing blanks
    // names the files). A writer is refused with 55 while another holds the
    // lock, and divides a file from before years were recorded at the day of
    // its last change, recording that day's year. Nothing else is created
    // until a day is stored. A year record later than the year of today, the
    // clock's (SystemToday), is refused: no day of such a year can have been
    // posted, and taking it would show this year's days as that year's, or
    // send them to a second file of this year. So is a file from before years
    // were recorded last changed after today: its days would show as days to
    // come.
    [[nodiscard]] FileResult Open(const std::string& dataPath, std::string_view userId,
                                  DiaryAccess access, DiaryDay today);
    // Opens the diary as Open does, for a program that only has something to
    // do with a diary that is there: a user with neither a daily log file nor
    // a sensor file fails with 53, for GLUP-<ID>.DAT.
    [[nodiscard]] FileResult OpenExisting(const std::string& dataPath, std::string_view userId,
                                          DiaryAccess access, DiaryDay today);
    void Close();

    // Whether the user has any daily log file at all.
    bool HasFiles() const;

    // The stored record of a day: blank for a year with no file and for a
    // day beyond its file's end.
    [[nodiscard]] FileResult LoadDay(DiaryDay day, DayRecord& record);
    // Writes the record as the day, into the file of its year, first filling
    // any gap after that file's last day with blank days. On the disk when it
    // returns; the writer only, and no day of a year after today's.
    [[nodiscard]] FileResult StoreDay(DiaryDay day, const DayRecord& record);

    // The user's sensor store, in the diary's mode: the writer's lock guards
    // it too. Used while the diary is open and stays where it is.
    SensorStore Sensors() const;
    // The sensor store's side of the door: the years with a sensor file,
    // oldest first, and year's file opened in the diary's mode, the writer's
    // under the lock. Only create makes a missing file; without it a year
    // without one leaves `file` empty.
    [[nodiscard]] FileResult SensorYearsOnFile(std::vector<int>& years) const;
    [[nodiscard]] FileResult OpenSensorFile(int year, bool create,
                                            std::optional<RecordFile>& file) const;
    // The years with a sensor file when the diary was opened, oldest first:
    // the open lists the directory once for the daily log's own files and the
    // sensor's alike, so a reader at its start needs no listing of its own. A
    // file made since is not among them; SensorYearsOnFile looks again.
    const std::vector<int>& SensorYearsAtOpen() const { return sensorYearsAtOpen_; }
    // "GLUS-DEM-2026.DAT" after the data path.
    std::string SensorFileName(int year) const;

    // The name of the file that holds or will hold year's days, without the
    // data path and ".DAT": "GLUP-DEM" or "GLUP-DEM-2025".
    std::string ShortNameFor(int year) const;
    // The diary's own name, that of GLUP-<ID>.DAT: "GLUP-DEM".
    const std::string& ShortName() const { return shortName_; }
    // The first day of the oldest year on file; none without files.
    std::optional<DiaryDay> FirstDay();
    // The last day stored in the newest year that has one; none without days.
    [[nodiscard]] FileResult LastStoredDay(std::optional<DiaryDay>& last);
    // Every day on file, from the first day of the oldest year to the last
    // day stored; none without days.
    [[nodiscard]] FileResult DaysOnFile(std::vector<DiaryDay>& days);

  private:
    struct YearFile {
        RecordFile file;
        std::int64_t recordCount = 0;
        std::vector<DayRecord> days;  // a reader's copy of the whole file
    };

    FileResult OpenFiles();
    // Finds the year GLUP-<ID>.DAT holds and the years of their own files;
    // settled is false when a reader found them changing under it.
    FileResult FindYears(bool& settled);
    bool TakesCurrentName(int year) const;
    FileResult FindCurrentYear(std::optional<int> recorded);
    FileResult MoveRingsYearBefore(DiaryDay lastChange);
    [[nodiscard]] FileResult DivideRingCopy();
    // A year's own file that holds other days than the ring's for that year.
    FileFailure HoldsRingsDays(int year) const;
    FileResult ReadYearRecord(std::optional<int>& year);
    FileResult OpenYearFile(int year, bool create, YearFile*& opened);
    FileResult EndYear();
    FileResult RecordYear(int year);
    // The years of the files named prefix + four digits + ".DAT".
    [[nodiscard]] FileResult YearsNamed(const std::string& prefix, std::set<int>& years) const;
    // The years of the daily log's own files and of the sensor's, from one
    // listing of the directory.
    [[nodiscard]] FileResult ListYearFiles();
    std::string FileNameFor(int year) const;
    std::string CurrentFileName() const;
    std::string OwnFilePrefix() const;  // "GLUP-<ID>-", before the year of an own file
    std::string OwnFileName(int year) const;
    std::string SensorFilePrefix() const;  // "GLUS-<ID>-", before the year
    std::string YearRecordName() const;
    std::string LockName() const;
    FileFailure Damaged(const std::string& name, std::string reason) const;

    Disk* disk_;
    std::string dataPath_;
    std::string userId_;     // without its trailing blanks, as it names the files
    std::string shortName_;  // "GLUP-" + the ID
    DiaryAccess access_ = DiaryAccess::Read;
    std::unique_ptr<DiskFile> lock_;
    std::optional<int> currentYear_;   // the year GLUP-<ID>.DAT holds; none while it is missing
    std::optional<int> recordedYear_;  // the year of GLUP-<ID>.YR, when there is one
    DiaryDay today_;                   // no year record may be of a later year
    // For a reader of a file from before years were recorded: the day of the
    // year of its last change, after which its days are the year before's.
    std::optional<int> ringLastDay_;
    std::set<int> ownFileYears_;  // the years with a file of their own name
    std::vector<int> sensorYearsAtOpen_;
    std::map<int, YearFile> openFiles_;
};

}  // namespace glu
