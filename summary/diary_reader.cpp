/*
 * Reads a user's set-up record and the daily log records of chosen days. ReadUserSetup searches
 * the shared set-up file by ID, while a DiaryReader opens one user's log when it is made and reads
 * from it in ReadDays. A file that cannot be opened ends in a SummaryFailure; an unreadable day
 * does not.
 */
#include "summary/diary_reader.h"

#include "common/open_failure_text.h"
#include "summary/printable_text.h"
#include "summary/summary_failure.h"

namespace glu {

namespace {

constexpr std::size_t UserIdLength = 3;

void OpenForReading(RecordFile& file, const std::string& name) {
    const int error = file.OpenForReading(name);
    if (error != 0) {
        throw SummaryFailure(SummaryFileError,
                             PrintableText(name) + ": " + OpenFailureReason(error));
    }
}

}  // namespace

UserSetupRecord ReadUserSetup(const std::string& dataPath, std::string_view userId) {
    const std::string name = dataPath + std::string(UserSetupFileName);
    RecordFile file(UserSetupRecordLength);
    OpenForReading(file, name);
    std::string key(userId);
    // The stored ID is compared at its full width, so "AB" must become "AB ".
    if (key.size() < UserIdLength) key.resize(UserIdLength, ' ');
    UserSetupRecord record = BlankUserSetupRecord();
    const std::int64_t count = file.RecordCount();
    // Records are numbered from 1. A longer ID skips the search and is reported as unknown, and
    // the first matching record wins.
    for (std::int64_t number = 1; key.size() == UserIdLength && number <= count; ++number) {
        if (!file.ReadRecord(number, WritableRecordBytes(record))) break;
        if (FieldText(record.userId) == key) return record;
    }
    throw SummaryFailure(SummaryUsageError, PrintableText(name) + ": no user '" +
                                                PrintableText(TrimBlanks(key)) + "'");
}

DiaryReader::DiaryReader(const std::string& dataPath, std::string_view userId) {
    // The file name takes the ID without its padding: "AB " opens GLUP-AB.DAT.
    OpenForReading(file_, dataPath + "GLUP-" + std::string(TrimBlanks(userId)) + ".DAT");
}

std::vector<DayRecord> DiaryReader::ReadDays(const std::vector<YearDay>& days) const {
    std::vector<DayRecord> records;
    records.reserve(days.size());
    for (const YearDay& day : days) {
        DayRecord record = BlankDayRecord();
        if (!file_.ReadRecord(day.dayNumber, WritableRecordBytes(record))) {
            // Blanked again so that nothing from a failed read stays. The day still gets its
            // record, which keeps the result in step with days.
            record = BlankDayRecord();
        }
        records.push_back(record);
    }
    return records;
}

}  // namespace glu
