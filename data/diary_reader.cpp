/*
 * Reads a user's set-up record and diary days without a lock. The open and look-up methods hand a
 * FileResult back, while the day methods throw CommandLineFailure. A look-up needs the set-up file
 * opened first, and the days need the daily log opened. OpenCommandLineDiary runs these steps in
 * that order and throws at the first that fails.
 */
#include "data/diary_reader.h"

#include "common/command_line.h"
#include "common/date_range.h"
#include "common/file_failure.h"
#include "common/text.h"
#include "data/sensor_store.h"

namespace glu {

namespace {

void ThrowOnOpenFailure(const FileResult& failure) {
    if (failure) throw CommandLineFailure(FileErrorStatus, FailureMessage(*failure));
}

}  // namespace

DiaryReader::DiaryReader(Disk& disk) : userSetupFile_(UserSetupRecordLength, disk), days_(disk) {}

FileResult DiaryReader::OpenUserSetupFile(const std::string& dataPath) {
    const std::string name = dataPath + std::string(UserSetupFileName);
    // Zeroed before the open, so a failed open leaves no count from an earlier file for the
    // look-up.
    userCount_ = 0;
    if (FileResult failure = userSetupFile_.OpenForReading(name)) return failure;
    return userSetupFile_.CountRecords(userCount_);
}

FileResult DiaryReader::FindUserSetup(std::string_view lookupId, bool& found) {
    std::optional<FoundUserSetup> record;
    FileResult failure = FindUserSetupRecord(userSetupFile_, userCount_, lookupId, record);
    // A miss keeps the record found before, so UserSetup() tells of this look-up only when found
    // is true.
    if (record) userSetup_ = record->record;
    found = record.has_value();
    return failure;
}

FileResult DiaryReader::OpenDailyLogFile(const std::string& dataPath, std::string_view userId) {
    return days_.Open(dataPath, userId, DiaryAccess::Read);
}

DayRecord DiaryReader::LoadDay(DiaryDay day) {
    DayRecord record = BlankDayRecord();
    ThrowOnOpenFailure(days_.LoadDay(day, record));
    return record;
}

std::vector<DiaryDay> DiaryReader::AllDays() {
    std::optional<DiaryDay> last;
    ThrowOnOpenFailure(days_.LastStoredDay(last));
    const std::optional<DiaryDay> first = days_.FirstDay();
    // A year's file may exist with no day stored, so a first day alone gives no range.
    if (!first || !last) return {};
    return DaysFromTo(*first, *last);
}

DiaryReader OpenCommandLineDiary(Disk& disk, const std::string& dataPath, std::string_view userId) {
    DiaryReader diary(disk);
    ThrowOnOpenFailure(diary.OpenUserSetupFile(dataPath));
    bool found = false;
    ThrowOnOpenFailure(diary.FindUserSetup(userId, found));
    if (!found) {
        const std::string_view shown = TrimTrailingBlanks(userId);
        throw CommandLineFailure(UsageErrorStatus, dataPath + std::string(UserSetupFileName) +
                                                       ": no user '" + std::string(shown) + "'");
    }
    ThrowOnOpenFailure(diary.OpenDailyLogFile(dataPath, userId));
    // A user whose diary holds only a sensor's readings has a diary too.
    std::vector<int> sensorYears;
    // The sensor store is a temporary, gone before the return can move the diary it works through.
    ThrowOnOpenFailure(diary.Days().Sensors().YearsOnFile(sensorYears));
    if (!diary.Days().HasFiles() && sensorYears.empty()) {
        // Opening a diary that has no files succeeds, so the missing-file failure is made here.
        ThrowOnOpenFailure(FileFailure{ErrorFileNotFound, DailyLogFileName(dataPath, userId)});
    }
    return diary;
}

}  // namespace glu
