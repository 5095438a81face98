// The day summary: the average of the day's BG readings and the day's insulin
// units, as shown below the entry grid before the day is confirmed.
#pragma once

#include <string>

#include "data/day_record.h"

namespace glu {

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
// ("##.#") and the total units at column 46; empty when the day has no reading.
std::string DaySummaryText(const DaySummary& summary, bool mmol);

}  // namespace glu
