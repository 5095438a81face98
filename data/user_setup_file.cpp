/*
 * Finds, loads and saves the fixed-length records of users by a linear scan of their file. Opening
 * counts the records, and that count bounds each scan. A look-up fills the current record and a
 * separate copy of its events; callers edit both, and a save puts the events back before it
 * writes. The record number and not-found flag left by the look-up decide where the save goes, so
 * a look-up has to come first. The default record has to be built before a failed look-up hands it
 * out.
 */
#include "data/user_setup_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace glu {

namespace {

// A look-up reads the file in blocks of records, so a long file is neither
// read record by record nor held in memory.
constexpr std::int64_t LookupBlockRecords = 256;

bool HasUserId(std::string_view record, std::string_view key) {
    return key.size() == 3 && record.substr(0, 3) == key;
}

}  // namespace

std::optional<FoundUserSetup> FindUserSetupRecord(const RecordFile& file, std::int64_t recordCount,
                                                  std::string_view lookupId) {
    std::string key(lookupId);
    // A longer key is left as it is: cut to three characters, "ABCD" would find the user "ABC".
    if (key.size() < 3) key.resize(3, ' ');
    std::vector<char> block;
    for (std::int64_t first = 1; first <= recordCount; first += LookupBlockRecords) {
        // Record numbers start at 1. For 600 records the blocks start at 1, 257 and 513, and the
        // last asks for 600 - 513 + 1 = 88 records.
        const std::int64_t wanted = std::min(LookupBlockRecords, recordCount - first + 1);
        block.resize(static_cast<std::size_t>(wanted * UserSetupRecordLength));
        const std::int64_t read = file.ReadRecords(first, block);
        for (std::int64_t index = 0; index < read; ++index) {
            const std::string_view record(block.data() + index * UserSetupRecordLength,
                                          UserSetupRecordLength);
            if (HasUserId(record, key)) {
                FoundUserSetup found{first + index, {}};
                std::memcpy(&found.record, record.data(), sizeof found.record);
                return found;
            }
        }
        // A short block means the file ended before recordCount records, so no later block can
        // hold one.
        if (read < wanted) break;
    }
    return std::nullopt;
}

UserSetupRecord BlankUserSetupRecord() {
    return BlankRecord<UserSetupRecord>();
}

UserSetupFile::UserSetupFile()
    : currentRecord_(BlankUserSetupRecord()),
      defaultRecord_(BlankUserSetupRecord()),
      workingEvents_(BlankUserSetupRecord().events) {}

void UserSetupFile::InitDefaultUserSetup() {
    defaultRecord_ = BlankUserSetupRecord();
    SetFieldText(defaultRecord_.insulinDependent, "Y");
    SetFieldText(defaultRecord_.timeFormat, "12");
    SetFieldRightAligned(defaultRecord_.targetLow, "60");
    SetFieldRightAligned(defaultRecord_.targetHigh, "140");
    SetFieldText(defaultRecord_.bgUnit, "N");
}

std::optional<FileOpenFailure> UserSetupFile::OpenUserSetupFile(const std::string& dataPath,
                                                                bool mustExist, FileLock lock) {
    const std::string name = dataPath + std::string(UserSetupFileName);
    // Cleared first, so that a look-up after a failed open scans nothing.
    recordCount_ = 0;
    int error = 0;
    // The random-access open creates a missing file, so its absence has to be noticed before that.
    if (mustExist) error = file_.OpenForReading(name);
    if (error == 0) error = file_.OpenForRandomAccess(name, lock);
    if (error != 0) return FileOpenFailure{error, name};
    recordCount_ = file_.RecordCount();
    return std::nullopt;
}

bool UserSetupFile::FindUserSetup(std::string_view lookupId) {
    const std::optional<FoundUserSetup> found = FindUserSetupRecord(file_, recordCount_, lookupId);
    notFound_ = !found;
    if (found) {
        currentRecord_ = found->record;
        currentRecordNumber_ = found->recordNumber;
    } else {
        // The default record has a blank user ID, so the caller sets the ID before saving.
        // currentRecordNumber_ keeps its old value, which a save ignores while notFound_ is set.
        currentRecord_ = defaultRecord_;
    }
    workingEvents_ = currentRecord_.events;
    return found.has_value();
}

void UserSetupFile::SaveUserSetup(std::string_view todayDate) {
    // After a failed look-up the record goes after the last one.
    const std::int64_t number = notFound_ ? recordCount_ + 1 : currentRecordNumber_;
    SetFieldText(currentRecord_.lastChangeDate, todayDate);
    currentRecord_.events = workingEvents_;
    currentRecord_.recordEnd = RecordEnd;
    file_.WriteRecord(number, RecordBytes(currentRecord_));
    // An append raises the count by one; overwriting an earlier record must not lower it.
    recordCount_ = std::max(recordCount_, number);
    currentRecordNumber_ = number;
    // Saving the same user again overwrites the record just appended.
    notFound_ = false;
}

}  // namespace glu
