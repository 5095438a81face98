// A CSV file of any bytes read for import, for a user in mg/dl or in mmol/l
// and with a window, both taken from the last bytes. The
// file is refused with a line no later than its last, or it gives only days
// the diary holds, each with clean values a record can store, and sensor
// readings of those days a slot can hold. Every row after the header of the
// diary's own CSV is a stored entry or a skipped row; a reading list's rows
// give no more entries and no more sensor readings than there are rows, as
// a row's meal dose and correction make one entry, and one row may be both
// kept and counted (a dose beside its meal's carbohydrates).
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/dates.h"
#include "data/entry_fields.h"
#include "fuzz/fuzz_support.h"
#include "import/csv_import.h"
#include "import/csv_reader.h"

namespace {

glu::UserSetupRecord FuzzUser(bool mmol) {
    glu::UserSetupRecord user = glu::BlankUserSetupRecord();
    glu::SetFieldText(user.userId, "FUZ");
    glu::SetFieldText(user.bgUnit, mmol ? "Y" : "N");
    const char* times[] = {"0700", "1200", "    ", "1800", "2300", "0200"};
    for (std::size_t event = 0; event < user.events.size(); ++event) {
        glu::SetFieldText(user.events[event].name, event == 4 ? "" : "Event");
        glu::SetFieldText(user.events[event].usualTime, times[event]);
    }
    return user;
}

std::int64_t LineCount(const std::string& bytes) {
    std::int64_t lines = 1;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] == '\n' ||
            (bytes[at] == '\r' && (at + 1 == bytes.size() || bytes[at + 1] != '\n'))) {
            ++lines;
        }
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const bool mmol = input.ConsumeBool();
    const int window = input.ConsumeIntegralInRange(0, 720);
    const std::string csv = input.ConsumeRemainingBytesAsString();
    const glu::UserSetupRecord user = FuzzUser(mmol);

    std::size_t offset = 0;
    glu::import::CsvReader reader([&](std::span<char> buffer) {
        const std::size_t count = std::min(buffer.size(), csv.size() - offset);
        std::copy_n(csv.data() + offset, count, buffer.data());
        offset += count;
        return count;
    });
    glu::import::ImportedFile file;
    try {
        file = glu::import::ReadCsvImport(reader, user, {.window = window, .unit = std::nullopt},
                                          [](std::int64_t) {});
    } catch (const glu::import::CsvRowError& error) {
        FUZZ_CHECK(error.Line() >= 0 && error.Line() <= LineCount(csv));
        FUZZ_CHECK(std::string(error.what()).size() > 0);
        return 0;
    }
    std::int64_t entries = 0;
    for (const auto& [day, imported] : file.days) {
        FUZZ_CHECK(glu::IsCalendarDay(day));
        for (const std::optional<glu::import::ImportedEntry>& entry : imported) {
            if (!entry) continue;
            ++entries;
            FUZZ_CHECK(entry->line >= 2 && entry->line <= LineCount(csv));
            if (entry->bg) FUZZ_CHECK(!glu::ReadEntryBg(glu::FieldView(*entry->bg)).blank);
        }
    }
    std::int64_t sensorReadings = 0;
    for (const auto& [day, readings] : file.sensorDays) {
        FUZZ_CHECK(glu::IsCalendarDay(day));
        for (const glu::SensorReading& reading : readings) {
            ++sensorReadings;
            FUZZ_CHECK(reading.day == day);
            FUZZ_CHECK(reading.minuteOfDay >= 0 && reading.minuteOfDay < 24 * 60);
            FUZZ_CHECK(reading.mark == glu::SensorMark::None
                           ? reading.mgdl >= 1 && reading.mgdl <= 999
                           : reading.mgdl == 0);
        }
    }
    FUZZ_CHECK(sensorReadings == file.sensorReadings);
    std::int64_t skipped = 0;
    for (const std::int64_t count : file.skipped) skipped += count;
    if (file.readingList) {
        FUZZ_CHECK(entries <= file.rows && sensorReadings <= file.rows);
    } else {
        FUZZ_CHECK(entries + skipped == file.rows);
    }
    return 0;
}
