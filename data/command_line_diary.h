// A command-line program's way into a user's diary: the user's set-up record,
// looked up as every program looks it up, and the diary opened through the
// Diary, the one door. The command-line programs turn a failure of the files
// into their message here, at one place: a CommandLineFailure, a file error
// naming the file.
#pragma once

#include <string>
#include <string_view>

#include "common/disk.h"
#include "common/file_failure.h"
#include "common/platform.h"
#include "data/diary.h"
#include "data/user_setup_file.h"

namespace glu {

// Throws CommandLineFailure, a file error, for a failure.
void ThrowOnFileFailure(const FileResult& failure);

// The set-up record of userId in dataPath + "GLU-USU.DAT". Throws
// CommandLineFailure: a file that cannot be read is a file error, a user the
// file does not hold a usage error.
UserSetupRecord CommandLineUser(Disk& disk, const std::string& dataPath, std::string_view userId);

struct CommandLineDiary {
    UserSetupRecord user;
    Diary diary;
};

// The user's set-up record and diary, opened for reading; a user with
// neither a daily log file nor a sensor file is the daily log's missing file
// (53), a year record later than the clock's year is refused. Throws
// CommandLineFailure as CommandLineUser does.
CommandLineDiary OpenCommandLineDiary(Disk& disk, const Clock& clock, const std::string& dataPath,
                                      std::string_view userId);

}  // namespace glu
