// glu-log, the log-sheet program: prints blank log sheets for one user and a
// run of days from a chosen date, headed by the user's events and usual doses,
// to be filled in by hand and posted later.
#pragma once

#include "common/platform.h"

namespace glu::logsheet {

RunOutcome RunLogSheetProgram(const Platform& platform);

}  // namespace glu::logsheet
