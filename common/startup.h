// Program start-up, the header row every screen begins with, and the end of a run.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/file_failure.h"
#include "common/session.h"

namespace glu {

// What differs between the programs' start-ups.
struct StartupProfile {
    std::string title;        // ProgramTitle, centred in the header row
    bool setsColors = false;  // sets NormalColor on BackgroundColor before the banner
    // Runs right after the banner, before the user ID and data path are taken.
    std::function<void(Session&)> afterBanner;
};

// Fills the start-up state and leaves the banner on the screen.
void RunStartup(Session& session, const StartupProfile& profile);

// Clears the screen and writes the header row; the cursor ends on row 2, column 1.
void ShowHeader(Session& session);
// Writes the header row again, with the title as it now stands, and leaves
// the cursor where it was.
void ShowTitle(Session& session);

// The header row and the two ownership lines; the cursor ends on row 4, column 1.
void ShowBanner(Session& session);

// Ends the run normally. Files are closed as the run unwinds to its entry point.
[[noreturn]] void EndProgram();

// The default user ID from the argument text, else GLUID: upper case, padded
// with blanks to at least three characters, three blanks when none is given.
std::string DefaultUserId(const std::string& argumentText, const std::string& gluid);

// Ends the run on a failure of the files that no screen shows (a read or write
// after the open): the message "Cannot <action> <file>: <reason>" is shown once
// the terminal is restored.
[[noreturn]] void EndRunOnFailure(std::string_view action, const FileFailure& failure);

// Runs a program's body, turning the ways a run ends into its outcome.
RunOutcome RunProgram(const std::function<void()>& body);

}  // namespace glu
