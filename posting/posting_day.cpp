/*
 * Moves a day between the diary and the working entries by way of one record buffer. Load reads
 * the record, then fills the entries from it, from blanks or from the usual values; Store builds a
 * record from the entries and writes it.
 */
#include "posting/posting_day.h"

#include <algorithm>

namespace glu::posting {

namespace {

EventEntry UsualEntry(const EventSetup& event) {
    EventEntry entry;
    entry.time = event.usualTime;
    BlankField(entry.bg);
    entry.units = event.usualUnits;
    entry.insulinType = event.usualType;
    entry.userCode = event.usualCode;
    return entry;
}

}  // namespace

EntryFill EntryFillOf(std::string_view entryMode) {
    if (entryMode == "A") return EntryFill::Blank;
    if (entryMode == "N") return EntryFill::UsualValues;
    return EntryFill::Stored;
}

PostingDay::PostingDay()
    : recordBuffer_(BlankDayRecord()), workingEntries_(BlankDayRecord().entries) {}

FileResult PostingDay::Load(Diary& diary, DiaryDay day, EntryFill fill,
                            const EventSetups& usualEvents) {
    // Read for every fill, since callers look at the stored day even when the entries are filled
    // otherwise. A failure is returned only after the fill.
    FileResult failure = diary.LoadDay(day, recordBuffer_);
    switch (fill) {
        case EntryFill::Blank:
            workingEntries_ = BlankDayRecord().entries;
            break;
        case EntryFill::UsualValues:
            std::transform(usualEvents.begin(), usualEvents.end(), workingEntries_.begin(),
                           UsualEntry);
            break;
        case EntryFill::Stored:
            workingEntries_ = recordBuffer_.entries;
            break;
    }
    return failure;
}

FileResult PostingDay::Store(Diary& diary, DiaryDay day) {
    // Nothing of the record loaded before goes into the one written.
    recordBuffer_ = BlankDayRecord();
    recordBuffer_.entries = workingEntries_;
    return diary.StoreDay(day, recordBuffer_);
}

}  // namespace glu::posting
