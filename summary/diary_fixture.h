// Test support: a user set-up file and a daily log file written from a few
// lines of a test, the fields as the programs store them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/daily_log_file.h"
#include "data/record_file.h"
#include "data/user_setup_file.h"

namespace glu::testing {

struct FixtureUser {
    std::string id;
    std::string fullName;
    std::string bgUnit = "N";
    std::string targetLow = "70";
    std::string targetHigh = "180";
    std::vector<std::string> eventNames;
};

// One event entry of a day: event 1 to 6 and the fields as stored.
struct FixtureEntry {
    int event = 1;
    std::string time;  // "hhmm" or blanks
    std::string bg;
    std::string units;
    std::string insulinType;
};

inline std::string UserSetupBytes(const FixtureUser& user) {
    UserSetupRecord record = BlankUserSetupRecord();
    SetFieldText(record.userId, user.id);
    SetFieldText(record.fullName, user.fullName);
    SetFieldText(record.bgUnit, user.bgUnit);
    SetFieldRightAligned(record.targetLow, user.targetLow);
    SetFieldRightAligned(record.targetHigh, user.targetHigh);
    for (std::size_t event = 0; event < user.eventNames.size(); ++event) {
        SetFieldText(record.events[event].name, user.eventNames[event]);
    }
    return std::string(RecordBytes(record));
}

inline DayRecord DayOf(const std::vector<FixtureEntry>& entries) {
    DayRecord record = BlankDayRecord();
    for (const FixtureEntry& entry : entries) {
        EventEntry& stored = record.entries[static_cast<std::size_t>(entry.event - 1)];
        SetFieldText(stored.time, entry.time);
        SetFieldRightAligned(stored.bg, entry.bg);
        SetFieldRightAligned(stored.units, entry.units);
        SetFieldText(stored.insulinType, entry.insulinType);
    }
    return record;
}

// Records by day number; the days between are empty records, as the posting
// program leaves them.
inline std::string DailyLogBytes(const std::map<int, DayRecord>& days) {
    std::string bytes;
    const int last = days.empty() ? 0 : days.rbegin()->first;
    for (int day = 1; day <= last; ++day) {
        const auto found = days.find(day);
        bytes += RecordBytes(found == days.end() ? BlankDayRecord() : found->second);
    }
    return bytes;
}

}  // namespace glu::testing
