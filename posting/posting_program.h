// GLU-PST, the posting program: for one user and one day it shows the six
// daily events as a grid, lets the user enter the time, BG, insulin units,
// insulin type and user code of each, and on confirmation stores the day and
// moves on to the next (or previous) day.
#pragma once

#include <string>

#include "common/dates.h"
#include "common/field_input.h"
#include "common/platform.h"
#include "common/session.h"
#include "data/diary.h"
#include "data/user_setup_file.h"
#include "posting/field_moves.h"
#include "posting/posting_day.h"

namespace glu::posting {

// The steps of the posting program; End leaves the run loop.
enum class PostingStep { SelectUser, EnterDate, EnterMode, EditEntries, ReviewDay, End };

// Entry mode letters, passed to LoadDay: "N" the usual values of the user's
// events, "S" the stored day shown for review, "A" a blank day; any other
// letter updates the stored day.
inline constexpr std::string_view NewEntries = "N";
inline constexpr std::string_view ScanEntries = "S";

// A reading from the future is a typing error: no day after today is posted.
inline constexpr std::string_view FutureDayRefusal = "A day after today cannot be posted";

// One run of the posting program: its console state, its two files and where
// the user is in the posting.
class PostingProgram {
  public:
    explicit PostingProgram(const Platform& platform);

    RunOutcome Run();

  private:
    // The field kinds of the field editor that the posting screens use.
    enum class FieldKind { UpperCase, Numeric, Date };

    void Start();
    PostingStep RunStep(PostingStep step);

    // The posting program's flow: the user, the posting date, the entry mode.
    PostingStep SelectUser();
    void ChooseUser();
    void OpenUserLog();
    PostingStep EnterDate();
    // Keeps the typed text in the date field, with why it is refused.
    PostingStep RefuseDate(const std::string& typed, std::string_view why);
    // The posting date and its weekday.
    void ShowPostingDate();
    void ShowWeekdayOf(std::string_view date);
    PostingStep EnterMode();
    PostingStep LoadShownDay();
    bool LoadDayByEntryMode(DiaryDay day);
    void ShowPostedBefore(bool posted);
    DiaryDay TodayDiaryDay();
    void ShowTitleFor(int year);
    void ShowLoadedDateAndMode();

    // The entry screen.
    void DrawEntryScreen();
    void ShowEntryRows();
    void ShowEntryRow(int event);
    PostingStep EditEntries();
    void EditEntryField(GridPosition position);
    // Takes the field's typed text (WorkText) as read makes it a value; text
    // that is none stays in the field, edited again at row and column, with
    // the rule on the message line.
    template <std::size_t N, typename Reading>
    void TakeTypedValue(int row, int column, int width, FieldKind kind, Field<N>& field,
                        Reading read, std::string_view rule);

    // The day summary and the confirming keys.
    PostingStep ReviewDay();
    void ReturnToLoadedDay();
    void ShowDaySummary();
    bool IsUntouchedUsualDay() const;
    bool ConfirmUsualDosesTaken();
    PostingStep StoreShownDay();

    // Where Esc, End and Home lead; End is ignored while no day is loaded, so
    // the field at which it was pressed is asked for again.
    PostingStep ContinueAt(Continuation continuation, PostingStep askAgain) const;

    // Edits one field at the given place with value as its current content;
    // the results are in the field state and WorkText.
    void InputAt(int row, int column, const std::string& value, int width, FieldKind kind);
    // Writes text at a place on the screen; code 0, which a record field that
    // was never written holds, is shown as a blank.
    void WriteAt(int row, int column, std::string_view text);

    bool IsMmolUser() const;
    bool IsInsulinDependent() const;

    Session session_;
    UserSetupFile userSetup_;
    Diary diary_;
    PostingDay postingDay_;

    // What the posting keeps for the whole run.
    std::string baseTitle_;
    std::string entryMode_{NewEntries};
    std::string dateText_;           // the posting date as shown, "mm-dd-yy"
    std::string pendingDate_;        // a refused date as typed, offered again
    std::string dateRefusal_;        // why it was refused
    std::string storeNotice_;        // why the day on the screen was not stored
    EventEntries offeredEntries_{};  // the working entries as the day was loaded
    bool postedBefore_ = false;      // the day loaded in mode N was posted before
    int loadedRecord_ = 0;           // the day in the working entries; 0 while none is loaded
    int loadedYear_ = 0;             // the year of the posting date that loaded it
    bool firstSelection_ = true;
};

RunOutcome RunPostingProgram(const Platform& platform);

}  // namespace glu::posting
