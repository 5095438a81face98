// A diary of any bytes, for a user record of any bytes, exported whole as
// CSV and imported into a diary that holds only the same set-up: exported
// again, it gives the same CSV, less the rows without a BG, units or code
// (events of a damaged record whose fields held only control characters,
// which the export drops), and a damaged BG not right-aligned comes back as
// the reading it reads as. Imported once more, nothing changes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "common/disk.h"
#include "common/text.h"
#include "data/day_record.h"
#include "data/diary_csv_format.h"
#include "data/user_setup_file.h"
#include "export/export_program.h"
#include "fuzz/fuzz_support.h"
#include "import/import_program.h"
#include "testing/command_line_run.h"
#include "testing/program_runner.h"

namespace {

constexpr std::size_t LongestYear = glu::LongestYearDays * glu::DayRecordLength;

using Run = glu::testing::CommandLineRun;

// The last day of the diary's year is today, so that every day the file can
// hold lies before it: the import refuses a row dated after today.
glu::testing::FixedClock YearsEndClock() {
    glu::testing::FixedClock clock;
    clock.date = "12-31-1996";
    return clock;
}

Run Export(const glu::Environment& environment) {
    return glu::testing::RunCommandLine(glu::exporting::RunExportProgram, "glu-export",
                                        {"--user", "abc", "--all"}, environment, YearsEndClock(),
                                        glu::fuzz::DataDisk());
}

Run Import(const glu::Environment& environment, const std::string& csv) {
    return glu::testing::RunCommandLine(glu::import::RunImportProgram, "glu-import",
                                        {"--user", "abc", "-"}, environment, YearsEndClock(),
                                        glu::fuzz::DataDisk(), csv);
}

// A BG of digits as the diary reads it, the way a clean reading is written:
// a damaged record's BG that is not right-aligned ("05 ", "30 ") is exported
// as stored, digits in mg/dl, tenths in mmol/l, and comes back right-aligned,
// a clean reading written as such ("5", "3.0").
std::string ReadingAsWritten(const std::string& bg, const std::string& unit) {
    if (!glu::IsDigits(bg, 1, 3)) return bg;
    const int value = std::stoi(bg);
    if (unit != glu::CsvUnitName(glu::BgUnit::MmolPerL) || value == 0) return std::to_string(value);
    return std::to_string(value / 10) + "." + std::to_string(value % 10);
}

// The CSV as the round trip keeps it. The rows without a BG, units or code
// go: an event is exported for one of those, so such a row comes from a
// damaged record whose fields held only control characters, which no export
// writes. The diary's CSV quotes a field only for a comma or a quote.
std::string Comparable(const std::string& csv) {
    std::string kept;
    std::istringstream rows(csv);
    for (std::string row; std::getline(rows, row);) {
        std::vector<std::string> fields(1);
        bool quoted = false;
        for (const char c : row) {
            if (c == '"') quoted = !quoted;
            if (c == ',' && !quoted) {
                fields.emplace_back();
            } else {
                fields.back() += c;
            }
        }
        if (fields.size() != 11) {
            kept += row + "\n";
            continue;
        }
        if (fields[5].empty() && fields[7].empty() && fields[9].empty()) continue;
        fields[5] = ReadingAsWritten(fields[5], fields[6]);
        for (const std::string& field : fields) kept += field + ",";
        kept += "\n";
    }
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    glu::UserSetupRecord user = glu::BlankUserSetupRecord();
    input.ConsumeBytesAsString(sizeof user).copy(reinterpret_cast<char*>(&user), sizeof user);
    glu::SetFieldText(user.userId, "ABC");
    const std::string earlier = input.ConsumeRandomLengthString(LongestYear);
    const std::string current = input.ConsumeRemainingBytesAsString();
    if (current.size() > LongestYear) return 0;

    glu::testing::ProgramRunner source;
    source.WriteDataFile("GLU-USU.DAT", glu::RecordBytes(user));
    source.WriteDailyLog("ABC", 1996, current);
    if (!earlier.empty()) {
        glu::testing::WriteEarlierYearLog(source.DataPath(), "ABC", 1995, earlier);
    }
    const Run exported = Export(source.Environment());
    FUZZ_CHECK(exported.status == 0 && glu::fuzz::IsExportNote(exported.err));

    glu::testing::ProgramRunner copy;
    copy.WriteDataFile("GLU-USU.DAT", glu::RecordBytes(user));
    const Run imported = Import(copy.Environment(), exported.out);
    FUZZ_CHECK(imported.status == 0);
    const Run again = Export(copy.Environment());
    const std::string kept = Comparable(exported.out);
    const bool anyValue = kept.find('\n') + 1 < kept.size();
    // Without a value the import stores no day, and a diary without days has
    // none to export.
    if (anyValue || again.status == 0) {
        FUZZ_CHECK(again.status == 0);
        FUZZ_CHECK(Comparable(again.out) == kept);
    }

    const Run twice = Import(copy.Environment(), exported.out);
    FUZZ_CHECK(twice.status == 0);
    FUZZ_CHECK(twice.err.starts_with("Days changed: 0\n"));
    return 0;
}
