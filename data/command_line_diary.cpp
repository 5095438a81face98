/*
 * Turns failures from the set-up file and the diary into CommandLineFailure exceptions, so a
 * caller gets either an open diary with its user's record or an exception.
 */
#include "data/command_line_diary.h"

#include <optional>

#include "common/command_line.h"
#include "common/text.h"

namespace glu {

void ThrowOnFileFailure(const FileResult& failure) {
    if (failure) throw CommandLineFailure(FileErrorStatus, FailureMessage(*failure));
}

UserSetupRecord CommandLineUser(Disk& disk, const std::string& dataPath, std::string_view userId) {
    std::optional<UserSetupRecord> user;
    ThrowOnFileFailure(ReadUserSetup(disk, dataPath, userId, user));
    if (!user) {
        // Trailing blanks only pad the ID; a leading one is part of it and stays in the message,
        // as in ' A'.
        const std::string_view shown = TrimTrailingBlanks(userId);
        throw CommandLineFailure(UsageErrorStatus, dataPath + std::string(UserSetupFileName) +
                                                       ": no user '" + std::string(shown) + "'");
    }
    return *user;
}

CommandLineDiary OpenCommandLineDiary(Disk& disk, const Clock& clock, const std::string& dataPath,
                                      std::string_view userId) {
    // The braces are evaluated left to right, so an unknown user throws before the diary is
    // opened.
    CommandLineDiary opened{CommandLineUser(disk, dataPath, userId), Diary(disk)};
    ThrowOnFileFailure(
        opened.diary.OpenExisting(dataPath, userId, DiaryAccess::Read, SystemToday(clock)));
    return opened;
}

}  // namespace glu
