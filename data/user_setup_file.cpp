/*
 * Finds a user's set-up record by scanning the file from its first record, and writes it back in
 * place or after the last one. The free look-up serves both a one-off read and the class, which
 * keeps the file open and remembers where its last look-up ended. That memory decides where a save
 * goes, so a look-up comes before a save. Events are edited in a separate working copy that joins
 * the record only when it is saved.
 */
#include "data/user_setup_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/dates.h"

namespace glu {

UserTargets UserTargetsOf(const UserSetupRecord& user) {
    return {.low = ReadNumber(FieldView(user.targetLow)),
            .high = ReadNumber(FieldView(user.targetHigh))};
}

namespace {

// A look-up reads the file in blocks of records, so a long file is neither
// read record by record nor held in memory.
constexpr std::int64_t LookupBlockRecords = 256;

bool HasUserId(std::string_view record, std::string_view key) {
    return key.size() == 3 && record.substr(0, 3) == key;
}

}  // namespace

FileResult FindUserSetupRecord(const RecordFile& file, std::int64_t recordCount,
                               std::string_view lookupId, std::optional<FoundUserSetup>& found) {
    found.reset();
    std::string key(lookupId);
    // Only short keys are padded: "AB" becomes "AB ", while "ABCD" keeps its four characters and
    // so matches no record.
    if (key.size() < 3) key.resize(3, ' ');
    std::vector<char> block;
    for (std::int64_t first = 1; first <= recordCount; first += LookupBlockRecords) {
        // The last block is cut to what is left: 300 records are read as 256 and then 44.
        const std::int64_t wanted = std::min(LookupBlockRecords, recordCount - first + 1);
        block.resize(static_cast<std::size_t>(wanted * UserSetupRecordLength));
        std::int64_t read = 0;
        if (FileResult failure = file.ReadRecords(first, block, read)) return failure;
        for (std::int64_t index = 0; index < read; ++index) {
            const std::string_view record(block.data() + index * UserSetupRecordLength,
                                          UserSetupRecordLength);
            if (HasUserId(record, key)) {
                // Record numbers start at 1 and index at 0, so index 3 of the block that starts at
                // 257 is record 260.
                found = FoundUserSetup{first + index, {}};
                std::memcpy(&found->record, record.data(), sizeof found->record);
                return std::nullopt;
            }
        }
        // Fewer records than asked for means the file ends before recordCount, so no later block
        // is tried.
        if (read < wanted) break;
    }
    return std::nullopt;
}

FileResult ReadUserSetup(Disk& disk, const std::string& dataPath, std::string_view lookupId,
                         std::optional<UserSetupRecord>& user) {
    user.reset();
    RecordFile file(UserSetupRecordLength, disk);
    if (FileResult failure = file.OpenForReading(dataPath + std::string(UserSetupFileName))) {
        return failure;
    }
    std::int64_t count = 0;
    if (FileResult failure = file.CountRecords(count)) return failure;
    std::optional<FoundUserSetup> found;
    FileResult failure = FindUserSetupRecord(file, count, lookupId, found);
    if (found) user = found->record;
    return failure;
}

UserSetupRecord BlankUserSetupRecord() {
    return BlankRecord<UserSetupRecord>();
}

UserSetupRecord NewUserSetupRecord() {
    UserSetupRecord record = BlankUserSetupRecord();
    SetFieldText(record.insulinDependent, "Y");
    SetFieldText(record.timeFormat, "12");
    // Right-aligned in three characters, this is stored as " 60".
    SetFieldRightAligned(record.targetLow, "60");
    SetFieldRightAligned(record.targetHigh, "140");
    SetFieldText(record.bgUnit, "N");
    return record;
}

UserSetupFile::UserSetupFile(Disk& disk)
    : file_(UserSetupRecordLength, disk),
      currentRecord_(BlankUserSetupRecord()),
      defaultRecord_(BlankUserSetupRecord()),
      workingEvents_(BlankUserSetupRecord().events) {}

// Until this is called the default record is all blanks, and a look-up that finds no one gives
// that.
void UserSetupFile::InitDefaultUserSetup() {
    defaultRecord_ = NewUserSetupRecord();
}

FileResult UserSetupFile::OpenUserSetupFile(const std::string& dataPath, bool mustExist,
                                            FileLock lock) {
    const std::string name = dataPath + std::string(UserSetupFileName);
    recordCount_ = 0;
    FileResult failure;
    if (mustExist) failure = file_.OpenForReading(name);
    // A reader, which takes no lock, keeps the file open for reading only, so
    // that it runs on a diary it may not change (a backup, a read-only mount).
    const bool reader = mustExist && lock == FileLock::None;
    if (!failure && !reader) failure = file_.OpenForRandomAccess(name, lock);
    if (!failure) failure = file_.CountRecords(recordCount_);
    // A failed count also closes the file, so no failure leaves it open.
    if (failure) file_.Close();
    return failure;
}

FileResult UserSetupFile::FindUserSetup(std::string_view lookupId, bool& found) {
    std::optional<FoundUserSetup> record;
    FileResult failure = FindUserSetupRecord(file_, recordCount_, lookupId, record);
    notFound_ = !record;
    if (record) {
        currentRecord_ = record->record;
        currentRecordNumber_ = record->recordNumber;
    } else {
        // The ID looked up is not copied in: userId stays blank until the caller fills it.
        // currentRecordNumber_ keeps its old value, which a save ignores while notFound_ is set.
        currentRecord_ = defaultRecord_;
    }
    // Replaces any unsaved edits to the working events.
    workingEvents_ = currentRecord_.events;
    found = record.has_value();
    return failure;
}

FileResult UserSetupFile::SaveUserSetup(std::string_view todayDate) {
    // After a failed look-up the record goes after the last one.
    const std::int64_t number = notFound_ ? recordCount_ + 1 : currentRecordNumber_;
    SetFieldText(currentRecord_.lastChangeDate, todayDate);
    // Changes made directly to the current record's events are lost here; only the working events
    // are saved.
    currentRecord_.events = workingEvents_;
    currentRecord_.recordEnd = RecordEnd;
    if (FileResult failure = file_.WriteRecords(number, RecordBytes(currentRecord_))) {
        return failure;
    }
    // With 5 records, an append as number 6 raises the count to 6, while overwriting record 2
    // leaves it at 5. A failed write returns before this, so a retry goes to the same number.
    recordCount_ = std::max(recordCount_, number);
    currentRecordNumber_ = number;
    // Saving the same user again overwrites the record just appended.
    notFound_ = false;
    return std::nullopt;
}

}  // namespace glu
