// A daily log file read from any bytes. It counts its whole records; each day
// of the year loads as the bytes stored, by the writer's module and by the
// read-only reader alike, and a day past the end or outside the year loads
// blank. Every day stored again as loaded writes back the bytes it was read
// from (its record end made CR LF) and nothing else; a day after the end
// follows blank days.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/daily_log_file.h"
#include "data/diary_reader.h"
#include "fuzz/fuzz_support.h"

namespace {

using glu::DayRecordLength;

constexpr std::string_view UserId = "FZ ";
constexpr std::string_view FileName = "GLUP-FZ.DAT";
// A few records past the longest year, which no day reaches.
constexpr std::int64_t MostRecords = glu::LongestYearDays + 4;

std::string_view DayAt(std::string_view file, std::int64_t number) {
    return file.substr(static_cast<std::size_t>((number - 1) * DayRecordLength), DayRecordLength);
}

const std::string Blank(glu::RecordBytes(glu::BlankDayRecord()));

void CheckLoads(std::string_view file, std::int64_t count, glu::DailyLogFile& log) {
    glu::DiaryReader reader;
    FUZZ_CHECK(!reader.OpenDailyLogFile(glu::fuzz::DataPath(), UserId));
    const glu::EventSetups usual = glu::BlankUserSetupRecord().events;
    for (std::int64_t number = 0; number <= glu::LongestYearDays + 1; ++number) {
        const bool stored = number >= 1 && number <= std::min(count, glu::LongestYearDays);
        const std::string_view expected =
            stored ? DayAt(file, number).substr(0, 78) : std::string_view(Blank).substr(0, 78);
        log.LoadDay(number, "", usual);
        FUZZ_CHECK(glu::RecordBytes(log.WorkingEntries()) == expected);
        FUZZ_CHECK(glu::RecordBytes(reader.LoadDay(number).entries) == expected);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > static_cast<std::size_t>(MostRecords * DayRecordLength)) return 0;
    const std::string_view bytes = glu::fuzz::BytesOf(data, size);
    glu::fuzz::WriteDataFile(FileName, bytes);
    const auto count = static_cast<std::int64_t>(size / DayRecordLength);

    glu::DailyLogFile log;
    FUZZ_CHECK(
        !log.OpenDailyLogFile(glu::fuzz::DataPath(), UserId, true, glu::FileLock::Exclusive));
    FUZZ_CHECK(log.RecordCount() == count);
    CheckLoads(bytes, count, log);

    const glu::EventSetups usual = glu::BlankUserSetupRecord().events;
    std::string expected(bytes);
    const std::int64_t days = std::min(count, glu::LongestYearDays);
    for (std::int64_t number = 1; number <= days; ++number) {
        log.LoadDay(number, "", usual);
        FUZZ_CHECK(log.StoreDay(number));
        expected.replace(static_cast<std::size_t>(number * DayRecordLength - 2), 2, "\r\n");
    }
    FUZZ_CHECK(!log.StoreDay(0) && !log.StoreDay(glu::LongestYearDays + 1));
    FUZZ_CHECK(glu::fuzz::ReadDataFile(FileName) == expected);

    const std::int64_t later = count + 2;
    if (later <= glu::LongestYearDays) {
        log.LoadDay(1, "", usual);
        FUZZ_CHECK(log.StoreDay(later));
        expected.resize(static_cast<std::size_t>(count * DayRecordLength));
        expected += Blank;
        expected += glu::RecordBytes(glu::DayRecord{log.WorkingEntries(), glu::RecordEnd});
        FUZZ_CHECK(glu::fuzz::ReadDataFile(FileName) == expected);
        FUZZ_CHECK(log.RecordCount() == later);
    }
    return 0;
}
