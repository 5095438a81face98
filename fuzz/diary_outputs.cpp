// What the readers of a diary make of a user record and a daily log file of
// any bytes holding 1996, over a range of days: glu-export writes CSV that parses, in
// UTF-8, eleven fields a row, days in order; glu-summary writes a page
// without control characters; glu-rpt prints each report type to its end and
// changes no data file. None of them fails.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/keys.h"
#include "data/day_record.h"
#include "data/user_setup_file.h"
#include "export/export_program.h"
#include "fuzz/fuzz_support.h"
#include "report/report_program.h"
#include "summary/summary_program.h"
#include "testing/command_line_run.h"
#include "testing/program_runner.h"

namespace {

struct DateRange {
    const char* from;
    const char* to;
};

// A leap year whole, a range across the year's end and one across a leap day.
constexpr DateRange Ranges[] = {
    {"01-01-96", "12-31-96"}, {"12-01-95", "01-31-96"}, {"02-20-96", "03-10-96"}};

struct ReportChoice {
    const char* type;
    const char* selection;  // the event of L, the code of C
};

constexpr ReportChoice Reports[] = {{"B", ""},   {"I", ""},   {"L", "0"},  {"L", "3"},
                                    {"C", "##"}, {"C", "01"}, {"C", "#1"}, {"C", "AB"}};

// A year's file and a partial record after it; a longer file is refused (the
// diary_years target tries that).
constexpr std::size_t LongestDiary = (glu::LongestYearDays + 1) * glu::DayRecordLength - 1;
constexpr std::string_view CsvHeader =
    "date,weekday,event,event_name,time,bg,bg_unit,units,insulin_type,code,code_description";

bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80                   ? 1
                                   : lead >= 0xC2 && lead < 0xE0 ? 2
                                   : lead >= 0xE0 && lead < 0xF0 ? 3
                                   : lead >= 0xF0 && lead < 0xF5 ? 4
                                                                 : 0;
        if (length == 0 || at + length > text.size()) return false;
        for (std::size_t next = 1; next < length; ++next) {
            if ((static_cast<unsigned char>(text[at + next]) & 0xC0) != 0x80) return false;
        }
        at += length;
    }
    return true;
}

// The rows of CSV text, each its fields; false when it does not parse as
// RFC 4180 with CR LF row ends.
bool ParseCsv(std::string_view csv, std::vector<std::vector<std::string>>& rows) {
    std::vector<std::string> row(1);
    bool quoted = false;
    for (std::size_t at = 0; at < csv.size(); ++at) {
        const char c = csv[at];
        if (quoted) {
            if (c != '"') {
                row.back() += c;
            } else if (at + 1 < csv.size() && csv[at + 1] == '"') {
                row.back() += '"';
                ++at;
            } else {
                quoted = false;
            }
        } else if (c == '"' && row.back().empty()) {
            quoted = true;
        } else if (c == ',') {
            row.emplace_back();
        } else if (c == '\r') {
            if (at + 1 >= csv.size() || csv[at + 1] != '\n') return false;
            rows.push_back(std::move(row));
            row.assign(1, "");
            ++at;
        } else if (c == '\n' || c == '"') {
            return false;
        } else {
            row.back() += c;
        }
    }
    return !quoted && row.size() == 1 && row.back().empty();
}

void CheckExport(const std::string& csv) {
    FUZZ_CHECK(IsUtf8(csv));
    std::vector<std::vector<std::string>> rows;
    FUZZ_CHECK(ParseCsv(csv, rows));
    FUZZ_CHECK(!rows.empty());
    std::string header;
    for (const std::string& field : rows.front()) header += (header.empty() ? "" : ",") + field;
    FUZZ_CHECK(header == CsvHeader);
    std::string lastDay;
    for (std::size_t index = 1; index < rows.size(); ++index) {
        const std::vector<std::string>& row = rows[index];
        FUZZ_CHECK(row.size() == 11);
        for (const std::string& field : row) {
            for (const char c : field) FUZZ_CHECK(static_cast<unsigned char>(c) >= 32 && c != 127);
        }
        FUZZ_CHECK(row[0].size() == 10 && row[0] >= lastDay);
        FUZZ_CHECK(row[2].size() == 1 && row[2] >= "1" && row[2] <= "6");
        lastDay = row[0];
    }
}

