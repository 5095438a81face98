#include "data/daily_log_file.h"

#include <algorithm>

namespace glu {

namespace {

bool IsDayOfYear(std::int64_t recordNo) {
    return recordNo >= 1 && recordNo <= LongestYearDays;
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

EventEntry UsualEntry(const EventSetup& event) {
    EventEntry entry;
    entry.time = event.usualTime;
    BlankField(entry.bg);
    entry.units = event.usualUnits;
    entry.insulinType = event.usualType;
    entry.userCode = event.usualCode;
    return entry;
}

}  // namespace

std::string DailyLogShortName(std::string_view userId) {
    return "GLUP-" + std::string(WithoutTrailingBlanks(userId));
}

std::string DailyLogFileName(const std::string& dataPath, std::string_view userId) {
    return dataPath + DailyLogShortName(userId) + ".DAT";
}

DayRecord BlankDayRecord() {
    return BlankRecord<DayRecord>();
}

DailyLogFile::DailyLogFile()
    : recordBuffer_(BlankDayRecord()), workingEntries_(BlankDayRecord().entries) {}

std::optional<FileOpenFailure> DailyLogFile::OpenDailyLogFile(const std::string& dataPath,
                                                              std::string_view userId,
                                                              bool mustExist, FileLock lock) {
    // Closed first, so that reopening the same user's file does not meet its own lock.
    file_.Close();
    recordCount_ = 0;
    shortName_ = DailyLogShortName(userId);
    const std::string name = DailyLogFileName(dataPath, userId);
    int error = 0;
    if (mustExist) error = file_.OpenForReading(name);
    if (error == 0) error = file_.OpenForRandomAccess(name, lock);
    if (error != 0) return FileOpenFailure{error, name};
    recordCount_ = file_.RecordCount();
    return std::nullopt;
}

void DailyLogFile::LoadDay(std::int64_t recordNo, std::string_view fillMode,
                           const EventSetups& usualEvents) {
    recordBuffer_ = BlankDayRecord();
    if (IsDayOfYear(recordNo) && recordNo <= recordCount_) {
        file_.ReadRecord(recordNo, WritableRecordBytes(recordBuffer_));
    }
    if (fillMode == "A") {
        workingEntries_ = BlankDayRecord().entries;
    } else if (fillMode == "N") {
        std::transform(usualEvents.begin(), usualEvents.end(), workingEntries_.begin(), UsualEntry);
    } else {
        workingEntries_ = recordBuffer_.entries;
    }
}

bool DailyLogFile::StoreDay(std::int64_t recordNo) {
    if (!IsDayOfYear(recordNo)) return false;
    // A day after the end of the file is preceded by empty days, so that the
    // count stays the highest day written; gap and day go out in one write.
    const std::int64_t first = std::min(recordCount_ + 1, recordNo);
    const DayRecord blank = BlankDayRecord();
    std::string records;
    records.reserve(static_cast<std::size_t>((recordNo - first + 1) * DayRecordLength));
    for (std::int64_t number = first; number < recordNo; ++number) {
        records += RecordBytes(blank);
    }
    recordBuffer_ = blank;
    recordBuffer_.entries = workingEntries_;
    records += RecordBytes(recordBuffer_);
    file_.WriteRecords(first, records);
    recordCount_ = std::max(recordCount_, recordNo);
    return true;
}

}  // namespace glu
