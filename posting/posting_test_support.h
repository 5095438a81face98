// Whole-program tests of glu-pst: a data directory with users, scripted keys,
// and the day records expected in the daily log file.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/dates.h"
#include "data/user_setup_file.h"
#include "posting/posting_day.h"
#include "posting/posting_program.h"
#include "testing/program_runner.h"
#include "testing/record_builder.h"

namespace glu::testing {

// A user with six events and usual doses; the settings as a new user has them
// (insulin dependent, 12-hour times, mg/dl) unless a test changes them.
inline UserFields TestUser(std::string id, std::string name) {
    return {
        .id = std::move(id),
        .name = std::move(name),
        .events = {{.name = "AM-Fasting", .time = "0730", .units = "10", .type = "R", .code = "01"},
                   {.name = "Breakfast+2", .time = "0930"},
                   {.name = "Lunch", .time = "1200", .units = "4", .type = "R", .code = "02"},
                   {.name = "Supper", .time = "1800", .units = "8", .type = "N", .code = "03"},
                   {.name = "Supper+2", .time = "2000"},
                   {.name = "Bedtime", .time = "2230", .code = "05"}},
        .date = "12-01-95"};
}

inline const std::string BlankDay = DayBytes({});

// The posting date row as the date field shows it, with the weekday of its date.
inline std::string DateRow(std::string_view date) {
    WorkArea work;
    work.WorkText = std::string(date);
    DateToDayNumber(work);
    WeekdayName(work);
    return "Posting Date -------> [" + std::string(date) + "] " + work.WorkText;
}

inline std::string DateAndModeRow(std::string_view date, std::string_view mode) {
    return DateRow(date) + "   New/Update/Scan Entries (s/u/N) -> [" + std::string(mode) + "]";
}

// The day record of the user's usual values, as the entry mode "N" loads them.
inline std::string UsualDay() {
    return DayBytes({{.time = "0730", .units = "10", .type = "R", .code = "01"},
                     {.time = "0930"},
                     {.time = "1200", .units = "4", .type = "R", .code = "02"},
                     {.time = "1800", .units = "8", .type = "N", .code = "03"},
                     {.time = "2000"},
                     {.time = "2230", .code = "05"}});
}

class PostingTest : public ::testing::Test {
  protected:
    void AddUsers(const std::vector<UserFields>& users) {
        runner.WriteDataFile("GLU-USU.DAT", UserSetupBytes(users));
    }

    RunOutcome Run() { return runner.Run(posting::RunPostingProgram); }

    MemoryConsole& Keys() { return runner.Console(); }
    void Type(std::string_view text) { Keys().Type(text); }
    void Press(const Key& key, int times = 1) { Keys().Press(key, times); }
    // Typed text ended by Enter.
    void Enter(std::string_view text = "") {
        Type(text);
        Press(KeyEnter);
    }

    std::string Log(std::string_view id = "ABC") const {
        return runner.ReadDataFile("GLUP-" + std::string(id) + ".DAT");
    }
    // Record n (from 1) of the user's daily log file.
    std::string LogRecord(int n, std::string_view id = "ABC") const {
        return Log(id).substr(static_cast<std::size_t>(n - 1) * 80, 80);
    }
    // The daily log file of a year before the one GLUP-<ID>.DAT holds.
    std::string EarlierYearLog(int year, std::string_view id = "ABC") const {
        return runner.ReadDataFile("GLUP-" + std::string(id) + "-" + std::to_string(year) + ".DAT");
    }
    // The year GLUP-<ID>.DAT holds, as recorded beside it.
    std::string LogYear(std::string_view id = "ABC") const {
        return runner.ReadDataFile("GLUP-" + std::string(id) + ".YR");
    }

    std::string Row(int row) const { return runner.Row(row); }

    ProgramRunner runner;
};

}  // namespace glu::testing
