// glu-import's reading of any bytes as a CSV file arriving in blocks of any
// size, as a pipe gives them, for a user in mg/dl or mmol/l with six events
// round the clock: the rows and the days read are the same as from the whole
// file at once, a refusal names the same line, and the days are days of the
// diary's calendar whose values come from rows of the file.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "common/dates.h"
#include "data/user_setup_file.h"
#include "fuzz/fuzz_support.h"
#include "import/csv_import.h"
#include "import/csv_reader.h"

namespace {

constexpr std::size_t BlockSizes[] = {1, 3, 64, 1 << 16};

// The file handed over in blocks of at most blockSize bytes.
glu::import::ReadBlock BlocksOf(const std::string& file, std::size_t blockSize) {
    auto offset = std::make_shared<std::size_t>(0);
    return [&file, blockSize, offset](std::span<char> buffer) {
        const std::size_t count = std::min({buffer.size(), blockSize, file.size() - *offset});
        std::memcpy(buffer.data(), file.data() + *offset, count);
        *offset += count;
        return count;
    };
}

// Every row, then "!" and the line of a row that cannot be read.
std::vector<std::string> Rows(const std::string& file, std::size_t blockSize) {
    std::vector<std::string> rows;
    glu::import::CsvReader reader(BlocksOf(file, blockSize));
    glu::import::CsvRecord record;
    try {
        while (reader.ReadRecord(record)) {
            rows.push_back(std::to_string(record.line) + ":" + record.bytes);
        }
    } catch (const glu::import::CsvRowError& error) {
        rows.push_back("!" + std::to_string(error.Line()));
    }
    return rows;
}

glu::UserSetupRecord SixEventUser(bool mmol) {
    glu::UserSetupRecord user = glu::BlankUserSetupRecord();
    glu::SetFieldText(user.userId, "FZ");
    glu::SetFieldText(user.bgUnit, mmol ? "Y" : "N");
    const char* times[] = {"0700", "1200", "1500", "1800", "2300", "0200"};
    for (std::size_t event = 0; event < user.events.size(); ++event) {
        glu::SetFieldText(user.events[event].name, "Event " + std::to_string(event + 1));
        glu::SetFieldText(user.events[event].usualTime, times[event]);
    }
    return user;
}

// The days read, as text to compare, or "!" and the line of the refusal.
std::string Imported(const std::string& file, std::size_t blockSize,
                     const glu::UserSetupRecord& user,
                     const glu::import::ReadingListSettings& settings, std::int64_t lines) {
    glu::import::CsvReader reader(BlocksOf(file, blockSize));
    glu::import::ImportedFile imported;
    try {
        imported = glu::import::ReadCsvImport(reader, user, settings, [](std::int64_t) {});
    } catch (const glu::import::CsvRowError& error) {
        FUZZ_CHECK(error.Line() >= 0 && error.Line() <= lines);
        return "!" + std::to_string(error.Line());
    }
    const std::int64_t skipped =
        std::accumulate(imported.skipped.begin(), imported.skipped.end(), std::int64_t{0});
    FUZZ_CHECK(skipped <= imported.rows);
    std::string days = std::to_string(imported.rows) + " rows\n";
    for (const auto& [day, entries] : imported.days) {
        FUZZ_CHECK(glu::IsCalendarDay(day));
        days += std::to_string(day.year) + "-" + std::to_string(day.dayOfYear) + ":";
        for (const auto& entry : entries) {
            if (!entry) {
                days += " -";
                continue;
            }
            FUZZ_CHECK(entry->line >= 1 && entry->line <= lines);
            const auto text = [](const auto& field) {
                return field ? std::string(field->data(), field->size()) : std::string("~");
            };
            days += " " + text(entry->time) + text(entry->bg) + text(entry->units) +
                    text(entry->insulinType) + text(entry->userCode);
        }
        days += "\n";
    }
    return days;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::size_t blockSize = input.PickValueInArray(BlockSizes);
    const glu::UserSetupRecord user = SixEventUser(input.ConsumeBool());
    glu::import::ReadingListSettings settings;
    settings.window = input.ConsumeIntegralInRange(0, 720);
    if (input.ConsumeBool()) {
        settings.unit = input.ConsumeBool() ? glu::BgUnit::MmolPerL : glu::BgUnit::MgPerDl;
    }
    const std::string file = input.ConsumeRemainingBytesAsString();

    const std::size_t whole = file.size() + 1;
    FUZZ_CHECK(Rows(file, blockSize) == Rows(file, whole));
    // Every line end, a CR and an LF each counted, bounds the lines.
    const auto lines =
        1 + static_cast<std::int64_t>(std::count_if(file.begin(), file.end(),
                                                    [](char c) { return c == '\r' || c == '\n'; }));
    FUZZ_CHECK(Imported(file, blockSize, user, settings, lines) ==
               Imported(file, whole, user, settings, lines));
    return 0;
}
