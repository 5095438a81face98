// The information text screen: at start-up the set-up, posting and log-sheet
// programs show a text file from the data directory (a note on how to use the
// program) and wait for a key; Esc ends the program. A missing file is skipped
// without a word; the report program has none.
#pragma once

#include "common/session.h"

namespace glu {

// Each line is written as stored, its CR LF or LF end taken off: read as
// UTF-8 when it is valid UTF-8, else as Latin-1, one column a character. A
// control character (C0, DEL, C1) is shown as "?" so that no byte of the file
// can steer the terminal. A file that is there but cannot be opened or read
// (a link, a FIFO, a permission or an I/O error) is told of on a line of its
// own, "NAME: reason", after the lines read before the failure, and the
// prompt follows as after the whole text.
void ShowInfoScreen(Session& session);

}  // namespace glu
