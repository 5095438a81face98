// The daily entry screen: its drawing, the BG units and time forms, the moves.
#include "posting/posting_test_support.h"

namespace glu::testing {

using namespace glu::posting;
namespace {

constexpr std::string_view EditMessage =
    "Esc = Cancel - Home/End/Up.DnAr/Bk.Tab = Edit - Enter = No Change";
// The prompt of the day summary. The cursor waits in column 62, between the brackets at its end.
constexpr std::string_view ConfirmMessage =
    "Esc = Cancel  -  Home/UpAr/BkTab = Edit  -  Enter = OK  --> [ ]";

// Runs the program on typed keys and reads the screen or the daily log afterwards. A test first
// queues its keys, then calls Run, which ends when they run out. A second OpenDay and Run start
// the program again on the files that the first run left.
class EntryScreenTest : public PostingTest {
  protected:
    void SetUp() override {
        // ABC keeps the defaults of TestUser, which the tests show to be mg/dl, 12-hour times and
        // insulin; MML differs in all three.
        UserFields mmol = TestUser("MML", "Mia M. Lund");
        mmol.bgUnit = "Y";
        mmol.insulinDependent = "N";
        mmol.timeFormat = "24";
        AddUsers({TestUser("ABC", "Anne B. Carter"), mmol});
    }

