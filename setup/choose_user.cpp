#include <algorithm>
#include <optional>

#include "common/field_input.h"
#include "common/startup.h"
#include "common/text.h"
#include "setup/setup_program.h"

namespace glu::setup {
namespace {

constexpr std::string_view ChooseUserMessage =
    "***  ESC or ENTER to QUIT  **  ID to Create or Change Set-Up  ***";
constexpr std::string_view UnusableIdMessage =
    "** An ID needs a character other than a blank, and no / or \\ **";
constexpr std::string_view UserIdLabel = "Enter your USER ID (ie. Initials)...... [";
constexpr int UserIdRow = 3;
constexpr int UserIdColumn = 42;
constexpr int UserIdLength = 3;
constexpr int NewUserColumn = 65;
constexpr std::int64_t MaxUsers = 4;

// A user ID is three characters in the file, so a longer one is cut as the
// new record's ID is: ABCD looks up ABC, and saving it again finds it.
std::string LookupKey(std::string_view id) {
    std::string key(id.substr(0, UserIdLength));
    key.resize(UserIdLength, ' ');
    return key;
}

// A new user's ID names the user's diary, GLUP-<ID>.DAT: it must hold a
// character other than a blank, and none that a file name cannot hold or
// that would lead into another directory.
bool CanNameADiary(std::string_view key) {
    if (IsBlank(key)) return false;
    return std::none_of(key.begin(), key.end(), [](char c) {
        const auto code = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || code < 32 || code == 127;
    });
}

}  // namespace

SetupStep SetupProgram::ChooseUser() {
    StartupState& startup = session_.startup;
    // The way back from a cancelled form always asks for the ID.
    if (session_.field.LastKey == KeyEsc) startup.UserId = "   ";
    ShowHeader(session_);
    session_.field.MessageText = ChooseUserMessage;
    ShowMessageLine(session_);
    session_.console.SetCursorVisible(true);
    while (true) {
        WriteAt(UserIdRow, 1, std::string(UserIdLabel) + startup.UserId + "]");
        std::string key;
        if (IsBlank(startup.UserId)) {
            const std::optional<std::string> typed = TypedUserId();
            if (!typed) return SetupStep::End;
            key = *typed;
        } else {
            key = startup.UserId;
        }
        key = LookupKey(key);
        // An ID on file stays usable, whatever it holds.
        bool found = false;
        if (auto failure = users_.FindUserSetup(key, found)) EndRunOnFailure("read", *failure);
        if (found) return EnterForm();
        if (CanNameADiary(key)) return AdmitNewUser(key);
        // Asked for again on a row of its own: a longer preset ID leaves nothing behind.
        startup.UserId = "   ";
        WriteAt(UserIdRow, 1, std::string(ScreenColumns, ' '));
        session_.field.MessageText = UnusableIdMessage;
        ShowMessageLine(session_);
    }
}

// The ID typed at the prompt, upper case; none when nothing was typed. The
// ending key is not dispatched: Esc after typing AB looks up AB as Enter does.
std::optional<std::string> SetupProgram::TypedUserId() {
    session_.console.SetCursor(UserIdRow, UserIdColumn);
    session_.work.WorkText = session_.startup.UserId;
    session_.field.FieldLength = UserIdLength;
    session_.field.UpperCaseFlag = "Y";
    InputField(session_);
    if (session_.field.EnteredCount == 0) return std::nullopt;
    WriteAt(UserIdRow, UserIdColumn, LookupKey(session_.work.WorkText));
    return session_.work.WorkText;
}

SetupStep SetupProgram::AdmitNewUser(const std::string& key) {
    WriteAt(UserIdRow, NewUserColumn, "** New User **");
    SetFieldText(users_.CurrentRecord().userId, key);
    if (users_.RecordCount() >= MaxUsers) {
        session_.field.MessageText = "MAX = 4 USERS..";
        WriteAt(24, 10, session_.field.MessageText + " [ ]");
        WaitKey(session_);
        return SetupStep::End;
    }
    return EnterForm();
}

}  // namespace glu::setup
