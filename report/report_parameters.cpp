#include "report/report_parameters.h"

#include <algorithm>
#include <optional>

#include "common/dates.h"
#include "common/day_sequence.h"
#include "common/field_input.h"
#include "common/startup.h"
#include "common/text.h"

namespace glu::report {
namespace {

using namespace std::string_view_literals;

constexpr int UserIdRow = 3;
constexpr int UserIdColumn = 15;
constexpr int UserIdWidth = 3;
constexpr int UserFoundColumn = 22;
constexpr int NoteRow = 5;
constexpr int NameRow = 8;
constexpr int TypeRow = 10;
constexpr int SelectionRow = 11;
constexpr int SelectionColumn = 7;
constexpr int FieldColumn = 46;
constexpr int SelectionNameColumn = 50;
constexpr int DateRow = 13;
constexpr int FromColumn = 41;
constexpr int ToColumn = 60;
constexpr int DateWidth = 8;
constexpr int CodeWidth = 2;
constexpr std::size_t DescriptionWidth = 20;
// A report of the 30 days ending yesterday.
constexpr int DefaultRangeDays = 30;

constexpr std::string_view UserIdLabel = "User I.D.--> [";
constexpr std::string_view TypeLabel = "Report Type. (Bgs/Insulin/List/Code) -> [";
constexpr std::string_view EventLabel = "Select By Event # -- 0 = All. (1-6)-> [";
constexpr std::string_view CodeLabel = "Select By User CODE ID -------------> [";
constexpr std::string_view EditHelp =
    "  Home, Up/DnAr Bk/Tab to Edit - End to Bypass - Esc to Quit  ";
constexpr std::string_view ConfirmPrompt =
    "ESC to Cancel - HOME/UPAR to Edit - ENTER to Begin --> [ ]";
constexpr std::string_view RangeTooLong =
    "** The To date must lie within a year after the From date **";

template <typename Text>
Text PadRight(Text text, std::size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

class ParameterScreen {
  public:
    ParameterScreen(Session& session, UserSetupFile& userSetup, const CodeList& codeList,
                    ReportParameters& parameters)
        : session_(session),
          console_(session.console),
          userSetup_(userSetup),
          codeList_(codeList),
          parameters_(parameters) {}

    ParameterOutcome Run();

  private:
    enum class FieldKind { UpperCase, Numeric, Date };
    enum class Step { ReportType, EventSelection, CodeSelection, FromDate, ToDate, Confirm, Done };

    bool SelectUser();
    bool SetDefaultDates();
    void ShowScreen(bool defaultsSet);
    Step RunStep(Step step);
    Step EditReportType();
    Step EditEventSelection();
    Step EditCodeSelection();
    Step EditFromDate();
    Step EditToDate();
    Step Confirm();
    // The continuation of Esc, End and Home; none when the field goes on.
    std::optional<Step> Dispatch();
    void EditField(int row, int column, const std::string& value, int width, FieldKind kind);
    bool Entered() const { return session_.field.EnteredCount > 0; }
    bool LastKeyGoesBack() const;
    void ShowEventSelection();
    void ShowEventName();
    void ShowCodeSelection();
    void ShowCodeDescription();
    void KeepOnlyTheTypesSelection();
    // Edits the date field at column, which shows date; the text typed in
    // it, or a refused date offered again, empty when there is none.
    std::string EditDate(int column, const std::string& date);
    // Each takes a typed date; why it is refused, if it is.
    std::optional<std::string> TakeFromDate(const std::string& typed);
    std::optional<std::string> TakeToDate(const std::string& typed);
    // Keeps the typed text in the date field, refused with why.
    Step RefuseDate(Step field, const std::string& typed, std::string why);
    void ShowHelpAgain();
    DiaryDay Today() const;
    // Why the range cannot be reported, if it cannot.
    std::optional<std::string> RangeRefusal() const;
    bool RangeWithinAYear() const;
    DiaryDay RangeLastDay() const;
    Step RefuseRange(std::string why);
    void WriteAt(int row, int column, std::string_view text);
    void WriteAt(int row, int column, std::u32string_view text);

    Session& session_;
    Console& console_;
    UserSetupFile& userSetup_;
    const CodeList& codeList_;
    ReportParameters& parameters_;
    ParameterOutcome outcome_ = ParameterOutcome::Start;
    std::string pendingDate_;  // a refused date as typed, offered again
};

ParameterOutcome ParameterScreen::Run() {
    ShowHeader(session_);
    if (!SelectUser()) return ParameterOutcome::NoUser;
    parameters_.reportType = "B";
    parameters_.selection = ReportSelection{};
    const bool defaultsSet = SetDefaultDates();
    ShowScreen(defaultsSet);
    Step step = Step::ReportType;
    while (step != Step::Done) step = RunStep(step);
    if (outcome_ == ParameterOutcome::Start) {
        KeepOnlyTheTypesSelection();
        parameters_.reportTitle = ReportTitle(parameters_.reportType);
    }
    return outcome_;
}

// Asks for the user ID until one is found; false when nothing was typed.
bool ParameterScreen::SelectUser() {
    std::string& userId = parameters_.userId;
    while (true) {
        console_.SetCursorVisible(true);
        // Padded to the message column, so a longer ID shown before leaves nothing behind.
        WriteAt(UserIdRow, 1,
                PadRight(std::string(UserIdLabel) + userId + "]", UserFoundColumn - 1));
        if (IsBlank(userId)) {
            session_.work.WorkText = userId;
            session_.field.FieldLength = UserIdWidth;
            session_.field.UpperCaseFlag = "Y";
            console_.SetCursor(UserIdRow, UserIdColumn);
            InputField(session_);
            // Only whether something was typed counts, not the key that ended the field.
            if (!Entered()) return false;
            userId = PadRight(session_.work.WorkText, UserIdWidth);
            WriteAt(UserIdRow, UserIdColumn, userId);
        }
        bool found = false;
        if (auto failure = userSetup_.FindUserSetup(userId, found))
            EndRunOnFailure("read", *failure);
        if (found) {
            WriteAt(UserIdRow, UserFoundColumn, "         ");
            return true;
        }
        userId = "   ";
        WriteAt(UserIdRow, UserFoundColumn, "Not Found");
    }
}

// The first cycle of a run reports the 30 days ending yesterday; later cycles
// keep the range. True when the defaults were set.
bool ParameterScreen::SetDefaultDates() {
    if (!parameters_.fromDate.empty()) return false;
    WorkArea& work = session_.work;
    work.WorkText = session_.startup.TodayDate;
    DateToDayNumber(work);
    work.WorkDayNumber -= 1;
    DayNumberToDate(work);
    parameters_.toDate = work.WorkText;
    parameters_.toDay = work.WorkDayNumber;
    work.WorkDayNumber -= DefaultRangeDays - 1;
    DayNumberToDate(work);
    parameters_.fromDate = work.WorkText;
    parameters_.fromDay = work.WorkDayNumber;
    parameters_.fromYear = work.WorkYear;
    return true;
}

void ParameterScreen::ShowScreen(bool defaultsSet) {
    session_.field.MessageText = std::string(EditHelp);
    ShowMessageLine(session_);
    if (defaultsSet) {
        WriteAt(NoteRow, 1, "NOTE:  Default Parameters Provide a 30 Day Blood Glucose Report...");
        WriteAt(NoteRow + 1, 10, "**-   Press END to Accept the Defaults   -**");
    }
    WriteAt(NameRow, 5, FieldText(userSetup_.CurrentRecord().fullName));
    WriteAt(TypeRow, 5, std::string(TypeLabel) + parameters_.reportType + "]");
    WriteAt(DateRow, 5,
            "Report Date Range.....     From -> [" + parameters_.fromDate + "]   To -> [" +
                parameters_.toDate + "]");
}

ParameterScreen::Step ParameterScreen::RunStep(Step step) {
    switch (step) {
        case Step::ReportType:
            return EditReportType();
        case Step::EventSelection:
            return EditEventSelection();
        case Step::CodeSelection:
            return EditCodeSelection();
        case Step::FromDate:
            return EditFromDate();
        case Step::ToDate:
            return EditToDate();
        case Step::Confirm:
            return Confirm();
        case Step::Done:
            break;
    }
    return Step::Done;
}

ParameterScreen::Step ParameterScreen::EditReportType() {
    std::string& type = parameters_.reportType;
    EditField(TypeRow, FieldColumn, type, 1, FieldKind::UpperCase);
    if (Entered()) type = PadRight(session_.work.WorkText, 1);
    WriteAt(TypeRow, FieldColumn, type);
    if (std::optional<Step> next = Dispatch()) return *next;
    if (type == "L") return Step::EventSelection;
    if (type == "C") return Step::CodeSelection;
    WriteAt(SelectionRow, 1, std::string(ScreenColumns, ' '));
    return Step::FromDate;
}

ParameterScreen::Step ParameterScreen::EditEventSelection() {
    std::string& event = parameters_.selection.eventSelection;
    ShowEventSelection();
    // A selection outside "0" to "6" is asked for again before anything else.
    do {
        EditField(SelectionRow, FieldColumn, event, 1, FieldKind::Numeric);
        if (Entered()) event = session_.work.WorkText;
        WriteAt(SelectionRow, FieldColumn, PadRight(event, 1));
    } while (event < "0"sv || event > "6"sv);
    ShowEventName();
    if (std::optional<Step> next = Dispatch()) return *next;
    if (LastKeyGoesBack()) return Step::ReportType;
    return Step::FromDate;
}

ParameterScreen::Step ParameterScreen::EditCodeSelection() {
    std::string& code = parameters_.selection.codeSelection;
    ShowCodeSelection();
    EditField(SelectionRow, FieldColumn, code, CodeWidth, FieldKind::UpperCase);
    const bool entered = Entered();
    if (entered) code = PadRight(session_.work.WorkText, CodeWidth);
    WriteAt(SelectionRow, FieldColumn, code);
    // A code list report without a code goes back to the type at once.
    if (!IsCodeSelectionInForce(parameters_.selection)) return Step::ReportType;
    if (entered) ShowCodeDescription();
    if (std::optional<Step> next = Dispatch()) return *next;
    if (LastKeyGoesBack()) return Step::ReportType;
    return Step::FromDate;
}

ParameterScreen::Step ParameterScreen::EditFromDate() {
    const std::string typed = EditDate(FromColumn, parameters_.fromDate);
    if (const std::optional<std::string> refusal = TakeFromDate(typed)) {
        if (session_.field.LastKey != KeyEsc) return RefuseDate(Step::FromDate, typed, *refusal);
    }
    if (std::optional<Step> next = Dispatch()) return *next;
    if (session_.field.LastKey == KeyUp) return Step::ReportType;
    return Step::ToDate;
}

ParameterScreen::Step ParameterScreen::EditToDate() {
    const std::string typed = EditDate(ToColumn, parameters_.toDate);
    if (const std::optional<std::string> refusal = TakeToDate(typed)) {
        if (session_.field.LastKey != KeyEsc) return RefuseDate(Step::ToDate, typed, *refusal);
    }
    if (std::optional<Step> next = Dispatch()) return *next;
    if (session_.field.LastKey == KeyUp) return Step::ReportType;
    if (session_.field.LastKey == KeyShiftTab) return Step::FromDate;
    if (const std::optional<std::string> refusal = RangeRefusal()) return RefuseRange(*refusal);
    return Step::Confirm;
}

ParameterScreen::Step ParameterScreen::Confirm() {
    session_.field.MessageText = std::string(ConfirmPrompt);
    ShowMessageLine(session_);
    // End asks again: the finish point is this prompt.
    if (std::optional<Step> next = Dispatch()) return *next;
    if (session_.field.LastKey == KeyUp) return Step::FromDate;
    if (session_.field.LastKey == KeyEnter) {
        // End skips the To date's check, and From may have moved since.
        if (const std::optional<std::string> refusal = RangeRefusal()) {
            return RefuseRange(*refusal);
        }
        outcome_ = ParameterOutcome::Start;
        return Step::Done;
    }
    return Step::Confirm;
}

// The day loop visits the days from From on until the first that falls on
// the To date's day of the year, so it covers a year at most: a To date in
// the From date's year, or in the next year before the From date's day.
bool ParameterScreen::RangeWithinAYear() const {
    WorkArea to;
    to.WorkText = parameters_.toDate;
    DateToDayNumber(to);
    if (to.WorkYear == parameters_.fromYear) return true;
    const bool nextYear = to.WorkYear == (parameters_.fromYear + 1) % 100;
    return nextYear && parameters_.toDay < parameters_.fromDay;
}

std::optional<std::string> ParameterScreen::RangeRefusal() const {
    if (!RangeWithinAYear()) return std::string(RangeTooLong);
    // No day after today is in the diary yet: the report would print blank
    // days that have not come.
    const DiaryDay last = RangeLastDay();
    if (!(Today() < last)) return std::nullopt;
    WorkArea work;
    DiaryDayToDate(last, work);
    return "** The report would end on " + work.WorkText + ", after today **";
}

// The range ends on the first day from the From date on that falls on the To
// date's day of the year.
DiaryDay ParameterScreen::RangeLastDay() const {
    const YearDay last =
        DaySequence(parameters_.fromYear, parameters_.fromDay, parameters_.toDay).Last();
    return {FourDigitYear(last.year), last.dayNumber};
}

// Says so on the message line and asks for the To date again.
ParameterScreen::Step ParameterScreen::RefuseRange(std::string why) {
    session_.field.MessageText = std::move(why);
    ShowMessageLine(session_);
    return Step::ToDate;
}

std::string ParameterScreen::EditDate(int column, const std::string& date) {
    // A refused date stays in the field, typed as it was, until it is mended.
    const std::string offered = pendingDate_.empty() ? date : PadRight(pendingDate_, DateWidth);
    WriteAt(DateRow, column, offered);
    EditField(DateRow, column, offered, DateWidth, FieldKind::Date);
    const std::string typed = Entered() ? session_.work.WorkText : pendingDate_;
    pendingDate_.clear();
    WriteAt(DateRow, column, date);
    return IsBlank(typed) ? std::string() : typed;
}

std::optional<std::string> ParameterScreen::TakeFromDate(const std::string& typed) {
    if (typed.empty()) return std::nullopt;
    const std::optional<DiaryDay> day = TypedDateDay(typed);
    if (!day) return std::string(NotADateRefusal);
    WorkArea& work = session_.work;
    DiaryDayToDate(*day, work);
    // No day after today is in the diary yet: a report beginning there is a typing error.
    if (Today() < *day) return "** The report would begin on " + work.WorkText + ", after today **";
    parameters_.fromDate = work.WorkText;
    parameters_.fromDay = work.WorkDayNumber;
    parameters_.fromYear = work.WorkYear;
    WriteAt(DateRow, FromColumn, parameters_.fromDate);
    ShowHelpAgain();
    return std::nullopt;
}

std::optional<std::string> ParameterScreen::TakeToDate(const std::string& typed) {
    if (typed.empty()) return std::nullopt;
    const std::optional<DiaryDay> day = TypedDateDay(typed);
    if (!day) return std::string(NotADateRefusal);
    WorkArea& work = session_.work;
    DiaryDayToDate(*day, work);
    parameters_.toDate = work.WorkText;
    parameters_.toDay = work.WorkDayNumber;
    WriteAt(DateRow, ToColumn, parameters_.toDate);
    ShowHelpAgain();
    return std::nullopt;
}

// Whatever key ended the field but Esc, a refused date keeps the cursor there.
ParameterScreen::Step ParameterScreen::RefuseDate(Step field, const std::string& typed,
                                                  std::string why) {
    pendingDate_ = typed;
    WriteAt(DateRow, field == Step::FromDate ? FromColumn : ToColumn, PadRight(typed, DateWidth));
    session_.field.MessageText = std::move(why);
    ShowMessageLine(session_);
    return field;
}

void ParameterScreen::ShowHelpAgain() {
    if (session_.field.MessageText == EditHelp) return;
    session_.field.MessageText = std::string(EditHelp);
    ShowMessageLine(session_);
}

// Read from the clock each time: a run may last past midnight.
DiaryDay ParameterScreen::Today() const {
    WorkArea today;
    today.WorkText = TwoDigitYearDate(session_.clock.SystemDate());
    DateToDayNumber(today);
    return DiaryDayOf(today);
}

// Each selection is the report type's own: one made under another type, no
// longer on the screen, does not filter the report.
void ParameterScreen::KeepOnlyTheTypesSelection() {
    ReportSelection& selection = parameters_.selection;
    if (parameters_.reportType != "L") selection.eventSelection = ReportSelection{}.eventSelection;
    if (parameters_.reportType != "C") selection.codeSelection = ReportSelection{}.codeSelection;
}

std::optional<ParameterScreen::Step> ParameterScreen::Dispatch() {
    switch (DispatchFieldKey(session_)) {
        case Continuation::Cancel:
            outcome_ = ParameterOutcome::Cancel;
            return Step::Done;
        case Continuation::Finish:
            return Step::Confirm;
        case Continuation::Restart:
            return Step::ReportType;
        case Continuation::None:
            break;
    }
    return std::nullopt;
}

void ParameterScreen::EditField(int row, int column, const std::string& value, int width,
                                FieldKind kind) {
    session_.work.WorkText = value;
    session_.field.FieldLength = width;
    switch (kind) {
        case FieldKind::UpperCase:
            session_.field.UpperCaseFlag = "Y";
            break;
        case FieldKind::Numeric:
            session_.field.NumericFlag = "Y";
            break;
        case FieldKind::Date:
            session_.field.DateFlag = "Y";
            break;
    }
    console_.SetCursor(row, column);
    InputField(session_);
}

bool ParameterScreen::LastKeyGoesBack() const {
    const Key& key = session_.field.LastKey;
    return key == KeyUp || key == KeyShiftTab;
}

// The selection row shows the chosen type's selection alone: the row is
// cleared of the other type's prompt and its name or description.
void ParameterScreen::ShowEventSelection() {
    const std::string& event = parameters_.selection.eventSelection;
    WriteAt(SelectionRow, 1, std::string(ScreenColumns, ' '));
    WriteAt(SelectionRow, SelectionColumn, std::string(EventLabel) + PadRight(event, 1) + "]");
    ShowEventName();
}

// The selected event's name; all events show none, not even one shown for an
// earlier selection. Padded as a description is, so one shown before leaves
// nothing behind.
void ParameterScreen::ShowEventName() {
    const std::string& event = parameters_.selection.eventSelection;
    std::string name;
    if (event > "0"sv && event <= "6"sv) {
        const std::size_t index = static_cast<std::size_t>(event[0] - '1');
        name = FieldText(userSetup_.WorkingEvents()[index].name);
    }
    WriteAt(SelectionRow, SelectionNameColumn, PadRight(name, DescriptionWidth));
}

void ParameterScreen::ShowCodeSelection() {
    const std::string& code = parameters_.selection.codeSelection;
    WriteAt(SelectionRow, 1, std::string(ScreenColumns, ' '));
    WriteAt(SelectionRow, SelectionColumn,
            std::string(CodeLabel) + PadRight(code, CodeWidth) + "]");
    if (IsCodeSelectionInForce(parameters_.selection)) ShowCodeDescription();
}

// Padded to the longest description, so a shorter one leaves nothing behind.
void ParameterScreen::ShowCodeDescription() {
    WriteAt(
        SelectionRow, SelectionNameColumn,
        PadRight(codeList_.DescribeCode(parameters_.selection.codeSelection), DescriptionWidth));
}

void ParameterScreen::WriteAt(int row, int column, std::string_view text) {
    console_.SetCursor(row, column);
    console_.Write(text);
}

void ParameterScreen::WriteAt(int row, int column, std::u32string_view text) {
    console_.SetCursor(row, column);
    console_.Write(text);
}

}  // namespace

ParameterOutcome EditReportParameters(Session& session, UserSetupFile& userSetup,
                                      const CodeList& codeList, ReportParameters& parameters) {
    return ParameterScreen(session, userSetup, codeList, parameters).Run();
}

std::string ReportTitle(std::string_view reportType) {
    if (reportType == "C") return "Detail USER CODE List";
    if (reportType == "L") return "Detail Daily Event List";
    if (reportType == "I") return "Insulin Detail Report";
    return "Blood Glucose Detail Report";
}

}  // namespace glu::report
