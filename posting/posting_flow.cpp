// The posting program's flow up to the day on the screen: the user, the
// posting date, the entry mode and the loading of the day.
#include <optional>

#include "common/dates.h"
#include "common/file_open_error.h"
#include "common/startup.h"
#include "common/text.h"
#include "posting/entry_forms.h"
#include "posting/posting_program.h"

namespace glu::posting {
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
constexpr int WeekdayColumn = 34;
constexpr std::string_view PostedBefore =
    "** Day posted before: shown as stored - mode A starts it blank **";
constexpr std::string_view DateHelp = "Enter = No Cng - Up/DnAr = Prev/Next - Esc = Quit";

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
    // Yesterday is offered first: the day most often posted, as the clock
    // says now, which may be a day later than at the start of the run.
    DiaryDayToDate(TodayDiaryDay(), session_.work);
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
        bool found = false;
        if (auto failure = userSetup_.FindUserSetup(userId, found))
            EndRunOnFailure("read", *failure);
        if (found) return;
        userId = "   ";
        WriteAt(UserRow, NotFoundColumn, "Not Found");
    }
}

void PostingProgram::OpenUserLog() {
    const UserSetupRecord& user = userSetup_.CurrentRecord();
    // The posting program writes the diary, so it holds the writer's lock.
    if (auto failure = diary_.Open(session_.startup.DataPath, FieldText(user.userId),
                                   DiaryAccess::Write, SystemToday(session_.clock))) {
        ShowFileOpenError(session_, *failure);
    }
    session_.work.TimeFormat = FieldText(user.timeFormat);
    const DiaryDay today = TodayDiaryDay();
    session_.startup.ProgramTitle = baseTitle_ + " - " + diary_.ShortNameFor(today.year);
    ShowHeader(session_);
    WriteAt(UserRow, 1, "Posting for " + FieldText(user.fullName));
}

PostingStep PostingProgram::EnterDate() {
    WorkArea& work = session_.work;
    ShowTitle(session_);  // the header's date and time as they are now
    session_.field.MessageText = std::string(dateRefusal_.empty() ? DateHelp : dateRefusal_);
    ShowMessageLine(session_);
    DayNumberToDate(work);
    dateText_ = work.WorkText;
    WriteAt(DateRow, 1, "Posting Date -------> [" + dateText_ + "]");
    ShowPostingDate();
    // A refused date stays in the field, typed as it was, until it is mended.
    const std::string offered =
        pendingDate_.empty() ? dateText_ : PaddedTo(pendingDate_, DateWidth);
    WriteAt(DateRow, DateColumn, offered);
    ShowWeekdayOf(offered);
    InputAt(DateRow, DateColumn, offered, DateWidth, FieldKind::Date);
    const std::string typed = session_.field.EnteredCount > 0 ? work.WorkText : pendingDate_;
    pendingDate_.clear();
    dateRefusal_.clear();
    ShowPostingDate();
    const Continuation continuation = DispatchFieldKey(session_);
    if (continuation != Continuation::None) return ContinueAt(continuation, PostingStep::EnterDate);

    const Key& key = session_.field.LastKey;
    if (key == KeyUp || key == KeyDown) {
        const int step = key == KeyUp ? -1 : 1;
        if (step > 0 && !(DiaryDayOf(work) < TodayDiaryDay())) {
            dateRefusal_ = FutureDayRefusal;
        } else {
            work.WorkDayNumber += step;
        }
        return PostingStep::EnterDate;
    }
    if (!typed.empty()) {
        const std::optional<DiaryDay> day = TypedDateDay(typed);
        if (!day) return RefuseDate(typed, NotADateRefusal);
        if (TodayDiaryDay() < *day) return RefuseDate(typed, FutureDayRefusal);
        DiaryDayToDate(*day, work);
        dateText_ = work.WorkText;
        ShowPostingDate();
    }
    session_.field.MessageText = std::string(DateHelp);
    ShowMessageLine(session_);
    return PostingStep::EnterMode;
}

PostingStep PostingProgram::RefuseDate(const std::string& typed, std::string_view why) {
    pendingDate_ = typed;
    dateRefusal_ = why;
    return PostingStep::EnterDate;
}

void PostingProgram::ShowPostingDate() {
    WriteAt(DateRow, DateColumn, dateText_);
    ShowWeekdayOf(dateText_);
}

// The weekday beside the date field is always that of the date the field
// holds: a refused date kept for mending has its own, or none when it names
// no day.
void PostingProgram::ShowWeekdayOf(std::string_view date) {
    const std::optional<DiaryDay> day = TypedDateDay(date);
    WorkArea weekday;
    weekday.WorkText = "   ";
    if (day) {
        DiaryDayToDate(*day, weekday);
        WeekdayName(weekday);
    }
    WriteAt(DateRow, WeekdayColumn, weekday.WorkText);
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
    postedBefore_ = LoadDayByEntryMode(day);
    offeredEntries_ = postingDay_.WorkingEntries();
    ShowTitleFor(day.year);
    ShowEntryRows();
    ShowPostedBefore(postedBefore_);
    return entryMode_ == ScanEntries ? PostingStep::ReviewDay : PostingStep::EditEntries;
}

// Mode N offers the usual values for a day that holds nothing. A day posted
// before is shown as stored instead, so that stepping from day to day never
// writes the usual values over what was posted; mode A is the way to start a
// day blank. True when a posted day was so kept.
bool PostingProgram::LoadDayByEntryMode(DiaryDay day) {
    if (auto failure =
            postingDay_.Load(diary_, day, EntryFillOf(entryMode_), userSetup_.WorkingEvents())) {
        ShowFileOpenError(session_, *failure);
    }
    const EventEntries& stored = postingDay_.RecordBuffer().entries;
    if (entryMode_ != NewEntries || !HoldsAnyValue(stored)) return false;
    postingDay_.WorkingEntries() = stored;
    return true;
}

void PostingProgram::ShowPostedBefore(bool posted) {
    WriteAt(PostedBeforeRow, PostedBeforeColumn,
            posted ? std::string(PostedBefore) : std::string(PostedBefore.size(), ' '));
}

DiaryDay PostingProgram::TodayDiaryDay() {
    // Read from the clock each time: a run may last past midnight.
    session_.startup.TodayDate = TwoDigitYearDate(session_.clock.SystemDate());
    WorkArea today;
    today.WorkText = session_.startup.TodayDate;
    DateToDayNumber(today);
    return DiaryDayOf(today);
}

void PostingProgram::ShowTitleFor(int year) {
    const std::string title = baseTitle_ + " - " + diary_.ShortNameFor(year);
    if (title == session_.startup.ProgramTitle) return;
    session_.startup.ProgramTitle = title;
    ShowTitle(session_);
}

void PostingProgram::ShowLoadedDateAndMode() {
    Console& console = session_.console;
    console.SetColors(HighlightColor, BackgroundColor);
    ShowPostingDate();
    WriteAt(DateRow, ModeColumn, PaddedTo(entryMode_, 1));
    console.SetColors(NormalColor, BackgroundColor);
}

}  // namespace glu::posting
