/*
 * Drives ScreenInput with scripted keys on a test console and checks both what it hands back and
 * what it leaves on the screen. For the table tests Edit plays the caller: it writes the field,
 * queues the keys, runs the editor and gathers the results. The other tests mostly call
 * ScreenInput directly and look at its in-out arguments, the cursor shape or the session. The keys
 * have to be queued before the call and include one that ends the field, since a script that runs
 * out inside a field throws RunEnded.
 */
#include "common/field_editor.h"

#include <gtest/gtest.h>

#include "common/text_encoding.h"
#include "testing/test_session.h"

namespace glu {
namespace {

using testing::TestSession;

// What ScreenInput left in its in-out arguments, and the row as drawn. The two can differ: Enter
// cuts the value at the cursor but does not wipe the rest of the field from the screen.
struct EditResult {
    std::string text;
    // The cursor's position in the field, not the size of text. Right three times over "AB" in
    // five columns gives the text "AB" but the count 3, because the blanks are trimmed from the
    // text alone.
    int count;
    Key key;
    std::string screen;  // the field's columns after the edit
};

// Writes the field at row 5, column 10, puts the cursor on it and edits it
// with the given keys.
EditResult Edit(TestSession& t, std::string text, int width, std::string kind,
                const std::vector<Key>& keys) {
    t.console.SetCursor(5, 10);
    std::string shown = text;
    // Longer text is cut to the width and shorter text filled with blanks; without the max a
    // negative width would turn into a huge size.
    shown.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
    // Only "N" is padded on the left here, while ScreenInput pads a date on the left too and does
    // not redraw it. A date case therefore needs an empty or a full-width text, or the row and the
    // value would disagree.
    if (kind == "N" && text.size() < shown.size()) {
        shown = std::string(shown.size() - text.size(), ' ') + text;
    }
    t.console.Write(shown);
    // The editor takes the field's place from the cursor when it starts, so the cursor must go
    // back to the first column after the write.
    t.console.SetCursor(5, 10);
    for (const Key& key : keys) t.console.Press(key);
    int length = width;
    ScreenInput(t.session, text, length, kind);
    // By now kind holds the key that ended the field. Column 10 is index 9 of the row, and eight
    // columns cover the widest field used in these tests.
    return {text, length, kind, Latin1Bytes(t.console.Screen().RowText(5).substr(9, 8))};
}

// A typed character is a key of one byte, so "\xfc" is a single Latin-1 letter. The editor passes
// such keys on to be typed, while a two-byte key without a role of its own ends the field.
Key K(const char* typed) {
    return Key(typed);
}

TEST(FieldEditor, KeyRulesAndFinish) {
    const Key F1 = KeyFunction(1);
    struct Case {
        const char* name;
        std::string text;
        int width;
        // Kind "C" takes 32 off every code above 96, not just off letters: "{" (123) becomes "["
        // (91) and "~" (126) becomes "^" (94), hence "A[^".
        std::string kind;
        // Tab keeps the whole field once the cursor has moved or text has shifted. Del on "12345"
        // leaves the cursor at 0 but marks a shift, so Tab gives "2345" with count 5; Tab with
        // nothing done gives an empty value.
        std::vector<Key> keys;
        // The cut at the cursor comes before the trimming: "8:15 " typed over "12:30PM" makes
        // "8:15 PM", cut at 5 to "8:15 ", trimmed to "8:15". Inserting X into "ABCDE" makes six
        // characters, and Tab cuts them back to "XABCD".
        std::string text_out;
        int count;
        Key key;
    };
    // One case a row reads better than fields packed by the formatter.
    // clang-format off
    const Case cases[] = {
        // Finish: the value is what lies left of the cursor.
        {"enter at once empties", "12345", 5, "", {KeyEnter}, "", 0, KeyEnter},
        {"type then enter drops the rest", "12345", 5, "", {K("9"), KeyEnter}, "9", 1, KeyEnter},
        {"type then tab keeps the field", "12345", 5, "", {K("9"), KeyTab}, "92345", 5, KeyTab},
        {"right twice then enter", "12345", 5, "", {KeyRight, KeyRight, KeyEnter}, "12", 2,
         KeyEnter},
        {"tab untouched", "12345", 5, "", {KeyTab}, "", 0, KeyTab},
        {"del then tab", "12345", 5, "", {KeyDel, KeyTab}, "2345", 5, KeyTab},
        {"del then enter", "12345", 5, "", {KeyDel, KeyEnter}, "", 0, KeyEnter},
        {"trailing blanks dropped", "AB", 5, "", {KeyRight, KeyRight, KeyRight, KeyEnter}, "AB",
         3, KeyEnter},
        {"esc keeps what lies left", "12345", 5, "", {KeyRight, KeyEsc}, "1", 1, KeyEsc},
        {"a blank typed before the old rest is not kept", "12:30PM", 7, "",
         {K("8"), K(":"), K("1"), K("5"), K(" "), KeyEnter}, "8:15", 5, KeyEnter},
        // Insert mode.
        {"insert at first column", "ABC", 5, "", {KeyIns, K("X"), KeyTab}, "XABC", 5, KeyTab},
        {"insert past the width is cut", "ABCDE", 5, "", {KeyIns, K("X"), KeyTab}, "XABCD", 5,
         KeyTab},
        {"right leaves insert mode", "ABC", 5, "", {KeyIns, KeyRight, K("Z"), KeyEnter}, "AZ", 2,
         KeyEnter},
        {"ins twice is overtype", "ABC", 5, "", {KeyIns, KeyIns, K("X"), KeyTab}, "XBC", 5,
         KeyTab},
        // Moving left erases nothing.
        {"backspace at first column", "123", 5, "", {KeyBackspace, KeyEnter}, "", 0, KeyEnter},
        {"backspace only moves", "123", 5, "", {KeyRight, KeyRight, KeyBackspace, KeyEnter}, "1",
         1, KeyEnter},
        {"left like backspace", "123", 5, "", {KeyRight, KeyRight, KeyLeft, K("9"), KeyEnter},
         "19", 2, KeyEnter},
        // The last column.
        {"typing the last column", "", 3, "", {K("a"), K("b"), K("c"), K("d"), KeyEnter}, "abc",
         3, KeyEnter},
        {"right refused when full", "abc", 3, "",
         {KeyRight, KeyRight, KeyRight, KeyRight, KeyEnter}, "abc", 3, KeyEnter},
        // Kinds.
        {"numeric refuses letters", "", 5, "N",
         {K("a"), K("1"), K("."), K("-"), K(" "), K("x"), KeyTab}, "1.-", 5, KeyTab},
        {"numeric refuses a slash", "", 3, "N", {K("1"), K("/"), K("5"), KeyEnter}, "15", 2,
         KeyEnter},
        {"a date takes slashes too", "", 8, "D",
         {K("1"), K("/"), K("a"), K("5"), K("."), K("-"), K(" "), K("9"), KeyTab}, "1/5.- 9", 8,
         KeyTab},
        {"date kind is compared upper case", "", 3, "d", {K("/"), K("x"), KeyEnter}, "/", 1,
         KeyEnter},
        {"upper case", "", 5, "C", {K("a"), K("{"), K("~"), KeyEnter}, "A[^", 3, KeyEnter},
        {"upper case kind is compared upper case", "", 3, "c", {K("a"), KeyEnter}, "A", 1,
         KeyEnter},
        {"right turns a letter upper case", "ab", 3, "C", {KeyRight, KeyEnter}, "A", 1, KeyEnter},
        {"control bytes refused", "", 3, "", {K("\x01"), K("\x7f"), K("\x85"), K("x"), KeyEnter},
         "x", 1, KeyEnter},
        // Free text (a name) takes the Latin-1 letters and signs, the other kinds do not.
        {"free text takes Latin-1", "", 8, "", {K("J"), K("\xfc"), K("\xa0"), K("\xff"), KeyEnter},
         "J\xfc\xa0\xff", 4, KeyEnter},
        {"right steps over a stored Latin-1 letter", "Ren\xe9" "e", 8, "",
         {KeyRight, KeyRight, KeyRight, KeyRight, KeyRight, KeyEnter}, "Ren\xe9" "e", 5, KeyEnter},
        {"upper case refuses Latin-1", "", 3, "C", {K("\xfc"), K("\xe9"), K("u"), KeyEnter}, "U", 1,
         KeyEnter},
        {"right stops at a Latin-1 letter in upper case", "a\xe9", 3, "C",
         {KeyRight, KeyRight, KeyEnter}, "A", 1, KeyEnter},
        {"numeric refuses Latin-1", "", 3, "N", {K("\xbd"), K("1"), KeyEnter}, "1", 1, KeyEnter},
        {"a date refuses Latin-1", "", 3, "D", {K("\xb7"), K("1"), KeyEnter}, "1", 1, KeyEnter},
        // Extended keys without a role of their own end the field.
        {"F1 ends", "12", 3, "", {KeyRight, F1}, "1", 1, F1},
        {"PgDn ends", "12", 3, "", {KeyPgDn}, "", 0, KeyPgDn},
        {"Up ends", "12", 3, "", {KeyRight, KeyUp}, "1", 1, KeyUp},
        {"Down ends", "12", 3, "", {KeyDown}, "", 0, KeyDown},
        {"Home ends", "12", 3, "", {KeyHome}, "", 0, KeyHome},
        {"End ends", "12", 3, "", {KeyEnd}, "", 0, KeyEnd},
        {"Shift+Tab ends", "12", 3, "", {KeyRight, KeyRight, KeyShiftTab}, "12", 2, KeyShiftTab},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new session for each case, so that unread keys, the cursor or a message of one case
        // cannot reach the next.
        TestSession t;
        EditResult r = Edit(t, c.text, c.width, c.kind, c.keys);
        EXPECT_EQ(r.text, c.text_out);
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(r.key, c.key);
    }
}

TEST(FieldEditor, EchoesOnlyWhatItTakes) {
    struct Case {
        const char* name;
        std::string text;
        int width;
        std::string kind;
        std::vector<Key> keys;
        // The five field columns and the "]" after them. Insert rewrites only the characters that
        // still fit: X, then "ABCD", so the E drops out and the bracket stays.
        std::string screen;
    };
    // clang-format on
    // clang-format off
    const Case cases[] = {
        {"numeric refused key not echoed", "", 5, "N", {K("a"), K("7"), KeyEnter}, "7    ]"},
        {"insert moves the rest inside the field", "ABCDE", 5, "", {KeyIns, K("X"), KeyEnter},
         "XABCD]"},
        {"delete moves the rest left", "ABCDE", 5, "", {KeyDel, KeyEnter}, "BCDE ]"},
        {"overtype", "ABC", 5, "", {K("x"), KeyEnter}, "xBC  ]"},
        {"right echoes upper case", "ab", 5, "C", {KeyRight, KeyRight, KeyEnter}, "AB   ]"},
        {"a Latin-1 letter is echoed", "", 5, "", {K("\xe9"), K("\x85"), KeyEnter}, "\xe9    ]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSession t;
        // The field fills columns 10 to 14, so a bracket in column 15 is the first thing that an
        // echo past the width would overwrite.
        t.console.SetCursor(5, 15);
        t.console.Write("]");
        EditResult r = Edit(t, c.text, c.width, c.kind, c.keys);
        EXPECT_EQ(r.screen.substr(0, 6), c.screen);
    }
}

// A width below 1 returns before any key is read. The arguments stay as they were, so kind is
// still "N" and not an ending key, and the Enter is left in the queue for the next reader.
TEST(FieldEditor, ZeroLengthReturnsAtOnce) {
    TestSession t;
    t.console.Press(KeyEnter);
    std::string text = "abc";
    int length = 0;
    std::string kind = "N";
    ScreenInput(t.session, text, length, kind);
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(length, 0);
    EXPECT_EQ(kind, "N");
    EXPECT_EQ(t.console.PendingKeys(), 1u);
}

TEST(FieldEditor, CursorShapesFollowTheVideoModeReadOnce) {
    TestSession colour(ProgramId::Posting, 3);
    Edit(colour, "", 3, "", {KeyIns, KeyEnter});
    EXPECT_EQ(colour.console.Screen().CursorFirstLine(), 6);
    EXPECT_EQ(colour.console.Screen().CursorLastLine(), 7);

    TestSession mono(ProgramId::Posting, 7);
    mono.console.Press(KeyIns);
    mono.console.Press(KeyTab);
    std::string text;
    int length = 3;
    std::string kind;
    mono.console.SetCursor(1, 1);
    ScreenInput(mono.session, text, length, kind);
    // The bottom line is kept in the session, and the video mode is asked for only while it is 0.
    // Mode 7 gives 13, any other mode 7.
    EXPECT_EQ(mono.session.editor.cursorBottomLine, 13);
    EXPECT_EQ(mono.console.Screen().CursorFirstLine(), 12);
    EXPECT_EQ(mono.console.Screen().CursorLastLine(), 13);
}

TEST(FieldEditor, InsertShowsABlockCursorUntilTheFieldEnds) {
    TestSession t;
    t.console.Press(KeyIns);  // the script ends inside the field, in insert mode
    std::string text = "ab";
    int length = 3;
    std::string kind;
    // The exception leaves ScreenInput before it restores the cursor, which lets the test see the
    // block shape in the middle of an edit. It also leaves length and kind as they were passed in,
    // so the second call below can use them again.
    EXPECT_THROW(ScreenInput(t.session, text, length, kind), RunEnded);
    EXPECT_EQ(t.console.Screen().CursorFirstLine(), 0);
    EXPECT_EQ(t.console.Screen().CursorLastLine(), 7);

    t.console.Press(KeyIns);
    t.console.Press(KeyEnter);
    ScreenInput(t.session, text, length, kind);
    EXPECT_EQ(t.console.Screen().CursorFirstLine(), 6);
}

// A date character typed into a full date field would be lost ("12-31-2026"
// kept as 12-31-20), so it is refused with a word on the message line; every
// other refused key, and every other kind of field, stays silent.
TEST(FieldEditor, AFullDateFieldRefusesATypedDateCharacterAloud) {
    // The words are spelled out here instead of taken from FullDateFieldRefusal, so a change to
    // the constant fails the test.
    const std::string FullField =
        "The date field is full: it takes mm-dd-yy, such as 12-25-26 or 1/5/27";
    struct Case {
        const char* name;
        std::string kind;
        std::vector<Key> keys;
        std::string text;
        // Can show more than the value: "1/1/27" typed over "01-02-27" covers six columns and
        // leaves the old "27" behind, so the row reads "1/1/2727" while Enter keeps "1/1/27".
        std::string field;
        std::string messageLine;
    };
    // "12-31-2026" typed over the field, then the given keys.
    auto typed2026 = [](std::vector<Key> after) {
        // Ten characters for eight columns: the first eight make "12-31-20", and the last "2" and
        // "6" are each refused. Two steps left then put the cursor on the "20", ready to be typed
        // over.
        std::vector<Key> keys;
        for (char c : std::string_view("12-31-2026")) keys.push_back(Key(1, c));
        keys.insert(keys.end(), after.begin(), after.end());
        return keys;
    };
    // Right stepped the given times, then the given keys.
    auto rights = [](int times, std::vector<Key> after) {
        // Each Right types the character under the cursor again, so eight of them fill the field
        // without changing it. A ninth does nothing and shows no message, because Right does not
        // go through the check for typed keys.
        std::vector<Key> keys(static_cast<std::size_t>(times), KeyRight);
        keys.insert(keys.end(), after.begin(), after.end());
        return keys;
    };
    // clang-format off
    const Case cases[] = {
        {"a four-digit year", "D", typed2026({KeyEnter}), "12-31-20", "12-31-20", FullField},
        {"lower case kind", "d", typed2026({KeyTab}), "12-31-20", "12-31-20", FullField},
        {"a separator", "D", rights(8, {K("/"), KeyEnter}), "01-02-27", "01-02-27", FullField},
        {"mended after the word", "D", typed2026({KeyLeft, KeyLeft, K("2"), K("6"), KeyEnter}),
         "12-31-26", "12-31-26", FullField},
        {"under the width all is taken", "D",
         {K("1"), K("/"), K("1"), K("/"), K("2"), K("7"), KeyEnter}, "1/1/27", "1/1/2727", ""},
        {"a letter is refused silently", "D", rights(8, {K("x"), KeyEnter}), "01-02-27",
         "01-02-27", ""},
        {"right at the end moves nowhere", "D", rights(9, {KeyEnter}), "01-02-27", "01-02-27", ""},
        {"a full number field stays silent", "N", typed2026({KeyEnter}), "12-31-20", "12-31-20",
         ""},
        {"a full text field stays silent", "", typed2026({KeyEnter}), "12-31-20", "12-31-20", ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSession t;
        EditResult r = Edit(t, "01-02-27", 8, c.kind, c.keys);
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.screen, c.field);
        // The refusal does not end in "]", so showing it waits for no key and the rest of the
        // script still reaches the field. The editor does not clear it either: it stays on the row
        // after the date is mended.
        EXPECT_EQ(t.console.Row(25), c.messageLine);
        // The editor does not place the cursor again after the message, so this rests on
        // ShowMessageLine putting it back.
        EXPECT_EQ(t.console.CursorRow(), 5) << "the cursor stays in the field";
    }
}

}  // namespace
}  // namespace glu
