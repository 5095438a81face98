// A user's sensor store whose year files hold any bytes: GLUS-FZ-1996.DAT and
// GLUS-FZ-1997.DAT on the in-memory disk, of any length, a day's record
// repeated past a year's end among them. Read, each year either is refused
// naming its file, or gives its readings in time order, one a slot, each a
// value a slot can hold, every slot that is not blank counted as a reading
// or as damaged, and the writer reads what a reader reads. Readings of any
// kind then merged into any day are counted one way each; the day keeps
// every reading it had and gains those added; merged again, nothing changes.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/diary.h"
#include "data/sensor_store.h"
#include "fuzz/fuzz_support.h"
#include "testing/memory_disk.h"

namespace {

constexpr std::string_view DataPath = "/diary/";
constexpr std::string_view UserId = "FZ ";
constexpr int FirstYear = 1996;
constexpr int LastYear = 1997;
// The last day of the clock's year: no day stored is later.
constexpr glu::DiaryDay Today{LastYear, 365};
constexpr int MostMerges = 6;
constexpr int MostReadings = 12;
constexpr std::size_t RecordLength = sizeof(glu::SensorDayRecord);
constexpr int MostRepeats = glu::LongestYearDays + 3;

int DaysIn(int year) {
    return glu::YearLength(glu::TwoDigitYear(year));
}

// The files as a person sees them listed, not as the diary names them.
std::string FileOf(int year) {
    return std::string(DataPath) + "GLUS-FZ-" + std::to_string(year) + ".DAT";
}

// Any bytes, or a record's bytes over and over, cut anywhere.
std::string FileBytes(FuzzedDataProvider& input) {
    if (input.ConsumeBool()) return input.ConsumeRandomLengthString(RecordLength * 4);
    const std::string record = input.ConsumeBytesAsString(RecordLength);
    const int repeats = input.ConsumeIntegralInRange(1, MostRepeats);
    std::string bytes;
    for (int repeat = 0; repeat < repeats; ++repeat) bytes += record;
    return bytes.substr(0, bytes.size() - input.ConsumeIntegralInRange<std::size_t>(0, 3));
}

glu::SensorReading AnyReading(FuzzedDataProvider& input, glu::DiaryDay day) {
    glu::SensorReading reading;
    reading.day = input.ConsumeIntegralInRange(0, 7) == 0 ? glu::DiaryDay{day.year, 1} : day;
    reading.minuteOfDay = input.ConsumeIntegralInRange(-2, 24 * 60 + 1);
    reading.mgdl = input.ConsumeIntegralInRange(-1, 1001);
    switch (input.ConsumeIntegralInRange(0, 5)) {
        case 0:
            reading.mark = glu::SensorMark::High;
            break;
        case 1:
            reading.mark = glu::SensorMark::Low;
            break;
        default:
            reading.mark = glu::SensorMark::None;
    }
    if (reading.mark != glu::SensorMark::None && input.ConsumeBool()) reading.mgdl = 0;
    return reading;
}

// The readings of a year as the store gives them, checked against the bytes.
void CheckYear(int year, const std::string& bytes, const glu::StoredSensorReadings& stored) {
    const std::size_t days =
        std::min<std::size_t>(bytes.size() / RecordLength, static_cast<std::size_t>(DaysIn(year)));
    std::vector<glu::SensorDayRecord> records(days);
    std::copy_n(bytes.data(), days * RecordLength, reinterpret_cast<char*>(records.data()));
    FUZZ_CHECK(stored.readings.size() + static_cast<std::size_t>(stored.damagedSlots) ==
               glu::FilledSensorSlots(records));
    for (std::size_t index = 0; index < stored.readings.size(); ++index) {
        const glu::SensorReading& reading = stored.readings[index];
        FUZZ_CHECK(reading.day.year == year && reading.day.dayOfYear >= 1 &&
                   reading.day.dayOfYear <= static_cast<int>(days));
        FUZZ_CHECK(glu::IsStorableSensorReading(reading));
        if (index == 0) continue;
        // One a slot, in time order.
        const glu::SensorReading& before = stored.readings[index - 1];
        FUZZ_CHECK(
            before.day < reading.day ||
            (before.day == reading.day && before.minuteOfDay / glu::MinutesPerSensorSlot <
                                              reading.minuteOfDay / glu::MinutesPerSensorSlot));
    }
}

glu::StoredSensorReadings DayReadings(glu::SensorStore& store, glu::DiaryDay day) {
    glu::StoredSensorReadings stored;
    FUZZ_CHECK(!store.LoadDay(day, stored));
    return stored;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    glu::testing::MemoryDisk disk;
    std::map<int, std::string> files;
    for (int year = FirstYear; year <= LastYear; ++year) {
        if (!input.ConsumeBool()) continue;
        files[year] = FileBytes(input);
        disk.PutFile(FileOf(year), files[year]);
    }

    std::set<int> refused;
    std::map<int, glu::StoredSensorReadings> years;
    {
        glu::Diary reader(disk);
        FUZZ_CHECK(!reader.Open(std::string(DataPath), UserId, glu::DiaryAccess::Read, Today));
        glu::SensorStore store = reader.Sensors();
        for (int year = FirstYear; year <= LastYear; ++year) {
            glu::StoredSensorReadings stored;
            if (const auto failure = store.LoadDays({year, 1}, {year, DaysIn(year)}, stored)) {
                FUZZ_CHECK(failure->fileName == FileOf(year) && !failure->reason.empty());
                FUZZ_CHECK(files.contains(year));
                refused.insert(year);
                continue;
            }
            CheckYear(year, files.contains(year) ? files[year] : "", stored);
            years[year] = stored;
        }
    }

    glu::Diary writer(disk);
    FUZZ_CHECK(!writer.Open(std::string(DataPath), UserId, glu::DiaryAccess::Write, Today));
    glu::SensorStore store = writer.Sensors();
    for (const auto& [year, stored] : years) {
        glu::StoredSensorReadings again;
        FUZZ_CHECK(!store.LoadDays({year, 1}, {year, DaysIn(year)}, again));
        FUZZ_CHECK(again.readings == stored.readings && again.damagedSlots == stored.damagedSlots);
    }
    for (int merge = 0; merge < MostMerges && input.remaining_bytes() > 0; ++merge) {
        const int year = input.ConsumeIntegralInRange(FirstYear, LastYear);
        const glu::DiaryDay day{year, input.ConsumeIntegralInRange(1, DaysIn(year))};
        std::vector<glu::SensorReading> given;
        const int count = input.ConsumeIntegralInRange(0, MostReadings);
        for (int reading = 0; reading < count; ++reading) given.push_back(AnyReading(input, day));
        if (refused.contains(year)) {
            glu::SensorMergeCount merged;
            FUZZ_CHECK(store.MergeDay(day, given, merged).has_value());
            FUZZ_CHECK(disk.FileBytes(FileOf(year)) == files[year]);
            continue;
        }
        const glu::StoredSensorReadings before = DayReadings(store, day);
        const std::string fileBefore = disk.FileBytes(FileOf(year)).value_or("");
        glu::SensorMergeCount merged;
        FUZZ_CHECK(!store.MergeDay(day, given, merged));
        FUZZ_CHECK(merged.added + merged.alreadyStored + merged.extra + merged.refused == count);
        const glu::StoredSensorReadings after = DayReadings(store, day);
        FUZZ_CHECK(after.readings.size() == before.readings.size() + merged.added);
        for (const glu::SensorReading& reading : before.readings) {
            FUZZ_CHECK(std::find(after.readings.begin(), after.readings.end(), reading) !=
                       after.readings.end());
        }
        for (const glu::SensorReading& reading : after.readings) {
            FUZZ_CHECK(std::find(before.readings.begin(), before.readings.end(), reading) !=
                           before.readings.end() ||
                       std::find(given.begin(), given.end(), reading) != given.end());
        }
        // The file's other days are as they were, and its records whole.
        const auto bytes = disk.FileBytes(FileOf(year));
        const std::size_t dayStart = static_cast<std::size_t>(day.dayOfYear - 1) * RecordLength;
        if (bytes) {
            const std::size_t kept =
                std::min(fileBefore.size() / RecordLength * RecordLength, dayStart);
            FUZZ_CHECK(bytes->compare(0, kept, fileBefore, 0, kept) == 0);
            if (bytes->size() > dayStart + RecordLength) {
                FUZZ_CHECK(bytes->compare(dayStart + RecordLength, std::string::npos, fileBefore,
                                          dayStart + RecordLength) == 0);
            }
        }
        // Merged again, the day is as it was.
        glu::SensorMergeCount again;
        FUZZ_CHECK(!store.MergeDay(day, given, again));
        FUZZ_CHECK(again.added == 0 && disk.FileBytes(FileOf(year)) == bytes);
        if (bytes) files[year] = *bytes;
    }
    return 0;
}
