// Whole-program tests of glu-pst: a data directory with users, scripted keys,
// and the day records expected in the daily log file.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "data/daily_log_file.h"
#include "data/user_setup_file.h"
#include "posting/posting_program.h"
#include "testing/program_runner.h"

namespace glu::testing {

struct UsualEvent {
    std::string_view name;
    std::string_view time;
    std::string_view units;
    std::string_view type;
    std::string_view code;
};

// A user with six events and usual doses; the settings as a new user has them
// (insulin dependent, 12-hour times, mg/dl) unless a test changes them.
inline UserSetupRecord TestUser(std::string_view id, std::string_view fullName) {
    const UsualEvent events[EventCount] = {
        {"AM-Fasting", "0730", "10", "R", "01"}, {"Breakfast+2", "0930", "", "", ""},
        {"Lunch", "1200", "4", "R", "02"},       {"Supper", "1800", "8", "N", "03"},
        {"Supper+2", "2000", "", "", ""},        {"Bedtime", "2230", "", "", "05"},
    };
    UserSetupRecord user = BlankUserSetupRecord();
    SetFieldText(user.userId, id);
    SetFieldText(user.fullName, fullName);
    for (std::size_t i = 0; i < user.events.size(); ++i) {
        SetFieldText(user.events[i].name, events[i].name);
        SetFieldText(user.events[i].usualTime, events[i].time);
        SetFieldRightAligned(user.events[i].usualUnits, events[i].units);
        SetFieldText(user.events[i].usualType, events[i].type);
        SetFieldText(user.events[i].usualCode, events[i].code);
    }
    SetFieldText(user.insulinDependent, "Y");
    SetFieldText(user.timeFormat, "12");
    SetFieldRightAligned(user.targetLow, "60");
    SetFieldRightAligned(user.targetHigh, "140");
    SetFieldText(user.bgUnit, "N");
    SetFieldText(user.lastChangeDate, "12-01-95");
    return user;
}

// One entry of a day record as stored: time, BG, units, type and code.
inline std::string Entry(std::string_view time, std::string_view bg, std::string_view units,
                         std::string_view type, std::string_view code) {
    EventEntry entry;
    SetFieldText(entry.time, time);
    SetFieldRightAligned(entry.bg, bg);
    SetFieldRightAligned(entry.units, units);
    SetFieldText(entry.insulinType, type);
    SetFieldText(entry.userCode, code);
    return std::string(RecordBytes(entry));
}

// A day record of up to six entries, the rest blank.
inline std::string DayRecordOf(const std::vector<std::string>& entries) {
    std::string record;
    for (const std::string& entry : entries) record += entry;
    record.resize(78, ' ');
    return record + "\r\n";
}

inline const std::string BlankDay = DayRecordOf({});

// The day record of the user's usual values, as the entry mode "N" loads them.
inline std::string UsualDay() {
    return DayRecordOf({Entry("0730", "", "10", "R", "01"), Entry("0930", "", "", "", ""),
                        Entry("1200", "", "4", "R", "02"), Entry("1800", "", "8", "N", "03"),
                        Entry("2000", "", "", "", ""), Entry("2230", "", "", "", "05")});
}

inline std::string Records(const std::vector<std::string>& records) {
    std::string bytes;
    for (const std::string& record : records) bytes += record;
    return bytes;
}

class PostingTest : public ::testing::Test {
  protected:
    void AddUsers(const std::vector<UserSetupRecord>& users) {
        std::string bytes;
        for (const UserSetupRecord& user : users) bytes += RecordBytes(user);
        runner.WriteDataFile("GLU-USU.DAT", bytes);
    }

    RunOutcome Run() { return runner.Run(RunPostingProgram); }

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
