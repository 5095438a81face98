/*
 * Turns a list of words into the bytes of fixed-size records. RecordsOfArguments takes off a
 * leading --hex, picks a function by the command's name and gives it an ArgumentReader, a cursor
 * that only moves forward, so the order of the reads is the order of the words on the command
 * line. Events and entries given as bytes are checked for size, taken apart into fields and built
 * again by the record builder. Words that cannot be used end in std::invalid_argument with the
 * reason in its text.
 */
#include "testing/record_arguments.h"

#include <charconv>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "data/record_file.h"
#include "testing/record_builder.h"

namespace glu::testing {

namespace {

// Each pair of digits makes one byte, so "4a44" gives "JD" and an empty string gives no bytes.
std::string FromHex(std::string_view digits) {
    if (digits.size() % 2 != 0) {
        throw std::invalid_argument("an odd count of hex digits: " + std::string(digits));
    }
    std::string bytes;
    for (std::size_t k = 0; k < digits.size(); k += 2) {
        unsigned value = 0;
        const char* end = digits.data() + k + 2;
        const auto [stop, error] = std::from_chars(digits.data() + k, end, value, 16);
        // from_chars stops at the first character that is no digit, so "1z" parses as 1 but stops
        // short of end. It takes no sign for an unsigned value, which refuses "+1" too.
        if (error != std::errc() || stop != end) {
            throw std::invalid_argument("not hex digits: " + std::string(digits));
        }
        bytes += static_cast<char>(value);
    }
    return bytes;
}

// The arguments after the command, read from the front: its options, then its
// operands.
class ArgumentReader {
  public:
    ArgumentReader(const std::vector<std::string>& arguments, std::size_t first, bool hex)
        : arguments_(arguments), next_(first), hex_(hex) {}

    // The letter of the next option, one of `letters`; none once the
    // operands begin.
    std::optional<char> Option(std::string_view letters) {
        // Operands begin at the first word that is shorter than two characters or lacks a leading
        // "-", so an empty word or a lone "-" is an operand. Done comes first because the other
        // tests index the list.
        if (Done() || arguments_[next_].size() < 2 || arguments_[next_][0] != '-') {
            return std::nullopt;
        }
        const std::string& option = arguments_[next_++];
        // An option is exactly a dash and one letter, with its value in the next word; "-lo" is
        // refused rather than split.
        if (option.size() != 2 || letters.find(option[1]) == std::string_view::npos) {
            throw std::invalid_argument("an unknown option: " + option);
        }
        // With this check, a caller may read one Word or Field after an option without asking Done
        // first.
        if (Done()) throw std::invalid_argument("no value after " + option);
        return option[1];
    }

    // The next argument as it stands, such as a count.
    std::string Word() { return arguments_[next_++]; }

    // The next argument as a field's bytes.
    std::string Field() { return hex_ ? FromHex(Word()) : Word(); }

    // The next argument as a field, blank when none is left.
    std::string FieldOrBlank() { return Done() ? std::string() : Field(); }

    // Word does not check for the end itself, so Done must be false, or Option must have just
    // returned a letter, before a read.
    bool Done() const { return next_ == arguments_.size(); }

    void ExpectDone(std::string_view command) const {
        if (!Done()) {
            throw std::invalid_argument(std::string(command) +
                                        " takes no more fields: " + arguments_[next_]);
        }
    }