    // The posting date offered (01-04-96) in the entry mode typed.
    void OpenDay(std::string_view user, std::string_view mode) {
        // The first Enter accepts the date offered; the second types the mode, where an empty text
        // keeps the N shown. In these tests N opens with entries already filled in, "a" with blank
        // ones and "u" with the day stored.
        runner.SetArguments(std::string(user));
        Enter();
        Enter(mode);
    }
};

TEST_F(EntryScreenTest, TheGridShowsTheEventsAndTheLoadedEntries) {
    OpenDay("abc", "");
    Run();
    const std::string expected[] = {
        "Date: 01-05-1996            GLU Posting - GLUP-ABC              Time: 10:30:00",
        "",
        "Posting for Anne B. Carter",
        "",
        "Posting Date -------> [01-04-96] THU   New/Update/Scan Entries (s/u/N) -> [N]",
        "",
        "",
        "    Daily Test - Posting Data, for..:  Anne B. Carter",
        "",
        "         <Daily Event>    Time   BG-mg/dl   Units    Type    Code",
        "                        -----------------------------------------",
        "",
        "         AM-Fasting     [ 7:30AM]  [    ]   [ 10]     [R]    [01]",
        "         Breakfast+2    [ 9:30AM]  [    ]   [   ]     [ ]    [  ]",
        "         Lunch          [12:00PM]  [    ]   [  4]     [R]    [02]",
        "         Supper         [ 6:00PM]  [    ]   [  8]     [N]    [03]",
        "         Supper+2       [ 8:00PM]  [    ]   [   ]     [ ]    [  ]",
        "         Bedtime        [10:30PM]  [    ]   [   ]     [ ]    [05]",
        "",
        "",
        "",
        "",
        "",
        "",
        std::string(EditMessage),
    };
    // Rows count from 1, the array from 0. Row drops trailing blanks, so an unused row compares
    // equal to an empty string.
    for (int row = 1; row <= 25; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Row(row), expected[row - 1]);
    }
    EXPECT_EQ(runner.Console().CursorRow(), 13);
    EXPECT_EQ(runner.Console().CursorColumn(), 26) << "editing starts at event 1's time";
}

TEST_F(EntryScreenTest, AnMgdlDayIsSummedAndWrittenAsTyped) {
    OpenDay("abc", "a");
    // One line of keys per event, in grid order: time, BG, units, type, code. Enter without text
    // passes a field by.
    Enter("730"), Enter("95"), Enter("10"), Enter("r"), Enter("01");
    // The blank typed for the BG is an entry, not a skip: it is converted to a blank reading and
    // the grid moves on.
    Enter(), Enter(" "), Enter("4"), Enter("x"), Enter();
    Enter("1200"), Enter(), Enter("8"), Enter("n"), Enter("ab");
    // "6p" reaches TypedTime as "6P", because the time field is edited as upper case: 6 + 12 = 18,
    // stored as "1800".
    Enter("6p"), Enter("120");
    Press(KeyEnd);
    Run();
    EXPECT_EQ(Row(13), "         AM-Fasting     [ 7:30AM]  [  95]   [ 10]     [R]    [01]");
    EXPECT_EQ(Row(14), "         Breakfast+2    [       ]  [    ]   [  4]     [X]    [  ]");
    EXPECT_EQ(Row(15), "         Lunch          [12:00PM]  [    ]   [  8]     [N]    [AB]");
    EXPECT_EQ(Row(16), "         Supper         [ 6:00PM]  [ 120]   [   ]     [ ]    [  ]");
    EXPECT_EQ(Row(17), "         Supper+2       [       ]  [    ]   [   ]     [ ]    [  ]");
    // (95 + 120) / 2 = 107.5, shown as 108. The 18 units are 10 of type R and 8 of type N; the 4
    // of type X are not in the sum.
    EXPECT_EQ(Row(20), "              Average BG This Day =  108      18   <--Total Units");
    EXPECT_EQ(Row(25), ConfirmMessage);
    EXPECT_EQ(Log(), "") << "nothing is written before the day is confirmed";

    OpenDay("abc", "a");
    Enter("730"), Enter("95"), Enter("10"), Enter("r"), Enter("01");
    Enter(), Enter(" "), Enter("4"), Enter("x"), Enter();
    Enter("1200"), Enter(), Enter("8"), Enter("n"), Enter("ab");
    Enter("6p"), Enter("120");
    Press(KeyEnd);
    Press(KeyEnter);
    Run();
    const std::string day =
        DayBytes({{.time = "0730", .bg = "95", .units = "10", .type = "R", .code = "01"},
                  {.units = "4", .type = "X"},
                  {.time = "1200", .units = "8", .type = "N", .code = "AB"},
                  {.time = "1800", .bg = "120"}});
    // Spells the record out, so that DayBytes itself is checked. An event takes 4 + 3 + 3 + 1 + 2
    // = 13 characters for time, BG, units, type and code. The two blank events at the end add 26,
    // and with the line end a record is 6 * 13 + 2 = 80 bytes.
    EXPECT_EQ(day, "0730 95 10R01         4X  1200     8NAB1800120      " + std::string(26, ' ') +
                       "\r\n");
    EXPECT_EQ(Log(), DailyLogBytes({{4, day}}));
    EXPECT_EQ(Row(5),
              "Posting Date -------> [01-05-96] FRI   New/Update/Scan Entries (s/u/N) -> [A]");
    EXPECT_EQ(Row(13), "         AM-Fasting     [       ]  [    ]   [   ]     [ ]    [  ]");
    EXPECT_EQ(Row(16), "         Supper         [       ]  [    ]   [   ]     [ ]    [  ]");
    EXPECT_EQ(Row(20), "");
    EXPECT_EQ(Row(25), EditMessage) << "the next day is open for editing";
}

TEST_F(EntryScreenTest, AnMmolUserTypesReadingsWithOneDecimal) {
    auto firstDay = [this] {
        OpenDay("mml", "a");
        Enter(), Enter("12.5"), Enter("ab");  // without insulin BG goes on to the code
        Enter(), Enter("5.5");
        Press(KeyEnd);
    };
    firstDay();
    Run();
    EXPECT_EQ(Row(10), "         <Daily Event>    Time   BG-mmol/l  Units    Type    Code");
    EXPECT_EQ(Row(13), "         AM-Fasting     [       ]  [12.5]   [   ]     [ ]    [AB]");
    EXPECT_EQ(Row(14), "         Breakfast+2    [       ]  [ 5.5]   [   ]     [ ]    [  ]");
    EXPECT_EQ(Row(20), "              Average BG This Day =  9.0      0   <--Total Units");

    firstDay();
    Press(KeyEnter);
    // These keys go to the following day, which the run leaves at its summary, unsaved.
    Enter(), Enter("5.5"), Enter();
    Enter(), Enter("6");
    Press(KeyEnd);
    Run();
    // Three records of 80 bytes stand before January 4. Comparing all that follows also proves
    // that the second day was not written.
    EXPECT_EQ(Log("MML").substr(3 * 80), DayBytes({{.bg = "125", .code = "AB"}, {.bg = "55"}}));
    EXPECT_EQ(Row(13), "         AM-Fasting     [       ]  [ 5.5]   [   ]     [ ]    [  ]");
    EXPECT_EQ(Row(14), "         Breakfast+2    [       ]  [ 6.0]   [   ]     [ ]    [  ]");
    // (5.5 + 6.0) / 2 = 5.75, shown as 5.8.
    EXPECT_EQ(Row(20), "              Average BG This Day =  5.8      0   <--Total Units");
}

TEST_F(EntryScreenTest, AStoredMmolReadingIsEditedWithItsPoint) {
    runner.WriteDailyLog("MML", 1996,
                         DailyLogBytes({{4, DayBytes({{.time = "0700", .bg = "55"}})}}));
    OpenDay("mml", "u");
    Press(KeyEnter);
    // Three steps pass the blank, the 5 and the point of " 5.5" and put the cursor on the tenths.
    // The editor holds the shown text, not the stored " 55"; TypedBg turns the edited " 5.8" back
    // into 58.
    Press(KeyRight, 3);
    Type("8");  // 5.5 becomes 5.8
    // End leaves the grid, yet the change is kept: EditEntryField takes a typed value whatever key
    // ended the field.
    Press(KeyEnd);
    Press(KeyEnter);
    Run();
    EXPECT_EQ(LogRecord(4, "MML"), DayBytes({{.time = "0700", .bg = "58"}}));
}

TEST_F(EntryScreenTest, TimesAreShownInTheUsersForm) {
    struct Case {
        std::string_view user;
        std::string_view shown;
    } cases[] = {
        {"abc", "[ 7:30PM]"},
        {"mml", "[  19:30]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        const std::string id = c.user == "abc" ? "ABC" : "MML";
        OpenDay(c.user, "a");  // a day without any times
        // A suffix is understood for both users: the clock setting governs how a time is shown,
        // not how it is typed.
        Enter("730P");
        Press(KeyEnd);
        Press(KeyEnter);
        Run();
        EXPECT_EQ(LogRecord(4, id).substr(0, 4), "1930");
        OpenDay(c.user, "u");
        Run();
        EXPECT_EQ(Row(13).substr(24, 9), c.shown);
    }
}

TEST_F(EntryScreenTest, ABlankTimeClearsIt) {
    OpenDay("abc", "");
    // A typed blank counts as entered text, so TypedTime returns a blank field; Enter alone would
    // keep the 7:30 loaded.
    Enter(" ");
    Press(KeyEnd);
    Run();
    EXPECT_EQ(Row(13), "         AM-Fasting     [       ]  [    ]   [ 10]     [R]    [01]");
}

TEST_F(EntryScreenTest, CharactersSteppedBackOverAreNotLeftOnTheScreen) {
    OpenDay("abc", "");
    Type("9");
    // Stepping back takes the entered count to 0. The 9 is still on the screen then, and goes when
    // EditEntryField writes the held time again after the visit.
    Press(KeyLeft);
    Press(KeyEnter);  // nothing left of the cursor: no change
    // By now the cursor is in the BG, which is blank. Backspace takes both digits away, and End
    // finds nothing to convert.
    Type("12");
    Press(KeyBackspace, 2);
    Press(KeyEnd);
    Run();
    EXPECT_EQ(Row(13), "         AM-Fasting     [ 7:30AM]  [    ]   [ 10]     [R]    [01]");
}

TEST_F(EntryScreenTest, EnterThroughEveryFieldChangesNothing) {
    const std::string posted =
        DayBytes({{.time = "0745", .bg = "132", .units = "11", .type = "R", .code = "09"},
                  {.time = "1000", .bg = "99"}});
    runner.WriteDailyLog("ABC", 1996, DailyLogBytes({{4, posted}}));
    OpenDay("abc", "u");
    // Six events of five fields: ABC uses insulin, so no field is skipped, and the last Enter goes
    // on from event 6's code to the summary.
    Press(KeyEnter, 6 * 5);
    Run();
    // (132 + 99) / 2 = 115.5, shown as 116.
    EXPECT_EQ(Row(20), "              Average BG This Day =  116      11   <--Total Units");
    EXPECT_EQ(Row(25), ConfirmMessage);

    OpenDay("abc", "u");
    Press(KeyEnter, 6 * 5);
    Press(KeyEnter);
    Run();
    // After confirming, the record is byte for byte the one put there, though its fields were all
    // visited.
    EXPECT_EQ(LogRecord(4), posted);
}

TEST_F(EntryScreenTest, KeysThatLeaveTheGrid) {
    // Where a key leads depends on the field it is pressed in: PgDn leaves the grid from a time,
    // but in a BG it moves on to the units at column 46.
    struct Case {
        const char* name;
        std::vector<Key> keys;
        int cursorRow;
        int cursorColumn;
        std::string_view message;
    } cases[] = {
        {"Up in row 1 goes to the posting date",
         {KeyEnter, KeyEnter, KeyUp},
         5,
         24,
         "Enter = No Cng - Up/DnAr = Prev/Next - Esc = Quit"},
        {"Shift+Tab in a time goes to the entry mode",
         {KeyDown, KeyDown, KeyShiftTab},
         5,
         76,
         EditMessage},
        {"PgDn in a time goes to the day summary", {KeyDown, KeyPgDn}, 25, 62, ConfirmMessage},
        {"Down from row 6 goes to the day summary",
         {KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyDown},
         25,
         62,
         ConfirmMessage},
        {"PgDn in a BG acts as Enter", {KeyEnter, KeyPgDn}, 13, 46, EditMessage},
        {"Home goes to the posting date",
         {KeyEnter, KeyHome},
         5,
         24,
         "Enter = No Cng - Up/DnAr = Prev/Next - Esc = Quit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenDay("abc", "");
        for (const Key& key : c.keys) Press(key);
        Run();
        // The message alone does not settle the place: the entry mode and the units field both
        // show EditMessage, so the cursor is checked too.
        EXPECT_EQ(Row(25), c.message);
        EXPECT_EQ(runner.Console().CursorRow(), c.cursorRow);
        EXPECT_EQ(runner.Console().CursorColumn(), c.cursorColumn);
    }
    EXPECT_EQ(Log(), "");
}

TEST_F(EntryScreenTest, WithoutInsulinTheUnitsAndTypeAreShownButSkipped) {
    runner.WriteDailyLog(
        "MML", 1996,
        DailyLogBytes({{4, DayBytes({{.time = "0700", .bg = "55", .units = "12", .type = "R"}})}}));
    OpenDay("mml", "u");
    // The first Enter passes the time, the second the BG; from there the move skips to the code at
    // column 63.
    Press(KeyEnter, 2);
    Run();
    // Skipped does not mean dropped: units and type stored earlier stay on the screen.
    EXPECT_EQ(Row(13), "         AM-Fasting     [  07:00]  [ 5.5]   [ 12]     [R]    [  ]");
    EXPECT_EQ(runner.Console().CursorColumn(), 63) << "the user code";

    OpenDay("mml", "u");
    Press(KeyEnter, 2);
    Press(KeyShiftTab);
    Run();
    EXPECT_EQ(runner.Console().CursorColumn(), 37) << "back to the BG";
}

// The editor is given what the field shows, at the columns where it shows it,
// so the keys that act on the character under the cursor act on the one seen.
TEST_F(EntryScreenTest, EveryFieldEditsWhatItShows) {
    const Key R = KeyRight;
    // The expected values rest on what the last key takes. Enter takes the text left of the
    // cursor: one Right on " 6:30PM" leaves a blank there, which clears the time. Tab takes the
    // whole text, so the same step keeps 1830, and Del on "125" leaves "25 ", stored as " 25".
    struct Case {
        const char* name;
        std::string_view user;  // ABC: 12-hour times, mg/dl; MML: 24-hour times, mmol/l
        bool bg;                // the BG field, else the time
        std::string_view time;  // event 1 as stored
        std::string_view storedBg;
        std::vector<Key> keys;  // in the field, the last one leaving it
        std::string_view timeAfter;
        std::string_view bgAfter;
        std::string_view shown;         // columns 25 to 41 of the row
        std::string_view whileEditing;  // the same before the last key
        int cursorColumn;               // before the last key
    };
    // clang-format off
    const Case cases[] = {
        // A 12-hour time is edited as " 6:30PM": Right steps over the blank.
        {"12h: Right then Enter keeps the blank", "abc", false, "1830", "147", {R, KeyEnter}, "    ", "147", "[       ]  [ 147]", "[ 6:30PM]  [ 147]", 27},
        {"12h: Right across then Enter", "abc", false, "1830", "147", {R, R, R, R, R, R, R, KeyEnter}, "1830", "147", "[ 6:30PM]  [ 147]", "[ 6:30PM]  [ 147]", 33},
        {"12h: Right then Tab", "abc", false, "1830", "147", {R, KeyTab}, "1830", "147", "[ 6:30PM]  [ 147]", "[ 6:30PM]  [ 147]", 27},
        {"12h: Del at the first column then Tab", "abc", false, "1830", "147", {KeyDel, KeyTab}, "1830", "147", "[ 6:30PM]  [ 147]", "[6:30PM ]  [ 147]", 26},
        {"12h: typing over", "abc", false, "1830", "147", {Key("7"), Key("a"), KeyEnter}, "0700", "147", "[ 7:00AM]  [ 147]", "[7A:30PM]  [ 147]", 28},
        {"12h: an empty time left untouched", "abc", false, "    ", "147", {KeyEnter}, "    ", "147", "[       ]  [ 147]", "[       ]  [ 147]", 26},
        {"12h: an empty time stepped over", "abc", false, "    ", "147", {R, R, R, R, R, R, R, KeyEnter}, "    ", "147", "[       ]  [ 147]", "[       ]  [ 147]", 33},
        // A 24-hour time is edited as "  18:30".
        {"24h: Right then Enter keeps the blank", "mml", false, "1830", " 55", {R, KeyEnter}, "    ", " 55", "[       ]  [ 5.5]", "[  18:30]  [ 5.5]", 27},
        {"24h: Right across then Enter", "mml", false, "1830", " 55", {R, R, R, R, R, R, R, KeyEnter}, "1830", " 55", "[  18:30]  [ 5.5]", "[  18:30]  [ 5.5]", 33},
        {"24h: Right then Tab", "mml", false, "1830", " 55", {R, KeyTab}, "1830", " 55", "[  18:30]  [ 5.5]", "[  18:30]  [ 5.5]", 27},
        {"24h: Del at the first column then Tab", "mml", false, "1830", " 55", {KeyDel, KeyTab}, "1830", " 55", "[  18:30]  [ 5.5]", "[ 18:30 ]  [ 5.5]", 26},
        {"24h: typing over", "mml", false, "1830", " 55", {Key("7"), Key("3"), Key("0"), KeyEnter}, "0730", " 55", "[  07:30]  [ 5.5]", "[7308:30]  [ 5.5]", 29},
        {"24h: an empty time left untouched", "mml", false, "    ", " 55", {KeyTab}, "    ", " 55", "[       ]  [ 5.5]", "[       ]  [ 5.5]", 26},
        // An mg/dl BG is edited from its first stored character, after the shown blank.
        // What is left, 1, is no reading a meter shows: it stays in the field, the day as it was.
        {"mg/dl: Right then Enter", "abc", true, "1830", "147", {R, KeyEnter}, "1830", "147", "[ 6:30PM]  [ 1  ]", "[ 6:30PM]  [ 147]", 39},
        {"mg/dl: Right across then Enter", "abc", true, "1830", "147", {R, R, R, KeyEnter}, "1830", "147", "[ 6:30PM]  [ 147]", "[ 6:30PM]  [ 147]", 41},
        {"mg/dl: Right then Tab", "abc", true, "1830", "147", {R, KeyTab}, "1830", "147", "[ 6:30PM]  [ 147]", "[ 6:30PM]  [ 147]", 39},
        {"mg/dl: Right twice, then 5 over the 7", "abc", true, "1830", "147", {R, R, Key("5"), KeyEnter}, "1830", "145", "[ 6:30PM]  [ 145]", "[ 6:30PM]  [ 145]", 41},
        {"mg/dl: Del at the first column then Tab", "abc", true, "1830", "125", {KeyDel, KeyTab}, "1830", " 25", "[ 6:30PM]  [  25]", "[ 6:30PM]  [ 25 ]", 38},
        {"mg/dl: Right across a short value", "abc", true, "1830", " 70", {R, R, R, KeyEnter}, "1830", " 70", "[ 6:30PM]  [  70]", "[ 6:30PM]  [  70]", 41},
        {"mg/dl: typing over", "abc", true, "1830", "147", {Key("9"), Key("5"), KeyEnter}, "1830", " 95", "[ 6:30PM]  [  95]", "[ 6:30PM]  [ 957]", 40},
        {"mg/dl: an empty BG left untouched", "abc", true, "1830", "   ", {KeyEnter}, "1830", "   ", "[ 6:30PM]  [    ]", "[ 6:30PM]  [    ]", 38},
        // An mmol/l BG is edited as " 5.5"; an empty one as blanks.
        {"mmol/l: Right then Enter", "mml", true, "1830", " 55", {R, KeyEnter}, "1830", "   ", "[  18:30]  [    ]", "[  18:30]  [ 5.5]", 38},
        {"mmol/l: Right across then Enter", "mml", true, "1830", " 55", {R, R, R, R, KeyEnter}, "1830", " 55", "[  18:30]  [ 5.5]", "[  18:30]  [ 5.5]", 41},
        {"mmol/l: Right then Tab", "mml", true, "1830", " 55", {R, KeyTab}, "1830", " 55", "[  18:30]  [ 5.5]", "[  18:30]  [ 5.5]", 38},
        {"mmol/l: Del at the first column then Tab", "mml", true, "1830", " 55", {KeyDel, KeyTab}, "1830", " 55", "[  18:30]  [ 5.5]", "[  18:30]  [5.5 ]", 37},
        {"mmol/l: typing over", "mml", true, "1830", " 55", {Key("6"), Key("."), Key("1"), KeyEnter}, "1830", " 61", "[  18:30]  [ 6.1]", "[  18:30]  [6.15]", 40},
        {"mmol/l: an empty BG stepped over and left", "mml", true, "1830", "   ", {R, KeyEnter}, "1830", "   ", "[  18:30]  [    ]", "[  18:30]  [    ]", 38},
        {"mmol/l: an empty BG stepped across then Tab", "mml", true, "1830", "   ", {R, R, R, R, KeyTab}, "1830", "   ", "[  18:30]  [    ]", "[  18:30]  [    ]", 41},
        {"mmol/l: an empty BG left untouched", "mml", true, "1830", "   ", {KeyEnter}, "1830", "   ", "[  18:30]  [    ]", "[  18:30]  [    ]", 37},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = c.user == "abc" ? "ABC" : "MML";
        const std::string stored =
            DayBytes({{.time = std::string(c.time), .bg = std::string(c.storedBg)}});
        // Written anew for each case, so that a day saved by the case before does not carry over.
        runner.WriteDailyLog(id, 1996, DailyLogBytes({{4, stored}}));
        // Opens the stored day and presses the first keys of the case, as many as asked. For a BG,
        // one Enter passes the time first.
        auto editTheField = [&](std::size_t keys) {
            OpenDay(c.user, "u");
            if (c.bg) Press(KeyEnter);
            for (std::size_t k = 0; k < keys; ++k) Press(c.keys[k]);
        };
        editTheField(c.keys.size() - 1);  // the keys run out inside the field
        Run();
        // Index 24 and 17 characters are columns 25 to 41, from the time's opening bracket to the
        // BG's closing one.
        EXPECT_EQ(Row(13).substr(24, 17), c.whileEditing);
        EXPECT_EQ(runner.Console().CursorColumn(), c.cursorColumn);

        editTheField(c.keys.size());
        // End goes from the next field to the summary. Where the text was refused, as the 1 left
        // of "147" is, End does not get out: TakeTypedValue gives up just on Esc or Home, so the 1
        // is still on the screen.
        Press(KeyEnd);
        Run();
        EXPECT_EQ(Row(13).substr(24, 17), c.shown);

        // The third run adds the Enter that confirms the summary and saves the day. In the refused
        // case that Enter is one more key the field turns down, so the record keeps its "147".
        editTheField(c.keys.size());
        Press(KeyEnd);
        Press(KeyEnter);
        Run();
        const std::string day = LogRecord(4, id);
        EXPECT_EQ(day.substr(0, 4), c.timeAfter);
        EXPECT_EQ(day.substr(4, 3), c.bgAfter);
    }
}

}  // namespace
}  // namespace glu::testing
