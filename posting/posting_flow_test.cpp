// The posting program's flow: start, user selection, posting date, entry mode.
#include <fcntl.h>

#include "posting/posting_test_support.h"

namespace glu::testing {

using namespace glu::posting;
namespace {

// Puts two users on file before each test, so that a test can switch from one diary to another.
// Each Run builds a new PostingProgram, so the step, the entry mode and the loaded day start
// afresh, while the files and what the test set on the runner carry over. Where the scripted keys
// run out before the program ends, the rows checked are the screen as it stood at that prompt.
class PostingFlowTest : public PostingTest {
  protected:
    void SetUp() override {
        AddUsers({TestUser("ABC", "Anne B. Carter"), TestUser("DEF", "Dan E. Fisher")});
    }
};

// The last day of the tests' clock's year.
constexpr DiaryDay Today{1996, 366};
constexpr std::string_view DateMessage = "Enter = No Cng - Up/DnAr = Prev/Next - Esc = Quit";
constexpr std::string_view EditMessage =
    "Esc = Cancel - Home/End/Up.DnAr/Bk.Tab = Edit - Enter = No Change";
constexpr std::string_view QuitMessage = "******** ESC or ENTER to Quit ********";

// A preset ID, given here in lower case, skips the user prompt, and the date field opens on the
// day before the clock's. With the clock on January 1 that day lies in the previous year, so day,
// month and year all have to step back.
TEST_F(PostingFlowTest, APresetIdOnFileOffersYesterdayAtOnce) {
    runner.Clock().date = "01-01-1996";
    runner.SetArguments("abc");
    Run();
    EXPECT_EQ(Row(1),
              "Date: 01-01-1996            GLU Posting - GLUP-ABC              Time: 10:30:00");
    EXPECT_EQ(Row(2), "");
    EXPECT_EQ(Row(3), "Posting for Anne B. Carter");
    EXPECT_EQ(Row(5), DateRow("12-31-95"));
    EXPECT_EQ(Row(25), DateMessage);
    EXPECT_EQ(Log(), "") << "the daily log file is created on first use";
}

// Stores a day at the turn of the year. December 31, 1995 is record 365, as 1995 is no leap year,
// so the file grows to 365 * 80 = 29200 bytes although one day was posted.
TEST_F(PostingFlowTest, YesterdayOnNewYearsDayIsRecord365AndDownOffersRecord1) {
    runner.Clock().date = "01-01-1996";
    runner.SetArguments("abc");
    Enter();          // the date offered, 12-31-95
    Enter();          // entry mode N
    Press(KeyEnd);    // the day summary
    Press(KeyEnter);  // confirmed
    Type("y");        // the usual doses taken
    Run();
    ASSERT_EQ(Log().size(), 365u * 80);
    EXPECT_EQ(LogRecord(365), UsualDay());
    // The days passed over on the way to record 365 are filled with blank records, which keeps
    // record n at byte (n - 1) * 80.
    EXPECT_EQ(LogRecord(364), BlankDay);
    EXPECT_EQ(Row(5), DateAndModeRow("01-01-96", "N")) << "the next day is loaded";

    // A new run offers yesterday, 12-31-95, again although it is stored by now, and Down steps
    // over the year end.
    Press(KeyDown);
    Run();
    EXPECT_EQ(Row(5), DateRow("01-01-96"));

    Press(KeyDown);
    Press(KeyUp);
    Run();
    EXPECT_EQ(Row(5), DateRow("12-31-95"));
}

// Down moves the date to 01-01-96 before it is taken, so the day goes to record 1 and the whole
// log is that single 80-byte record, with nothing of 1995 in front of it.
TEST_F(PostingFlowTest, DownOnDecember31PostsRecord1) {
    runner.Clock().date = "01-01-1996";
    runner.SetArguments("abc");
    Press(KeyDown);
    Enter();
    Enter();
    Press(KeyEnd);
    Press(KeyEnter);
    Type("y");
    Run();
    EXPECT_EQ(Log(), UsualDay());
    // Today was stored: no later day is offered, the date is asked for again.
    EXPECT_EQ(Row(5), DateAndModeRow("01-01-96", "N"));
    EXPECT_EQ(Row(25), FutureDayRefusal);
}

TEST_F(PostingFlowTest, TheIdIsAskedForWhenNoneIsGivenOrNoneIsFound) {
    Run();
    EXPECT_EQ(Row(1),
              "Date: 01-05-1996                 GLU Posting                    Time: 10:30:00");
    EXPECT_EQ(Row(3), "User I.D.--> [   ]");
    EXPECT_EQ(Row(25), QuitMessage);

    Enter("xyz");
    Run();
    EXPECT_EQ(Row(3), "User I.D.--> [   ]   Not Found");

    runner.SetArguments("zz");
    Run();
    EXPECT_EQ(Row(3), "User I.D.--> [   ]   Not Found") << "a preset ID that is not on file";

    // The arguments stay set from run to run, so the preset ID is cleared to get back to the plain
    // prompt.
    runner.SetArguments("");
    Enter("def");
    Run();
    EXPECT_EQ(Row(3), "Posting for Dan E. Fisher");
    EXPECT_TRUE(runner.HasDataFile("GLUP-DEF.LCK")) << "the user's diary is open to write";
    EXPECT_FALSE(runner.HasDataFile("GLUP-DEF.DAT")) << "no day is stored yet";
}

// Enter, Esc and Tab all end the program on an empty field. No pending key means that the one key
// was read, and the absent GLUP-ABC files mean that no diary is opened before a user is found.
TEST_F(PostingFlowTest, AnEmptyIdFieldEndsTheProgram) {
    for (const Key& key : {KeyEnter, KeyEsc, KeyTab}) {
        Press(key);
        const RunOutcome outcome = Run();
        EXPECT_EQ(outcome.exitStatus, 0);
        EXPECT_EQ(Keys().PendingKeys(), 0u);
    }
    EXPECT_FALSE(runner.HasDataFile("GLUP-ABC.DAT"));
    EXPECT_FALSE(runner.HasDataFile("GLUP-ABC.LCK"));
}

// Esc ends the program only from an empty field; with text in it, it searches as Enter does.
// AddUsers writes the set-up file anew, so AB is the only user here, and its two letters have to
// match in a field three wide.
TEST_F(PostingFlowTest, EscAfterTypingSearchesForTheTypedId) {
    AddUsers({TestUser("AB", "Al Brown")});
    Type("ab");
    Press(KeyEsc);
    Run();
    EXPECT_EQ(Row(3), "Posting for Al Brown");
    EXPECT_EQ(Row(1),
              "Date: 01-05-1996             GLU Posting - GLUP-AB              Time: 10:30:00");
}

// Esc in the date leads back to user selection. The preset ID must serve the first selection only:
// used again, it would send the user straight back to the date, and Esc could never end the
// program.
TEST_F(PostingFlowTest, EscInThePostingDateAsksForTheIdAgainAndEscThereEnds) {
    runner.SetArguments("abc");
    Press(KeyEsc);
    Run();
    EXPECT_EQ(Row(1),
              "Date: 01-05-1996            GLU Posting - GLUP-ABC              Time: 10:30:00")
        << "the header still shows the previous user";
    EXPECT_EQ(Row(3), "User I.D.--> [   ]");
    EXPECT_EQ(Row(5), "");

    // In a new run the first Esc leaves the date and the second meets an empty ID field, which
    // ends the program.
    Press(KeyEsc);
    Press(KeyEsc);
    EXPECT_EQ(Run().exitStatus, 0);
}

TEST_F(PostingFlowTest, TheInformationScreenIsWrittenOverTheInitializingRow) {
    runner.WriteDataFile("GLU-PST.INF", "Welcome\r\nPost a day\r\n");
    runner.SetArguments("abc");
    Run();
    EXPECT_EQ(Row(4), "");
    // Welcome covers the first seven characters of Initializing. The rest of the row stays,
    // because the text is written over it without clearing it.
    EXPECT_EQ(Row(5), "Welcomeizing  *  *  *  *  *");
    EXPECT_EQ(Row(6), "Post a day");
    EXPECT_EQ(Row(7), "Strike Any Key to Continue --> [ ]");

    Type("x");
    Run();
    EXPECT_EQ(Row(5), DateRow("01-04-96"));

    // Esc at this prompt ends the program, where the x above went on to the posting date.
    Press(KeyEsc);
    EXPECT_EQ(Run().exitStatus, 0);
    EXPECT_EQ(Row(7), "Strike Any Key to Continue --> [ ]");
}

TEST_F(PostingFlowTest, AMissingUserSetupFileOrDirectoryEndsOnTheFileOpenErrorScreen) {
    // The data path is put in front of the file name as it stands. With "empty-" the program looks
    // for empty-GLU-USU.DAT in a directory that exists, with "missing/" for a file in a directory
    // that does not, and the two give different error numbers.
    struct Case {
        const char* name;
        std::string dataPath;
        int errorNumber;
    } cases[] = {
        {"no user set-up file", runner.DataPath() + "empty-", 53},
        {"no data directory", runner.DataPath() + "missing/", 76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runner.Environment().values["GLUPATH"] = c.dataPath;
        // Answers the EXIT prompt; the check for pending keys below shows that it was read.
        Press(KeyEnter);
        EXPECT_EQ(Run().exitStatus, 0);
        EXPECT_EQ(Row(4), "");
        EXPECT_EQ(Row(5), "Initializing  *  *  *  *  *");
        EXPECT_EQ(Row(6), "         A file OPEN error has occured - Err # = " +
                              std::to_string(c.errorNumber));
        EXPECT_EQ(Row(7), "");
        EXPECT_EQ(Row(8), "         Check DOS path or missing file...");
        EXPECT_EQ(Row(10), "         Looking For .. " + c.dataPath + "GLU-USU.DAT");
        EXPECT_EQ(Row(12), "Press any key to EXIT.. [ ]");
        EXPECT_EQ(Keys().PendingKeys(), 0u);
    }
}

TEST_F(PostingFlowTest, ASecondPosterOfTheSameUserIsRefusedAndAnotherUserIsNot) {
    OperatingSystemDisk disk;
    // Plays the other program posting for ABC. It has to stay in scope to the end of the test,
    // since the refusal depends on this diary being open to write.
    Diary held(disk);
    ASSERT_FALSE(held.Open(runner.DataPath(), "ABC", DiaryAccess::Write, Today));
    runner.SetArguments("abc");
    Press(KeyEnter);
    EXPECT_EQ(Run().exitStatus, 0);
    EXPECT_EQ(Row(3), "User I.D.--> [ABC]");
    EXPECT_EQ(Row(4), "         A file OPEN error has occured - Err # = 55");
    EXPECT_EQ(Row(6), "         The file is open in another program: finish there first");
    EXPECT_EQ(Row(8), "         Looking For .. " + runner.DataFile("GLUP-ABC.LCK"));
    EXPECT_EQ(Row(10), "Press any key to EXIT.. [ ]");

    // ABC is still held at this point, so reaching the date field for DEF shows that the lock
    // belongs to one user and not to the data directory.
    runner.SetArguments("def");
    Run();
    EXPECT_EQ(Row(5), DateRow("01-04-96"));
}

// End asks for the day review, but loadedRecord_ is 0 until an entry mode has been taken, so
// ContinueAt returns the step that was asking. The Enter in between takes the date, so the second
// End falls in the entry mode.
TEST_F(PostingFlowTest, EndBeforeADayIsLoadedIsIgnored) {
    runner.SetArguments("abc");
    Press(KeyEnd);  // in the posting date
    Enter();
    Press(KeyEnd);  // in the entry mode
    Run();
    EXPECT_EQ(Row(5), DateAndModeRow("01-04-96", "N"));
    EXPECT_EQ(Row(20), "");
    EXPECT_EQ(Row(25), DateMessage);
    EXPECT_EQ(Log(), "");
}

// Edits a day, cancels it with Esc, then selects either the same user or the other one. The
// cancelled entries must not reach the diary of either.
TEST_F(PostingFlowTest, EndAfterEscNeverWritesTheCancelledEdits) {
    for (std::string_view next : {"abc", "def"}) {
        SCOPED_TRACE(next);
        runner.SetArguments("abc");
        Enter();
        Enter();
        Enter("8");
        Enter("250");
        Press(KeyEsc);  // the edits are dropped
        Enter(next);
        // This End falls in the date field of the new selection. Were the day loaded before Esc
        // still counted as loaded, End would open its review and the Enter below would confirm it.
        // As it is, that Enter takes the date and the run stops at the entry mode.
        Press(KeyEnd);
        Press(KeyEnter);
        Run();
        EXPECT_EQ(Row(3),
                  "Posting for " + std::string(next == "abc" ? "Anne B. Carter" : "Dan E. Fisher"));
        EXPECT_EQ(Row(5), DateAndModeRow("01-04-96", "N")) << "End was ignored, Enter taken";
        EXPECT_EQ(Row(20), "");
        EXPECT_EQ(Row(25), DateMessage);
        EXPECT_EQ(Log("ABC"), "");
        EXPECT_EQ(Log("DEF"), "");
    }
}

// Whatever date was stepped to or typed before End, the summary names the day
// loaded: the edits made from there go into that day, and the next day
// follows it.
TEST_F(PostingFlowTest, HomeUpOrDownThenEndReviewsTheLoadedDayUnderItsDate) {
    struct Case {
        const char* name;
        // Keys that move the date field away from the loaded 01-04-96. The typed 012096 lies after
        // the clock's 01-05-96, so it is refused and still stands in the field when End is
        // pressed.
        std::vector<Key> keys;
    } cases[] = {
        {"Home, Down", {KeyHome, KeyDown}},
        {"Up from the grid, Up twice", {KeyUp, KeyUp, KeyUp}},
        {"Home, a date typed, Enter",
         {KeyHome, Key("0"), Key("1"), Key("2"), Key("0"), Key("9"), Key("6"), KeyEnter}},
    };
    std::string day = UsualDay();
    // The record expected at the end. Its first seven characters are the time and BG of event 1,
    // so 0730 and a blank BG become 0800 and 150.
    day.replace(0, 7, "0800150");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty log, since mode N would show a day stored by the case
        // before as posted, not with the usual values.
        runner.WriteDailyLog("ABC", 1996, "");
        runner.SetArguments("abc");
        Enter();
        Enter();
        Enter("8");  // 01-04-96, event 1 at 8:00
        for (const Key& key : c.keys) Press(key);
        Press(KeyEnd);
        Run();
        EXPECT_EQ(Row(5), DateAndModeRow("01-04-96", "N")) << "the date of the day reviewed";
        EXPECT_EQ(Row(13), "         AM-Fasting     [ 8:00AM]  [    ]   [ 10]     [R]    [01]");

        // The first run stopped at the review and stored nothing, so the same keys are played
        // again, this time on to a stored day.
        Enter();
        Enter();
        Enter("8");
        for (const Key& key : c.keys) Press(key);
        Press(KeyEnd);
        // Up leaves the review for the grid, and Tab passes the time of event 1, so that 150 lands
        // in its BG.
        Press(KeyUp);  // edited again under the date shown
        Press(KeyTab);
        Enter("150");
        Press(KeyEnd);
        // No y follows, unlike in the tests that store the usual day: the question about the usual
        // doses is for a day left as it was offered, and this one was edited.
        Press(KeyEnter);
        Run();
        EXPECT_EQ(Log(), DailyLogBytes({{4, day}}));
        EXPECT_EQ(Row(5), DateAndModeRow("01-05-96", "N")) << "the day after the one written";
    }
}

TEST_F(PostingFlowTest, ATypedDateIsTheDayItNames) {
    // Each case posts into a new diary, whose GLUP-DEF.DAT takes the day's year.
    struct Case {
        std::string_view typed;
        std::string_view shown;
        // The day of the year: 10/5/95 is 273 + 5 = 278, and 022996 is 31 + 29 = 60, a date only a
        // leap year has.
        int record;
        std::string_view year;
    } cases[] = {
        {"12.25.95", "12-25-95", 359, "1995"},
        // Typed with slashes, as a date is written by hand.
        {"12/5/95", "12-05-95", 339, "1995"},
        {"10/5/95", "10-05-95", 278, "1995"},
        {"1/5/96", "01-05-96", 5, "1996"},
        {"022996", "02-29-96", 60, "1996"},
    };
    // Puts today past February 29, 1996, which would otherwise be refused as a future day.
    runner.Clock().date = "03-01-1996";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        runner.RemoveDiary("DEF");
        runner.SetArguments("def");
        Enter(c.typed);
        Run();
        EXPECT_EQ(Row(5), DateAndModeRow(c.shown, "N"));
        // The run above stopped at the entry mode, so a new one takes the same date and goes on
        // until the day is stored.
        Enter(c.typed);
        Enter();
        Press(KeyEnd);
        Press(KeyEnter);
        Type("y");
        Run();
        ASSERT_EQ(Log("DEF").size(), static_cast<std::size_t>(c.record) * 80);
        EXPECT_EQ(LogRecord(c.record, "DEF"), UsualDay());
        EXPECT_EQ(LogYear("DEF"), std::string(c.year) + "\r\n");
    }
}

// A date that is not a real day, or a day after today, is never taken for
// another day: it stays in the field, with why, until it is mended. The
// weekday beside it is its own, or none where it names no day.
TEST_F(PostingFlowTest, ADateThatIsNoDayOrAFutureOneIsRefused) {
    struct Case {
        std::string_view typed;
        std::string_view message;
        // Holds its leading blank, so that a text naming no day leaves nothing after the bracket.
        // FRI for 1/1/27 fixes the century as well: January 1 is a Friday in 2027 but was a
        // Saturday in 1927.
        std::string_view weekday;
    } cases[] = {
        {"13-01-27", "Not a date: month, day and year, such as 12-25-26, 1/5/27 or 010527", ""},
        {"02-30-95", "Not a date: month, day and year, such as 12-25-26, 1/5/27 or 010527", ""},
        {"00-10-95", "Not a date: month, day and year, such as 12-25-26, 1/5/27 or 010527", ""},
        {"7", "Not a date: month, day and year, such as 12-25-26, 1/5/27 or 010527", ""},
        {"01-06-96", "A day after today cannot be posted", " SAT"},
        {"1/1/27", "A day after today cannot be posted", " FRI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        runner.RemoveDiary("DEF");
        runner.SetArguments("def");
        Enter(c.typed);
        Run();
        std::string field(c.typed);
        // A refused text is shown as typed, padded to the field's eight places: 7 becomes a 7 and
        // seven blanks.
        field.resize(8, ' ');
        EXPECT_EQ(Row(5), "Posting Date -------> [" + field + "]" + std::string(c.weekday));
        EXPECT_EQ(Row(25), c.message);
        // Enter again takes nothing; a real day typed over it is taken.
        Enter(c.typed);
        Enter();
        // Today itself, 01-05-96, is the latest day that is taken.
        Enter("01-05-96");
        Run();
        EXPECT_EQ(Row(5), DateAndModeRow("01-05-96", "N"));
        EXPECT_EQ(Row(25), "Enter = No Cng - Up/DnAr = Prev/Next - Esc = Quit");
        EXPECT_EQ(Log("DEF"), "");
    }
    // Down stops at today.
    runner.SetArguments("def");
    // The first Down goes from 01-04-96 to today; the second is refused and leaves the date as it
    // is.
    Press(KeyDown, 2);
    Run();
    EXPECT_EQ(Row(5), DateRow("01-05-96"));
    EXPECT_EQ(Row(25), FutureDayRefusal);
}

TEST_F(PostingFlowTest, TheEntryModeDecidesWhatTheDayShows) {
    // Time, units and code differ from the user's usual 0730, 10 and 01, so row 13 tells the
    // stored day from the usual values.
    const std::string posted =
        DayBytes({{.time = "0745", .bg = "132", .units = "11", .type = "R", .code = "09"}});
    runner.WriteDailyLog("ABC", 1996, DailyLogBytes({{4, posted}}));
    const std::string postedBefore =
        "    ** Day posted before: shown as stored - mode A starts it blank **";
    struct Case {
        // Typed in lower case and shown in upper case, while an empty text keeps the N on offer.
        // The q stands for a letter with no meaning of its own, which shows the stored day as u
        // does; s shows it too, but with the review keys on the message line.
        std::string_view typed;
        std::string_view mode;
        std::string firstRow;
        std::string_view message;
        std::string notice = "";  // row 7
    } cases[] = {
        // A day posted before is not shown with the usual values in mode N.
        {"", "N", "         AM-Fasting     [ 7:45AM]  [ 132]   [ 11]     [R]    [09]", EditMessage,
         postedBefore},
        {"a", "A", "         AM-Fasting     [       ]  [    ]   [   ]     [ ]    [  ]",
         EditMessage},
        {"u", "U", "         AM-Fasting     [ 7:45AM]  [ 132]   [ 11]     [R]    [09]",
         EditMessage},
        {"q", "Q", "         AM-Fasting     [ 7:45AM]  [ 132]   [ 11]     [R]    [09]",
         EditMessage},
        {"s", "S", "         AM-Fasting     [ 7:45AM]  [ 132]   [ 11]     [R]    [09]",
         "Esc = Cancel  -  Home/UpAr = Edit  -  PgUp/Dn = Prev/Next --> [ ]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        runner.SetArguments("abc");
        Enter();
        Enter(c.typed);
        Run();
        EXPECT_EQ(Row(5), DateAndModeRow("01-04-96", c.mode));
        EXPECT_EQ(Row(13), c.firstRow);
        EXPECT_EQ(Row(25), c.message);
        EXPECT_EQ(Row(7), c.notice);
        // The label takes 23 columns, so column 24 is the first character of the date; column 76
        // is the letter between the entry mode's brackets.
        EXPECT_EQ(runner.Console().ColorsAt(5, 24), "15/0") << "the loaded date is highlighted";
        EXPECT_EQ(runner.Console().ColorsAt(5, 76), "15/0");
    }
    // Checked after all the cases, so none of the modes, not even the blank day of A, has touched
    // the stored record.
    EXPECT_EQ(LogRecord(4), posted) << "nothing is written before a day is confirmed";
}

// The s is typed but not entered before the field is left. That Down then changes 01-04-96 to
// 01-05-96 shows that the cursor is back in the date, and the N that the s was dropped.
TEST_F(PostingFlowTest, UpOrShiftTabInTheEntryModeGoesBackToTheDate) {
    runner.SetArguments("abc");
    for (const Key& key : {KeyUp, KeyShiftTab}) {
        Enter();
        Type("s");
        Press(key);
        Press(KeyDown);
        Run();
        EXPECT_EQ(Row(5), DateAndModeRow("01-05-96", "N")) << "nothing typed is taken";
    }
}

// A year typed in four digits does not fit the 8-wide date field: the digits
// past it are refused with a word on the message line, never dropped without
// one, and Enter posts only the date the field shows.
TEST_F(PostingFlowTest, ADateTypedPastItsFullFieldIsRefusedAloud) {
    const std::string FullField =
        "The date field is full: it takes mm-dd-yy, such as 12-25-26 or 1/5/27";
    struct Case {
        const char* name;
        std::vector<Key> after;  // the keys after "12-31-1995"
        // Until Enter is pressed the weekday is still THU, that of the offered 01-04-96. Enter
        // works it out anew: 12-31-19 is read as 2019, a TUE, and so refused as a future day.
        std::string row;
        std::string message;
        // The date field covers columns 24 to 31. Column 32 is just past a full field, 24 is its
        // start, where a refused date is asked for again, and 76 is the entry mode.
        int cursorColumn;  // on row 5
        bool inField;      // the keys ran out inside the date field
    } cases[] = {
        {"in the field", {}, "Posting Date -------> [12-31-19] THU", FullField, 32, true},
        {"mended",
         {KeyBackspace, KeyBackspace, Key("9"), Key("5")},
         "Posting Date -------> [12-31-95] THU",
         FullField,
         32,
         true},
        {"Enter posts what is shown",
         {KeyEnter},
         "Posting Date -------> [12-31-19] TUE",
         std::string(FutureDayRefusal),
         24,
         false},
        {"mended and posted",
         {KeyBackspace, KeyBackspace, Key("9"), Key("5"), KeyEnter},
         DateAndModeRow("12-31-95", "N"),
         std::string(DateMessage),
         76,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runner.SetArguments("def");
        // Ten characters for eight places: 12-31-19 fills the field and the closing 95 is refused.
        Type("12-31-1995");
        for (const Key& key : c.after) Press(key);
        Run();
        EXPECT_EQ(Row(5), c.row);
        EXPECT_EQ(Row(25), c.message);
        EXPECT_EQ(runner.Console().CursorRow(), 5);
        EXPECT_EQ(runner.Console().CursorColumn(), c.cursorColumn);
        if (c.inField) {
            EXPECT_EQ(runner.Console().ColorsAt(5, 31), "15/0") << "the field stays highlighted";
        }
        EXPECT_EQ(Log("DEF"), "");
    }
}

}  // namespace
}  // namespace glu::testing
