/*
 * Walks the days in order and each day's entries by event, sorting what an entry holds into
 * readings, doses and codes. The three are independent: one entry may add to all of them or to
 * none. The lists therefore run by day, then event, and each item carries both places.
 */
#include "summary/period_entries.h"

#include "data/record_fields.h"

namespace glu::summary {

namespace {

constexpr char UncountedInsulinType = 'X';

void CollectEntry(const EventEntry& entry, int event, int day, PeriodEntries& period) {
    const EntryFieldValues fields = ReadEntryFieldValues(entry);
    const EntryValue& bg = fields.bg;
    const EntryValue& units = fields.unitTenths;
    // Counted before any field is judged, so damage shows even when the entry yields nothing.
    period.unreadableFields += fields.DamagedCount();
    if (bg.value && *bg.value > 0) {
        // The time is passed on as an optional, so a reading without one is still kept.
        period.readings.push_back({*bg.value, event, fields.minuteOfDay.value, day});
    }
    if (units.value && *units.value > 0 && entry.insulinType[0] != UncountedInsulinType) {
        period.doses.push_back({*units.value, entry.insulinType[0], event, day});
    }
    if (!IsEmptyField(entry.userCode)) {
        period.codes.push_back({entry.userCode, event, day});
    }
}

}  // namespace

PeriodEntries CollectPeriodEntries(const std::vector<DayRecord>& days) {
    PeriodEntries period;
    period.numberOfDays = static_cast<int>(days.size());
    // At most one of each per entry: room for them all at once.
    const std::size_t mostEntries = days.size() * EventCount;
    period.readings.reserve(mostEntries);
    period.doses.reserve(mostEntries);
    period.codes.reserve(mostEntries);
    for (int day = 0; day < period.numberOfDays; ++day) {
        const EventEntries& entries = days[static_cast<std::size_t>(day)].entries;
        for (int event = 0; event < EventCount; ++event) {
            CollectEntry(entries[static_cast<std::size_t>(event)], event, day, period);
        }
    }
    return period;
}

}  // namespace glu::summary
