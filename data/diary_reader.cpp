#include "data/diary_reader.h"

#include "common/command_line.h"
#include "common/date_range.h"
#include "common/open_failure_text.h"
#include "common/text.h"
#include "data/sensor_store.h"

namespace glu {

namespace {

void ThrowOnOpenFailure(const std::optional<FileOpenFailure>& failure) {
    if (failure) {
        throw CommandLineFailure(FileErrorStatus,
                                 failure->fileName + ": " + FailureReason(*failure));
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
    if (!first || !last) return {};
    return DaysFromTo(*first, *last);
}

DiaryReader OpenCommandLineDiary(const std::string& dataPath, std::string_view userId) {
    DiaryReader diary;
    ThrowOnOpenFailure(diary.OpenUserSetupFile(dataPath));
    if (!diary.FindUserSetup(userId)) {
        const std::string_view shown = TrimTrailingBlanks(userId);
        throw CommandLineFailure(UsageErrorStatus, dataPath + std::string(UserSetupFileName) +
                                                       ": no user '" + std::string(shown) + "'");
    }
    ThrowOnOpenFailure(diary.OpenDailyLogFile(dataPath, userId));
    // A user whose diary holds only a sensor's readings has a diary too.
    std::vector<int> sensorYears;
    ThrowOnOpenFailure(diary.Days().Sensors().YearsOnFile(sensorYears));
    if (!diary.Days().HasFiles() && sensorYears.empty()) {
        ThrowOnOpenFailure(FileOpenFailure{ErrorFileNotFound, DailyLogFileName(dataPath, userId)});
    }
    return diary;
}

}  // namespace glu
