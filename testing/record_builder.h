// The records of the shared files built from their fields by name, for tests
// and the benchmark: a user set-up record, an event entry, a day record, the
// bytes of a daily log file and a day of the sensor store. Text is left-aligned, numbers (units,
// BG, the target range) right-aligned, as the programs store them; a value as wide as its field is
// stored as given, so a test can store any bytes.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/day_record.h"
#include "data/sensor_day_record.h"
#include "data/sensor_reading.h"
#include "data/user_setup_file.h"

namespace glu::testing {

// One of the user's daily events.
struct EventFields {
    std::string name{};
    std::string time{};  // "hhmm"
    std::string units{};
    std::string type{};
    std::string code{};
};

// A user: the settings not named are those a new user starts with
// (NewUserSetupRecord), every other field not named is blank. The events given
// are the user's first ones.
struct UserFields {
    std::string id{};
    std::string name{};
    std::vector<EventFields> events{};
    std::optional<std::string> insulinDependent{};
    std::optional<std::string> timeFormat{};
    std::optional<std::string> low{};
    std::optional<std::string> high{};
    std::optional<std::string> bgUnit{};
    std::string date{};  // of the last change, "mm-dd-yy"
};

// One entry of a day; a field not named is blank.
struct EntryFields {
    std::string time{};  // "hhmm"
    std::string bg{};
    std::string units{};
    std::string type{};
    std::string code{};
};

UserSetupRecord UserOf(const UserFields& user);
// A user set-up file holding these users in this order.
std::string UserSetupBytes(const std::vector<UserFields>& users);

EventEntry EntryOf(const EntryFields& entry);
// A day of these entries, for events 1 on; the rest blank.
DayRecord DayOf(const std::vector<EntryFields>& entries);
std::string DayBytes(const std::vector<EntryFields>& entries);
// A daily log file holding these days by record number, the days between
// blank as the posting program leaves them; a day is given as its record or
// as the record's bytes.
std::string DailyLogBytes(const std::map<int, DayRecord>& days);
std::string DailyLogBytes(const std::map<int, std::string>& days);

// One reading of a sensor day: its minute of the day and its value in mg/dl,
// or the sensor's mark where it read above or below its range.
struct SensorFields {
    int minute = 0;
    int mgdl = 0;
    SensorMark mark = SensorMark::None;
};

// A day record of the sensor store holding these readings, each in the slot
// of its five minutes as the store writes it. A reading the store would not
// keep (no value a slot holds, a second one in a slot) is refused with
// std::invalid_argument, so that a test stores what it names.
SensorDayRecord SensorDayOf(const std::vector<SensorFields>& readings);

}  // namespace glu::testing
