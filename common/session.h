// The state of the console foundation for one program run: what the programs
// share as the start-up state, the field-input globals and the date work area.
// Each run owns one Session, so two runs can live side by side in a test.
#pragma once

#include <string>

#include "common/keys.h"
#include "common/platform.h"

namespace glu {

enum class ProgramId { Setup, Posting, Report, LogSheet };

struct StartupState {
    std::string TodayDate;     // "mm-dd-yy", the system date at start
    std::string ProgramTitle;  // centred in the header row
    std::string UserId;        // upper case, at least 3 characters; three blanks when none given
    std::string DataPath;      // GLUPATH as it is: the prefix of every data file name
};

// The text and the (year, day number) pair every date and time routine works
// on. WorkText is also the value of the field being edited.
struct WorkArea {
    std::string WorkText;
    int WorkYear = 0;        // two-digit year
    int WorkDayNumber = 0;   // day of the year
    std::string TimeFormat;  // "24" for the 24-hour form, anything else 12-hour
};

struct FieldState {
    int FieldLength = 0;        // in: the width; out: the count entered
    std::string UpperCaseFlag;  // "Y": the next field is upper case
    std::string NumericFlag;    // "Y": the next field is numeric
    std::string DateFlag;       // "Y": the next field is a date, typed with "-", "." or "/"
    int EnteredCount = 0;       // 0: the field was left untouched
    Key LastKey;                // the key that ended the last field or prompt
    std::string MessageText;    // the text for the message line
};

// What the field editor keeps from one call to the next.
struct EditorState {
    int cursorBottomLine = 0;  // 0 until the first call reads the video mode
};

struct Session {
    Session(const Platform& platform, ProgramId id)
        : console(platform.console),
          clock(platform.clock),
          environment(platform.environment),
          disk(platform.disk),
          argumentText(platform.argumentText),
          program(id) {}

    Console& console;
    const Clock& clock;
    const Environment& environment;
    Disk& disk;
    std::string argumentText;
    ProgramId program;

    StartupState startup;
    WorkArea work;
    FieldState field;
    EditorState editor;
};

}  // namespace glu
