// What the set-up program's tests share: screen rows built from their columns,
// and a runner of the program over a user set-up file of the users given.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/keys.h"
#include "setup/setup_program.h"
#include "testing/program_runner.h"
#include "testing/record_builder.h"

namespace glu::testing {

inline std::string Padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// A screen row from its pieces, each at its column, trailing blanks dropped
// as MemoryConsole::Row gives it.
inline std::string RowOf(std::initializer_list<std::pair<int, std::string>> pieces) {
    std::string row;
    for (const auto& [column, text] : pieces) {
        row = Padded(row, static_cast<std::size_t>(column - 1)) + text;
    }
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

// The whole screen as MemoryConsole::Text gives it, from its rows that are not empty.
inline std::string ScreenOf(const std::map<int, std::string>& rows) {
    std::string screen;
    const int lastRow = rows.empty() ? 0 : rows.rbegin()->first;
    for (int row = 1; row <= lastRow; ++row) {
        if (auto found = rows.find(row); found != rows.end()) screen += found->second;
        if (row < lastRow) screen += '\n';
    }
    return screen;
}

inline const std::string HeaderRow =
    RowOf({{1, "Date: 01-05-1996"}, {28, "** SETUP GLU USER DATA **"}, {65, "Time: 10:30:00"}});
inline const std::string ChooseUserMessage =
    "***  ESC or ENTER to QUIT  **  ID to Create or Change Set-Up  ***";
inline const std::string FormMessage =
    "Enter = NoChange - Up/DwArw, Bk/Tab, Home to Edit - Esc = New ID";
inline const std::string SavePrompt =
    " ESC = Cancel, UpArw/Home = Edit, Enter = OK (Save to file)--> [ ]";
inline const std::string UserFileName = "GLU-USU.DAT";

inline std::string UserIdRow(const std::string& id) {
    return "Enter your USER ID (ie. Initials)...... [" + id + "]";
}

// Runs glu-su with the runner's console, data directory and arguments.
class SetupRun {
  public:
    RunOutcome RunSetup() { return runner.Run(setup::RunSetupProgram); }
    void Keys(std::initializer_list<Key> keys) {
        for (const Key& key : keys) runner.Console().Press(key);
    }
    void Type(std::string_view text) { runner.Console().Type(text); }
    // Types a field's text and leaves the field with the key.
    void Field(std::string_view text, const Key& key = KeyEnter) {
        Type(text);
        runner.Console().Press(key);
    }
    std::string UserFile() const { return runner.ReadDataFile(UserFileName); }
    void WriteUsers(const std::vector<UserFields>& users, const std::string& tail = "") {
        runner.WriteDataFile(UserFileName, UserSetupBytes(users) + tail);
    }
    std::string Row(int row) const { return runner.Row(row); }

    ProgramRunner runner;
};

}  // namespace glu::testing
