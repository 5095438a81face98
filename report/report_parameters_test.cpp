// The report parameter screen as a user meets it: the rows it shows, where
// each key takes the cursor, and what the typed values become.
#include <gtest/gtest.h>

#include <map>

#include "report/report_test_support.h"

namespace glu::testing {

using namespace glu::report;
namespace {

// Two lines of the user-code file. Judging by the cases below, the text of the "##" line is shown
// for a code that has no line of its own: "5 " gets "other" although "05" is listed, so the blank
// in the second place counts.
constexpr std::string_view CodeListText = "05   meal skipped\r\n##   other\r\n";
const std::string HelpLine = "  Home, Up/DnAr Bk/Tab to Edit - End to Bypass - Esc to Quit";
// The length of this text gives the cursor column as well: it has 58 characters, so the answer
// blank between the brackets is column 57. ExpectWaitingAt works that out, and the text must
// therefore end in "[ ]".
const std::string ConfirmLine = "ESC to Cancel - HOME/UPAR to Edit - ENTER to Begin --> [ ]";
// Has to end in "[ ]" for the same reason: 48 characters put the cursor in column 47.
const std::string AnotherLine = "ESC to Exit  -  ENTER for another Report --> [ ]";

// A fresh runner passes ABC as the user, so the screen opens past the ID field. No key is
// scripted, and the rows are read as they stood when the program wanted its first one.
TEST(ReportParametersTest, TheFirstCycleShowsTheDefaults) {
    ReportRunner runner;
    // Status 1 marks a run that stopped for want of keys; a run left with Esc at the last prompt
    // gives 0, as the next test shows. Most tests here stop in this way on purpose, to look at a
    // waiting screen.
    EXPECT_EQ(runner.RunReport().exitStatus, 1);  // the keys ran out in the first field
    EXPECT_EQ(runner.Row(1),
              Columns({{1, "Date: 03-15-1989"}, {35, "GLU Report"}, {65, "Time: 10:30:00"}}));
    EXPECT_EQ(runner.Row(2), "");
    EXPECT_EQ(runner.Row(3), "User I.D.--> [ABC]");
    EXPECT_EQ(runner.Row(4), "");
    EXPECT_EQ(runner.Row(5), "NOTE:  Default Parameters Provide a 30 Day Blood Glucose Report...");
    EXPECT_EQ(runner.Row(6), "         **-   Press END to Accept the Defaults   -**");
    EXPECT_EQ(runner.Row(8), "    Ann B. Carter");
    EXPECT_EQ(runner.Row(10), "    Report Type. (Bgs/Insulin/List/Code) -> [B]");
    EXPECT_EQ(runner.Row(11), "");
    // The 30 days ending yesterday.
    EXPECT_EQ(runner.Row(13),
              "    Report Date Range.....     From -> [02-13-89]   To -> [03-14-89]");
    EXPECT_EQ(runner.Row(25), HelpLine);
    EXPECT_EQ(runner.Console().CursorRow(), 10);
    // Column 46 is the letter inside the brackets: the row's text up to and including "[" fills 45
    // columns. Rows and columns count from 1.
    EXPECT_EQ(runner.Console().CursorColumn(), 46);
}

// An empty ID ends the cycle before a name or a date is shown, and the run goes straight to the
// prompt for another report. The Esc answers that prompt, so the run ends by itself with status 0.
TEST(ReportParametersTest, WithoutADefaultUserTheIdIsAskedFor) {
    ReportRunner runner;
    runner.SetArguments("");
    runner.Console().Press(KeyEnter);  // nothing typed: no report
    runner.Console().Press(KeyEsc);
    EXPECT_EQ(runner.RunReport().exitStatus, 0);
    EXPECT_EQ(runner.Row(3), "User I.D.--> [   ]");
    EXPECT_EQ(runner.Row(8), "");
    EXPECT_EQ(runner.Row(25), AnotherLine);
    EXPECT_FALSE(runner.HasDataFile(std::string(PrintFile)));
}

TEST(ReportParametersTest, AnUnknownUserIsNotFoundAndAskedForAgain) {
    // No key is pressed here: the ID from the arguments is looked up and refused, the field is
    // blanked, and the cursor waits in its first place, column 15.
    ReportRunner waiting;
    waiting.SetArguments("xyzw");
    waiting.RunReport();
    EXPECT_EQ(waiting.Row(3), "User I.D.--> [   ]   Not Found");
    EXPECT_EQ(waiting.Console().CursorColumn(), 15);

    // An ID typed and ended with Esc is taken all the same.
    ReportRunner found;
    found.SetArguments("XYZ");
    // Typed in lower case and shown as ABC below, so the ID is put into capitals before the record
    // is looked up.
    found.Console().Type("abc");
    found.Console().Press(KeyEsc);
    found.RunReport();
    EXPECT_EQ(found.Row(3), "User I.D.--> [ABC]");
    EXPECT_EQ(found.Row(8), "    Ann B. Carter");
    EXPECT_EQ(found.Console().CursorRow(), 10);
}

// Where the screen waits after these keys: a field, or a one-key prompt.
enum class Place { Type, Selection, From, To, Confirm, Another };

// One row of the table of moves. The keys are pressed in order from a fresh screen, and since the
// run stops when they are used up, the place is where the last of them has led.
struct MoveCase {
    const char* name;
    std::vector<Key> keys;
    Place place;
};

// Tells the places apart by the cursor alone, with 1-based rows and columns taken from the layout
// of the screen. A change to the text in front of a field moves these numbers. The two prompts
// share row 25, so for them the text is compared too.
void ExpectWaitingAt(ReportRunner& runner, Place place) {
    struct Position {
        int row, column;
    };
    // Starts at 0, 0, which is no place on a screen counted from 1, so a Place added without a
    // case in the switch is compared with known values and not with unset ones.
    Position position{};
    switch (place) {
        case Place::Type:
            position = {10, 46};
            break;
        case Place::Selection:
            // One position serves both the event and the code selection, as their prompts are
            // equally long: 44 characters and a bracket, then the field in column 46.
            position = {11, 46};
            break;
        case Place::From:
            // First character of the From date. The field covers columns 41 to 48 and its closing
            // bracket is in column 49.
            position = {13, 41};
            break;
        case Place::To:
            // First character of the To date, which covers columns 60 to 67.
            position = {13, 60};
            break;
        case Place::Confirm:
            position = {25, static_cast<int>(ConfirmLine.size()) - 1};
            EXPECT_EQ(runner.Row(25), ConfirmLine);
            break;
        case Place::Another:
            position = {25, static_cast<int>(AnotherLine.size()) - 1};
            EXPECT_EQ(runner.Row(25), AnotherLine);
            break;
    }
    EXPECT_EQ(runner.Console().CursorRow(), position.row);
    EXPECT_EQ(runner.Console().CursorColumn(), position.column);
}

// Pins the order of the fields, which is not the same in both directions. Up in the type field and
// Shift-Tab in the From date go forward; Shift-Tab in the To date goes back one field, while Up
// there jumps over the From date to the type. Up at the confirmation lands in the From date, not
// in the To date just above it.
TEST(ReportParametersTest, KeysMoveBetweenTheFields) {
    const Key B = "B", L = "L", C = "C";
    // The selections differ in what they accept. Enter on the untouched event goes on, since 0
    // stands for all events, but a blank code returns to the type, even with End. A wrong event
    // such as 7 or a minus sign holds the cursor whatever the key, so End cannot carry it to the
    // confirmation.
    const MoveCase cases[] = {
        {"nothing yet", {}, Place::Type},
        {"Enter in the type field", {KeyEnter}, Place::From},
        {"Up in the type field goes on too", {KeyUp}, Place::From},
        {"Enter in the From date", {KeyEnter, KeyEnter}, Place::To},
        {"Shift-Tab in the From date goes on", {KeyEnter, KeyShiftTab}, Place::To},
        {"Up in the From date", {KeyEnter, KeyUp}, Place::Type},
        {"Enter in the To date", {KeyEnter, KeyEnter, KeyEnter}, Place::Confirm},
        {"Shift-Tab in the To date", {KeyEnter, KeyTab, KeyShiftTab}, Place::From},
        {"Up in the To date", {KeyEnter, KeyEnter, KeyUp}, Place::Type},
        {"End in the type field", {KeyEnd}, Place::Confirm},
        {"End in the From date", {KeyEnter, KeyEnd}, Place::Confirm},
        {"Home in the To date", {KeyEnter, KeyEnter, KeyHome}, Place::Type},
        {"Up at the confirmation", {KeyEnd, KeyUp}, Place::From},
        {"Home at the confirmation", {KeyEnd, KeyHome}, Place::Type},
        {"End at the confirmation", {KeyEnd, KeyEnd}, Place::Confirm},
        {"another key at the confirmation", {KeyEnd, "x"}, Place::Confirm},
        {"type L", {L, KeyEnter}, Place::Selection},
        {"Enter in the event selection", {L, KeyEnter, KeyEnter}, Place::From},
        {"Up in the event selection", {L, KeyEnter, KeyUp}, Place::Type},
        {"Shift-Tab in the event selection", {L, KeyEnter, KeyShiftTab}, Place::Type},
        {"End in the event selection", {L, KeyEnter, KeyEnd}, Place::Confirm},
        {"event 7 is asked for again", {L, KeyEnter, "7", KeyEnter}, Place::Selection},
        {"a minus sign is asked for again", {L, KeyEnter, "-", KeyEnd}, Place::Selection},
        {"type C", {C, KeyEnter}, Place::Selection},
        {"a blank code goes back to the type", {C, KeyEnter, KeyEnter}, Place::Type},
        {"a blank code goes back to the type at once", {C, KeyEnter, KeyEnd}, Place::Type},
        {"a code goes on to the From date", {C, KeyEnter, "0", "5", KeyEnter}, Place::From},
        {"Up in the code selection", {C, KeyEnter, "0", "5", KeyUp}, Place::Type},
        {"Esc in the type field", {B, KeyEsc}, Place::Another},
        {"Esc in the To date", {KeyEnter, KeyEnter, KeyEsc}, Place::Another},
        {"Esc at the confirmation", {KeyEnd, KeyEsc}, Place::Another},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new runner for each case, so that no typed value, cursor position or print file of one
        // case can reach the next.
        ReportRunner runner;
        for (const Key& key : c.keys) runner.Console().Press(key);
        runner.RunReport();
        ExpectWaitingAt(runner, c.place);
        // The cancel message on row 20 must still be readable while the prompt for another report
        // waits on row 25.
        if (c.place == Place::Another) {
            EXPECT_EQ(runner.Row(20), "Procedure Cancelled by Operator ....:");
        }
        // None of the key lists presses Enter at the confirmation, so a print file would mean that
        // a report had begun without it.
        EXPECT_FALSE(runner.HasDataFile(std::string(PrintFile)));
    }
}

// Row 11 shows the selection of the chosen type alone: an event with its
// name, a code with its description, nothing under "B" or "I", and nothing
// of another type's selection left behind.
TEST(ReportParametersTest, TheSelectionRowShowsTheChosenTypesSelection) {
    const Key B = "B", L = "L", C = "C";
    // Longer than "Dinner" on purpose: "meal skipped at lunch" has 21 characters and the event's
    // name 6, so if the row were not cleared first, the tail of the description would stay visible
    // behind the name.
    const std::string LongerDescription = "05   meal skipped at lunch\r\n";
    // Ends just before the opening bracket, as does the code prompt below; the cases append the
    // field and the text after it. An event's name follows the bracket after two blanks, a code's
    // description after one.
    const std::string Event = "      Select By Event # -- 0 = All. (1-6)-> ";
    const std::string Code = "      Select By User CODE ID -------------> ";
    // Each type keeps its own selection within a cycle. Event 3 typed under "L" is hidden while
    // "C" is chosen and comes back with its name under "L", whereas the code field opens blank and
    // does not take over the 3. Up leaves a selection but still keeps what was typed, which these
    // cases rely on to change the type.
    const struct {
        const char* name;
        std::string_view codeList;  // GLU-CODE.DAT, none when empty
        std::vector<Key> keys;
        // The letter expected on row 10, in capitals even where the case types "l".
        char type;
        std::string row;
        Place place;
    } cases[] = {
        {"lower case l is L, event 7 is asked for again, event 3 is named",
         "",
         {"l", KeyEnter, "7", KeyEnter, "3", KeyEnter},
         'L',
         Event + "[3]  Dinner",
         Place::From},
        {"event 0 has no name", "", {L, KeyEnter, KeyEnter}, 'L', Event + "[0]", Place::From},
        {"nor after an event's name was shown",
         "",
         {L, KeyEnter, "3", KeyUp, KeyEnter, "0", KeyEnter},
         'L',
         Event + "[0]",
         Place::From},
        {"a code of one digit is padded with a blank and shown with its description",
         CodeListText,
         {C, KeyEnter, "5", KeyEnter},
         'C',
         Code + "[5 ] other",
         Place::From},
        {"back to a type without a selection, the row is blank",
         "",
         {C, KeyEnter, "0", "5", KeyUp, B, KeyEnter},
         'B',
         "",
         Place::From},
        {"from a code with a long description to all events",
         LongerDescription,
         {C, KeyEnter, "0", "5", KeyUp, L, KeyEnter, KeyEnter},
         'L',
         Event + "[0]",
         Place::From},
        {"from a code with a long description to event 3",
         LongerDescription,
         {C, KeyEnter, "0", "5", KeyUp, L, KeyEnter, "3", KeyEnter},
         'L',
         Event + "[3]  Dinner",
         Place::From},
        {"from an event to the code type",
         CodeListText,
         {L, KeyEnter, "3", KeyUp, C, KeyEnter},
         'C',
         Code + "[  ]",
         Place::Selection},
        {"back under L, its own selection shows again with its name",
         CodeListText,
         {L, KeyEnter, "3", KeyUp, C, KeyEnter, "0", "5", KeyUp, L, KeyEnter},
         'L',
         Event + "[3]  Dinner",
         Place::Selection},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReportRunner runner;
        // Must come before RunReport, which is when the list is wanted. An empty entry leaves the
        // file out altogether; it does not write an empty one.
        if (!c.codeList.empty()) runner.WriteDataFile("GLU-CODE.DAT", c.codeList);
        for (const Key& key : c.keys) runner.Console().Press(key);
        runner.RunReport();
        EXPECT_EQ(runner.Row(10),
                  std::string("    Report Type. (Bgs/Insulin/List/Code) -> [") + c.type + "]");
        EXPECT_EQ(runner.Row(11), c.row);
        ExpectWaitingAt(runner, c.place);
    }
}

// Takes the place of the help line on row 25 while a refused date waits in its field. The From and
// the To date share this text, so both tables below use it.
const std::string NotADateLine =
    "Not a date: month, day and year, such as 12-25-26, 1/5/27 or 010527";

// The clock says 03-15-89. A typed date is taken only where it names a day up
// to today; any other stays in the field as typed, with why, and is never
// read as another day.
TEST(ReportParametersTest, AFromDateIsTakenOnlyWhereItNamesADayUpToToday) {
    struct Case {
        const char* typed;
        // The eight characters between the brackets, blanks included. An accepted date is
        // rewritten in full, 1-5-95 as 01-05-95, while a refused one stays as typed and is filled
        // up with blanks, as in "2-29-95 ".
        const char* field;
        const std::string& message;
        Place place;
    };
    // The message names the day as it was understood, in mm-dd-yy, even when the field still shows
    // 3/16/89 as typed.
    const std::string AfterToday = "** The report would begin on 03-16-89, after today **";
    const Case cases[] = {
        {"12/25/95", "12-25-95", HelpLine, Place::To},
        {"1-5-95", "01-05-95", HelpLine, Place::To},
        {"12/5/95", "12-05-95", HelpLine, Place::To},
        {"10/5/95", "10-05-95", HelpLine, Place::To},
        {"2-29-96", "02-29-96", HelpLine, Place::To},
        {"3/15/89", "03-15-89", HelpLine, Place::To},
        {"02-30-95", "02-30-95", NotADateLine, Place::From},
        {"2-29-95", "2-29-95 ", NotADateLine, Place::From},
        {"13-05-95", "13-05-95", NotADateLine, Place::From},
        {"0-0-0", "0-0-0   ", NotADateLine, Place::From},
        {"99-99-99", "99-99-99", NotADateLine, Place::From},
        {"12", "12      ", NotADateLine, Place::From},
        {"--", "--      ", NotADateLine, Place::From},
        {"03-16-89", "03-16-89", AfterToday, Place::From},
        {"3/16/89", "3/16/89 ", AfterToday, Place::From},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ReportRunner runner;
        // Leaves the type field. The cursor now stands at the start of a From date that already
        // holds the default 02-13-89, so the typed text goes over it; "12" must end as "12" and
        // blanks, not as 12-13-89.
        runner.Console().Press(KeyEnter);
        // Enter takes what lies left of the cursor: the typed text alone.
        runner.Console().Type(c.typed);
        runner.Console().Press(KeyEnter);
        runner.RunReport();
        // The To date keeps its default in every case, as the keys end before anything is typed
        // there.
        EXPECT_EQ(runner.Row(13), std::string("    Report Date Range.....     From -> [") +
                                      c.field + "]   To -> [03-14-89]");
        EXPECT_EQ(runner.Row(25), c.message);
        ExpectWaitingAt(runner, c.place);
    }
}

// A refused date keeps the cursor in its field whatever key ends it, until a
// day is typed over it; Esc alone leaves it, and the report is cancelled.
TEST(ReportParametersTest, ARefusedDateStaysInItsFieldUntilItIsMended) {
    const struct {
        const char* name;
        const char* typed;
        Key key;
        Place place;
        const char* row;
    } cases[] = {
        {"Enter again", "", KeyEnter, Place::From, "[13-01-89]   To -> [03-14-89]"},
        {"Up", "", KeyUp, Place::From, "[13-01-89]   To -> [03-14-89]"},
        {"End", "", KeyEnd, Place::From, "[13-01-89]   To -> [03-14-89]"},
        {"Home", "", KeyHome, Place::From, "[13-01-89]   To -> [03-14-89]"},
        {"a day typed over it", "1/3/89", KeyEnter, Place::To, "[01-03-89]   To -> [03-14-89]"},
        {"Esc", "", KeyEsc, Place::Another, "[02-13-89]   To -> [03-14-89]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReportRunner runner;
        runner.Console().Press(KeyEnter);
        runner.Console().Type("13-01-89");
        runner.Console().Press(KeyEnter);
        // The first Enter has put the cursor back at the start of the field, so 1/3/89 covers the
        // refused text and is read alone, without the last two characters of 13-01-89.
        runner.Console().Type(c.typed);
        runner.Console().Press(c.key);
        runner.RunReport();
        EXPECT_EQ(runner.Row(13), std::string("    Report Date Range.....     From -> ") + c.row);
        ExpectWaitingAt(runner, c.place);
        EXPECT_FALSE(runner.HasDataFile(std::string(PrintFile)));
    }
}

// The report ends on the first day from the From date on that falls on the
// To date's day of the year. A To date that names no day is kept in the
// field; a range that would end after today is asked for again, as blank
// days that have not come would be printed.
TEST(ReportParametersTest, AToDateIsRefusedWhereTheRangeWouldEndAfterToday) {
    struct Case {
        const char* name;
        const char* typed;  // after the From date 02-13-89 is passed with Enter
        // Pressed after the typed date. More than one key is needed where the date is left and the
        // check comes later.
        std::vector<Key> keys;
        const char* field;
        std::string message;
        Place place;
    };
    const Case cases[] = {
        {"today", "3/15/89", {KeyEnter}, "03-15-89", ConfirmLine, Place::Confirm},
        {"no day", "02-30-89", {KeyEnter}, "02-30-89", NotADateLine, Place::To},
        {"no day, then End", "02-30-89", {KeyEnd}, "02-30-89", NotADateLine, Place::To},
        {"tomorrow",
         "3/16/89",
         {KeyEnter},
         "03-16-89",
         "** The report would end on 03-16-89, after today **",
         Place::To},
        {"a To day before the From day ends in the next year",
         "01-01-89",
         {KeyEnter},
         "01-01-89",
         "** The report would end on 01-01-90, after today **",
         Place::To},
        {"End passes the To date by, Enter at the confirmation checks it",
         "3/16/89",
         {KeyUp, KeyEnd, KeyEnter},
         "03-16-89",
         "** The report would end on 03-16-89, after today **",
         Place::To},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportRunner runner;
        // Two Enters pass the type and the From date unchanged and bring the cursor to the To
        // date.
        runner.Console().Press(KeyEnter);
        runner.Console().Press(KeyEnter);
        runner.Console().Type(c.typed);
        for (const Key& key : c.keys) runner.Console().Press(key);
        runner.RunReport();
        EXPECT_EQ(runner.Row(13), std::string("    Report Date Range.....     From -> [02-13-89]"
                                              "   To -> [") +
                                      c.field + "]");
        EXPECT_EQ(runner.Row(25), c.message);
        ExpectWaitingAt(runner, c.place);
        EXPECT_FALSE(runner.HasDataFile(std::string(PrintFile)));
    }
}

// Follows a refusal through to a printed report, to show that the mended To date is the one used
// and nothing of 12-31-89 is left in the range.
TEST(ReportParametersTest, ARangeMendedToEndTodayPrintsUpToToday) {
    // Day 74 of a year without a leap day is March 15 (31 + 28 + 15), the clock's today. It is
    // filed under 2089, the year this test pairs with a typed 89.
    ReportRunner runner(AnnCarter(),
                        DiaryYears{{2089, {{74, DayOf({{.time = "0700", .bg = "120"}})}}}});
    // Ends with Enter in the To date. As 12/31/89 is after today, the cursor is still in that
    // field and the next text typed goes over it.
    runner.ScriptParameters("B", "3/1/89", "12/31/89");
    runner.Console().Type("3/15/89");
    runner.Console().Press(KeyEnter);
    // The Enter before this one accepted the To date; this one answers the confirmation and begins
    // the report.
    runner.Console().Press(KeyEnter);
    runner.Console().PressAfterPolls(AfterTheReport, KeyEsc);
    runner.RunReport();
    EXPECT_EQ(runner.Row(13),
              "    Report Date Range.....     From -> [03-01-89]   To -> [03-15-89]");
    const std::vector<std::string> lines = PrintedLines(runner.Printed());
    // Stops the test here when the print is too short, since reading lines[3] of a shorter list
    // would be undefined.
    ASSERT_GT(lines.size(), 4u);
    EXPECT_EQ(lines[3], PrintedLine({{1, "Date Range: 03-01-89 TO 03-15-89"},
                                     {48, "Blood Glucose Detail Report"}}));
    // March 1 to 15 makes 15 days with both ends counted. Only one of them has a diary entry, so
    // days without entries are printed and counted too.
    EXPECT_NE(runner.Printed().find("Total Days Printed -->   15\r\n"), std::string::npos);
}

TEST(ReportParametersTest, DatesTypedWithSlashesAreTheRangePrinted) {
    // Days 60 and 61 are March 1 and 2 in a year without a leap day, the two ends of the range
    // typed below.
    ReportRunner runner(AnnCarter(), {{60, DayOf({{.time = "0700", .bg = "100"}})},
                                      {61, DayOf({{.time = "0700", .bg = "90"}})}});
    runner.ScriptReport("B", "3/1/89", "3/2/89");
    runner.RunReport();
    EXPECT_EQ(runner.Row(13),
              "    Report Date Range.....     From -> [03-01-89]   To -> [03-02-89]");
    const std::vector<std::string> lines = PrintedLines(runner.Printed());
    ASSERT_GT(lines.size(), 4u);
    EXPECT_EQ(lines[3], PrintedLine({{1, "Date Range: 03-01-89 TO 03-02-89"},
                                     {48, "Blood Glucose Detail Report"}}));
    EXPECT_NE(runner.Printed().find("Total Days Printed -->    2\r\n"), std::string::npos);
}

// The first cycle prints a list of event 2; the second must open with type B and an empty
// selection row, but with the same user and dates. The note about the defaults on rows 5 and 6 is
// gone, as the range is no longer the default one.
TEST(ReportParametersTest, TheSecondCycleKeepsTheUserAndTheRange) {
    ReportRunner runner(AnnCarter(), {{61, DayOf({{.time = "0700", .bg = "100"}})}});
    runner.ScriptParameters("L", "03-01-95", "03-10-95", "2");
    runner.Console().Press(KeyEnter);
    // Answers the prompt for another report, and so opens the second cycle. It is held back until
    // the console has been polled often enough for the report to be over; pressed sooner, it could
    // be read while the report still runs.
    runner.Console().PressAfterPolls(AfterTheReport, KeyEnter);
    runner.RunReport();
    EXPECT_EQ(
        runner.Row(1),
        Columns({{1, "Date: 03-15-1989"}, {30, "GLU Report - GLUP-ABC"}, {65, "Time: 10:30:00"}}));
    EXPECT_EQ(runner.Row(3), "User I.D.--> [ABC]");
    EXPECT_EQ(runner.Row(5), "");
    EXPECT_EQ(runner.Row(6), "");
    EXPECT_EQ(runner.Row(8), "    Ann B. Carter");
    EXPECT_EQ(runner.Row(10), "    Report Type. (Bgs/Insulin/List/Code) -> [B]");
    EXPECT_EQ(runner.Row(11), "");
    EXPECT_EQ(runner.Row(13),
              "    Report Date Range.....     From -> [03-01-95]   To -> [03-10-95]");
    ExpectWaitingAt(runner, Place::Type);
}

TEST(ReportParametersTest, ASelectionAppliesToItsOwnTypeOnly) {
    // Event 2 chosen under "L", then the type changed to "B": the event
    // selection is no longer on the screen, so the report counts every event
    // and its header lists them all.
    const std::map<int, DayRecord> day = {
        {61, DayOf({{.time = "0700", .bg = "100", .code = "01"},
                    {.time = "1200", .bg = "200", .code = "02"},
                    {.time = "1800", .bg = "50", .code = "01"}})}};
    ReportRunner runner(AnnCarter(), day);
    runner.Console().Type("L");
    runner.Console().Press(KeyEnter);
    runner.Console().Type("2");
    // Up returns to the type with event 2 already stored, which is the state this test needs: a
    // selection that is set but belongs to another type.
    runner.Console().Press(KeyUp);
    runner.ScriptReport("B", "03-02-95", "03-02-95");
    runner.RunReport();
    const std::vector<std::string> lines = PrintedLines(runner.Printed());
    // Fixes the length of the whole print, which also makes the fixed indexes up to 19 below
    // valid.
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[5], PrintedLine({{1, "Daily Event # 1 AM-Fasting"}, {30, " 7:30AM  10  R"}}));
    EXPECT_EQ(lines[6], PrintedLine({{1, "Daily Event # 2 Lunch"}, {30, "12:00PM   6  R"}}));
    // Were event 2 still selected, only the reading of 200 would count: 1 test, 100 % high and
    // none low. With every event there are 3 tests, and 200 and 50 are one third each, 33.3 %.
    EXPECT_EQ(lines[17], "Total BG Tests ------>    3\r\n");
    EXPECT_EQ(lines[18], "Total BG's High ----->    1   33.3 %\r\n");
    EXPECT_EQ(lines[19], "Total BG's Low ------>    1   33.3 %\r\n");

    // Code 01 chosen under "C", then the type changed to "L": every event of
    // the day is listed, whatever its code.
    ReportRunner list(AnnCarter(), day);
    list.Console().Type("C");
    list.Console().Press(KeyEnter);
    list.Console().Type("01");
    list.Console().Press(KeyUp);
    // The "0" is typed into the event selection and asks for all events. If code 01 still applied,
    // the reading at 1200 with code 02 would be left out and the total would be 2, not 3.
    list.ScriptReport("L", "03-02-95", "03-02-95", "0");
    list.RunReport();
    const std::string printed = list.Printed();
    EXPECT_EQ(printed.find("Selecting by USER CODE"), std::string::npos);
    EXPECT_NE(printed.find("Lunch"), std::string::npos);
    EXPECT_NE(printed.find("Total BG Tests ------>    3\r\n"), std::string::npos);
}

// The day loop covers a year at most; a To date beyond it would shrink the
// range without a word, so it is refused and asked for again.
TEST(ReportParametersTest, ARangeOfMoreThanAYearIsRefusedAtTheToDate) {
    const std::string refused = "** The To date must lie within a year after the From date **";
    struct Case {
        const char* from;
        const char* to;
        bool refused;
    };
    const Case cases[] = {
        {"01-01-26", "01-01-27", true},  {"01-01-26", "12-31-26", false},
        {"01-02-26", "01-01-27", false}, {"03-01-27", "02-29-28", true},
        {"03-01-27", "02-28-28", false}, {"01-01-28", "12-31-28", false},
        {"06-01-26", "06-02-28", true},  {"06-01-26", "05-01-26", false},
        {"12-20-99", "01-10-00", false}, {"12-20-99", "12-20-00", true},
        {"06-01-26", "06-01-25", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        ReportRunner runner;
        // Stops short of the confirmation: the last key is the Enter in the To date, so the cursor
        // shows at once whether the range was taken.
        runner.ScriptParameters("B", c.from, c.to);
        runner.RunReport();
        if (c.refused) {
            EXPECT_EQ(runner.Row(25), refused);
            ExpectWaitingAt(runner, Place::To);
        } else {
            ExpectWaitingAt(runner, Place::Confirm);
        }
    }
}

TEST(ReportParametersTest, ARangeMadeTooLongAfterTheToDateIsRefusedOnEnter) {
    // End from the From date passes the To date by; Enter at the confirmation
    // checks the range and goes back to the To date.
    ReportRunner runner(AnnCarter(), {{1, DayOf({{.time = "0700", .bg = "100"}})}});
    runner.Console().Press(KeyEnter);
    runner.Console().Type("01-01-88");
    runner.Console().Press(KeyEnd);
    // The To date still holds its default, 03-14-89, more than 14 months after the From date just
    // typed.
    runner.Console().Press(KeyEnter);
    runner.RunReport();
    EXPECT_EQ(runner.Row(25), "** The To date must lie within a year after the From date **");
    ExpectWaitingAt(runner, Place::To);
    EXPECT_FALSE(runner.HasDataFile(std::string(PrintFile)));

    // The same runner runs again, and the screen starts over from the type field and the default
    // dates. The keys repeat the refusal, then type a To date equal to the From date, which makes
    // a valid range of one day.
    runner.Console().Press(KeyEnter);
    runner.Console().Type("01-01-88");
    runner.Console().Press(KeyEnd);
    runner.Console().Press(KeyEnter);
    runner.Console().Type("01-01-88");
    runner.Console().Press(KeyEnter);
    runner.Console().Press(KeyEnter);
    runner.Console().PressAfterPolls(AfterTheReport, KeyEsc);
    runner.RunReport();
    const std::vector<std::string> lines = PrintedLines(runner.Printed());
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[3], PrintedLine({{1, "Date Range: 01-01-88 TO 01-01-88"},
                                     {48, "Blood Glucose Detail Report"}}));
}

// A year typed in four digits does not fit the 8-wide date fields: the digits
// past the field are refused with a word on the message line, never dropped
// without one, and Enter takes only the date the field shows.
TEST(ReportParametersTest, ADateTypedPastItsFullFieldIsRefusedAloud) {
    const std::string FullField =
        "The date field is full: it takes mm-dd-yy, such as 12-25-26 or 1/5/27";
    const struct {
        const char* name;
        std::vector<Key> before;  // the keys that reach the date field
        const char* typed;
        // Two Backspaces remove the 19 and make room for 89. The message about the full field
        // stays on row 25 after that, until a key ends the field.
        std::vector<Key> after;
        const char* row;
        const std::string message;
        // A full field leaves the cursor on its closing bracket, one past the last character: 41 +
        // 8 = 49 for the From date, 60 + 8 = 68 for the To date. After a refused Enter it is back
        // at the start, column 60.
        int cursorRow, cursorColumn;
    } cases[] = {
        {"From, in the field",
         {KeyEnter},
         "02-13-1989",
         {},
         "[02-13-19]   To -> [03-14-89]",
         FullField,
         13,
         49},
        {"From, mended",
         {KeyEnter},
         "02-13-1989",
         {KeyBackspace, KeyBackspace, Key("8"), Key("9")},
         "[02-13-89]   To -> [03-14-89]",
         FullField,
         13,
         49},
        {"From, Enter takes what is shown",
         {KeyEnter},
         "02-13-1989",
         {KeyEnter},
         "[02-13-19]   To -> [03-14-89]",
         HelpLine,
         13,
         60},
        {"To, in the field",
         {KeyEnter, KeyEnter},
         "03-14-1989",
         {},
         "[02-13-89]   To -> [03-14-19]",
         FullField,
         13,
         68},
        {"To, mended",
         {KeyEnter, KeyEnter},
         "03-01-1989",
         {KeyBackspace, KeyBackspace, Key("8"), Key("9"), KeyEnter},
         "[02-13-89]   To -> [03-01-89]",
         ConfirmLine,
         25,
         static_cast<int>(ConfirmLine.size()) - 1},
        {"To, Enter takes what is shown",
         {KeyEnter, KeyEnter},
         "03-14-1989",
         {KeyEnter},
         "[02-13-89]   To -> [03-14-19]",
         "** The To date must lie within a year after the From date **",
         13,
         60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReportRunner runner;
        for (const Key& key : c.before) runner.Console().Press(key);
        runner.Console().Type(c.typed);
        for (const Key& key : c.after) runner.Console().Press(key);
        runner.RunReport();
        EXPECT_EQ(runner.Row(13), std::string("    Report Date Range.....     From -> ") + c.row);
        EXPECT_EQ(runner.Row(25), c.message);
        EXPECT_EQ(runner.Console().CursorRow(), c.cursorRow);
        EXPECT_EQ(runner.Console().CursorColumn(), c.cursorColumn);
        EXPECT_FALSE(runner.HasDataFile(std::string(PrintFile)));
    }
}

}  // namespace
}  // namespace glu::testing
