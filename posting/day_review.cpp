// The day summary below the grid and its one-key prompt: the confirming keys
// write the day and load the next one (PgUp: the previous one). This is the
// only place where the posting program writes.
#include "common/dates.h"
#include "common/startup.h"
#include "posting/day_summary.h"
#include "posting/posting_program.h"

namespace glu {
namespace {

constexpr int SummaryRow = 20;
constexpr int DamageRow = 21;
constexpr int SummaryColumn = 15;

// A field no program wrote is in neither figure; the user is told so, that
// the day's figures are not taken for the whole day.
std::string DamageText(int damagedFields) {
    if (damagedFields == 0) return "";
    return std::to_string(damagedFields) +
           (damagedFields == 1 ? " damaged field" : " damaged fields") +
           " (time, BG or units) not counted";
}

}  // namespace

PostingStep PostingProgram::ReviewDay() {
    ReturnToLoadedDay();
    ShowDaySummary();
    session_.field.MessageText =
        entryMode_ == ScanEntries
            ? "Esc = Cancel  -  Home/UpAr = Edit  -  PgUp/Dn = Prev/Next --> [ ]"
            : "Esc = Cancel  -  Home/UpAr/BkTab = Edit  -  Enter = OK  --> [ ]";
    ShowMessageLine(session_);
    WriteAt(SummaryRow, 1, std::string(ScreenColumns, ' '));
    WriteAt(DamageRow, 1, std::string(ScreenColumns, ' '));
    const Continuation continuation = DispatchFieldKey(session_);
    if (continuation != Continuation::None) return ContinueAt(continuation, PostingStep::ReviewDay);

    const Key& key = session_.field.LastKey;
    if (key == KeyUp || key == KeyShiftTab) return PostingStep::EditEntries;
    return StoreShownDay();
}

// End in the posting date or the entry mode reviews the day loaded, not the
// date stepped to or typed there: the date shown goes back to the day whose
// entries are summed and written, and the next day follows that one.
void PostingProgram::ReturnToLoadedDay() {
    WorkArea& work = session_.work;
    if (work.WorkYear == loadedYear_ && work.WorkDayNumber == loadedRecord_) return;
    work.WorkYear = loadedYear_;
    work.WorkDayNumber = loadedRecord_;
    DayNumberToDate(work);
    dateText_ = work.WorkText;
    ShowLoadedDateAndMode();
}

void PostingProgram::ShowDaySummary() {
    const DaySummary summary = ComputeDaySummary(postingDay_.WorkingEntries());
    WriteAt(SummaryRow, SummaryColumn, DaySummaryText(summary, IsMmolUser()));
    WriteAt(DamageRow, SummaryColumn, DamageText(summary.damagedFields));
}

PostingStep PostingProgram::StoreShownDay() {
    // StoreDay has the day on the disk, in its own year's file, when it
    // returns; a failed store ends the run before another day is shown.
    WorkArea loaded;
    loaded.WorkYear = loadedYear_;
    loaded.WorkDayNumber = loadedRecord_;
    if (auto failure = postingDay_.Store(diary_, DiaryDayOf(loaded))) {
        EndRunOnFailure("write", *failure);
    }
    WorkArea& work = session_.work;
    const int step = session_.field.LastKey == KeyPgUp ? -1 : 1;
    if (step > 0 && !(DiaryDayOf(work) < TodayDiaryDay())) {
        // Today was stored: the date is asked for again, and no later day offered.
        dateRefusal_ = FutureDayRefusal;
        return PostingStep::EnterDate;
    }
    work.WorkDayNumber += step;
    DayNumberToDate(work);
    dateText_ = work.WorkText;
    return LoadShownDay();
}

}  // namespace glu
