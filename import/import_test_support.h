// Test support for the import: users, and CSV text read as a file is read.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "import/csv_import.h"
#include "import/csv_reader.h"

namespace glu::testing {

// A user with six events at 07:00, 12:00, 15:00, 18:00, 23:00 and 02:00; bgUnit "Y" is mmol/l.
inline UserSetupRecord SixEventUser(const char* bgUnit) {
    UserSetupRecord user = BlankUserSetupRecord();
    SetFieldText(user.userId, "ANN");
    SetFieldText(user.bgUnit, bgUnit);
    const char* names[] = {"Fasting", "Lunch", "Afternoon", "Supper", "Bedtime", "Night"};
    const char* times[] = {"0700", "1200", "1500", "1800", "2300", "0200"};
    for (std::size_t event = 0; event < user.events.size(); ++event) {
        SetFieldText(user.events[event].name, names[event]);
        SetFieldText(user.events[event].usualTime, times[event]);
    }
    return user;
}

inline ReadBlock ReadFromText(const std::string& text) {
    auto offset = std::make_shared<std::size_t>(0);
    return [text, offset](std::span<char> buffer) {
        const std::size_t count = std::min(buffer.size(), text.size() - *offset);
        std::memcpy(buffer.data(), text.data() + *offset, count);
        *offset += count;
        return count;
    };
}

inline ImportedFile ImportCsv(const std::string& csv, const UserSetupRecord& user,
                              const ReadingListSettings& settings = {}) {
    CsvReader reader(ReadFromText(csv));
    return ReadCsvImport(reader, user, settings, [](std::int64_t) {});
}

inline CsvRowError ImportFailure(const std::string& csv, const UserSetupRecord& user,
                                 const ReadingListSettings& settings = {}) {
    try {
        ImportCsv(csv, user, settings);
    } catch (const CsvRowError& error) {
        return error;
    }
    ADD_FAILURE() << "the import was not refused";
    return CsvRowError(-1, "");
}

}  // namespace glu::testing
