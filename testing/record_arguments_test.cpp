/*
 * Checks that words given to RecordsOfArguments yield the same bytes as direct calls to the record
 * builder, and that unusable words are refused. Expected bytes come from the builder, so these
 * tests pin down how arguments are read and not how a record is laid out. One table pairs accepted
 * arguments with bytes, a second pairs refused ones with the exact message, and a last test covers
 * too many events or entries. The helpers turn single events, entries and sensor days into strings
 * that serve as expected results, and the first two also as arguments.
 */
#include "testing/record_arguments.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/record_file.h"
#include "testing/record_builder.h"

namespace glu::testing {
namespace {

using Arguments = std::vector<std::string>;

// Goes through a one-event user record, because the event's bytes are taken from its place in that
// record.
std::string EventBytes(const EventFields& event) {
    return std::string(RecordBytes(UserOf({.events = {event}}).events[0]));
}

std::string EntryBytes(const EntryFields& entry) {
    return std::string(RecordBytes(EntryOf(entry)));
}

// A sensor day of these readings with these slots set to their bytes.
std::string SensorDayBytes(const std::vector<SensorFields>& readings,
                           const std::map<int, std::string>& slots = {}) {
    std::string bytes(RecordBytes(SensorDayOf(readings)));
    // Slots lie four bytes apart from the start of the record, so slot 100 covers bytes 400 to
    // 403. Each replacement must be four bytes long, or the slots after it would shift.
    for (const auto& [number, slot] : slots) bytes.replace(number * 4, 4, slot);
    return bytes;
}

// A count of 0 gives an empty string, which is what "day -n 0" is expected to produce.
std::string Repeated(const std::string& bytes, int count) {
    std::string repeated;
    for (int k = 0; k < count; ++k) repeated += bytes;
    return repeated;
}

// Each case is independent. Between them they cover fields left out, fields given empty, values
// cut to their field's width, bytes outside ASCII, hex input, and records passed as arguments of
// other records.
TEST(RecordArgumentsTest, TheArgumentsBuildTheRecordsTheBuilderBuilds) {
    // Used both as separate words for "event" and, in its byte form, as an operand of "user", so
    // both routes are held to the same fields.
    const EventFields breakfast{
        .name = "Breakfast", .time = "0730", .units = "8", .type = "R", .code = "01"};
    // Serves the single entry, the day of entries and the repeated day alike.
    const EntryFields morning{.time = "0730", .bg = "98", .units = "10", .type = "R", .code = "01"};
    // Expected strings holding a zero byte are given with their length, since a conversion from a
    // literal stops at the first zero. In "1\0002" the escape is \000 and the 2 is a character,
    // three bytes matching the hex 310032. The 26 zeros of the blank-code entry are 13 bytes,
    // split as 4, 3, 3, 1 and 2 over its fields. In the sensor case with slots as given, slot 0 is
    // blanked over the reading of 120 at minute 0, so the expected day lists only the reading at
    // minute 501.
    const struct {
        const char* name;
        Arguments arguments;
        std::string expected;
    } cases[] = {
        {"an event", {"event", "Breakfast", "0730", "8", "R", "01"}, EventBytes(breakfast)},
        {"an event's fields not given are blank",
         {"event", "Lunch", "1200"},
         EventBytes({.name = "Lunch", .time = "1200"})},
        {"a new user",
         {"user", "JD", "Jane Doe"},
         UserSetupBytes({{.id = "JD", .name = "Jane Doe"}})},
        {"a user without a name", {"user", "JD"}, UserSetupBytes({{.id = "JD"}})},
        {"each setting by its option",
         {"user", "-i", "N", "-t", "24", "-l", "4", "-h", "9", "-u", "Y", "-d", "01-02-03", "JD",
          "Jo"},
         UserSetupBytes({{.id = "JD",
                          .name = "Jo",
                          .insulinDependent = "N",
                          .timeFormat = "24",
                          .low = "4",
                          .high = "9",
                          .bgUnit = "Y",
                          .date = "01-02-03"}})},
        {"a setting given blank",
         {"user", "-l", "", "JD"},
         UserSetupBytes({{.id = "JD", .low = ""}})},
        {"a user's events as the event command gives them",
         {"user", "JD", "Jane Doe", EventBytes(breakfast), EventBytes({.name = "Lunch"})},
         UserSetupBytes(
             {{.id = "JD", .name = "Jane Doe", .events = {breakfast, {.name = "Lunch"}}}})},
        {"values longer than their fields",
         {"user", "-l", "1234", "ABCD", std::string(31, 'n')},
         UserSetupBytes({{.id = "ABC", .name = std::string(30, 'n'), .low = "123"}})},
        {"Latin-1 bytes",
         {"user", "JM", "J\xfcrgen"},
         UserSetupBytes({{.id = "JM", .name = "J\xfcrgen"}})},
        {"an entry", {"entry", "0730", "98", "10", "R", "01"}, EntryBytes(morning)},
        {"an entry's fields not given are blank", {"entry", "", "5"}, EntryBytes({.bg = "5"})},
        {"a blank day", {"day"}, DayBytes({})},
        {"a day of entries",
         {"day", EntryBytes(morning), EntryBytes({}), EntryBytes({.bg = "5"})},
         DayBytes({morning, {}, {.bg = "5"}})},
        {"days counted", {"day", "-n", "3", EntryBytes(morning)}, Repeated(DayBytes({morning}), 3)},
        {"no days", {"day", "-n", "0"}, ""},
        {"fields in hex",
         {"--hex", "entry", "61623132", "310032", "783520", "01", "5a00"},
         EntryBytes({.time = "ab12",
                     .bg = std::string("1\0002", 3),
                     .units = "x5 ",
                     .type = "\x01",
                     .code = std::string("Z\0", 2)})},
        {"options and operands in hex",
         {"--hex", "user", "-l", "3730", "-d", "", "4a44", "4a6f"},
         UserSetupBytes({{.id = "JD", .name = "Jo", .low = "70"}})},
        {"an entry of code 0 in hex",
         {"--hex", "day", std::string(26, '0')},
         DayBytes({{.time = std::string(4, '\0'),
                    .bg = std::string(3, '\0'),
                    .units = std::string(3, '\0'),
                    .type = std::string(1, '\0'),
                    .code = std::string(2, '\0')}})},
        {"a sensor day",
         {"sensor-day", "454", "85", "720", "HI", "1439", "LO", "0", "120"},
         SensorDayBytes({{.minute = 454, .mgdl = 85},
                         {.minute = 720, .mark = SensorMark::High},
                         {.minute = 1439, .mark = SensorMark::Low},
                         {.minute = 0, .mgdl = 120}})},
        {"a blank sensor day", {"sensor-day"}, SensorDayBytes({})},
        {"a sensor day's slots as given, over its readings",
         {"sensor-day", "-s", "100", "7 12", "-s", "0", "    ", "0", "120", "501", "99"},
         SensorDayBytes({{.minute = 501, .mgdl = 99}}, {{0, "    "}, {100, "7 12"}})},
        {"a sensor slot in hex",
         {"--hex", "sensor-day", "-s", "287", "34000000", "3", "140"},
         SensorDayBytes({{.minute = 3, .mgdl = 140}}, {{287, std::string("4\0\0\0", 4)}})},
    };
    for (const auto& c : cases) {
        // Names the case in a failure message, as the compared bytes alone would not tell which
        // one it was.
        SCOPED_TRACE(c.name);
        // Both sides are std::string, so the whole length is compared, zero bytes included.
        EXPECT_EQ(RecordsOfArguments(c.arguments), c.expected);
    }
}

// The exact message is compared, so a case passes only if it is refused for the expected reason
// and not by some other check on the way.
TEST(RecordArgumentsTest, ArgumentsThatNameNoRecordAreRefused) {
    // Near misses sit next to each other: "user -l 70" fails for want of an ID because the option
    // uses up both words, while "user -d" lacks the value itself. A minute of 1440 and a value of
    // 0 parse as numbers and are refused only when the day is built, hence their shared message.
    const struct {
        Arguments arguments;
        std::string reason;
    } cases[] = {
        {{}, "no record named"},
        {{"--hex"}, "no record named"},
        {{"days"}, "no such record: days"},
        {{"event", "a", "b", "c", "d", "e", "f"}, "event takes no more fields: f"},
        {{"entry", "a", "b", "c", "d", "e", "f"}, "entry takes no more fields: f"},
        {{"user"}, "user needs an ID"},
        {{"user", "-l", "70"}, "user needs an ID"},
        {{"user", "-x", "1", "JD"}, "an unknown option: -x"},
        {{"user", "-lo", "70", "JD"}, "an unknown option: -lo"},
        {{"user", "-d"}, "no value after -d"},
        {{"user", "JD", "Jo", "Breakfast"}, "an event is 25 bytes, not 9"},
        {{"day", "-n", "x"}, "not a count of days: x"},
        {{"day", "-n", "-1"}, "not a count of days: -1"},
        {{"day", "-n", "2x"}, "not a count of days: 2x"},
        {{"day", std::string(12, ' ')}, "an entry is 13 bytes, not 12"},
        {{"--hex", "entry", "123"}, "an odd count of hex digits: 123"},
        {{"--hex", "entry", "zz"}, "not hex digits: zz"},
        {{"--hex", "entry", "+1"}, "not hex digits: +1"},
        {{"sensor-day", "60"}, "no value at minute 60"},
        {{"sensor-day", "x", "100"}, "not a minute of the day: x"},
        {{"sensor-day", "60", "Hi"}, "not a sensor value: Hi"},
        {{"sensor-day", "60", "0"}, "a sensor day keeps one reading of 1 to 999 mg/dl a slot"},
        {{"sensor-day", "1440", "100"}, "a sensor day keeps one reading of 1 to 999 mg/dl a slot"},
        {{"sensor-day", "-s", "288", "    "}, "a day has 288 slots, not slot 288"},
        {{"sensor-day", "-s", "1"}, "no bytes for slot 1"},
        {{"sensor-day", "-s", "1", "123"}, "a slot is 4 bytes, not 3"},
    };
    for (const auto& c : cases) {
        // The cases have no names, so the joined arguments identify them in a failure.
        std::string shown;
        for (const std::string& argument : c.arguments) shown += " " + argument;
        SCOPED_TRACE(shown);
        // A try block rather than EXPECT_THROW, because the text of the exception is checked as
        // well as its type.
        try {
            RecordsOfArguments(c.arguments);
            // Reached only when nothing was thrown; it records a failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "not refused";
        } catch (const std::invalid_argument& refusal) {
            // The reason is a std::string, so this compares the text and not two pointers.
            EXPECT_EQ(refusal.what(), c.reason);
        }
    }
}

// Each case gives seven items. Only the exception's type is checked here, not its message.
TEST(RecordArgumentsTest, MoreThanSixEventsOrEntriesAreRefused) {
    // Both are built to their proper sizes, 25 bytes for an event and 13 for an entry, so it is
    // the number of items that gets the arguments refused and not the length of one.
    const std::string event = EventBytes({.name = "Event"});
    const std::string entry = EntryBytes({.time = "0700"});
    const Arguments cases[] = {
        {"user", "JD", "Jo", event, event, event, event, event, event, event},
        {"day", entry, entry, entry, entry, entry, entry, entry},
    };
    for (const Arguments& arguments : cases) {
        // The first word, "user" or "day", is enough to tell the two cases apart.
        SCOPED_TRACE(arguments[0]);
        EXPECT_THROW(RecordsOfArguments(arguments), std::invalid_argument);
    }
}

}  // namespace
}  // namespace glu::testing
