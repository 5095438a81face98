/*
 * Lays the imported entries of one day over a copy of the stored record, field by field.
 * MergeField settles one field and adds any conflict to a list that all events share; MergeDay
 * tells an event's outcome from the returned flags and from whether that list grew.
 */
#include "import/day_merge.h"

#include "common/text.h"

namespace glu {

namespace {

// Merges one field; true when it was written.
template <std::size_t N>
bool MergeField(Field<N>& stored, const std::optional<Field<N>>& imported, bool replace, int event,
                EntryField name, std::vector<FieldDifference>& differences) {
    // Equality is tested first, so a value the day already holds counts neither as written nor as
    // a difference.
    if (!imported || stored == *imported) return false;
    if (IsBlank(FieldView(stored))) {
        stored = *imported;
        return true;
    }
    // Both texts are taken before the assignment below overwrites the stored one.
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
        // The |= operator does not short-circuit, so later fields are still merged after one was
        // written.
        written |= MergeField(entry.time, values->time, replace, event, EntryField::Time,
                              merged.differences);
        written |=
            MergeField(entry.bg, values->bg, replace, event, EntryField::Bg, merged.differences);
        written |= MergeField(entry.units, values->units, replace, event, EntryField::Units,
                              merged.differences);
        written |= MergeField(entry.insulinType, values->insulinType, replace, event,
                              EntryField::InsulinType, merged.differences);
        written |= MergeField(entry.userCode, values->userCode, replace, event, EntryField::Code,
                              merged.differences);
        if (written) {
            merged.eventsWritten.push_back(event);
        } else if (merged.differences.size() == differencesBefore) {
            // An entry whose conflicts were kept reaches neither branch: it is reported through
            // its differences.
            ++merged.entriesAlreadyStored;
        }
    }
    return merged;
}

}  // namespace glu
