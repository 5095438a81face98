/*
 * Runs the log-sheet dialogue as a small state machine: choose a user, choose a starting date,
 * print a sheet, offer another. Each step method returns the step that follows, and Run loops
 * until End. The steps share the session's work area, whose year and day number (the work pair)
 * carry the next day to print from the date prompt through PrintDays and back to the prompt.
 * WorkText in that area is scratch space that the date calls overwrite, so a text needed later is
 * copied out first. Start must run before the steps, as it opens the user file and creates the
 * printer.
 */
#include "logsheet/log_sheet_program.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/dates.h"
#include "common/field_input.h"
#include "common/file_open_error.h"
#include "common/info_screen.h"
#include "common/printed_text.h"
#include "common/printer.h"
#include "common/startup.h"
#include "common/text.h"
#include "data/user_setup_file.h"
#include "logsheet/log_sheet_layout.h"

namespace glu::logsheet {
namespace {

constexpr std::string_view ProgramTitle = "GLU LOG SHEET";
constexpr std::string_view PrinterFileName = "GLU-LOG.PRN";
// As wide as the ID field; put in place of an ID that was not found, it makes SelectUser prompt
// again.
constexpr std::string_view BlankUserId = "   ";

constexpr int UserIdRow = 3;
constexpr int UserIdColumn = 15;
constexpr int NotFoundColumn = 22;
constexpr int UserNameRow = 5;
constexpr int StartingDateRow = 10;
// "Starting Date -------> [" fills columns 1 to 24, so the date takes 25 to 32, the bracket and a
// blank 33 and 34, and the weekday starts at 35.
constexpr int StartingDateColumn = 25;
constexpr int WeekdayColumn = 35;
constexpr int ProgressRow = 15;
constexpr int ProgressColumn = 10;
constexpr int PrinterFailureRow = 17;
constexpr int PrinterFailureRows = 3;  // the most a failure message takes
constexpr int CancelRow = 20;

// What the current sheet is printed from. The starting date is text for the title line; the days
// themselves come from the work pair. The two counts are set by PrintSheetHead.
struct LogSheetState {
    std::string startingDate;  // "mm-dd-yy"
    int definedEvents = 0;
    int daysPerSheet = 0;
};

class LogSheetProgram {
  public:
    explicit LogSheetProgram(const Platform& platform)
        : session_(platform, ProgramId::LogSheet), userSetup_(platform.disk) {}

    void Run();

  private:
    // Print and date steps can follow one another repeatedly; the user is chosen once per run.
    enum class Step { SelectUser, EnterStartingDate, CancelMessage, PrintSheet, PrintAnother, End };

    Step RunStep(Step step);
    void Start();
    Step SelectUser();
    bool ReadUserId();
    void ShowChosenUser();
    Step EnterStartingDate();
    void TakeTypedDate();
    Step ShowCancelMessage();
    Step PrintSheet();
    void PrintSheetHead(PrinterStream& printer);
    void PrintDays(PrinterStream& printer);
    Step OfferAnotherSheet();
    void WriteAt(int row, int column, std::string_view text);

