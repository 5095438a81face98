// What the report program's tests share: users, diaries and code lists laid
// out as the other programs and a text editor leave them, a run of glu-rpt
// with scripted keys, and the printed text compared with its fixture.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/keys.h"
#include "data/day_record.h"
#include "data/user_setup_file.h"
#include "report/report_program.h"
#include "testing/program_runner.h"
#include "testing/record_builder.h"

namespace glu::testing {

inline constexpr std::string_view PrintFile = "GLU-RPT.PRN";
// Enough polls for any report to end before the key is seen: the key answers
// the prompt for another report, not the day loop.
inline constexpr int AfterTheReport = 100000;

// The report's own user: ABC, Ann B. Carter, with four events that have a
// usual dose, event 5 unnamed and event 6 without a dose.
inline UserFields AnnCarter() {
    return {
        .id = "ABC",
        .name = "Ann B. Carter",
        .events = {{.name = "AM-Fasting", .time = "0730", .units = "10", .type = "R", .code = "01"},
                   {.name = "Lunch", .time = "1200", .units = "6", .type = "R", .code = "02"},
                   {.name = "Dinner", .time = "1730", .units = "8", .type = "R", .code = "03"},
                   {.name = "Bedtime", .time = "2200", .units = "12", .type = "N", .code = "04"},
                   {},
                   {.name = "Night", .time = "0300"}},
        .date = "01-02-89"};
}

inline std::string ReadFixture(const std::string& name) {
    return ReadWholeFile(GLU_TESTDATA + name);
}

// The printed text must equal its fixture byte for byte; when it does not, it
// is kept beside the test's temporary files to be looked at.
inline void ExpectPrintedAs(const std::string& fixture, const std::string& printed) {
    const std::string expected = ReadFixture(fixture);
    if (printed == expected) return;
    const std::string kept = ::testing::TempDir() + fixture + ".actual";
    WriteWholeFile(kept, printed);
    ADD_FAILURE() << "the printed report differs from " << fixture << "; it is kept in " << kept;
}

// Every file of the data directory with its bytes.
inline std::map<std::string, std::string> DataDirectoryFiles(const ProgramRunner& runner) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(runner.DataPath())) {
        files[entry.path().filename().string()] = ReadWholeFile(entry.path().string());
    }
    return files;
}

// The days of a diary by year (four digits), each year's by record number.
using DiaryYears = std::map<int, std::map<int, DayRecord>>;

// A runner for user ABC (the command-line argument) on 03-15-1989, with the
// user set-up file and the diary given: the days of 1995 unless the years are.
class ReportRunner : public ProgramRunner {
  public:
    explicit ReportRunner(const UserFields& user = AnnCarter(),
                          const std::map<int, DayRecord>& days = {})
        : ReportRunner(user, DiaryYears{{1995, days}}) {}

    // The newest year is in GLUP-<ID>.DAT, each earlier one in its own file.
    ReportRunner(const UserFields& user, const DiaryYears& years) {
        Clock().date = "03-15-1989";
        SetArguments(std::string(user.id));
        WriteDataFile("GLU-USU.DAT", UserSetupBytes({user}));
        std::map<int, std::string> files;
        for (const auto& [year, days] : years) files[year] = DailyLogBytes(days);
        WriteDiary(DataPath(), user.id, files);
    }

    // The keys of a report of this type over these dates, started with Enter,
    // and Esc at the prompt for another report.
    void ScriptReport(std::string_view type, std::string_view from, std::string_view to,
                      std::string_view selection = "") {
        ScriptParameters(type, from, to, selection);
        Console().Press(KeyEnter);
        Console().PressAfterPolls(AfterTheReport, KeyEsc);
    }

    void ScriptParameters(std::string_view type, std::string_view from, std::string_view to,
                          std::string_view selection = "") {
        Console().Type(type);
        Console().Press(KeyEnter);
        if (type == "L" || type == "C") {
            Console().Type(selection);
            Console().Press(KeyEnter);
        }
        Console().Type(from);
        Console().Press(KeyEnter);
        Console().Type(to);
        Console().Press(KeyEnter);
    }

    RunOutcome RunReport() { return Run(report::RunReportProgram); }

    std::string Printed() const {
        return HasDataFile(std::string(PrintFile)) ? ReadDataFile(std::string(PrintFile)) : "";
    }
};

// A line built from the columns the layout names: each item at its column
// (counted from 1), blanks between.
struct ColumnItem {
    int column;
    std::string_view text;
};

inline std::string Columns(std::initializer_list<ColumnItem> items) {
    std::string line;
    for (const ColumnItem& item : items) {
        const auto start = static_cast<std::size_t>(item.column - 1);
        if (line.size() < start + item.text.size()) line.resize(start + item.text.size(), ' ');
        line.replace(start, item.text.size(), item.text);
    }
    return line;
}

// The same as a printed line, ended by CR LF.
inline std::string PrintedLine(std::initializer_list<ColumnItem> items) {
    return Columns(items) + "\r\n";
}

// The printed lines of a report, each with its CR LF, form feeds kept at the
// start of the line they begin.
inline std::vector<std::string> PrintedLines(const std::string& printed) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < printed.size()) {
        std::size_t end = printed.find("\r\n", start);
        end = end == std::string::npos ? printed.size() : end + 2;
        lines.push_back(printed.substr(start, end - start));
        start = end;
    }
    return lines;
}

}  // namespace glu::testing
