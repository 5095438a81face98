/*
 * Sets a run up, draws its top rows and turns its end into an outcome. RunStartup fills
 * session.startup and draws through ShowBanner, ShowHeader and WriteHeaderRow, which reads the
 * title from there, so the title has to be stored before the first drawing. EndProgram and
 * EndRunOnFailure end a run by throwing; RunProgram catches that around the body, after the body's
 * locals are destroyed.
 */
#include "common/startup.h"

#include <exception>

#include "common/column_placement.h"
#include "common/dates.h"
#include "common/field_input.h"
#include "common/text.h"

namespace glu {
namespace {

// The two ownership lines under the header row.
constexpr std::string_view OwnershipLine1 = "GLU Diary - a personal blood-glucose and insulin log";
constexpr std::string_view OwnershipLine2 = "Free software under the MIT License";
constexpr int OwnershipColumn = 21;
constexpr int TimeColumn = 65;

// The row: "Date: " and the system date, the centred title, "Time: " and the
// system time.
void WriteHeaderRow(Session& session) {
    Console& console = session.console;
    console.SetCursor(1, 1);
    console.Write("Date: " + session.clock.SystemDate());
    const std::string& title = session.startup.ProgramTitle;
    console.SetCursor(1, CentredColumn(title.size()));
    console.Write(title);
    console.SetCursor(1, TimeColumn);
    console.Write("Time: " + session.clock.SystemTime());
}

}  // namespace

// A blank argument falls through to gluid. Only a to z are raised, other bytes stay, and a long ID
// is not cut: "ab" gives "AB ", "anna" gives "ANNA".
std::string DefaultUserId(const std::string& argumentText, const std::string& gluid) {
    std::string id = argumentText;
    if (IsBlank(id)) id = gluid;
    if (IsBlank(id)) return "   ";
    for (char& c : id) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    if (id.size() < 3) id.resize(3, ' ');
    return id;
}

void RunStartup(Session& session, const StartupProfile& profile) {
    StartupState& startup = session.startup;
    startup.TodayDate = TwoDigitYearDate(session.clock.SystemDate());
    startup.ProgramTitle = profile.title;
    if (profile.setsColors) session.console.SetColors(NormalColor, BackgroundColor);
    ShowBanner(session);
    // The data path never changes during a run, so it is known before the
    // program's own step; the log-sheet program reads its information file there.
    startup.DataPath = session.environment.Value("GLUPATH");
    // The user ID is worked out after this step, so a UserId stored by it is overwritten, while a
    // change to argumentText still counts.
    if (profile.afterBanner) profile.afterBanner(session);
    startup.UserId = DefaultUserId(session.argumentText, session.environment.Value("GLUID"));
}

void ShowHeader(Session& session) {
    Console& console = session.console;
    console.SetScrollingRegion(1, ScreenRows);
    console.ClearScreen();
    WriteHeaderRow(session);
    console.NewLine();
}

void ShowTitle(Session& session) {
    Console& console = session.console;
    const int row = console.CursorRow();
    const int column = console.CursorColumn();
    console.SetCursor(1, 1);
    // WriteHeaderRow writes three separate pieces, so without the blanks the ends of a longer
    // former title would stay beside a shorter one.
    console.Write(std::string(ScreenColumns, ' '));
    WriteHeaderRow(session);
    console.SetCursor(row, column);
}

void ShowBanner(Session& session) {
    ShowHeader(session);
    Console& console = session.console;
    console.SetCursor(2, OwnershipColumn);
    console.Write(OwnershipLine1);
    console.SetCursor(3, OwnershipColumn);
    console.Write(OwnershipLine2);
    console.SetCursor(4, 1);
}

void EndProgram() {
    throw RunEnded(0);
}

void EndRunOnFailure(std::string_view action, const FileFailure& failure) {
    throw FatalError("Cannot " + std::string(action) + " " + FailureMessage(failure));
}

RunOutcome RunProgram(const std::function<void()>& body) {
    try {
        body();
        return {};
    } catch (const RunEnded& ended) {
        // The status is passed on with no message: a run stopped by SIGTERM (15) ends with 128 +
        // 15 = 143.
        return {ended.ExitStatus(), ""};
    } catch (const FatalError& failure) {
        return {1, failure.what()};
    } catch (const std::exception& failure) {
        // Comes last, as this handler would also take any type derived from std::exception;
        // anything else thrown passes through to the caller.
        return {70, std::string("internal error: ") + failure.what()};
    }
}

}  // namespace glu
