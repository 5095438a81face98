// The user set-up file "GLU-USU.DAT": one 222-byte record per user, in the
// order the users were created, looked up by user ID. The set-up program is its
// only writer; every program keeps it open for its whole run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/record_fields.h"
#include "data/record_file.h"

namespace glu {

inline constexpr std::string_view UserSetupFileName = "GLU-USU.DAT";
inline constexpr int EventCount = 6;

// One of the user's six daily events. Times are four digits ("0730") or
// blanks; units are a right-aligned number.
struct EventSetup {
    Field<12> name;
    Field<4> usualTime;
    Field<3> usualUnits;
    Field<1> usualType;
    Field<2> usualCode;
    Field<3> reserved;
};

using EventSetups = std::array<EventSetup, EventCount>;

// BG values (the target range here, the readings of the daily log) are mg/dl,
// or tenths of mmol/l when bgUnit is "Y".
struct UserSetupRecord {
    Field<3> userId;  // upper case, blank-padded: the look-up key
    Field<30> fullName;
    EventSetups events;
    Field<1> insulinDependent;  // "Y" or "N"
    Field<2> timeFormat;        // "24", else 12-hour times
    Field<3> targetLow;
    Field<3> targetHigh;
    Field<1> bgUnit;  // "Y" = mmol/l
    Field<19> reserved;
    Field<8> lastChangeDate;  // "mm-dd-yy"
    Field<2> recordEnd;       // CR LF
};

static_assert(sizeof(EventSetup) == 25);
static_assert(offsetof(EventSetup, usualTime) == 12);
static_assert(offsetof(EventSetup, usualUnits) == 16);
static_assert(offsetof(EventSetup, usualType) == 19);
static_assert(offsetof(EventSetup, usualCode) == 20);
static_assert(offsetof(EventSetup, reserved) == 22);

static_assert(sizeof(UserSetupRecord) == 222);
static_assert(offsetof(UserSetupRecord, fullName) == 3);
static_assert(offsetof(UserSetupRecord, events) == 33);
static_assert(offsetof(UserSetupRecord, insulinDependent) == 183);
static_assert(offsetof(UserSetupRecord, timeFormat) == 184);
static_assert(offsetof(UserSetupRecord, targetLow) == 186);
static_assert(offsetof(UserSetupRecord, targetHigh) == 189);
static_assert(offsetof(UserSetupRecord, bgUnit) == 192);
static_assert(offsetof(UserSetupRecord, reserved) == 193);
static_assert(offsetof(UserSetupRecord, lastChangeDate) == 212);
static_assert(offsetof(UserSetupRecord, recordEnd) == 220);

inline constexpr std::int64_t UserSetupRecordLength = sizeof(UserSetupRecord);

// A user takes insulin when the record says "Y": glu-pst asks for doses and
// glu-rpt prints them only then, so a damaged flag asks for nothing it cannot
// count. glu-su alone shows the dose columns unless the flag is "N", so that
// the user whose flag is damaged sees the usual doses to put right.
inline bool IsInsulinDependent(const UserSetupRecord& user) {
    return user.insulinDependent[0] == 'Y';
}

// The user's target range, each end read by its numeric value as every
// program reads it, in the user's unit.
struct UserTargets {
    long low = 0;
    long high = 0;
};
UserTargets UserTargetsOf(const UserSetupRecord& user);

// A record of blanks ended by CR LF.
UserSetupRecord BlankUserSetupRecord();

// The record a new user starts from: insulin dependent, 12-hour times, a
// target of 60 to 140 mg/dl, every other field blank. The tests' record
// builders take their defaults from it.
UserSetupRecord NewUserSetupRecord();

struct FoundUserSetup {
    std::int64_t recordNumber = 0;
    UserSetupRecord record;
};

// The look-up of a user: the key padded with blanks to three characters (a
// longer key never matches), the first of the file's first recordCount
// records whose ID equals it exactly wins; none when none does.
[[nodiscard]] FileResult FindUserSetupRecord(const RecordFile& file, std::int64_t recordCount,
                                             std::string_view lookupId,
                                             std::optional<FoundUserSetup>& found);

// The set-up record of lookupId in dataPath + "GLU-USU.DAT", read once
// without a lock as a reader of the file reads it, looked up as
// FindUserSetupRecord looks it up; none when the file does not hold it.
[[nodiscard]] FileResult ReadUserSetup(Disk& disk, const std::string& dataPath,
                                       std::string_view lookupId,
                                       std::optional<UserSetupRecord>& user);

class UserSetupFile {
  public:
    explicit UserSetupFile(Disk& disk);

    // Takes NewUserSetupRecord() as the record a look-up that finds no user
    // gives.
    void InitDefaultUserSetup();

    // Opens dataPath + "GLU-USU.DAT" and counts its records. With mustExist a
    // missing file is a failure; otherwise it is created empty. The writer
    // passes FileLock::Exclusive; a reader, which needs the file and takes no
    // lock, has it open for reading only.
    [[nodiscard]] FileResult OpenUserSetupFile(const std::string& dataPath, bool mustExist,
                                               FileLock lock);

    // Looks the ID up, padded with blanks to three characters; the first
    // record in file order with exactly that ID wins. The current record then
    // holds the user's record, or the default record when none matched, and
    // the working events hold its events. `found` tells whether it was found.
    [[nodiscard]] FileResult FindUserSetup(std::string_view lookupId, bool& found);

    // Writes the current record with the working events and todayDate as its
    // date of last change: over the record found, or after the last record
    // when the last look-up failed.
    [[nodiscard]] FileResult SaveUserSetup(std::string_view todayDate);

    void Close() { file_.Close(); }

    UserSetupRecord& CurrentRecord() { return currentRecord_; }
    const UserSetupRecord& CurrentRecord() const { return currentRecord_; }
    const UserSetupRecord& DefaultRecord() const { return defaultRecord_; }
    EventSetups& WorkingEvents() { return workingEvents_; }
    const EventSetups& WorkingEvents() const { return workingEvents_; }
    std::int64_t RecordCount() const { return recordCount_; }
    std::int64_t CurrentRecordNumber() const { return currentRecordNumber_; }
    bool NotFound() const { return notFound_; }

  private:
    RecordFile file_;
    std::int64_t recordCount_ = 0;
    UserSetupRecord currentRecord_;
    UserSetupRecord defaultRecord_;
    EventSetups workingEvents_;
    std::int64_t currentRecordNumber_ = 0;
    bool notFound_ = false;
};

}  // namespace glu
