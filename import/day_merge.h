// What a file gives a day meets what the day holds: a field the day leaves
// blank takes the file's value; a field that holds another value keeps it,
// unless the import replaces, and the difference is told either way. A
// meter's reading joins an entry only when the entry's stored time lies
// within MeterReadingReach of the reading's own: a reading after breakfast
// never takes the time of a dose posted before it. Replacing sets the time.
#pragma once

#include <string>
#include <vector>

#include "data/day_record.h"
#include "import/imported_days.h"

namespace glu::import {

enum class EntryField { Time, Bg, Units, InsulinType, Code };

struct FieldDifference {
    int event = 0;  // 0 to 5
    EntryField field = EntryField::Time;
    std::string stored;    // the stored bytes
    std::string imported;  // the bytes the file gives
};

// A meter's reading not stored: its event's stored time lies too far from it.
struct ReadingTooFar {
    int event = 0;
    int storedMinute = 0;
    int readingMinute = 0;
};

struct MergedDay {
    DayRecord record;
    std::vector<ReadingTooFar> readingsTooFar;
    std::vector<int> eventsWritten;  // entries a field was written into
    int entriesAlreadyStored = 0;    // entries that held every value the file gives
    std::vector<FieldDifference> differences;

    bool Changed() const { return !eventsWritten.empty(); }
};

MergedDay MergeDay(const DayRecord& stored, const ImportedDay& imported, bool replace);

}  // namespace glu::import
