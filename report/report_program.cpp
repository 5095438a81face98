#include "report/report_program.h"

#include <optional>

#include "common/dates.h"
#include "common/field_input.h"
#include "common/file_open_error.h"
#include "common/print_format.h"
#include "common/printer.h"
#include "common/startup.h"
#include "data/code_list.h"
#include "data/diary.h"
#include "data/user_setup_file.h"
#include "report/detail_report.h"
#include "report/list_report.h"
#include "report/report_page.h"
#include "report/report_parameters.h"
#include "report/report_printout.h"
#include "report/report_statistics.h"
#include "report/report_totals.h"

namespace glu::report {
namespace {

// A file that fails, the diary or the code list, is shown from here, below the
// parameter screen.
constexpr int FileErrorRow = 15;
constexpr int ProgressRow = 16;
constexpr int ProgressColumn = 10;
constexpr int CancelRow = 20;
constexpr int PrinterFailureRow = 22;

// The list and code reports print a line per entry, with its code's description.
bool IsListReport(const std::string& type) {
    return type == "L" || type == "C";
}

class ReportProgram {
  public:
    explicit ReportProgram(const Platform& platform)
        : session_(platform, ProgramId::Report), userSetup_(platform.disk), diary_(platform.disk) {}

    void Run();

  private:
    enum class Step { Cycle, PrintReport, Cancellation, EndOfReport, End };

    Step Start();
    Step RunStep(Step step);
    Step RunCycle();
    Step PrintReport();
    Step PrintDays();
    Step CancelReport();
    Step EndReport();
    void StartPrintout();
    void ShowProgress();
    void NameCurrentDay();
    void ShowPrinterFailure();
    bool EscWhilePrinting();

