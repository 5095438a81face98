// The readings and insulin doses of a period, taken from its day records.
// Fields hold decimal text as the posting program stores it; a field that
// holds anything else (a damaged record) is left out of every figure and
// counted, so the page can say so instead of summing bytes as numbers.
#pragma once

#include <optional>
#include <vector>

#include "data/day_record.h"
#include "data/entry_fields.h"
#include "data/record_fields.h"

namespace glu::summary {

// A BG value above 0 of any event.
struct Reading {
    int value = 0;                   // as stored: mg/dl, or tenths of mmol/l
    int event = 0;                   // 0 to 5: the entry's place in the day
    std::optional<int> minuteOfDay;  // none when the entry has no usable time
    int day = 0;                     // the day's place in the period, from 0
};

// Units above 0 of an insulin type other than "X": the programs' totals leave
// type "X" out. Units count in tenths, since a dose may be typed as 4.5.
struct Dose {
    int unitTenths = 0;
    char insulinType = ' ';
    int event = 0;
    int day = 0;
};

// A user code written on an entry, as stored (two bytes, a blank kept).
struct CodeEntry {
    Field<2> code{};
    int event = 0;
    int day = 0;
};

struct PeriodEntries {
    int numberOfDays = 0;
    std::vector<Reading> readings;
    std::vector<Dose> doses;
    int unreadableFields = 0;      // time, BG or units fields that hold no value of their kind
    std::vector<CodeEntry> codes;  // entries whose code is not blank
};

// days: the period's records, one per day in order.
PeriodEntries CollectPeriodEntries(const std::vector<DayRecord>& days);

}  // namespace glu::summary
