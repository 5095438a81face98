/*
 * Opens the set-up file, looks the user up and only then opens the daily log. The first step that
 * fails ends the work with a CommandLineFailure, so an ID nobody holds is reported as such, not as
 * a missing log.
 */
#include "data/command_line_diary.h"

#include <optional>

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

DiaryReader OpenCommandLineDiary(const std::string& dataPath, std::string_view userId) {
    DiaryReader diary;
    ThrowOnOpenFailure(diary.OpenUserSetupFile(dataPath));
    if (!diary.FindUserSetup(userId)) {
        // For an ID of blanks alone the search gives npos, and npos plus one wraps to 0, so the
        // name shown is empty.
        const std::string_view shown = userId.substr(0, userId.find_last_not_of(' ') + 1);
        throw CommandLineFailure(UsageErrorStatus, dataPath + std::string(UserSetupFileName) +
                                                       ": no user '" + std::string(shown) + "'");
    }
    ThrowOnOpenFailure(diary.OpenDailyLogFile(dataPath, userId));
    return diary;
}

}  // namespace glu
