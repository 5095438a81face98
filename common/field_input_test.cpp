/*
 * Runs the field input functions against a scripted console and checks the session fields and
 * screen cells they leave behind. The InputField tests cover padding by kind, the one-time flags
 * and the colours; the others cover the mapping of ending keys, the message line and the
 * single-key prompt. Keys are queued before each call, since the functions read them while they
 * run.
 */
#include "common/field_input.h"

#include <gtest/gtest.h>

#include "testing/test_session.h"

namespace glu {
namespace {

using testing::TestSession;

// Padding is seen through the cursor: four Rights and Enter return the first four of five columns.
// "42" padded on the left is "   42", which gives "   4"; "ab" padded on the right gives "ab" once
// the trailing blanks are dropped.
TEST(InputField, PreparesTheValueByKind) {
    struct Case {
        const char* name;
        std::string upper, numeric, value;
        // The count is 4 in each row, even where this text is shorter or empty, because blanks
        // left of the cursor count as well.
        std::string edited;  // the first four characters the editor saw, trimmed
    } cases[] = {
        {"numeric pads on the left", "", "Y", "42", "   4"},
        {"upper case pads on the right", "Y", "", "ab", "AB"},
        {"free text pads on the right", "", "", "ab", "ab"},
        {"both flags make it numeric", "Y", "Y", "12", "   1"},
        {"code-0 value shows as blanks", "", "", std::string(5, '\0'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSession t;
        t.console.SetCursor(3, 1);
        t.session.work.WorkText = c.value;
        // Set for each row, as InputField overwrites it with the count.
        t.session.field.FieldLength = 5;
        t.session.field.UpperCaseFlag = c.upper;
        t.session.field.NumericFlag = c.numeric;
        for (int i = 0; i < 4; ++i) t.console.Press(KeyRight);
        t.console.Press(KeyEnter);
        InputField(t.session);
        EXPECT_EQ(t.session.work.WorkText, c.edited);
        EXPECT_EQ(t.session.field.EnteredCount, 4);
        EXPECT_EQ(t.session.field.FieldLength, 4);  // the count, not the width
        EXPECT_EQ(t.session.field.LastKey, KeyEnter);
        EXPECT_EQ(t.session.field.UpperCaseFlag, "");
        EXPECT_EQ(t.session.field.NumericFlag, "");
    }
}

// "1-5-96" has 6 characters, so in a width of 8 it starts after two blanks. Two Rights step over
// them, the typed date replaces the old one to the last column, and Enter then returns all 8
// columns, leading blanks included.
TEST(InputField, ADateFieldIsPaddedOnTheLeftAndTakesSlashes) {
    TestSession t;
    t.console.SetCursor(3, 1);
    t.session.work.WorkText = "1-5-96";
    t.session.field.FieldLength = 8;
    t.session.field.DateFlag = "Y";
    t.console.Press(KeyRight, 2);
    t.console.Type("1/5/96");
    t.console.Press(KeyEnter);
    InputField(t.session);
    EXPECT_EQ(t.session.work.WorkText, "  1/5/96");
    EXPECT_EQ(t.session.field.DateFlag, "");
}

// The typed character must keep the highlight colours after the field has ended, while the console
// itself is back to the normal colour for whatever is written next.
TEST(InputField, UntouchedFieldCountsZeroAndEditsInHighlight) {
    TestSession t;
    t.console.SetCursor(3, 1);
    t.session.work.WorkText = std::string(3, '\0');
    t.session.field.FieldLength = 3;
    t.console.Type("x");
    t.console.Press(KeyTab);
    InputField(t.session);
    EXPECT_EQ(t.console.ColorsAt(3, 1), "15/0");
    EXPECT_EQ(t.console.Screen().Foreground(), NormalColor);

    // The first edit left its result in both fields, so the value and the width have to be set up
    // again.
    t.session.work.WorkText = std::string(3, '\0');
    t.session.field.FieldLength = 3;
    // Tab gives the full width only after a change; here nothing was typed, so the count is 0.
    t.console.Press(KeyTab);
    InputField(t.session);
    EXPECT_EQ(t.session.field.EnteredCount, 0);
}

// Keys outside the three special ones, ordinary characters included, must give None so that the
// screen goes on by itself.
TEST(DispatchFieldKey, SendsEscEndHomeToTheirPoints) {
    TestSession t;
    struct Case {
        Key key;
        Continuation expected;
    } cases[] = {{KeyEsc, Continuation::Cancel},   {KeyEnd, Continuation::Finish},
                 {KeyHome, Continuation::Restart}, {KeyEnter, Continuation::None},
                 {KeyUp, Continuation::None},      {Key("x"), Continuation::None}};
    for (const Case& c : cases) {
        t.session.field.LastKey = c.key;
        EXPECT_EQ(DispatchFieldKey(t.session), c.expected);
    }
}

// The message has 12 characters, so columns 1 to 12 are in reverse video and 13 to 80 in normal
// colours. Filling column 80 of the last row could scroll the screen, which the text in row 1
// would reveal by moving.
TEST(ShowMessageLine, ReverseVideoPaddedWithoutScrollingAndCursorBack) {
    TestSession t;
    t.console.SetCursor(1, 1);
    t.console.Write("top row");
    t.console.SetCursor(7, 12);
    t.session.field.MessageText = "Esc = Cancel";
    ShowMessageLine(t.session);
    EXPECT_EQ(t.console.Row(25), "Esc = Cancel");
    EXPECT_EQ(t.console.Row(1), "top row");
    EXPECT_EQ(t.console.ColorsAt(25, 1), "0/7");
    EXPECT_EQ(t.console.ColorsAt(25, 12), "0/7");
    EXPECT_EQ(t.console.ColorsAt(25, 13), "7/0");
    EXPECT_EQ(t.console.ColorsAt(25, 80), "7/0");
    EXPECT_EQ(t.console.CursorRow(), 7);
    EXPECT_EQ(t.console.CursorColumn(), 12);
    // No key was queued: had the function waited for one, the read would have ended the run with
    // RunEnded.
    EXPECT_EQ(t.console.PendingKeys(), 0u);
}

// The closing bracket at the end of the message triggers the wait. The answer lands in column 18,
// between the brackets, and afterwards the cursor is back where it stood before the message.
TEST(ShowMessageLine, WaitsForAKeyOnlyAfterABracket) {
    TestSession t;
    t.console.SetCursor(4, 4);
    t.console.Type("y");
    t.session.field.MessageText = "Print Another ? [ ]";
    ShowMessageLine(t.session);
    EXPECT_EQ(t.console.Row(25), "Print Another ? [Y]");
    EXPECT_EQ(t.session.field.LastKey, "Y");
    EXPECT_EQ(t.console.CursorRow(), 4);
    EXPECT_EQ(t.console.CursorColumn(), 4);
}

// After "Go [ ]" the cursor is in column 7, so the echo belongs in column 5. Enter, Esc and Up are
// stored but must leave that blank alone.
TEST(WaitKey, EchoesPrintableKeysOnly) {
    struct Case {
        Key key;
        Key stored;
        std::string row;
    } cases[] = {
        {Key("q"), Key("Q"), "Go [Q]"},
        {KeyEnter, KeyEnter, "Go [ ]"},
        {KeyEsc, KeyEsc, "Go [ ]"},
        {KeyUp, KeyUp, "Go [ ]"},
    };
    for (const Case& c : cases) {
        TestSession t;
        t.console.Write("Go [ ]");
        t.console.Press(c.key);
        WaitKey(t.session);
        EXPECT_EQ(t.session.field.LastKey, c.stored);
        EXPECT_EQ(t.console.Row(1), c.row);
        // WaitKey turns the cursor on itself, so the prompt does not depend on the state it was
        // called in.
        EXPECT_TRUE(t.console.Screen().CursorVisible());
    }
}

}  // namespace
}  // namespace glu