    Session session_;
    UserSetupFile userSetup_;
    Diary diary_;
    DayRecord day_ = BlankDayRecord();  // the day being printed
    CodeList codeList_;
    FileResult codeListFailure_;  // a code list that is there but could not be read
    ReportParameters parameters_;
    ReportRun run_;
    ReportFigures figures_;
    std::optional<PrinterStream> printer_;  // its default file lies in the data directory
    std::optional<ReportPrintout> printout_;
    bool userSetupOpen_ = false;
    bool escWhilePrinting_ = false;  // Esc read while the printer held the report
};

void ReportProgram::Run() {
    Step step = Start();
    while (step != Step::End) step = RunStep(step);
}

ReportProgram::Step ReportProgram::Start() {
    RunStartup(session_, StartupProfile{"GLU Report", false, nullptr});
    const std::string& dataPath = session_.startup.DataPath;
    printer_.emplace(session_.environment, dataPath + "GLU-RPT.PRN");
    printer_->SetStopCheck([this] { return EscWhilePrinting(); });
    parameters_.userId = session_.startup.UserId;
    userSetup_.InitDefaultUserSetup();
    if (auto failure = userSetup_.OpenUserSetupFile(dataPath, true, FileLock::None)) {
        ShowFileOpenError(session_, *failure);
        return Step::EndOfReport;
    }
    userSetupOpen_ = true;
    return Step::Cycle;
}

ReportProgram::Step ReportProgram::RunStep(Step step) {
    switch (step) {
        case Step::Cycle:
            return RunCycle();
        case Step::PrintReport:
            return PrintReport();
        case Step::Cancellation:
            return CancelReport();
        case Step::EndOfReport:
            return EndReport();
        case Step::End:
            break;
    }
    return Step::End;
}

ReportProgram::Step ReportProgram::RunCycle() {
    run_ = ReportRun{};
    figures_ = ReportFigures{};
    escWhilePrinting_ = false;
    printout_.reset();
    codeListFailure_ = codeList_.LoadCodeList(session_.disk, session_.startup.DataPath);
    switch (EditReportParameters(session_, userSetup_, codeList_, parameters_)) {
        case ParameterOutcome::Start:
            return Step::PrintReport;
        case ParameterOutcome::Cancel:
            return Step::Cancellation;
        case ParameterOutcome::NoUser:
            break;
    }
    return Step::EndOfReport;
}

ReportProgram::Step ReportProgram::PrintReport() {
    const UserSetupRecord& user = userSetup_.CurrentRecord();
    session_.work.TimeFormat = FieldText(user.timeFormat);
    session_.console.SetCursor(FileErrorRow, 1);
    // Without the code list they need, the list and code reports would print
    // codes as if it held none.
    if (codeListFailure_ && IsListReport(parameters_.reportType)) {
        ShowFileOpenError(session_, *codeListFailure_);
        return Step::EndOfReport;
    }
    // Reports only read the diary: no lock, and nothing is ever written.
    if (auto failure = diary_.OpenExisting(session_.startup.DataPath, FieldView(user.userId),
                                           DiaryAccess::Read, SystemToday(session_.clock))) {
        ShowFileOpenError(session_, *failure);
        return Step::EndOfReport;
    }
    std::string& title = session_.startup.ProgramTitle;
    if (title.find('-') == std::string::npos) title += " - " + diary_.ShortName();
    session_.field.MessageText = "* * Esc = Terminate Processing * *";
    ShowMessageLine(session_);
    StartPrintout();
    return PrintDays();
}

void ReportProgram::StartPrintout() {
    const UserSetupRecord& user = userSetup_.CurrentRecord();
    const std::string& type = parameters_.reportType;
    printout_.emplace(ReportPrintout{
        *printer_, parameters_, user, userSetup_.WorkingEvents(), day_.entries, codeList_, figures_,
        run_, session_.clock.SystemDate(), session_.startup.ProgramTitle, session_.work.TimeFormat,
        ReadTargetRange(user), user.bgUnit[0] == 'Y', IsInsulinDependent(user),
        IsListReport(type)});
}

ReportProgram::Step ReportProgram::PrintDays() {
    ReportPrintout& printout = *printout_;
    const DaySequence sequence(parameters_.fromYear, parameters_.fromDay, parameters_.toDay);
    run_.numberOfDays = sequence.NumberOfDays();
    while (true) {
        // A key typed while printing is dropped, except Esc, which stops the report.
        if (escWhilePrinting_ || session_.console.ReadKey(KeyWait::Poll) == KeyEsc) {
            return Step::Cancellation;
        }
        ++run_.dayCounter;
        ShowProgress();
        run_.currentDay = run_.dayCounter == 1 ? sequence.First() : sequence.Next(run_.currentDay);
        // Each day is read from its own year's file.
        const DiaryDay day{FourDigitYear(run_.currentDay.year), run_.currentDay.dayNumber};
        if (auto failure = diary_.LoadDay(day, day_)) {
            session_.console.SetCursor(FileErrorRow, 1);
            ShowFileOpenError(session_, *failure);
            return Step::EndOfReport;
        }
        NameCurrentDay();
        ComputeDayFigures(day_.entries, parameters_.selection, printout.targets, figures_);
        // Only here is a page begun, so one day's lines never split across pages.
        if (run_.pageNumber == 0 || run_.lineCount > PageLineLimit) PrintPageHeader(printout);
        PrintDayPrefix(printout);
        if (printout.listReport) {
            PrintListDayLines(printout);
        } else {
            PrintDetailDayLine(printout);
        }
        if (run_.dayCounter >= run_.numberOfDays) break;
    }
    if (printout.listReport) {
        PrintListClosingBlock(printout);
    } else {
        PrintDetailAverages(printout);
    }
    return Step::EndOfReport;
}

// The label is 20 characters long and starts in column 10, so the count is written from column 30.
// The count only grows, so a new one covers the old.
void ReportProgram::ShowProgress() {
    constexpr std::string_view label = "Printing Item # --> ";
    Console& console = session_.console;
    // The label stays from the first day on; each day writes its count after it.
    if (run_.dayCounter == 1) {
        console.SetCursor(ProgressRow, ProgressColumn);
        console.Write(label);
    } else {
        console.SetCursor(ProgressRow, ProgressColumn + static_cast<int>(label.size()));
    }
    console.Write(FormatNumber(run_.dayCounter));
}

void ReportProgram::NameCurrentDay() {
    WorkArea& work = session_.work;
    work.WorkYear = run_.currentDay.year;
    work.WorkDayNumber = run_.currentDay.dayNumber;
    DayNumberToDate(work);
    // Both calls leave their result in WorkText, so the date must be copied before the weekday
    // replaces it.
    run_.dateText = work.WorkText;
    WeekdayName(work);
    run_.weekday = work.WorkText;
}

ReportProgram::Step ReportProgram::CancelReport() {
    session_.console.SetCursor(CancelRow, 1);
    WriteLine(session_.console, "Procedure Cancelled by Operator ....:");
    return Step::EndOfReport;
}

ReportProgram::Step ReportProgram::EndReport() {
    // A page is only begun after StartPrintout, so a page number above 0 also means that printout_
    // holds a value.
    if (run_.pageNumber > 0) PrintTotalsBlock(*printout_);
    // The job is ended even when no page was begun, but a failure is shown only if something was
    // printed.
    const bool reachedPrinter = printer_->EndJob();
    if (run_.pageNumber > 0 && !reachedPrinter) ShowPrinterFailure();
    session_.field.MessageText = "ESC to Exit  -  ENTER for another Report --> [ ]";
    ShowMessageLine(session_);
    // Without the user set-up file no further report could find a user.
    if (session_.field.LastKey == KeyEsc || !userSetupOpen_) EndProgram();
    return Step::Cycle;
}

void ReportProgram::ShowPrinterFailure() {
    int row = PrinterFailureRow;
    for (const std::string& line : printer_->FailureLines(ScreenColumns - 1)) {
        session_.console.SetCursor(row++, 1);
        session_.console.Write(line);
    }
}

// While the printer takes no more, the keyboard is read as in the day loop:
// Esc gives the job up and stops the report, any other key is dropped.
bool ReportProgram::EscWhilePrinting() {
    if (session_.console.ReadKey(KeyWait::Poll) != KeyEsc) return false;
    // The key is used up by this read, so the flag carries it to PrintDays, which tests it before
    // the next day and cancels the report.
    escWhilePrinting_ = true;
    return true;
}

}  // namespace

RunOutcome RunReportProgram(const Platform& platform) {
    // The program is built inside the callable, so its construction as well as its run happens
    // under RunProgram.
    return RunProgram([&platform] {
        ReportProgram program(platform);
        program.Run();
    });
}

}  // namespace glu::report
