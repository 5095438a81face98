/*
 * Loads a user's set-up record and daily log for the export, using read-only opens. A file that
 * cannot be opened or a user who is not found ends in an ExportFailure with a status and a UTF-8
 * message. The log is read into memory in one go, and DayLog then answers by day number.
 */
#include "export/diary_files.h"

#include <algorithm>
#include <span>

#include "data/record_file.h"
#include "export/export_failure.h"
#include "export/export_text.h"
#include "common/open_failure_text.h"

namespace glu {

namespace {

constexpr std::size_t UserIdLength = 3;

void OpenForReading(RecordFile& file, const std::string& name) {
    const int error = file.OpenForReading(name);
    if (error != 0) {
        throw ExportFailure(FileErrorStatus,
                            RecordTextToUtf8(name) + ": " + OpenFailureReason(error));
    }
}

}  // namespace

DayLog::DayLog() : emptyDay_(BlankDayRecord()) {}

DayLog::DayLog(std::vector<DayRecord> records)
    : records_(std::move(records)), emptyDay_(BlankDayRecord()) {}

const DayRecord& DayLog::Day(int dayNumber) const {
    // With 100 records, day 100 is index 99 and day 101 is the empty day. Day 0 would pass the
    // second test alone and index before the first record.
    if (dayNumber < 1 || static_cast<std::size_t>(dayNumber) > records_.size()) return emptyDay_;
    return records_[static_cast<std::size_t>(dayNumber - 1)];
}

UserSetupRecord ReadUserSetup(const std::string& dataPath, std::string_view userId) {
    const std::string name = dataPath + std::string(UserSetupFileName);
    RecordFile file(UserSetupRecordLength);
    OpenForReading(file, name);
    std::string key(userId);
    if (key.size() < UserIdLength) key.resize(UserIdLength, ' ');
    UserSetupRecord record = BlankUserSetupRecord();
    const std::int64_t count = file.RecordCount();
    // A key longer than three characters skips the loop and is reported as an unknown user.
    for (std::int64_t number = 1; key.size() == UserIdLength && number <= count; ++number) {
        if (!file.ReadRecord(number, WritableRecordBytes(record))) break;
        if (std::string_view(record.userId.data(), UserIdLength) == key) return record;
    }
    throw ExportFailure(UsageErrorStatus, RecordTextToUtf8(name) + ": no user '" +
                                              RecordTextToUtf8(TrimTrailingBlanks(key)) + "'");
}

DayLog ReadDayLog(const std::string& dataPath, std::string_view userId) {
    // The ID's padding is not part of the file name: "AB " reads "GLUP-AB.DAT".
    const std::string name = dataPath + "GLUP-" + std::string(TrimTrailingBlanks(userId)) + ".DAT";
    RecordFile file(DayRecordLength);
    OpenForReading(file, name);
    // Only days 1 to 366 have a record, so a longer file is read no further.
    const std::int64_t count = std::min(file.RecordCount(), LongestYearDays);
    std::vector<DayRecord> records(static_cast<std::size_t>(count));
    if (count > 0) {
        // The file's bytes go straight into the records, so DayRecord has to match the stored
        // layout exactly.
        const std::span<char> bytes(reinterpret_cast<char*>(records.data()),
                                    records.size() * sizeof(DayRecord));
        // Cut to the records really read, so that a day the read did not reach counts as past the
        // end and gives the empty day.
        records.resize(static_cast<std::size_t>(file.ReadRecords(1, bytes)));
    }
    return DayLog(std::move(records));
}

}  // namespace glu
