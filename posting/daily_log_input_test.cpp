// What the posting program meets in a daily log file that it did not write,
// what a field lets through, and a write that fails.
#include <signal.h>
#include <sys/resource.h>

#include "posting/posting_test_support.h"
#include "testing/memory_disk.h"

namespace glu::testing {

using namespace glu::posting;
namespace {

class DailyLogInputTest : public PostingTest {
  protected:
    void SetUp() override {
        AddUsers({TestUser("ABC", "Anne B. Carter")});
        runner.SetArguments("abc");
    }
};

// A file no program wrote: a record of code 0, letters and punctuation in the
// number fields, the 366 records of a leap year and a partial record at the end.
std::string ForeignLog() {
    std::string log(80, '\0');
    log += DayBytes({{.time = "ab:c", .bg = "xyz", .units = "qrs", .type = "!", .code = "@#"},
                     {.time = "12\x01\x02",
                      .bg = "\x7f\xff"
                            "9",
                      .units = "999",
                      .type = "X",
                      .code = "xx"}});
    for (int record = 3; record <= 366; ++record) {
        log += DayBytes(
            {{.time = "0800", .bg = std::to_string(record % 300), .units = "5", .type = "R"}});
    }
    return log + "0800123  5R01 partial record";
}

TEST_F(DailyLogInputTest, AForeignFileShowsWhatItHoldsAndOnlyTheConfirmedDayChanges) {
    const std::string foreign = ForeignLog();
    runner.WriteDailyLog("ABC", 1996, foreign);
    Enter("01-02-96");
    Enter("u");
    Run();
    EXPECT_EQ(Row(13), "         AM-Fasting     [12:00AM]  [ xyz]   [qrs]     [!]    [@#]");
    EXPECT_EQ(Row(14), "         Breakfast+2    [12:00PM]  [ ?ÿ9]   [999]     [X]    [xx]");
    EXPECT_EQ(Row(15), "         Lunch          [       ]  [    ]   [   ]     [ ]    [  ]");

    Enter("01-02-96");
    Enter("u");
    Press(KeyDown);
    Enter("10");  // event 2 at 10:00
    Press(KeyEnd);
    Press(KeyEnter);
    Run();
    std::string expected = foreign;
    expected[80 + 13] = '1';
    expected[80 + 14] = '0';
    expected[80 + 15] = '0';
    expected[80 + 16] = '0';
    EXPECT_EQ(Log(), expected);
    EXPECT_EQ(Row(5),
              "Posting Date -------> [01-03-96] WED   New/Update/Scan Entries (s/u/N) -> [U]");
    EXPECT_EQ(Row(13), "         AM-Fasting     [ 8:00AM]  [   3]   [  5]     [R]    [  ]");
}

// The same rule as every program's: a field no program wrote is in no figure,
// and the summary says how many there are.
TEST_F(DailyLogInputTest, ADayWithDamagedFieldsSaysSoBelowItsSummary) {
    runner.WriteDailyLog("ABC", 1996, ForeignLog());
    Enter("01-02-96");
    Enter("u");
    Press(KeyEnd);
    Run();
    EXPECT_EQ(Row(21), "              Stores events 1 2");
    EXPECT_EQ(Row(22), "              5 damaged fields (time, BG or units) not counted");
    Enter("01-03-96");
    Enter("u");
    Press(KeyEnd);
    Run();
    EXPECT_EQ(Row(20), "              Average BG This Day =    3      5   <--Total Units");
    EXPECT_EQ(Row(21), "              Stores events 1");
    EXPECT_EQ(Row(22), "");
}

// A year has 366 days at most: a longer file is not a year's daily log, and
// is named and left as it is.
TEST_F(DailyLogInputTest, AFileOfMoreDaysThanAYearHasIsNamedAndLeftAlone) {
    // The partial record made whole is day 367.
    const std::string tooLong = ForeignLog() + std::string(80 - 28, ' ');
    runner.WriteDailyLog("ABC", 1996, tooLong);
    Enter("01-01-96");
    Enter("s");
    Run();
    EXPECT_EQ(Row(4), "         A file OPEN error has occured - Err # = 75");
    EXPECT_EQ(Row(8), "         Looking For .. " + runner.DataFile("GLUP-ABC.DAT"));
    EXPECT_EQ(Row(9), "         holds 367 days, more than a year has");
    EXPECT_EQ(Log(), tooLong);
    EXPECT_EQ(LogYear(), "1996\r\n");
}

// A year record later than the clock's year names a year no day was posted
// in (no date after today is taken): taking it would show this year's days
// as that year's and send the next day of this year to a second file of it.
TEST_F(DailyLogInputTest, AYearRecordLaterThanTheClocksYearIsNamedAndLeftAlone) {
    runner.WriteDailyLog("ABC", 2091, ForeignLog());
    Run();
    EXPECT_EQ(Row(4), "         A file OPEN error has occured - Err # = 75");
    EXPECT_EQ(Row(8), "         Looking For .. " + runner.DataFile("GLUP-ABC.YR"));
    EXPECT_EQ(Row(9), "         names the year 2091, later than this year, 1996");
    EXPECT_EQ(Log(), ForeignLog());
    EXPECT_EQ(LogYear(), "2091\r\n");
}

TEST_F(DailyLogInputTest, ARecordOfCodeZeroShowsAsAnEmptyDay) {
    runner.WriteDailyLog("ABC", 1996, ForeignLog());
    Enter("01-01-96");
    Enter("s");
    Run();
    for (int row = 13; row <= 18; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Row(row).substr(24), "[       ]  [    ]   [   ]     [ ]    [  ]");
    }
    EXPECT_EQ(Row(20), "              Average BG This Day =    -      0   <--Total Units");
    EXPECT_EQ(Row(21), "              Stores no event");
    EXPECT_EQ(Log(), ForeignLog());
}

// A value no meter or clock shows stays in its field, the rule on the message
// line, until the field holds a value of its kind; only that is stored.
TEST_F(DailyLogInputTest, WhatAFieldCannotTakeStaysInItWithItsRule) {
    struct Case {
        const char* name;
        int fieldsBefore;  // Enter presses from the first time field
        const char* refused;
        int row;
        const char* shown;  // the row with the refused text in its field
        const char* rule;
    } cases[] = {
        {"an hour past 23", 0, "2500", 13,
         "         AM-Fasting     [2500   ]  [    ]   [   ]     [ ]    [  ]",
         "A time of day, such as 7:30, 1930 or 7:30P: hours 0 to 23, minutes 00 to 59"},
        {"minutes past 59", 0, "1275", 13,
         "         AM-Fasting     [1275   ]  [    ]   [   ]     [ ]    [  ]",
         "A time of day, such as 7:30, 1930 or 7:30P: hours 0 to 23, minutes 00 to 59"},
        {"letters", 0, "abcd", 13,
         "         AM-Fasting     [ABCD   ]  [    ]   [   ]     [ ]    [  ]",
         "A time of day, such as 7:30, 1930 or 7:30P: hours 0 to 23, minutes 00 to 59"},
        {"a point in mg/dl", 1, "1.5", 13,
         "         AM-Fasting     [       ]  [ 1.5]   [   ]     [ ]    [  ]",
         "BG in mg/dl is a whole number from 10 to 600"},
        {"below what meters read", 1, "5", 13,
         "         AM-Fasting     [       ]  [ 5  ]   [   ]     [ ]    [  ]",
         "BG in mg/dl is a whole number from 10 to 600"},
        {"negative units", 2, "-5", 13,
         "         AM-Fasting     [       ]  [    ]   [-5 ]     [ ]    [  ]",
         "Units are a number such as 4 or 4.5: not negative, one decimal at most"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enter();
        Enter("a");
        for (int field = 0; field < c.fieldsBefore; ++field) Enter();
        Enter(c.refused);
        Press(KeyDown);  // no key leaves the field, Esc and Home aside
        Run();
        EXPECT_EQ(Row(c.row), c.shown);
        EXPECT_EQ(Row(25), c.rule);
        EXPECT_EQ(Log(), "");
    }
}

TEST_F(DailyLogInputTest, TheValueTypedAfterARefusedOneIsStoredAndSummed) {
    Enter();
    Enter("a");
    // A field of three takes its third character as the end of the field.
    Enter("9999"), Enter("7:30"), Enter("-5"), Enter("95"), Enter("-5"), Enter(".5"), Enter(),
        Enter();
    Enter("12:5"), Enter("0030"), Enter("9"), Type("120"), Enter("-"), Type("4.5");
    Press(KeyEnd);
    Run();
    EXPECT_EQ(Row(13), "         AM-Fasting     [ 7:30AM]  [  95]   [ .5]     [ ]    [  ]");
    EXPECT_EQ(Row(14), "         Breakfast+2    [12:30AM]  [ 120]   [4.5]     [ ]    [  ]");
    EXPECT_EQ(Row(20), "              Average BG This Day =  108      5   <--Total Units");
    Enter();
    Enter("a");
    // A field of three takes its third character as the end of the field.
    Enter("9999"), Enter("7:30"), Enter("-5"), Enter("95"), Enter("-5"), Enter(".5"), Enter(),
        Enter();
    Enter("12:5"), Enter("0030"), Enter("9"), Type("120"), Enter("-"), Type("4.5");
    Press(KeyEnd);
    Press(KeyEnter);
    Run();
    EXPECT_EQ(LogRecord(4), DayBytes({{.time = "0730", .bg = " 95", .units = " .5"},
                                      {.time = "0030", .bg = "120", .units = "4.5"}}));
}

// Keeps the process from writing files beyond a size while it lives; a write
// past it fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previousHandler_);
    }

