// The day record of a daily log file: one 80-byte record per day, numbered by
// the day of the year, an entry for each of the user's six events.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/record_fields.h"
#include "data/user_setup_file.h"

namespace glu {

inline constexpr std::int64_t LongestYearDays = 366;

// One event of a day; every field blank means nothing was entered. BG is
// mg/dl, or tenths of mmol/l for a user whose BG unit is "Y".
struct EventEntry {
    Field<4> time;  // "hhmm", 24-hour
    Field<3> bg;
    Field<3> units;
    Field<1> insulinType;
    Field<2> userCode;

    bool operator==(const EventEntry&) const = default;
};

using EventEntries = std::array<EventEntry, EventCount>;

// Entry k belongs to event k of the user's set-up.
struct DayRecord {
    EventEntries entries;
    Field<2> recordEnd;  // CR LF
};

static_assert(sizeof(EventEntry) == 13);
static_assert(offsetof(EventEntry, bg) == 4);
static_assert(offsetof(EventEntry, units) == 7);
static_assert(offsetof(EventEntry, insulinType) == 10);
static_assert(offsetof(EventEntry, userCode) == 11);

static_assert(sizeof(DayRecord) == 80);
static_assert(offsetof(DayRecord, recordEnd) == 78);

inline constexpr std::int64_t DayRecordLength = sizeof(DayRecord);

// An empty day: 78 blanks and CR LF.
DayRecord BlankDayRecord();

}  // namespace glu
