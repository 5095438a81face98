// The day summary: the average of the day's BG readings and the day's insulin
// units, as shown below the entry grid before the day is confirmed.
#pragma once

#include <string>

#include "data/day_record.h"

namespace glu::posting {

struct DaySummary {
    int bgSum = 0;
    int bgCount = 0;  // readings above 0; a blank or 0 is no reading
    // Without the doses of insulin type "X"; the doses added as stored, in
    // tenths, and rounded once where the total is shown.
    int totalUnitTenths = 0;
    int damagedFields = 0;  // time, BG or units fields that hold no value of their kind
};

DaySummary ComputeDaySummary(const EventEntries& entries);

// The summary row from column 15: the average in mg/dl (" ###") or mmol/l
// ("##.#"), "   -" for a day without a reading, and the total units at
// column 46, always, so that the user sees the doses confirmed.
std::string DaySummaryText(const DaySummary& summary, bool mmol);

// Which events storing the day keeps, by number: those with a BG, units or
// a code ("Stores events 1 3 4"), or "Stores no event" for a day without one.
std::string StoredEventsText(const EventEntries& entries);

}  // namespace glu::posting
