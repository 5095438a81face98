// The day summary below the grid and its one-key prompt: the confirming keys
// write the day and load the next one (PgUp: the previous one). This is the
// only place where the posting program writes.
#include <algorithm>

#include "common/dates.h"
#include "common/startup.h"
#include "data/entry_fields.h"
#include "posting/day_summary.h"
#include "posting/entry_forms.h"
#include "posting/posting_program.h"

namespace glu::posting {
namespace {

constexpr int SummaryRow = 20;
constexpr int StoredEventsRow = 21;
constexpr int DamageRow = 22;
constexpr int NoticeRow = 23;
constexpr int SummaryColumn = 15;
constexpr std::string_view TakenPrompt = "Store the usual doses as taken?  (y/N) --> [ ]";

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
    WriteAt(NoticeRow, SummaryColumn, storeNotice_);
    storeNotice_.clear();
    session_.field.MessageText =
        entryMode_ == ScanEntries
            ? "Esc = Cancel  -  Home/UpAr = Edit  -  PgUp/Dn = Prev/Next --> [ ]"
            : "Esc = Cancel  -  Home/UpAr/BkTab = Edit  -  Enter = OK  --> [ ]";
    ShowMessageLine(session_);
    const Continuation continuation = DispatchFieldKey(session_);
    const Key& key = session_.field.LastKey;
    const bool storing = continuation == Continuation::None && key != KeyUp && key != KeyShiftTab;
    // The question is asked beside the summary: the user sees what is confirmed.
    if (storing && IsUntouchedUsualDay() && !ConfirmUsualDosesTaken()) {
        return PostingStep::ReviewDay;
    }
    for (int row = SummaryRow; row <= NoticeRow; ++row) {
        WriteAt(row, 1, std::string(ScreenColumns, ' '));
    }
    if (continuation != Continuation::None) return ContinueAt(continuation, PostingStep::ReviewDay);
    if (!storing) return PostingStep::EditEntries;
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

// A day of mode N that nobody typed in holds the usual doses only because
// they were offered: stored at one key, they would stand in the diary as
// doses taken.
bool PostingProgram::IsUntouchedUsualDay() const {
    const EventEntries& entries = postingDay_.WorkingEntries();
    return entryMode_ == NewEntries && !postedBefore_ && entries == offeredEntries_ &&
           std::any_of(entries.begin(), entries.end(), IsRecordedEvent);
}

// The confirming key is kept, so that PgUp still stores and steps back.
bool PostingProgram::ConfirmUsualDosesTaken() {
    const Key confirming = session_.field.LastKey;
    session_.field.MessageText = std::string(TakenPrompt);
    ShowMessageLine(session_);
    const Key& answer = session_.field.LastKey;
    if (answer != "Y" && answer != "y") return false;
    session_.field.LastKey = confirming;
    return true;
}

void PostingProgram::ShowDaySummary() {
    const DaySummary summary = ComputeDaySummary(postingDay_.WorkingEntries());
    WriteAt(SummaryRow, SummaryColumn, DaySummaryText(summary, IsMmolUser()));
    WriteAt(StoredEventsRow, SummaryColumn, StoredEventsText(postingDay_.WorkingEntries()));
    WriteAt(DamageRow, SummaryColumn, DamageText(summary.damagedFields));
}

PostingStep PostingProgram::StoreShownDay() {
    // StoreDay has the day on the disk, in its own year's file, when it
    // returns; a failed store ends the run before another day is shown.
    WorkArea loaded;
    loaded.WorkYear = loadedYear_;
    loaded.WorkDayNumber = loadedRecord_;
    if (auto failure = postingDay_.Store(diary_, DiaryDayOf(loaded))) {
        // A full disk loses no typed day: it stays on the screen, to be
        // stored again once there is room, or left with Esc.
        if (failure->errorNumber != ErrorDiskFull) EndRunOnFailure("write", *failure);
        storeNotice_ = "Not stored: the disk is full - free some space, then confirm again";
        return PostingStep::ReviewDay;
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

}  // namespace glu::posting
