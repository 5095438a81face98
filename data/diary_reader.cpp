#include "data/diary_reader.h"

#include <algorithm>
#include <span>

#include "common/command_line.h"
#include "common/open_failure_text.h"

namespace glu {

namespace {

void ThrowOnOpenFailure(const std::optional<FileOpenFailure>& failure) {
    if (failure) {
        throw CommandLineFailure(
            FileErrorStatus, failure->fileName + ": " + OpenFailureReason(failure->errorNumber));
    }
}

}  // namespace

std::optional<FileOpenFailure> DiaryReader::OpenUserSetupFile(const std::string& dataPath) {
    const std::string name = dataPath + std::string(UserSetupFileName);
    userCount_ = 0;
    const int error = userSetupFile_.OpenForReading(name);
    if (error != 0) return FileOpenFailure{error, name};
    userCount_ = userSetupFile_.RecordCount();
    return std::nullopt;
}

bool DiaryReader::FindUserSetup(std::string_view lookupId) {
    const std::optional<FoundUserSetup> found =
        FindUserSetupRecord(userSetupFile_, userCount_, lookupId);
    if (found) userSetup_ = found->record;
    return found.has_value();
}

std::optional<FileOpenFailure> DiaryReader::OpenDailyLogFile(const std::string& dataPath,
                                                             std::string_view userId) {
    const std::string name = DailyLogFileName(dataPath, userId);
    days_.clear();
    RecordFile file(DayRecordLength);
    const int error = file.OpenForReading(name);
    if (error != 0) return FileOpenFailure{error, name};
    // Only days 1 to 366 have a record, so a longer file is read no further.
    days_.resize(static_cast<std::size_t>(std::min(file.RecordCount(), LongestYearDays)));
    if (!days_.empty()) {
        const std::span<char> bytes(reinterpret_cast<char*>(days_.data()),
                                    days_.size() * sizeof(DayRecord));
        days_.resize(static_cast<std::size_t>(file.ReadRecords(1, bytes)));
    }
    return std::nullopt;
}

DayRecord DiaryReader::LoadDay(std::int64_t recordNo) const {
    if (recordNo < 1 || static_cast<std::uint64_t>(recordNo) > days_.size()) {
        return BlankDayRecord();
    }
    return days_[static_cast<std::size_t>(recordNo - 1)];
}

DiaryReader OpenCommandLineDiary(const std::string& dataPath, std::string_view userId) {
    DiaryReader diary;
    ThrowOnOpenFailure(diary.OpenUserSetupFile(dataPath));
    if (!diary.FindUserSetup(userId)) {
        const std::string_view shown = userId.substr(0, userId.find_last_not_of(' ') + 1);
        throw CommandLineFailure(UsageErrorStatus, dataPath + std::string(UserSetupFileName) +
                                                       ": no user '" + std::string(shown) + "'");
    }
    ThrowOnOpenFailure(diary.OpenDailyLogFile(dataPath, userId));
    return diary;
}

}  // namespace glu