    Session session_;
    UserSetupFile userSetup_;
    LogSheetState state_;
    std::optional<PrinterStream> printer_;  // its default file lies in the data directory
};

void LogSheetProgram::Run() {
    Start();
    Step step = Step::SelectUser;
    while (step != Step::End) step = RunStep(step);
}

LogSheetProgram::Step LogSheetProgram::RunStep(Step step) {
    switch (step) {
        case Step::SelectUser:
            return SelectUser();
        case Step::EnterStartingDate:
            return EnterStartingDate();
        case Step::CancelMessage:
            return ShowCancelMessage();
        case Step::PrintSheet:
            return PrintSheet();
        case Step::PrintAnother:
            return OfferAnotherSheet();
        case Step::End:
            break;
    }
    return Step::End;
}

// The order matters: the character set is checked before anything is shown or opened, and the data
// path is used after start-up has run.
void LogSheetProgram::Start() {
    RequireKnownCharset(session_.environment);
    // The information screen comes right after the banner, from the data directory.
    RunStartup(session_, StartupProfile{std::string(ProgramTitle), false,
                                        [](Session& session) { ShowInfoScreen(session); }});
    userSetup_.InitDefaultUserSetup();
    // A reader takes no lock: the set-up program may hold the file meanwhile.
    if (auto failure =
            userSetup_.OpenUserSetupFile(session_.startup.DataPath, false, FileLock::None)) {
        // An open failure is shown, and after a key the run ends without reaching the steps.
        ShowFileOpenError(session_, *failure);
    }
    // PrintSheet uses the printer without checking that it exists, so it has to be created here.
    // The stop check below captures this object, which must therefore stay in place while the
    // printer lives.
    printer_.emplace(session_.environment,
                     session_.startup.DataPath + std::string(PrinterFileName));
    // A sheet is printed to its end, unless the printer takes no more: then
    // Esc gives it up, and any other key is dropped.
    printer_->SetStopCheck([this] { return session_.console.ReadKey(KeyWait::Poll) == KeyEsc; });
}

// An ID given at start-up is looked up first, without a prompt. If it is not on file, it is
// blanked and the loop goes on as for a typed one.
LogSheetProgram::Step LogSheetProgram::SelectUser() {
    StartupState& startup = session_.startup;
    ShowHeader(session_);
    session_.field.MessageText = "***  ESC or Enter Key to QUIT  **";
    ShowMessageLine(session_);
    for (;;) {
        session_.console.SetCursorVisible(true);
        // The field is shown empty, also for an ID given at start-up.
        WriteAt(UserIdRow, 1, "User I.D.--> [   ]");
        if (IsBlank(startup.UserId) && !ReadUserId()) return Step::End;
        bool found = false;
        // A read failure ends the run, while an ID that is merely not on file leads to another
        // prompt.
        if (auto failure = userSetup_.FindUserSetup(startup.UserId, found)) {
            EndRunOnFailure("read", *failure);
        }
        if (found) break;
        WriteAt(UserIdRow, NotFoundColumn, "Not Found");
        // Without this the next pass would skip ReadUserId and look up the same ID again, without
        // end.
        startup.UserId = BlankUserId;
    }
    ShowChosenUser();
    // Sets the work pair to today, which EnterStartingDate turns back into the date it offers.
    session_.work.WorkText = startup.TodayDate;
    DateToDayNumber(session_.work);
    return Step::EnterStartingDate;
}

// False when the field was left with nothing typed: the user quits.
bool LogSheetProgram::ReadUserId() {
    session_.console.SetCursor(UserIdRow, UserIdColumn);
    session_.work.WorkText.clear();
    session_.field.FieldLength = 3;
    session_.field.UpperCaseFlag = "Y";
    InputField(session_);
    if (session_.field.EnteredCount == 0) return false;
    std::string& id = session_.startup.UserId;
    id = session_.work.WorkText;
    // Pads a short ID to the field's three characters: "JD" becomes "JD ". A longer text would be
    // left as it is.
    id.resize(std::max<std::size_t>(id.size(), 3), ' ');
    return true;
}

void LogSheetProgram::ShowChosenUser() {
    const UserSetupRecord& user = userSetup_.CurrentRecord();
    // PrintSheetHead passes this format on to the set-up block, so it has to be set before the
    // first sheet.
    session_.work.TimeFormat = FieldText(user.timeFormat);
    // Nine blanks, the length of "Not Found", wipe that notice once an ID has been found.
    WriteAt(UserIdRow, NotFoundColumn, "         ");
    WriteAt(UserNameRow, 1, "Print Log Sheet for " + PrintableText(FieldText(user.fullName)));
}

// Offers the date the work pair stands on. Restart and the arrow keys come back to this step,
// which draws the row afresh, so half-typed text disappears.
LogSheetProgram::Step LogSheetProgram::EnterStartingDate() {
    WorkArea& work = session_.work;
    session_.field.MessageText = "Press ESC to Quit";
    ShowMessageLine(session_);
    DayNumberToDate(work);
    // Saved before WeekdayName puts the weekday into the same WorkText.
    state_.startingDate = work.WorkText;
    WeekdayName(work);
    session_.console.SetCursorVisible(true);
    WriteAt(StartingDateRow, 1,
            "Starting Date -------> [" + state_.startingDate + "] " + work.WorkText);

    session_.console.SetCursor(StartingDateRow, StartingDateColumn);
    // WorkText holds the weekday by now; the date goes back in as the field's starting content.
    work.WorkText = state_.startingDate;
    session_.field.FieldLength = 8;
    session_.field.DateFlag = "Y";
    InputField(session_);
    switch (DispatchFieldKey(session_)) {
        case Continuation::Cancel:
        case Continuation::Finish:
            return Step::CancelMessage;
        case Continuation::Restart:
            return Step::EnterStartingDate;
        case Continuation::None:
            break;
    }
    const Key& key = session_.field.LastKey;
    if (key == KeyUp || key == KeyDown) {
        // The day number may leave its year here. DayNumberToDate settles that on the next pass:
        // one day up from 01-01-96 shows 12-31-95.
        work.WorkDayNumber += key == KeyUp ? -1 : 1;
        return Step::EnterStartingDate;
    }
    // With nothing typed, the work pair and startingDate already agree on the offered date.
    if (session_.field.EnteredCount > 0) TakeTypedDate();
    return Step::PrintSheet;
}

// A typed date becomes a real date, so that 12-32-95 is shown and printed as 01-01-96.
void LogSheetProgram::TakeTypedDate() {
    WorkArea& work = session_.work;
    // Brings the work pair into line with the typed date as well as the text; PrintDays starts
    // from that pair.
    MakeRealDate(work);
    state_.startingDate = work.WorkText;
    WriteAt(StartingDateRow, StartingDateColumn, state_.startingDate);
    // The weekday is worked out on a copy, so that the date in the session's WorkText is not
    // overwritten by its name.
    WorkArea weekday = work;
    WeekdayName(weekday);
    WriteAt(StartingDateRow, WeekdayColumn, weekday.WorkText);
}

LogSheetProgram::Step LogSheetProgram::ShowCancelMessage() {
    WriteAt(CancelRow, 1, "Procedure Cancelled by Operator ....:");
    WriteAt(CancelRow + 1, 1, "Strike any key to EXIT ..............[ ]");
    WaitKey(session_);
    return Step::End;
}

// One print job per sheet. A printer that fails leaves the program at its
// prompt with the message on the screen.
LogSheetProgram::Step LogSheetProgram::PrintSheet() {
    WorkArea& work = session_.work;
    PrinterStream& printer = *printer_;
    // PrintDays moves the work pair on day by day, so the first day is noted before anything is
    // printed.
    const int firstYear = work.WorkYear;
    const int firstDay = work.WorkDayNumber;
    // The failure shown for the last sheet goes once this one starts.
    if (printer.Failed()) {
        for (int row = PrinterFailureRow; row < PrinterFailureRow + PrinterFailureRows; ++row) {
            WriteAt(row, 1, std::string(ScreenColumns - 1, ' '));
        }
    }
    PrintSheetHead(printer);
    PrintDays(printer);
    printer.FormFeed();
    // The form feed belongs to the job, so it comes before EndJob, whose result tells whether the
    // sheet got through.
    if (!printer.EndJob()) {
        // The sheet did not reach the printer whole: the same days are offered again.
        work.WorkYear = firstYear;
        work.WorkDayNumber = firstDay;
        int row = PrinterFailureRow;
        for (const std::string& line : printer.FailureLines(ScreenColumns - 1)) {
            WriteAt(row++, 1, line);
        }
    }
    return Step::PrintAnother;
}

// Must run before PrintDays, which takes its number of days from daysPerSheet. With six named
// events the head has 11 lines and the 7 day blocks of 7 lines add 49, 60 in all.
void LogSheetProgram::PrintSheetHead(PrinterStream& printer) {
    const UserSetupRecord& user = userSetup_.CurrentRecord();
    PrintTitleLine(printer, session_.startup.ProgramTitle, FieldText(user.fullName),
                   state_.startingDate);
    printer.EndLine();
    // Counted afresh for every sheet, so that each sheet of a user has as many days.
    state_.definedEvents = CountNamedEvents(user.events);
    PrintSetupBlock(printer, user.events, session_.work.TimeFormat);
    printer.EndLine();
    PrintColumnHeading(printer);
    state_.daysPerSheet = DaysPerSheet(state_.definedEvents);
}

// Leaves the work pair on the day after the last day printed.
void LogSheetProgram::PrintDays(PrinterStream& printer) {
    WorkArea& work = session_.work;
    const EventSetups& events = userSetup_.CurrentRecord().events;
    // Stops early once the printer has failed; PrintSheet then puts the work pair back to the
    // first day.
    for (int day = 0; day < state_.daysPerSheet && !printer.Failed(); ++day) {
        DayNumberToDate(work);
        // Copied because WeekdayName replaces the text in the work area.
        const std::string date = work.WorkText;
        WeekdayName(work);
        const std::string weekday = work.WorkText;
        WriteAt(ProgressRow, ProgressColumn, weekday + " " + date);
        PrintDayBlock(printer, weekday, date, events);
        ++work.WorkDayNumber;
    }
}

LogSheetProgram::Step LogSheetProgram::OfferAnotherSheet() {
    session_.field.MessageText = "* * * *  Print Another  (y/N) --> [N]";
    ShowMessageLine(session_);
    // Y alone leads to another sheet; Enter or a different key ends the program.
    return session_.field.LastKey == "Y" ? Step::EnterStartingDate : Step::End;
}

void LogSheetProgram::WriteAt(int row, int column, std::string_view text) {
    session_.console.SetCursor(row, column);
    session_.console.Write(text);
}

}  // namespace

RunOutcome RunLogSheetProgram(const Platform& platform) {
    // The program object lives inside the callback, so it is destroyed before the outcome is
    // returned to the caller.
    return RunProgram([&platform] {
        LogSheetProgram program(platform);
        program.Run();
    });
}

}  // namespace glu::logsheet
