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
#include "data/daily_log_file.h"
#include "data/user_setup_file.h"
#include "report/report_program.h"
#include "testing/program_runner.h"

namespace glu::testing {

inline constexpr std::string_view PrintFile = "GLU-RPT.PRN";
// Enough polls for any report to end before the key is seen: the key answers
// the prompt for another report, not the day loop.
inline constexpr int AfterTheReport = 100000;

struct EventDefinition {
    std::string_view name;
    std::string_view time;
    std::string_view units;
    std::string_view type;
    std::string_view code;
};

struct UserDefinition {
    std::string_view id = "ABC";
    std::string_view name = "Ann B. Carter";
    std::string_view insulinDependent = "Y";
    std::string_view timeFormat = "12";
    std::string_view low = "60";
    std::string_view high = "140";
    std::string_view bgUnit = "N";
    std::vector<EventDefinition> events = {
        {"AM-Fasting", "0730", "10", "R", "01"},
        {"Lunch", "1200", "6", "R", "02"},
        {"Dinner", "1730", "8", "R", "03"},
        {"Bedtime", "2200", "12", "N", "04"},
        {"", "", "", "", ""},
        {"Night", "0300", "", "", ""},
    };
};

inline UserSetupRecord MakeUser(const UserDefinition& user) {
    UserSetupRecord record = BlankUserSetupRecord();
    SetFieldText(record.userId, user.id);
    SetFieldText(record.fullName, user.name);
    for (std::size_t k = 0; k < user.events.size() && k < EventCount; ++k) {
        EventSetup& event = record.events[k];
        SetFieldText(event.name, user.events[k].name);
        SetFieldText(event.usualTime, user.events[k].time);
        SetFieldRightAligned(event.usualUnits, user.events[k].units);
        SetFieldText(event.usualType, user.events[k].type);
        SetFieldText(event.usualCode, user.events[k].code);
    }
    SetFieldText(record.insulinDependent, user.insulinDependent);
    SetFieldText(record.timeFormat, user.timeFormat);
    SetFieldRightAligned(record.targetLow, user.low);
    SetFieldRightAligned(record.targetHigh, user.high);
    SetFieldText(record.bgUnit, user.bgUnit);
    SetFieldText(record.lastChangeDate, "01-02-89");
    return record;
}

// One event of a day: time 4, BG 3, units 3, type 1, code 2.
struct Reading {
    std::string_view time;
    std::string_view bg;
    std::string_view units = "";
    std::string_view type = "";
    std::string_view code = "";
};

inline DayRecord MakeDay(const std::vector<Reading>& readings) {
    DayRecord day = BlankDayRecord();
    for (std::size_t k = 0; k < readings.size() && k < EventCount; ++k) {
        EventEntry& entry = day.entries[k];
        SetFieldText(entry.time, readings[k].time);
        SetFieldRightAligned(entry.bg, readings[k].bg);
        SetFieldRightAligned(entry.units, readings[k].units);
        SetFieldText(entry.insulinType, readings[k].type);
        SetFieldText(entry.userCode, readings[k].code);
    }
    return day;
}

// A daily log file holding these days by record number, blank records between.
inline std::string DiaryBytes(const std::map<int, DayRecord>& days) {
    const int last = days.empty() ? 0 : days.rbegin()->first;
    std::string bytes;
    for (int number = 1; number <= last; ++number) {
        auto day = days.find(number);
        bytes += RecordBytes(day == days.end() ? BlankDayRecord() : day->second);
    }
    return bytes;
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
    explicit ReportRunner(const UserDefinition& user = {},
                          const std::map<int, DayRecord>& days = {})
        : ReportRunner(user, DiaryYears{{1995, days}}) {}

    // The newest year is in GLUP-<ID>.DAT, each earlier one in its own file.
    ReportRunner(const UserDefinition& user, const DiaryYears& years) {
        Clock().date = "03-15-1989";
        SetArguments(std::string(user.id));
        WriteDataFile("GLU-USU.DAT", RecordBytes(MakeUser(user)));
        std::map<int, std::string> files;
        for (const auto& [year, days] : years) files[year] = DiaryBytes(days);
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

    RunOutcome RunReport() { return Run(RunReportProgram); }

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
