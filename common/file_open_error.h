// The file-open error screen: a guarded open of a data file that fails shows
// the error number and the full name of the file looked for, with a hint to
// check the data directory, instead of a bare system message.
#pragma once

#include "common/file_failure.h"
#include "common/session.h"

namespace glu {

// Written below whatever is on the screen, from the cursor's row: the error
// number, the file, and what is wrong with it on a row of its own where the
// number does not say it. The set-up, posting and log-sheet programs then end
// (the last two after a key); the report program returns, to go on at its End
// of report step.
void ShowFileOpenError(Session& session, const FileFailure& failure);

}  // namespace glu