void CheckSummaryPage(const std::string& page) {
    FUZZ_CHECK(!page.empty());
    for (std::size_t at = 0; at < page.size(); ++at) {
        const auto c = static_cast<unsigned char>(page[at]);
        FUZZ_CHECK(c >= 32 || c == '\r' || c == '\n' || c == '\f');
        FUZZ_CHECK(c != 127);
        if (c == '\r') FUZZ_CHECK(at + 1 < page.size() && page[at + 1] == '\n');
    }
}

std::map<std::string, std::string> DataFiles(const glu::testing::ProgramRunner& runner) {
    std::map<std::string, std::string> files;
    for (const char* name : {"GLU-USU.DAT", "GLUP-ABC.DAT", "GLUP-ABC.YR", "GLU-CODE.DAT"}) {
        files[name] = runner.ReadDataFile(name);
    }
    return files;
}

void CheckReport(glu::testing::ProgramRunner& runner, const ReportChoice& report,
                 const DateRange& range) {
    const std::map<std::string, std::string> before = DataFiles(runner);
    runner.SetArguments("ABC");
    glu::testing::MemoryConsole& console = runner.Console();
    console.Type(report.type);
    console.Press(glu::KeyEnter);
    if (*report.selection != '\0') {
        console.Type(report.selection);
        console.Press(glu::KeyEnter);
    }
    console.Type(range.from);
    console.Press(glu::KeyEnter);
    console.Type(range.to);
    console.Press(glu::KeyEnter);
    console.Press(glu::KeyEnter);
    // Seen only once the report has ended: the answer to "another report?".
    console.PressAfterPolls(1'000'000, glu::KeyEsc);
    const glu::RunOutcome outcome = runner.Run(glu::report::RunReportProgram);
    FUZZ_CHECK(outcome.exitStatus == 0 && outcome.failure.empty());
    FUZZ_CHECK(console.PendingKeys() == 0);
    FUZZ_CHECK(DataFiles(runner) == before);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const DateRange range = input.PickValueInArray(Ranges);
    const ReportChoice report = input.PickValueInArray(Reports);
    glu::UserSetupRecord user = glu::BlankUserSetupRecord();
    const std::string userBytes = input.ConsumeBytesAsString(sizeof user);
    userBytes.copy(reinterpret_cast<char*>(&user), userBytes.size());
    glu::SetFieldText(user.userId, "ABC");
    const std::string codeList = input.ConsumeRandomLengthString(400);
    const std::string diary = input.ConsumeRemainingBytesAsString();
    if (diary.size() > LongestDiary) return 0;

    glu::testing::ProgramRunner runner;
    // Every range lies before today: glu-rpt reports no day after it, and the
    // summary's period ends today at the latest.
    runner.Clock().date = "12-31-1996";
    runner.WriteDataFile("GLU-USU.DAT", glu::RecordBytes(user));
    runner.WriteDailyLog("ABC", 1996, diary);
    runner.WriteDataFile("GLU-CODE.DAT", codeList);

    const glu::testing::CommandLineRun csv =
        glu::testing::RunCommandLine(glu::exporting::RunExportProgram, "glu-export",
                                     {"--user", "abc", "--from", range.from, "--to", range.to},
                                     runner.Environment(), runner.Clock(), glu::fuzz::DataDisk());
    FUZZ_CHECK(csv.status == 0 && glu::fuzz::IsExportNote(csv.err));
    CheckExport(csv.out);

    const glu::testing::CommandLineRun page = glu::testing::RunCommandLine(
        glu::summary::RunSummaryProgram, "glu-summary",
        {"--user", "abc", "--from", range.from, "--to", range.to, "--output", "-"},
        runner.Environment(), runner.Clock(), glu::fuzz::DataDisk());
    FUZZ_CHECK(page.status == 0 && page.err.empty());
    CheckSummaryPage(page.out);

    CheckReport(runner, report, range);
    return 0;
}
