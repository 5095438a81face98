// Test support for the import: users, and CSV text read as a file is read.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "import/csv_import.h"
#include "import/csv_reader.h"
#include "testing/record_builder.h"
#include "testing/scoped_time_zone.h"

namespace glu::testing {

// A user with six events at 07:00, 12:00, 15:00, 18:00, 23:00 and 02:00; bgUnit "Y" is mmol/l.
inline UserFields SixEventUser(std::string bgUnit) {
    // Times are four digits, hhmm. Night at 0200 comes last, so the events are not in clock order.
    return {.id = "ANN",
            .events = {{.name = "Fasting", .time = "0700"},
                       {.name = "Lunch", .time = "1200"},
                       {.name = "Afternoon", .time = "1500"},
                       {.name = "Supper", .time = "1800"},
                       {.name = "Bedtime", .time = "2300"},
                       {.name = "Night", .time = "0200"}},
            .bgUnit = std::move(bgUnit)};
}

// The text is copied into the reader, so the argument may go away. The offset is shared: copies of
// the returned function continue from one position, and reading again from the start takes a new
// call.
inline import::ReadBlock ReadFromText(const std::string& text) {
    auto offset = std::make_shared<std::size_t>(0);
    return [text, offset](std::span<char> buffer) {
        // Never more than is left: 10 bytes through a buffer of 4 come as 4, 4, 2, then 0 at the
        // end.
        const std::size_t count = std::min(buffer.size(), text.size() - *offset);
        std::memcpy(buffer.data(), text.data() + *offset, count);
        *offset += count;
        return count;
    };
}

inline import::ImportedFile ImportCsv(const std::string& csv, const UserFields& user,
                                      const import::ReadingListSettings& settings = {}) {
    import::CsvReader reader(ReadFromText(csv));
    return import::ReadCsvImport(reader, UserOf(user), settings, [](std::int64_t) {});
}

// For files that must be refused: hands back the error for the test to inspect. Other exception
// types pass through to the test.
inline import::CsvRowError ImportFailure(const std::string& csv, const UserFields& user,
                                         const import::ReadingListSettings& settings = {}) {
    try {
        ImportCsv(csv, user, settings);
    } catch (const import::CsvRowError& error) {
        return error;
    }
    // ADD_FAILURE marks the test failed but does not leave the function, so an error must still be
    // returned.
    ADD_FAILURE() << "the import was not refused";
    return import::CsvRowError(-1, "");
}

}  // namespace glu::testing
