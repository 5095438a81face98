// glu-pst on a user record and a daily log file of any bytes, holding 1996,
// the year of the days posted, on 01-05-96: a stored day opened for update
// (U) or scan (S) and confirmed without a change is stored as it was read,
// its record end made CR LF; a day past the end of the file follows blank
// days; a day after today is refused, whatever is typed after it; nothing
// else in the files changes, and the run ends normally.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/keys.h"
#include "data/day_record.h"
#include "data/user_setup_file.h"
#include "fuzz/fuzz_support.h"
#include "posting/posting_program.h"
#include "testing/program_runner.h"

namespace {

using glu::DayRecordLength;

constexpr std::size_t MostRecords = 12;

// The posting date typed and its record number.
struct PostingDay {
    const char* typed;
    std::int64_t record;
};

// The runner's today is 01-05-96, the last day that may be posted.
constexpr std::int64_t TodayRecord = 5;
constexpr PostingDay Days[] = {{"1/1/96", 1}, {"1/4/96", 4}, {"01-05-96", 5}, {"1/12/96", 12}};

// The entry mode and the key that confirms the day at the summary.
struct Confirmation {
    const char* mode;
    glu::Key key;
};

const Confirmation Confirmations[] = {
    {"U", glu::KeyEnter}, {"U", glu::KeyPgDn}, {"S", glu::KeyPgDn}, {"S", glu::KeyPgUp}};

// The daily log file as the confirmed day leaves it.
std::string StoredAsRead(std::string file, std::int64_t record) {
    if (record > TodayRecord) return file;
    const auto count = static_cast<std::int64_t>(file.size()) / DayRecordLength;
    const std::string blank(glu::RecordBytes(glu::BlankDayRecord()));
    if (record > count) {
        file.resize(static_cast<std::size_t>(count * DayRecordLength));
        for (std::int64_t number = count + 1; number <= record; ++number) file += blank;
    } else {
        file.replace(static_cast<std::size_t>(record * DayRecordLength - 2), 2, "\r\n");
    }
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const PostingDay day = input.PickValueInArray(Days);
    const Confirmation& confirmation = input.PickValueInArray(Confirmations);
    glu::UserSetupRecord user = glu::BlankUserSetupRecord();
    input.ConsumeBytesAsString(sizeof user).copy(reinterpret_cast<char*>(&user), sizeof user);
    glu::SetFieldText(user.userId, "ABC");
    const std::string log = input.ConsumeRemainingBytesAsString();
    if (log.size() > MostRecords * DayRecordLength) return 0;

    glu::testing::ProgramRunner runner;
    runner.WriteDataFile("GLU-USU.DAT", glu::RecordBytes(user));
    runner.WriteDailyLog("ABC", 1996, log);
    runner.SetArguments("abc");
    glu::testing::MemoryConsole& console = runner.Console();
    console.Type(day.typed);
    console.Press(glu::KeyEnter);
    console.Type(confirmation.mode);
    console.Press(glu::KeyEnter);
    // From the first field of the grid straight to the summary, nothing typed.
    if (std::string_view(confirmation.mode) == "U") console.Press(glu::KeyEnd);
    console.Press(confirmation.key);
    // The next day is shown, in the grid or its summary: Esc drops it, and
    // Esc at the user prompt ends the run.
    console.Press(glu::KeyEsc);
    console.Press(glu::KeyEsc);
    const glu::RunOutcome outcome = runner.Run(glu::posting::RunPostingProgram);
    FUZZ_CHECK(outcome.exitStatus == 0 && outcome.failure.empty());
    FUZZ_CHECK(console.PendingKeys() == 0);
    FUZZ_CHECK(runner.ReadDataFile("GLUP-ABC.DAT") == StoredAsRead(log, day.record));
    FUZZ_CHECK(runner.ReadDataFile("GLU-USU.DAT") == glu::RecordBytes(user));
    return 0;
}
