/*
 * Merges what a file gives into a copy of the stored day, event by event. MergeField settles one
 * field and notes a difference; MergeDay first decides whether a meter's reading may join the
 * entry at all, then gathers what was written, kept out or already there.
 */
#include "import/day_merge.h"

#include "data/entry_fields.h"
#include "import/event_matching.h"

namespace glu::import {

namespace {

// Merges one field; true when it was written.
template <std::size_t N>
bool MergeField(Field<N>& stored, const std::optional<Field<N>>& imported, bool replace, int event,
                EntryField name, std::vector<FieldDifference>& differences) {
    if (!imported || stored == *imported) return false;
    if (IsEmptyField(stored)) {
        stored = *imported;
        return true;
    }
    // Noted before the field is overwritten, as the stored text is gone afterwards, and before
    // replace is looked at, so that both modes report it.
    differences.push_back({event, name, FieldText(stored), FieldText(*imported)});
    if (!replace) return false;
    stored = *imported;
    return true;
}

}  // namespace

MergedDay MergeDay(const DayRecord& stored, const ImportedDay& imported, bool replace) {
    MergedDay merged;
    merged.record = stored;
    merged.record.recordEnd = RecordEnd;
    for (int event = 0; event < EventCount; ++event) {
        const std::optional<ImportedEntry>& values = imported[static_cast<std::size_t>(event)];
        if (!values) continue;
        EventEntry& entry = merged.record.entries[static_cast<std::size_t>(event)];
        const std::size_t differencesBefore = merged.differences.size();
        bool written = false;
        std::optional<Field<4>> time = values->time;
        std::optional<Field<3>> bg = values->bg;
        const EntryValue storedTime = ReadEntryTime(FieldView(entry.time));
        const EntryValue readingTime =
            time ? ReadEntryTime(FieldView(*time)) : EntryValue{.blank = true, .value = {}};
        // A distance equal to MeterReadingReach still joins. When either time gives no value, no
        // distance can be told and the fields merge as usual.
        if (values->meterReading && storedTime.value && readingTime.value &&
            MinutesApart(*storedTime.value, *readingTime.value) > MeterReadingReach) {
            if (replace) {
                written |=
                    MergeField(entry.time, time, true, event, EntryField::Time, merged.differences);
                written |=
                    MergeField(entry.bg, bg, true, event, EntryField::Bg, merged.differences);
            } else {
                merged.readingsTooFar.push_back({event, *storedTime.value, *readingTime.value});
            }
            // Both are dropped, or the merges below would put the distant reading into a blank bg.
            time.reset();
            bg.reset();
        }
        // The time of a dose only fills a blank one: where a time is stored it is dropped without
        // a difference, even when replacing.
        if (values->doseTime && !IsEmptyField(entry.time)) time.reset();
        // With |= each merge runs even when written is already true; || would skip the fields
        // after the first one written.
        written |=
            MergeField(entry.time, time, replace, event, EntryField::Time, merged.differences);
        written |= MergeField(entry.bg, bg, replace, event, EntryField::Bg, merged.differences);
        written |= MergeField(entry.units, values->units, replace, event, EntryField::Units,
                              merged.differences);
        written |= MergeField(entry.insulinType, values->insulinType, replace, event,
                              EntryField::InsulinType, merged.differences);
        written |= MergeField(entry.userCode, values->userCode, replace, event, EntryField::Code,
                              merged.differences);
        // An entry with a difference or a reading kept out is not counted as already stored.
        // Events come in rising order, so the last reading kept out is the only one to compare.
        if (written) {
            merged.eventsWritten.push_back(event);
        } else if (merged.differences.size() == differencesBefore &&
                   (merged.readingsTooFar.empty() || merged.readingsTooFar.back().event != event)) {
            ++merged.entriesAlreadyStored;
        }
    }
    return merged;
}

}  // namespace glu::import
