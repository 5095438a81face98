// glu-su on a user set-up file of any bytes: a user's form opened and saved
// without a change stores the record as it was read, with today as its date
// of last change and its record end made CR LF; the other records and any
// partial record after them stay as they were, and the run ends normally.
// A stored target range whose High reads below its Low is the one thing the
// save refuses as it stands: the form goes back to be mended, and the file
// stays as it was.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/keys.h"
#include "data/entry_fields.h"
#include "data/user_setup_file.h"
#include "fuzz/fuzz_support.h"
#include "setup/setup_program.h"
#include "testing/program_runner.h"

namespace {

using glu::UserSetupRecordLength;

constexpr std::size_t LongestFile = 5 * UserSetupRecordLength;

// Whether the record's target range holds two numbers, the High below the Low.
bool IsRangeReversed(std::string_view record) {
    const glu::EntryValue low =
        glu::ReadEntryBg(record.substr(offsetof(glu::UserSetupRecord, targetLow), 3));
    const glu::EntryValue high =
        glu::ReadEntryBg(record.substr(offsetof(glu::UserSetupRecord, targetHigh), 3));
    return low.value && high.value && *high.value < *low.value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > LongestFile) return 0;
    FuzzedDataProvider input(data, size);
    std::string file = input.ConsumeRemainingBytesAsString();
    const std::size_t count = file.size() / UserSetupRecordLength;
    if (count == 0) return 0;
    // The user opened is the last whole record, under an ID no other record has.
    for (std::size_t record = 0; record < count; ++record) {
        file.replace(record * UserSetupRecordLength, 3, record + 1 == count ? "ABC" : "XYZ");
    }

    glu::testing::ProgramRunner runner;
    runner.WriteDataFile("GLU-USU.DAT", file);
    glu::testing::MemoryConsole& console = runner.Console();
    console.Type("abc");
    console.Press(glu::KeyEnter);
    console.Press(glu::KeyEnd);    // from the first field to the save prompt
    console.Press(glu::KeyEnter);  // saved
    console.Press(glu::KeyEsc);    // no other user: the run ends
    const glu::RunOutcome outcome = runner.Run(glu::setup::RunSetupProgram);
    const std::size_t last = (count - 1) * UserSetupRecordLength;
    if (IsRangeReversed(std::string_view(file).substr(last, UserSetupRecordLength))) {
        FUZZ_CHECK(runner.ReadDataFile("GLU-USU.DAT") == file);
        return 0;
    }
    FUZZ_CHECK(outcome.exitStatus == 0 && outcome.failure.empty());
    FUZZ_CHECK(console.PendingKeys() == 0);

    file.replace(last + 212, 10, "01-05-96\r\n");
    FUZZ_CHECK(runner.ReadDataFile("GLU-USU.DAT") == file);
    return 0;
}