  private:
    rlimit saved_{};
    sighandler_t previousHandler_;
};

TEST_F(DailyLogInputTest, AFailedWriteEndsTheRunAndKeepsTheDaysConfirmedBefore) {
    runner.Clock().date = "07-20-1996";
    Enter("01-04-96");
    Enter();
    Enter(), Enter("101");
    Press(KeyEnd), Press(KeyEnter);  // 01-04-96 confirmed
    Press(KeyHome);
    Enter("07-18-96");  // day 200 needs 16,000 bytes
    Enter();
    Press(KeyEnd), Press(KeyEnter), Type("y");
    RunOutcome outcome;
    {
        FileSizeLimit limit(4096);
        outcome = Run();
    }
    EXPECT_NE(outcome.exitStatus, 0);
    EXPECT_NE(outcome.failure.find("Cannot write " + runner.DataFile("GLUP-ABC.DAT")),
              std::string::npos)
        << outcome.failure;
    std::string day = UsualDay();
    day.replace(4, 3, "101");
    // The part of day 200's write below the limit is cut off again.
    EXPECT_EQ(Log(), DailyLogBytes({{4, day}}));
    EXPECT_EQ(Row(5).substr(0, 32), "Posting Date -------> [07-18-96]")
        << "the next day is not shown";
    EXPECT_EQ(Keys().PendingKeys(), 0u);
}