  private:
    // Held by reference: the list must outlive the reader and keep its size while it is read.
    const std::vector<std::string>& arguments_;
    std::size_t next_;
    bool hex_;
};

// Record must be trivially copyable, as its bytes are copied straight in. The size test comes
// before the copy, so memcpy reads no further than the given bytes; `what` names the record in the
// message.
template <typename Record>
Record RecordOfBytes(std::string_view bytes, std::string_view what) {
    Record record;
    if (bytes.size() != sizeof record) {
        throw std::invalid_argument(std::string(what) + " is " + std::to_string(sizeof record) +
                                    " bytes, not " + std::to_string(bytes.size()));
    }
    std::memcpy(&record, bytes.data(), sizeof record);
    return record;
}

// The order of these statements is the order of the operands. Fields can be left out only from the
// end; an earlier one is skipped by giving an empty word.
EventFields ReadEventFields(ArgumentReader& reader) {
    EventFields event;
    event.name = reader.FieldOrBlank();
    event.time = reader.FieldOrBlank();
    event.units = reader.FieldOrBlank();
    event.type = reader.FieldOrBlank();
    event.code = reader.FieldOrBlank();
    reader.ExpectDone("event");
    return event;
}

// As with an event, position decides the field: "entry", "", "5" leaves the time blank and sets bg
// to "5".
EntryFields ReadEntryFields(ArgumentReader& reader) {
    EntryFields entry;
    entry.time = reader.FieldOrBlank();
    entry.bg = reader.FieldOrBlank();
    entry.units = reader.FieldOrBlank();
    entry.type = reader.FieldOrBlank();
    entry.code = reader.FieldOrBlank();
    reader.ExpectDone("entry");
    return entry;
}

// A value as wide as its field is stored as given, so an event's or an
// entry's fields taken from its bytes build the same bytes again.
EventFields EventFieldsOf(const EventSetup& event) {
    return {.name = FieldText(event.name),
            .time = FieldText(event.usualTime),
            .units = FieldText(event.usualUnits),
            .type = FieldText(event.usualType),
            .code = FieldText(event.usualCode)};
}

EntryFields EntryFieldsOf(const EventEntry& entry) {
    return {.time = FieldText(entry.time),
            .bg = FieldText(entry.bg),
            .units = FieldText(entry.units),
            .type = FieldText(entry.insulinType),
            .code = FieldText(entry.userCode)};
}

std::string EventRecord(ArgumentReader& reader) {
    // The event is built as the first of a one-event user record, and only that event's bytes are
    // returned.
    const UserSetupRecord user = UserOf({.events = {ReadEventFields(reader)}});
    return std::string(RecordBytes(user.events[0]));
}

std::string EntryRecord(ArgumentReader& reader) {
    return std::string(RecordBytes(EntryOf(ReadEntryFields(reader))));
}

std::string UserRecord(ArgumentReader& reader) {
    UserFields user;
    // Each turn takes a letter and its value, which leaves the reader at the next option or at the
    // ID. An option given twice keeps its later value.
    while (const std::optional<char> option = reader.Option("ithlud")) {
        // Read as a field, so --hex applies to it: 3730 after -l becomes "70".
        std::string value = reader.Field();
        switch (*option) {
            case 'i':
                user.insulinDependent = std::move(value);
                break;
            case 't':
                user.timeFormat = std::move(value);
                break;
            case 'l':
                user.low = std::move(value);
                break;
            case 'h':
                user.high = std::move(value);
                break;
            case 'u':
                user.bgUnit = std::move(value);
                break;
            case 'd':
                user.date = std::move(value);
                break;
        }
    }
    if (reader.Done()) throw std::invalid_argument("user needs an ID");
    user.id = reader.Field();
    user.name = reader.FieldOrBlank();
    // Events start at the third operand, so a user with events but no name needs an empty word for
    // the name.
    while (!reader.Done()) {
        user.events.push_back(EventFieldsOf(RecordOfBytes<EventSetup>(reader.Field(), "an event")));
    }
    return UserSetupBytes({user});
}

// The whole word must be a decimal number from 0 up to the largest int. from_chars accepts a minus
// sign, hence the test for a negative; "2x" fails because parsing stops before the end, and an
// empty or too large number sets the error.
int ReadNumber(const std::string& word, std::string_view what) {
    int number = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, number);
    if (error != std::errc() || stop != end || number < 0) {
        throw std::invalid_argument("not " + std::string(what) + ": " + word);
    }
    return number;
}

std::string DayRecords(ArgumentReader& reader) {
    // The count is read as a plain word, so it stays decimal under --hex.
    int count = 1;
    while (reader.Option("n")) count = ReadNumber(reader.Word(), "a count of days");
    std::vector<EntryFields> entries;
    while (!reader.Done()) {
        entries.push_back(EntryFieldsOf(RecordOfBytes<EventEntry>(reader.Field(), "an entry")));
    }
    // Built even when the count is 0, so bad entries are refused although the result is then
    // empty.
    const std::string day = DayBytes(entries);
    std::string days;
    for (int k = 0; k < count; ++k) days += day;
    return days;
}

SensorFields ReadSensorFields(const std::string& minute, const std::string& value) {
    SensorFields reading{.minute = ReadNumber(minute, "a minute of the day")};
    // The marks match in capitals only; "Hi" goes on to ReadNumber and is refused there. The upper
    // limits of minute and value are not checked here.
    if (value == "HI") {
        reading.mark = SensorMark::High;
    } else if (value == "LO") {
        reading.mark = SensorMark::Low;
    } else {
        reading.mgdl = ReadNumber(value, "a sensor value");
    }
    return reading;
}

std::string SensorDayRecordBytes(ArgumentReader& reader) {
    std::map<int, SensorSlot> slots;
    while (reader.Option("s")) {
        const int number = ReadNumber(reader.Word(), "a slot number");
        // ReadNumber has already refused negatives, so from here on the number is a valid index
        // into record.slots.
        if (number >= SensorSlotsPerDay) {
            throw std::invalid_argument("a day has " + std::to_string(SensorSlotsPerDay) +
                                        " slots, not slot " + std::to_string(number));
        }
        // Option only made sure of the slot number; the bytes are a second word and need their own
        // check.
        if (reader.Done())
            throw std::invalid_argument("no bytes for slot " + std::to_string(number));
        // A slot given twice keeps its later bytes, since the map holds one per number.
        slots[number] = RecordOfBytes<SensorSlot>(reader.Field(), "a slot");
    }
    std::vector<SensorFields> readings;
    while (!reader.Done()) {
        // Minute and value are plain words, read as decimal even under --hex; only a slot's bytes
        // are hex digits.
        const std::string minute = reader.Word();
        if (reader.Done()) throw std::invalid_argument("no value at minute " + minute);
        readings.push_back(ReadSensorFields(minute, reader.Word()));
    }
    SensorDayRecord record = SensorDayOf(readings);
    // Done after the readings are placed, so a slot given by -s replaces whatever a reading put
    // there, whatever the order of their numbers.
    for (const auto& [number, slot] : slots) record.slots[static_cast<std::size_t>(number)] = slot;
    return std::string(RecordBytes(record));
}

}  // namespace

std::string RecordsOfArguments(const std::vector<std::string>& arguments) {
    const bool hex = !arguments.empty() && arguments[0] == "--hex";
    const std::size_t commandAt = hex ? 1 : 0;
    // Covers both an empty list (0 <= 0) and --hex alone (1 <= 1), so the command can be indexed
    // below.
    if (arguments.size() <= commandAt) throw std::invalid_argument("no record named");
    const std::string& command = arguments[commandAt];
    // Starting past the last word is fine: the reader is then done at once, and "day" alone gives
    // one blank day.
    ArgumentReader reader(arguments, commandAt + 1, hex);
    if (command == "event") return EventRecord(reader);
    if (command == "user") return UserRecord(reader);
    if (command == "entry") return EntryRecord(reader);
    if (command == "day") return DayRecords(reader);
    if (command == "sensor-day") return SensorDayRecordBytes(reader);
    throw std::invalid_argument("no such record: " + command);
}

}  // namespace glu::testing
