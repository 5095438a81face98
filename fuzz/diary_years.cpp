// A diary whose files hold any bytes: GLUP-FZ.DAT, the year it holds in
// GLUP-FZ.YR and an earlier year's GLUP-FZ-1995.DAT, on the in-memory disk.
// Opened, it either refuses its files, changing none but the record of the
// year, or loads the days of each year, a year it cannot read refused alone.
// Days then stored anywhere in the years around, across the year's end and
// into years without a file, load back as stored, in the same run, in the
// next writer's and in a reader's, and every other day loads as it did.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "data/diary.h"
#include "fuzz/fuzz_support.h"
#include "testing/memory_disk.h"

namespace {

constexpr std::string_view DataPath = "/diary/";
constexpr std::string_view UserId = "FZ ";
constexpr int FirstYear = 1994;
constexpr int LastYear = 1998;
// The last day of the clock's year: no day stored is later.
constexpr glu::DiaryDay Today{LastYear, 365};
constexpr int MostStores = 8;
constexpr std::size_t LongestFile = (glu::LongestYearDays + 1) * glu::DayRecordLength;

using Days = std::map<glu::DiaryDay, std::string>;

std::string Name(std::string_view file) {
    return std::string(DataPath) + std::string(file);
}

int DaysIn(int year) {
    return glu::YearLength(glu::TwoDigitYear(year));
}

glu::DayRecord RecordOf(std::string_view bytes) {
    glu::DayRecord record = glu::BlankDayRecord();
    bytes.copy(reinterpret_cast<char*>(&record), sizeof record);
    return record;
}

// Every day of the years around as the diary loads it; the years it refuses
// to read are left out.
void LoadYears(glu::Diary& diary, Days& days, std::set<int>& refused) {
    for (int year = FirstYear; year <= LastYear; ++year) {
        for (int day = 1; day <= DaysIn(year); ++day) {
            glu::DayRecord record;
            if (diary.LoadDay({year, day}, record)) {
                refused.insert(year);
                break;
            }
            days[{year, day}] = glu::RecordBytes(record);
        }
    }
}

void CheckDays(glu::Diary& diary, const Days& days, const std::set<int>& refused) {
    for (const auto& [day, bytes] : days) {
        if (refused.contains(day.year)) continue;
        glu::DayRecord record;
        FUZZ_CHECK(!diary.LoadDay(day, record));
        FUZZ_CHECK(glu::RecordBytes(record) == bytes);
    }
}

void CheckReopened(glu::testing::MemoryDisk& disk, const Days& days, const std::set<int>& refused) {
    for (const glu::DiaryAccess access : {glu::DiaryAccess::Write, glu::DiaryAccess::Read}) {
        glu::Diary diary(disk);
        FUZZ_CHECK(!diary.Open(std::string(DataPath), UserId, access, Today));
        CheckDays(diary, days, refused);
    }
}

// The disk's files but the writers' lock and the record of the year.
std::map<std::string, std::string> DayFiles(const glu::testing::MemoryDisk& disk) {
    std::map<std::string, std::string> files;
    for (const std::string& name : disk.Names()) {
        if (name.ends_with(".LCK") || name.ends_with(".YR")) continue;
        files[name] = disk.FileBytes(name).value_or("");
    }
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    glu::testing::MemoryDisk disk;
    switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0:  // a file from before years were recorded
            break;
        case 1:
            disk.PutFile(Name("GLUP-FZ.YR"), "1996\r\n");
            break;
        case 2:
            disk.PutFile(Name("GLUP-FZ.YR"), "1997\r\n");
            break;
        default:
            disk.PutFile(Name("GLUP-FZ.YR"), input.ConsumeBytesAsString(6));
    }
    const bool earlierYear = input.ConsumeBool();
    disk.PutFile(Name("GLUP-FZ.DAT"), input.ConsumeRandomLengthString(LongestFile), 1996);
    if (earlierYear)
        disk.PutFile(Name("GLUP-FZ-1995.DAT"), input.ConsumeRandomLengthString(LongestFile));
    const std::map<std::string, std::string> before = DayFiles(disk);

    Days days;
    std::set<int> refused;
    {
        glu::Diary writer(disk);
        if (const auto failure =
                writer.Open(std::string(DataPath), UserId, glu::DiaryAccess::Write, Today)) {
            FUZZ_CHECK(failure->errorNumber != 0 && !failure->fileName.empty());
            FUZZ_CHECK(DayFiles(disk) == before);
            return 0;
        }
        LoadYears(writer, days, refused);
        glu::Diary reader(disk);
        FUZZ_CHECK(!reader.Open(std::string(DataPath), UserId, glu::DiaryAccess::Read, Today));
        CheckDays(reader, days, refused);

        for (int store = 0; store < MostStores && input.remaining_bytes() > 0; ++store) {
            const int year = input.ConsumeIntegralInRange(FirstYear, LastYear);
            const glu::DiaryDay day{year, input.ConsumeIntegralInRange(1, DaysIn(year))};
            if (refused.contains(year)) continue;
            // Bytes of any kind, or the day as it loads, stored back unchanged.
            const std::string bytes = input.ConsumeBool()
                                          ? input.ConsumeBytesAsString(glu::DayRecordLength)
                                          : days.at(day);
            const glu::DayRecord record = RecordOf(bytes);
            FUZZ_CHECK(!writer.StoreDay(day, record));
            // A stored day ends in CR LF whatever the record given held.
            glu::DayRecord stored = record;
            stored.recordEnd = glu::RecordEnd;
            days[day] = glu::RecordBytes(stored);
            glu::DayRecord loaded;
            FUZZ_CHECK(!writer.LoadDay(day, loaded));
            FUZZ_CHECK(glu::RecordBytes(loaded) == days[day]);
        }
        CheckDays(writer, days, refused);
    }
    CheckReopened(disk, days, refused);
    return 0;
}
