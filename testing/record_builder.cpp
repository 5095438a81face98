/*
 * Builds fixed-width records in two layers: functions ending in Of fill a record from named
 * fields, and those ending in Bytes turn such records into file contents through RecordBytes. User
 * and day records begin as a new or blank one, so events past those given keep their starting
 * contents. Too many events, or a sensor reading the merge leaves out, ends in
 * std::invalid_argument.
 */
#include "testing/record_builder.h"

#include <stdexcept>

#include "data/record_file.h"
#include "data/sensor_day_codec.h"

namespace glu::testing {

namespace {

// Must run before the loops that index the record's event slots, which check no bounds themselves:
// six events pass, a seventh throws.
void CheckEventCount(std::size_t count) {
    if (count > EventCount) throw std::invalid_argument("a record holds six events");
}

}  // namespace

UserSetupRecord UserOf(const UserFields& user) {
    CheckEventCount(user.events.size());
    UserSetupRecord record = NewUserSetupRecord();
    SetFieldText(record.userId, user.id);
    SetFieldText(record.fullName, user.name);
    for (std::size_t k = 0; k < user.events.size(); ++k) {
        const EventFields& fields = user.events[k];
        EventSetup& event = record.events[k];
        SetFieldText(event.name, fields.name);
        SetFieldText(event.usualTime, fields.time);
        SetFieldRightAligned(event.usualUnits, fields.units);
        SetFieldText(event.usualType, fields.type);
        SetFieldText(event.usualCode, fields.code);
    }
    // An unset optional leaves the new user's setting as it is; a string given replaces it.
    if (user.insulinDependent) SetFieldText(record.insulinDependent, *user.insulinDependent);
    if (user.timeFormat) SetFieldText(record.timeFormat, *user.timeFormat);
    if (user.low) SetFieldRightAligned(record.targetLow, *user.low);
    if (user.high) SetFieldRightAligned(record.targetHigh, *user.high);
    if (user.bgUnit) SetFieldText(record.bgUnit, *user.bgUnit);
    SetFieldText(record.lastChangeDate, user.date);
    return record;
}

std::string UserSetupBytes(const std::vector<UserFields>& users) {
    std::string bytes;
    for (const UserFields& user : users) bytes += RecordBytes(UserOf(user));
    return bytes;
}

EventEntry EntryOf(const EntryFields& fields) {
    EventEntry entry;
    SetFieldText(entry.time, fields.time);
    SetFieldRightAligned(entry.bg, fields.bg);
    SetFieldRightAligned(entry.units, fields.units);
    SetFieldText(entry.insulinType, fields.type);
    SetFieldText(entry.userCode, fields.code);
    return entry;
}

DayRecord DayOf(const std::vector<EntryFields>& entries) {
    CheckEventCount(entries.size());
    DayRecord day = BlankDayRecord();
    for (std::size_t k = 0; k < entries.size(); ++k) day.entries[k] = EntryOf(entries[k]);
    return day;
}

std::string DayBytes(const std::vector<EntryFields>& entries) {
    return std::string(RecordBytes(DayOf(entries)));
}

std::string DailyLogBytes(const std::map<int, DayRecord>& days) {
    std::map<int, std::string> records;
    for (const auto& [number, day] : days) records[number] = RecordBytes(day);
    return DailyLogBytes(records);
}

std::string DailyLogBytes(const std::map<int, std::string>& days) {
    // The map is ordered, so its last key is the highest record number and sets the file's length;
    // no days give no bytes. A lone day 2 yields one blank record, then day 2. Numbers below 1 are
    // not written.
    const int last = days.empty() ? 0 : days.rbegin()->first;
    const std::string blank(RecordBytes(BlankDayRecord()));
    std::string bytes;
    for (int number = 1; number <= last; ++number) {
        const auto day = days.find(number);
        bytes += day == days.end() ? blank : day->second;
    }
    return bytes;
}

SensorDayRecord SensorDayOf(const std::vector<SensorFields>& fields) {
    // The record does not hold its day, so any day will do for the store's
    // merge, which writes the slots.
    constexpr DiaryDay day{2000, 1};
    std::vector<SensorReading> readings;
    for (const SensorFields& reading : fields) {
        readings.push_back({day, reading.minute, reading.mgdl, reading.mark});
    }
    SensorDayRecord record = BlankRecord<SensorDayRecord>();
    // Fewer readings added than given means some were left out: minutes 60 and 64 share slot 12,
    // so only one of the two is added and this throws.
    if (MergeSensorDay(day, readings, record).added != static_cast<int>(readings.size())) {
        throw std::invalid_argument("a sensor day keeps one reading of 1 to 999 mg/dl a slot");
    }
    return record;
}

}  // namespace glu::testing
