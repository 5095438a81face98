// The file-open error screen: a guarded open of a data file that fails shows
// the error number and the full name of the file looked for, with a hint to
// check the data directory, instead of a bare system message.
#pragma once

#include <string>

#include "common/file_system.h"
#include "common/session.h"

namespace glu {

// Written below whatever is on the screen, from the cursor's row. The set-up,
// posting and log-sheet programs then end (the last two after a key); the
// report program returns, to go on at its End of report step.
void ShowFileOpenError(Session& session, int errorNumber, const std::string& fileName);
// The same screen for a failure of the data files, with what is wrong with the
// file on a row of its own when it opened but cannot be used.
void ShowFileOpenFailure(Session& session, const FileOpenFailure& failure);

}  // namespace glu