// A disk that stays full from the first day confirmed on: the run ends with
// the failure named, and the days already stored are as they were.
// A full disk keeps the day typed on the screen with the reason and the file
// as it was, any part of the write the disk took cut off again, so that the
// user can free space and confirm it again, or leave it with Esc.
TEST_F(DailyLogInputTest, AFullDiskKeepsTheDayOnTheScreenToBeStoredAgain) {
    const std::string before = DailyLogBytes({{2, UsualDay()}});
    std::string typed = UsualDay();
    typed.replace(4, 3, "101");
    struct Case {
        const char* name;
        bool persistent;        // the disk stays full
        std::size_t tornBytes;  // the part of each failed write the disk takes
        std::string log;
        std::string notice;
        std::string dateRow;
    } cases[] = {
        {"still full", true, 0, before,
         "              Not stored: the disk is full - free some space, then confirm again",
         DateAndModeRow("01-04-96", "N")},
        {"space freed before the second confirmation", false, 0,
         DailyLogBytes({{2, UsualDay()}, {4, typed}}), "", DateAndModeRow("01-05-96", "N")},
        {"still full, each write taking a day and a half", true, 120, before,
         "              Not stored: the disk is full - free some space, then confirm again",
         DateAndModeRow("01-04-96", "N")},
        {"space freed after a write the disk took part of", false, 120,
         DailyLogBytes({{2, UsualDay()}, {4, typed}}), "", DateAndModeRow("01-05-96", "N")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryDisk disk;
        disk.PutFile(runner.DataFile("GLU-USU.DAT"),
                     UserSetupBytes({TestUser("ABC", "Anne B. Carter")}));
        disk.PutFile(runner.DataFile("GLUP-ABC.DAT"), before);
        disk.PutFile(runner.DataFile("GLUP-ABC.YR"), "1996\r\n");
        disk.PutFile(runner.DataFile("GLUP-ABC.LCK"), "");
        disk.SetFault(
            {.errorNumber = ErrorDiskFull, .persistent = c.persistent, .tornBytes = c.tornBytes});
        runner.UseDisk(disk);
        Enter();
        Enter();
        Enter(), Enter("101");
        Press(KeyEnd), Press(KeyEnter);
        Run();
        EXPECT_EQ(
            Row(23),
            "              Not stored: the disk is full - free some space, then confirm again");
        EXPECT_EQ(Row(13), "         AM-Fasting     [ 7:30AM]  [ 101]   [ 10]     [R]    [01]");
        EXPECT_EQ(Row(25), "Esc = Cancel  -  Home/UpAr/BkTab = Edit  -  Enter = OK  --> [ ]");
        EXPECT_EQ(disk.FileBytes(runner.DataFile("GLUP-ABC.DAT")), before);

        disk.SetFault(
            {.errorNumber = ErrorDiskFull, .persistent = c.persistent, .tornBytes = c.tornBytes});
        Enter();
        Enter();
        Enter(), Enter("101");
        Press(KeyEnd), Press(KeyEnter), Press(KeyEnter);
        Run();
        EXPECT_EQ(disk.FileBytes(runner.DataFile("GLUP-ABC.DAT")), c.log);
        EXPECT_EQ(Row(23), c.notice);
        EXPECT_EQ(Row(5), c.dateRow);
        EXPECT_FALSE(runner.HasDataFile("GLUP-ABC.DAT")) << "the real disk is never reached";
    }
}

}  // namespace
}  // namespace glu::testing
