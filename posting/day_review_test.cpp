// The day summary's keys: confirming writes the day and loads the next or
// previous one; the other ways out write nothing.
#include "posting/posting_test_support.h"

namespace glu::testing {

using namespace glu::posting;
namespace {

// Row 25 tells which step has the keys, as ReviewDay and EditEntries put different texts there.
// This is the one for scan mode.
constexpr std::string_view ScanMessage =
    "Esc = Cancel  -  Home/UpAr = Edit  -  PgUp/Dn = Prev/Next --> [ ]";
constexpr std::string_view EditMessage =
    "Esc = Cancel - Home/End/Up.DnAr/Bk.Tab = Edit - Enter = No Change";

// The user is given as the program's argument, so the keys of a test begin at the posting date.
// The date offered is 01-04-96 unless a test sets the clock, and that day is record 4 of 1996.
class DayReviewTest : public PostingTest {
  protected:
    void SetUp() override {
        AddUsers({TestUser("ABC", "Anne B. Carter")});
        runner.SetArguments("abc");
    }
};

TEST_F(DayReviewTest, ScanningNeverPostedDaysWritesABlankRecordForEach) {
    Enter();
    Enter("s");
    Run();
    EXPECT_EQ(Row(20), "              Average BG This Day =    -      0   <--Total Units");
    EXPECT_EQ(Row(21), "              Stores no event");
    EXPECT_EQ(Row(25), ScanMessage);

    Enter();
    Enter("s");
    Press(KeyPgDn);
    Run();
    EXPECT_EQ(Log(), DailyLogBytes({{4, BlankDay}}));
    EXPECT_EQ(Row(5), DateAndModeRow("01-05-96", "S"));
    EXPECT_EQ(Row(25), ScanMessage) << "the next day comes back to the summary";

    // Today, 01-05-96, is the last day scanned: the date is asked for again.
    Enter();
    Enter("s");
    Press(KeyPgDn, 2);
    Run();
    EXPECT_EQ(Log().size(), 5u * 80);
    EXPECT_EQ(Row(5), DateAndModeRow("01-05-96", "S"));
    EXPECT_EQ(Row(25), FutureDayRefusal);
}

// Mode N offers the usual doses; a day nobody typed in is stored only when the
// user says they were taken, so that stepping through days makes up no doses.
TEST_F(DayReviewTest, AnUntouchedUsualDayIsStoredOnlyWhenItsDosesAreConfirmedTaken) {
    const std::string_view taken = "Store the usual doses as taken?  (y/N) --> [ ]";
    Enter();  // 01-04-96
    Enter();  // mode N
    Press(KeyEnd);
    Run();
    // No reading: the summary shows the units that would be stored, and which events.
    EXPECT_EQ(Row(20), "              Average BG This Day =    -      22   <--Total Units");
    EXPECT_EQ(Row(21), "              Stores events 1 3 4 6");

    struct Case {
        const char* name;
        std::vector<Key> keys;  // after End at the untouched day
        std::string log;
        std::string_view message;
    } cases[] = {
        {"the first key asks", {KeyEnter}, "", taken},
        {"PgDn asks too", {KeyPgDn}, "", taken},
        {"anything but Y stores nothing",
         {KeyEnter, Key("n")},
         "",
         "Esc = Cancel  -  Home/UpAr/BkTab = Edit  -  Enter = OK  --> [ ]"},
        {"Enter at the question stores nothing",
         {KeyPgUp, KeyEnter},
         "",
         "Esc = Cancel  -  Home/UpAr/BkTab = Edit  -  Enter = OK  --> [ ]"},
        {"Y stores the day",
         {KeyEnter, Key("y")},
         DailyLogBytes({{4, UsualDay()}}),
         "Esc = Cancel - Home/End/Up.DnAr/Bk.Tab = Edit - Enter = No Change"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runner.RemoveDiary("ABC");
        Enter();
        Enter();
        Press(KeyEnd);
        for (const Key& key : c.keys) Press(key);
        Run();
        EXPECT_EQ(Log(), c.log);
        EXPECT_EQ(Row(25), c.message);
        if (c.message == taken) {
            // The question is asked beside the summary of what it would store.
            EXPECT_EQ(Row(20), "              Average BG This Day =    -      22   <--Total Units");
            EXPECT_EQ(Row(21), "              Stores events 1 3 4 6");
        }
    }

    // A day with anything typed is stored at the confirming key, as always.
    runner.RemoveDiary("ABC");
    Enter();
    Enter();
    Enter("7");
    Press(KeyEnd);
    Press(KeyEnter);
    Run();
    std::string typed = UsualDay();
    typed.replace(0, 4, "0700");
    EXPECT_EQ(Log(), DailyLogBytes({{4, typed}}));
}

// Up is left to ReviewDay, which goes back to the grid. DispatchFieldKey turns Home into a
// continuation before that, and it ends at the posting date. Neither key reaches StoreShownDay.
TEST_F(DayReviewTest, UpAtTheScanPromptEditsAndHomeGoesToTheDate) {
    Enter();
    Enter("s");
    Press(KeyUp);
    Run();
    EXPECT_EQ(Row(25), EditMessage);
    EXPECT_EQ(runner.Console().CursorRow(), 13);
    EXPECT_EQ(runner.Console().CursorColumn(), 26);

    Enter();
    Enter("s");
    Press(KeyHome);
    Run();
    EXPECT_EQ(Row(25), "Enter = No Cng - Up/DnAr = Prev/Next - Esc = Quit");
    EXPECT_EQ(runner.Console().CursorColumn(), 24);
    EXPECT_EQ(Log(), "");
}

// The typed 9 and 250 live only in the working entries. Esc leaves the prompt without storing, and
// opening the day again in mode U reads 7:45AM and 132 back from the file.
TEST_F(DayReviewTest, EscAfterEditingWritesNothingAndTheOldValuesStay) {
    const std::string posted =
        DayBytes({{.time = "0745", .bg = "132", .units = "11", .type = "R", .code = "09"}});
    runner.WriteDailyLog("ABC", 1996, DailyLogBytes({{4, posted}}));
    Enter();
    Enter("s");
    Press(KeyUp);
    Enter("9");
    Enter("250");
    Press(KeyEnd);
    Press(KeyEsc);
    // After Esc the program asks for the user again, so the id comes before the date and the mode.
    Enter("abc");
    Enter();
    Enter("u");
    Run();
    EXPECT_EQ(LogRecord(4), posted);
    EXPECT_EQ(Log().size(), 4u * 80);
    EXPECT_EQ(Row(13), "         AM-Fasting     [ 7:45AM]  [ 132]   [ 11]     [R]    [09]");
}

// End at the prompt does not confirm but comes round to the summary again. The 22 units are the
// usual doses 10 + 4 + 8 that mode N filled in.
TEST_F(DayReviewTest, EndAtThePromptShowsTheSummaryAgain) {
    Enter();
    Enter();
    Enter(), Enter("140");
    Press(KeyEnd);
    Press(KeyEnd);
    Run();
    EXPECT_EQ(Row(20), "              Average BG This Day =  140      22   <--Total Units");
    EXPECT_EQ(Log(), "");
}

// Going back to the grid does not load the day again, so the 140 is still in the working entries.
// Row 20 is blanked once the prompt has its key.
TEST_F(DayReviewTest, ShiftTabAtThePromptEditsAgainWithTheEditsKept) {
    Enter();
    Enter();
    Enter(), Enter("140");
    Press(KeyEnd);
    Press(KeyShiftTab);
    Run();
    EXPECT_EQ(Row(13), "         AM-Fasting     [ 7:30AM]  [ 140]   [ 10]     [R]    [01]");
    EXPECT_EQ(Row(20), "");
    EXPECT_EQ(Row(25), EditMessage);
}

// The diary holds 1996 in GLUP-ABC.DAT: a day of 1995 goes into its own file.
TEST_F(DayReviewTest, ConfirmingStepsAcrossTheYearsEnd) {
    struct Case {
        const char* name;
        std::string_view today;
        Key key;
        std::string_view file;
        int written;
        std::string_view next;
    } cases[] = {
        {"Enter on 12-31-95", "01-01-1996", KeyEnter, "GLUP-ABC-1995.DAT", 365, "01-01-96"},
        {"PgUp on 01-01-96", "01-02-1996", KeyPgUp, "GLUP-ABC.DAT", 1, "12-31-95"},
        {"a letter on 02-28-96", "02-29-1996", Key("x"), "GLUP-ABC.DAT", 59, "02-29-96"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runner.RemoveDiary("ABC");
        runner.WriteDailyLog("ABC", 1996, "");
        runner.Clock().date = std::string(c.today);
        Enter();
        Enter();
        Press(KeyEnd);
        Press(c.key);
        Type("y");
        Run();
        const std::string log = runner.ReadDataFile(std::string(c.file));
        ASSERT_EQ(log.size(), static_cast<std::size_t>(c.written) * 80);
        EXPECT_EQ(log.substr(static_cast<std::size_t>(c.written - 1) * 80), UsualDay());
        EXPECT_EQ(LogYear(), "1996\r\n");
        if (c.file != "GLUP-ABC.DAT") {
            EXPECT_EQ(Log(), "") << "1996 has no day";
        }
        EXPECT_EQ(Row(5), DateAndModeRow(c.next, "N"));
    }
}

TEST_F(DayReviewTest, WritingRecord200IntoTenRecordsFillsTheGapWithBlankRecords) {
    std::map<int, DayRecord> ten;
    for (int day = 1; day <= 10; ++day) {
        ten[day] = DayOf({{.time = "0700", .bg = std::to_string(100 + day)}});
    }
    runner.WriteDailyLog("ABC", 1996, DailyLogBytes(ten));
    runner.Clock().date = "07-20-1996";
    Enter("07-18-96");  // day 200 of a leap year
    Enter();
    Press(KeyEnd);
    Press(KeyEnter);
    Type("y");
    Run();
    const std::string log = Log();
    ASSERT_EQ(log.size(), 200u * 80);
    EXPECT_EQ(log.substr(0, 800), DailyLogBytes(ten));
    for (int record = 11; record <= 199; ++record) {
        SCOPED_TRACE(record);
        ASSERT_EQ(LogRecord(record), BlankDay);
    }
    EXPECT_EQ(LogRecord(200), UsualDay());
    EXPECT_EQ(Row(5), DateAndModeRow("07-19-96", "N"));
}

TEST_F(DayReviewTest, EachConfirmedDayIsWrittenBeforeTheNextIsShown) {
    runner.Clock().date = "01-10-1996";
    Enter("01-04-96");
    Enter("a");
    Enter("7"), Enter("101");
    Press(KeyEnd), Press(KeyEnter);
    Enter("7"), Enter("102");
    Press(KeyEnd), Press(KeyPgDn);
    Enter("7"), Enter("103");  // the third day is never confirmed
    Press(KeyEnd);
    Run();
    EXPECT_EQ(Log(), DailyLogBytes({{4, DayBytes({{.time = "0700", .bg = "101"}})},
                                    {5, DayBytes({{.time = "0700", .bg = "102"}})}}));
    EXPECT_EQ(Row(5), DateAndModeRow("01-06-96", "A"));
}

// In mode N a day posted before is shown as stored: stepping back to it and
// on again with the confirming keys stores what it held, never the usual
// values over its readings. A day that holds nothing still gets them.
TEST_F(DayReviewTest, NavigatingInModeNNeverBlanksAPostedDay) {
    const std::string posted =
        DayBytes({{.time = "0715", .bg = "132", .units = "11", .type = "R", .code = "09"},
                  {.time = "0940", .bg = "181"},
                  {.time = "1210", .bg = "97", .units = "4", .type = "R", .code = "02"},
                  {.time = "1805", .bg = "143", .units = "8", .type = "N", .code = "03"},
                  {.time = "2010", .bg = "160"},
                  {.time = "2240", .bg = "121", .code = "05"}});
    runner.WriteDailyLog("ABC", 1996, DailyLogBytes({{3, posted}}));
    const std::string notice =
        "    ** Day posted before: shown as stored - mode A starts it blank **";
    Enter();         // 01-04-96, never posted
    Enter();         // mode N
    Press(KeyEnd);   // the day summary
    Press(KeyPgUp);  // stores 01-04, its usual doses taken, and opens 01-03, posted before
    Type("y");
    Run();
    EXPECT_EQ(Row(5), DateAndModeRow("01-03-96", "N"));
    EXPECT_EQ(Row(7), notice);
    EXPECT_EQ(Row(13), "         AM-Fasting     [ 7:15AM]  [ 132]   [ 11]     [R]    [09]");
    EXPECT_EQ(Row(18), "         Bedtime        [10:40PM]  [ 121]   [   ]     [ ]    [05]");

    Enter();
    Enter();
    Press(KeyEnd);
    Press(KeyPgUp);
    Press(KeyEnd);
    Press(KeyPgDn);  // stores 01-03 as it stands and opens 01-04 again
    Run();
    EXPECT_EQ(Log(), DailyLogBytes({{3, posted}, {4, UsualDay()}}));
    EXPECT_EQ(Row(5), DateAndModeRow("01-04-96", "N"));
    EXPECT_EQ(Row(7), notice) << "01-04 was posted a moment ago";

    // The next day holds nothing: the usual values, and no notice.
    Enter();
    Enter();
    Press(KeyEnd);
    Press(KeyEnter);
    Run();
    EXPECT_EQ(Row(5), DateAndModeRow("01-05-96", "N"));
    EXPECT_EQ(Row(7), "");
    EXPECT_EQ(Row(13), "         AM-Fasting     [ 7:30AM]  [    ]   [ 10]     [R]    [01]");
}

// Confirming a day that mode A has blanked stores the blanks: the 132 posted before is gone from
// record 4.
TEST_F(DayReviewTest, ModeAStillStartsAPostedDayBlank) {
    const std::string posted =
        DayBytes({{.time = "0715", .bg = "132", .units = "11", .type = "R", .code = "09"}});
    runner.WriteDailyLog("ABC", 1996, DailyLogBytes({{4, posted}}));
    Enter();
    Enter("a");
    Press(KeyEnd);
    Press(KeyEnter);
    Run();
    EXPECT_EQ(LogRecord(4), BlankDay);
    EXPECT_EQ(Row(7), "");
}

}  // namespace
}  // namespace glu::testing
