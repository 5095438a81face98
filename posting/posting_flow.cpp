// The posting program's flow up to the day on the screen: the user, the
// posting date, the entry mode and the loading of the day.
#include "common/dates.h"
#include "common/file_open_error.h"
#include "common/startup.h"
#include "common/text.h"
#include "posting/entry_fields.h"
#include "posting/posting_program.h"

namespace glu {
namespace {

constexpr int UserRow = 3;
constexpr int UserIdColumn = 15;
constexpr int NotFoundColumn = 22;
constexpr int DateRow = 5;
constexpr int DateColumn = 24;
constexpr int DateWidth = 8;
constexpr int ModeLabelColumn = 40;
constexpr int ModeColumn = 76;
constexpr int PostedBeforeRow = 7;
constexpr int PostedBeforeColumn = 5;
constexpr std::string_view PostedBefore =
    "** Day posted before: shown as stored - mode A starts it blank **";

std::string PaddedTo(std::string text, std::size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

}  // namespace

PostingStep PostingProgram::SelectUser() {
    // Nothing is loaded any more: the edits of the day left behind are dropped.
    loadedRecord_ = 0;
    if (!firstSelection_) session_.startup.UserId = "   ";
    firstSelection_ = false;
    ShowHeader(session_);
    session_.field.MessageText = "******** ESC or ENTER to Quit ********";
    ShowMessageLine(session_);
    ChooseUser();
    OpenUserLog();
    session_.work.WorkText = session_.startup.TodayDate;
    DateToDayNumber(session_.work);
    // Yesterday is offered first: the day most often posted.
    session_.work.WorkDayNumber -= 1;
    return PostingStep::EnterDate;
}

void PostingProgram::ChooseUser() {
    std::string& userId = session_.startup.UserId;
    while (true) {
        session_.console.SetCursorVisible(true);
        WriteAt(UserRow, 1, "User I.D.--> [" + userId + "]");
        if (IsBlank(userId)) {
            InputAt(UserRow, UserIdColumn, userId, 3, FieldKind::UpperCase);
            if (session_.field.EnteredCount == 0) EndProgram();
            userId = PaddedTo(session_.work.WorkText, 3);
        }
        if (userSetup_.FindUserSetup(userId)) return;
        userId = "   ";
        WriteAt(UserRow, NotFoundColumn, "Not Found");
    }
}

void PostingProgram::OpenUserLog() {
    const UserSetupRecord& user = userSetup_.CurrentRecord();
    // The posting program writes the diary, so it holds the writer's lock.
    if (auto failure = dailyLog_.OpenDailyLogFile(session_.startup.DataPath, FieldText(user.userId),
                                                  false, DiaryAccess::Write)) {
        ShowFileOpenFailure(session_, *failure);
    }
    session_.work.TimeFormat = FieldText(user.timeFormat);
    const DiaryDay today = TodayDiaryDay();
    session_.startup.ProgramTitle = baseTitle_ + " - " + dailyLog_.ShortName(today.year);
    ShowHeader(session_);
    WriteAt(UserRow, 1, "Posting for " + FieldText(user.fullName));
}

PostingStep PostingProgram::EnterDate() {
    WorkArea& work = session_.work;
    session_.field.MessageText = "Enter = No Cng - Up/DnAr = Prev/Next - Esc = Quit";
    ShowMessageLine(session_);
    DayNumberToDate(work);
    dateText_ = work.WorkText;
    WriteAt(DateRow, 1, "Posting Date -------> [" + dateText_ + "]");
    InputAt(DateRow, DateColumn, dateText_, DateWidth, FieldKind::Date);
    WriteAt(DateRow, DateColumn, dateText_);
    const Continuation continuation = DispatchFieldKey(session_);
    if (continuation != Continuation::None) return ContinueAt(continuation, PostingStep::EnterDate);

    const Key& key = session_.field.LastKey;
    if (key == KeyUp || key == KeyDown) {
        work.WorkDayNumber += key == KeyUp ? -1 : 1;
        return PostingStep::EnterDate;
    }
    if (session_.field.EnteredCount > 0) {
        // A typed date becomes a real one (13-05-95 is 01-05-96), shown so.
        MakeRealDate(work);
        dateText_ = work.WorkText;
        WriteAt(DateRow, DateColumn, dateText_);
    }
    return PostingStep::EnterMode;
}

PostingStep PostingProgram::EnterMode() {
    WriteAt(DateRow, ModeLabelColumn,
            "New/Update/Scan Entries (s/u/N) -> [" + PaddedTo(entryMode_, 1) + "]");
    InputAt(DateRow, ModeColumn, entryMode_, 1, FieldKind::UpperCase);
    // The screen shows what is held until a typed letter is taken.
    WriteAt(DateRow, ModeColumn, PaddedTo(entryMode_, 1));
    const Continuation continuation = DispatchFieldKey(session_);
    if (continuation != Continuation::None) return ContinueAt(continuation, PostingStep::EnterMode);

    const Key& key = session_.field.LastKey;
    if (key == KeyUp || key == KeyShiftTab) return PostingStep::EnterDate;
    if (session_.field.EnteredCount > 0) entryMode_ = session_.work.WorkText;
    WriteAt(DateRow, ModeColumn, PaddedTo(entryMode_, 1));
    DrawEntryScreen();
    return LoadShownDay();
}

PostingStep PostingProgram::LoadShownDay() {
    ShowLoadedDateAndMode();
    // A day is loaded from the file of its own year, which the title names.
    loadedRecord_ = session_.work.WorkDayNumber;
    loadedYear_ = session_.work.WorkYear;
    const DiaryDay day = DiaryDayOf(session_.work);
    const bool postedBefore = LoadDayByEntryMode(day);
    ShowTitleFor(day.year);
    ShowEntryRows();
    ShowPostedBefore(postedBefore);
    return entryMode_ == ScanEntries ? PostingStep::ReviewDay : PostingStep::EditEntries;
}

// Mode N offers the usual values for a day that holds nothing. A day posted
// before is shown as stored instead, so that stepping from day to day never
// writes the usual values over what was posted; mode A is the way to start a
// day blank. True when a posted day was so kept.
bool PostingProgram::LoadDayByEntryMode(DiaryDay day) {
    if (auto failure = dailyLog_.LoadDay(day, entryMode_, userSetup_.WorkingEvents())) {
        ShowFileOpenFailure(session_, *failure);
    }
    const EventEntries& stored = dailyLog_.RecordBuffer().entries;
    if (entryMode_ != NewEntries || !HoldsAnyValue(stored)) return false;
    dailyLog_.WorkingEntries() = stored;
    return true;
}

void PostingProgram::ShowPostedBefore(bool posted) {
    WriteAt(PostedBeforeRow, PostedBeforeColumn,
            posted ? std::string(PostedBefore) : std::string(PostedBefore.size(), ' '));
}

DiaryDay PostingProgram::TodayDiaryDay() const {
    WorkArea today;
    today.WorkText = session_.startup.TodayDate;
    DateToDayNumber(today);
    return DiaryDayOf(today);
}

void PostingProgram::ShowTitleFor(int year) {
    const std::string title = baseTitle_ + " - " + dailyLog_.ShortName(year);
    if (title == session_.startup.ProgramTitle) return;
    session_.startup.ProgramTitle = title;
    ShowTitle(session_);
}

void PostingProgram::ShowLoadedDateAndMode() {
    Console& console = session_.console;
    console.SetColors(HighlightColor, BackgroundColor);
    WriteAt(DateRow, DateColumn, dateText_);
    WriteAt(DateRow, ModeColumn, PaddedTo(entryMode_, 1));
    console.SetColors(NormalColor, BackgroundColor);
}

}  // namespace glu
