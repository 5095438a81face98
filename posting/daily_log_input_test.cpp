// What the posting program meets in a daily log file that it did not write,
// what a field lets through, and a write that fails.
#include <signal.h>
#include <sys/resource.h>

#include "posting/posting_test_support.h"

namespace glu::testing {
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
    EXPECT_EQ(Row(13), "         AM-Fasting     [ 0:00AM]  [ xyz]   [qrs]     [!]    [@#]");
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
              "Posting Date -------> [01-03-96]       New/Update/Scan Entries (s/u/N) -> [U]");
    EXPECT_EQ(Row(13), "         AM-Fasting     [ 8:00AM]  [   3]   [  5]     [R]    [  ]");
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

TEST_F(DailyLogInputTest, ARecordOfCodeZeroShowsAsAnEmptyDay) {
    runner.WriteDailyLog("ABC", 1996, ForeignLog());
    Enter("01-01-96");
    Enter("s");
    Run();
    for (int row = 13; row <= 18; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Row(row).substr(24), "[       ]  [    ]   [   ]     [ ]    [  ]");
    }
    EXPECT_EQ(Row(20), "");
    EXPECT_EQ(Log(), ForeignLog());
}

TEST_F(DailyLogInputTest, WhateverTheFieldsLetThroughIsStoredAndSummedNeverRefused) {
    auto typeDay = [this] {
        Enter();
        Enter("a");
        Enter("-"), Enter("9.9"), Enter("-"), Enter(), Enter();
        Enter("9.9.9"), Enter("-"), Enter("."), Enter(), Enter();
        Enter("."), Enter("."), Enter("9.9"), Enter(), Enter();
        Enter("   "), Enter("  "), Enter("   ");
        Press(KeyEnd);
    };
    typeDay();
    Run();
    EXPECT_EQ(Row(13), "         AM-Fasting     [ 0:00AM]  [ 9.9]   [  -]     [ ]    [  ]");
    EXPECT_EQ(Row(14), "         Breakfast+2    [10:01AM]  [   -]   [  .]     [ ]    [  ]");
    EXPECT_EQ(Row(15), "         Lunch          [ 0:00AM]  [   .]   [9.9]     [ ]    [  ]");
    EXPECT_EQ(Row(16), "         Supper         [       ]  [    ]   [   ]     [ ]    [  ]");
    EXPECT_EQ(Row(20), "              Average BG This Day =   10      10   <--Total Units");

    typeDay();
    Press(KeyEnter);
    Run();
    EXPECT_EQ(LogRecord(4), DayBytes({{.time = "0000", .bg = "9.9", .units = "-"},
                                      {.time = "1001", .bg = "-", .units = "."},
                                      {.time = "0000", .bg = ".", .units = "9.9"}}));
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
    Enter();
    Enter();
    Enter(), Enter("101");
    Press(KeyEnd), Press(KeyEnter);  // 01-04-96 confirmed
    Press(KeyHome);
    Enter("07-18-96");  // day 200 needs 16,000 bytes
    Enter();
    Press(KeyEnd), Press(KeyEnter);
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
    EXPECT_EQ(Log().substr(0, 4 * 80), DailyLogBytes({{4, day}}));
    EXPECT_EQ(Row(5).substr(0, 32), "Posting Date -------> [07-18-96]")
        << "the next day is not shown";
    EXPECT_EQ(Keys().PendingKeys(), 0u);
}

}  // namespace
}  // namespace glu::testing
