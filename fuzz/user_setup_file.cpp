// The user set-up file read from any bytes. It counts its whole records; each
// is found by its ID at the first record with that ID, byte for byte, by the
// writer's module and by the read-only reader alike. A record saved again
// unchanged writes back the bytes it was read from (its record end made
// CR LF) and nothing else; a new user goes after the last whole record.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/user_setup_file.h"
#include "fuzz/fuzz_support.h"

namespace {

using glu::UserSetupRecordLength;

// Enough for four users and a few damaged records; a look-up reads them all.
constexpr std::size_t LongestFile = 12 * UserSetupRecordLength;

std::string_view RecordAt(std::string_view file, std::int64_t number) {
    return file.substr(static_cast<std::size_t>((number - 1) * UserSetupRecordLength),
                       UserSetupRecordLength);
}

// The number of the first record with the ID of record `number`.
std::int64_t FirstWithIdOf(std::string_view file, std::int64_t number) {
    const std::string_view id = RecordAt(file, number).substr(0, 3);
    std::int64_t first = 1;
    while (RecordAt(file, first).substr(0, 3) != id) ++first;
    return first;
}

// Whether the look-up found the user; a file that cannot be read breaks the target.
bool Found(glu::UserSetupFile& setup, std::string_view id) {
    bool found = false;
    FUZZ_CHECK(!setup.FindUserSetup(id, found));
    return found;
}

void CheckLookUps(std::string_view file, std::int64_t count, glu::UserSetupFile& setup) {
    for (std::int64_t number = 1; number <= count; ++number) {
        const std::string id(RecordAt(file, number).substr(0, 3));
        const std::int64_t first = FirstWithIdOf(file, number);
        FUZZ_CHECK(Found(setup, id));
        FUZZ_CHECK(setup.CurrentRecordNumber() == first);
        FUZZ_CHECK(glu::RecordBytes(setup.CurrentRecord()) == RecordAt(file, first));
        FUZZ_CHECK(glu::RecordBytes(setup.WorkingEvents()) ==
                   RecordAt(file, first).substr(33, 150));
        std::optional<glu::UserSetupRecord> read;
        FUZZ_CHECK(!glu::ReadUserSetup(glu::fuzz::DataDisk(), glu::fuzz::DataPath(), id, read));
        FUZZ_CHECK(read && glu::RecordBytes(*read) == RecordAt(file, first));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > LongestFile) return 0;
    const std::string_view bytes = glu::fuzz::BytesOf(data, size);
    glu::fuzz::WriteDataFile(glu::UserSetupFileName, bytes);
    const auto count = static_cast<std::int64_t>(size / UserSetupRecordLength);

    glu::UserSetupFile setup(glu::fuzz::DataDisk());
    setup.InitDefaultUserSetup();
    FUZZ_CHECK(!setup.OpenUserSetupFile(glu::fuzz::DataPath(), true, glu::FileLock::Exclusive));
    FUZZ_CHECK(setup.RecordCount() == count);
    CheckLookUps(bytes, count, setup);

    std::string expected(bytes);
    if (count > 0) {
        const std::string id(bytes.substr(0, 3));
        FUZZ_CHECK(Found(setup, id));
        FUZZ_CHECK(!setup.SaveUserSetup(glu::FieldText(setup.CurrentRecord().lastChangeDate)));
        expected.replace(UserSetupRecordLength - 2, 2, "\r\n");
        FUZZ_CHECK(glu::fuzz::ReadDataFile(glu::UserSetupFileName) == expected);
    }

    // A key of four characters is no user's.
    FUZZ_CHECK(!Found(setup, "NEW?"));
    glu::SetFieldText(setup.CurrentRecord().userId, "NEW");
    FUZZ_CHECK(!setup.SaveUserSetup("01-05-96"));
    glu::UserSetupRecord added = setup.DefaultRecord();
    glu::SetFieldText(added.userId, "NEW");
    glu::SetFieldText(added.lastChangeDate, "01-05-96");
    expected.resize(static_cast<std::size_t>(count * UserSetupRecordLength));
    expected += glu::RecordBytes(added);
    FUZZ_CHECK(glu::fuzz::ReadDataFile(glu::UserSetupFileName) == expected);
    FUZZ_CHECK(setup.RecordCount() == count + 1);
    return 0;
}
