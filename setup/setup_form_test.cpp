// The set-up form: how it is drawn, where each key leads, how typed values are
// stored and shown, and the save prompt.
#include <gtest/gtest.h>

#include <vector>

#include "setup/setup_test_support.h"

namespace glu::testing {

using namespace glu::setup;
namespace {

// SetupRun supplies the keys, the data files and the screen. The table tests build a SetupRun of
// their own for each case, so no file or leftover key passes from one case to the next.
class SetupFormTest : public ::testing::Test, public SetupRun {};

// The closing brackets have columns of their own, so a short value is followed by blanks up to the
// field's width: 12 columns for the name, 7 for the time, 3 for the units and 2 for the code. The
// type has no such padding; an empty one must be passed as " ", or its bracket would close one
// column early.
std::string EventRow(int event, const std::string& name, const std::string& time,
                     const std::string& units, const std::string& type, const std::string& code) {
    return RowOf({{5, "Event #" + std::to_string(event) + "--> [" + name},
                  {30, "]"},
                  {34, "[" + time},
                  {42, "]"},
                  {46, "[" + units},
                  {50, "]"},
                  {55, "[" + type + "]"},
                  {64, "[" + code},
                  {67, "]"}});
}

const std::string EventHeadings1 = RowOf({{37, "USUAL    Insulin Dose     EVENT"}});
const std::string EventHeadings2 =
    RowOf({{1, "Define Events (ie. AM-Fasting)"}, {38, "TIME    UNITS   TYPE      CODE"}});

// Covers three kinds of event row: four with a full insulin dose, one with only a time, and one
// with a time and a code but no units. Numbers are written as stored, right-aligned in three
// characters.
const UserFields Dana{
    .id = "DEM",
    .name = "Dana Example",
    .events = {{.name = "Breakfast", .time = "0730", .units = "  8", .type = "R", .code = "01"},
               {.name = "Lunch", .time = "1230", .units = "  6", .type = "R", .code = "02"},
               {.name = "Dinner", .time = "1830", .units = " 10", .type = "N", .code = "03"},
               {.name = "Bedtime", .time = "2230", .units = " 14", .type = "L", .code = "04"},
               {.name = "Night", .time = "0300"},
               {.name = "Exercise", .time = "1700", .code = "EX"}},
    .low = " 70",
    .high = "180",
    .date = "12-24-95"};

// No users are written first, so the ID is new and the form shows the defaults: insulin dependent,
// 12-hour times, mg/dl and a range of 60 to 140.
TEST_F(SetupFormTest, NewUserFormShowsTheDefaults) {
    Field("jd");

    // RunSetup returns once the pressed keys run out, so the screen and the cursor are seen as the
    // program waits for the next key.
    RunSetup();

    std::map<int, std::string> rows{
        {1, HeaderRow},
        {3, RowOf({{1, UserIdRow("JD ")}, {65, "** New User **"}})},
        {5, RowOf({{1, "Your Full Name -> ["}, {50, "]"}})},
        {7, "Insulin Dependent (Y/n) -> [Y]     Time Format (12/24)---> [12]"},
        {9, "BG's    Type mmol (y/N) -> [N]     Target Range   Low-> [  60]   High-> [ 140]"},
        {13, EventHeadings1},
        {14, EventHeadings2},
        {25, FormMessage}};
    for (int event = 1; event <= 6; ++event)
        rows[15 + event] = EventRow(event, "", "", "", " ", "");
    // The whole screen is compared, so text on a row that is not listed fails too. Row 24 is not
    // listed, because the date of the last change is drawn only for a user on file.
    EXPECT_EQ(runner.Screen(), ScreenOf(rows));
    EXPECT_EQ(runner.Console().CursorRow(), 5);
    EXPECT_EQ(runner.Console().CursorColumn(), 20);
}

// Stored values and shown ones differ here: "0730" is drawn as " 7:30AM", " 70" fills four columns
// in the range, and the ID typed in small letters finds DEM. The date on row 24 comes from the
// record.
TEST_F(SetupFormTest, UserOnFileFormShowsTheRecord) {
    WriteUsers({Dana});
    Field("dem");

    RunSetup();

    EXPECT_EQ(
        runner.Screen(),
        ScreenOf({
            {1, HeaderRow},
            {3, UserIdRow("DEM")},
            {5, RowOf({{1, "Your Full Name -> [Dana Example"}, {50, "]"}})},
            {7, "Insulin Dependent (Y/n) -> [Y]     Time Format (12/24)---> [12]"},
            {9, "BG's    Type mmol (y/N) -> [N]     Target Range   Low-> [  70]   High-> [ 180]"},
            {13, EventHeadings1},
            {14, EventHeadings2},
            {16, EventRow(1, "Breakfast", " 7:30AM", "  8", "R", "01")},
            {17, EventRow(2, "Lunch", "12:30PM", "  6", "R", "02")},
            {18, EventRow(3, "Dinner", " 6:30PM", " 10", "N", "03")},
            {19, EventRow(4, "Bedtime", "10:30PM", " 14", "L", "04")},
            {20, EventRow(5, "Night", " 3:00AM", "", " ", "")},
            {21, EventRow(6, "Exercise", " 5:00PM", "", " ", "EX")},
            {24, RowOf({{40, "Date of Last File Change --> (12-24-95)"}})},
            {25, FormMessage},
        }));
}

// The same kind of stored digits in other formats: " 40" and "100" are tenths of mmol/l and show
// as " 4.0" and "10.0", and "0730" shows as "  07:30", with two blanks in front to fill the seven
// columns.
TEST_F(SetupFormTest, MmolUserWith24HourTimes) {
    UserFields user = Dana;
    user.timeFormat = "24";
    user.bgUnit = "Y";
    user.low = " 40";
    user.high = "100";
    WriteUsers({user});
    runner.SetArguments("dem");

    RunSetup();

    EXPECT_EQ(Row(7), "Insulin Dependent (Y/n) -> [Y]     Time Format (12/24)---> [24]");
    EXPECT_EQ(Row(9),
              "BG's    Type mmol (y/N) -> [Y]     Target Range   Low-> [ 4.0]   High-> [10.0]");
    EXPECT_EQ(Row(16), EventRow(1, "Breakfast", "  07:30", "  8", "R", "01"));
    EXPECT_EQ(Row(20), EventRow(5, "Night", "  03:00", "", " ", ""));
}

// Where each key leaves a field for, seen by where the cursor waits next.
TEST_F(SetupFormTest, KeysMoveBetweenTheFieldsAsTheTablesSay) {
    // The order must match the array of message lines at the end of the loop, which is indexed by
    // this value.
    enum class Line { Form, Save, ChooseUser };
    // The prompt ends in "[ ]", so the blank between the brackets is one column before its last.
    const int saveColumn = static_cast<int>(SavePrompt.size()) - 1;
    const Key E = KeyEnter, D = KeyDown, U = KeyUp, S = KeyShiftTab, T = KeyTab;
    // Enter visits every header field, so the low target is four Enters from the full name and the
    // high five. Down skips the second field of a row: it goes from the name to insulin dependent,
    // to the BG unit, and with the third press to the event table.
    const std::vector<Key> toLow{E, E, E, E}, toHigh{E, E, E, E, E}, toEvents{D, D, D};
    const auto after = [](std::vector<Key> path, std::initializer_list<Key> more) {
        path.insert(path.end(), more);
        return path;
    };
    // Each case presses its keys from the full name and gives the place where the cursor then
    // waits, with the text of row 25. Up from the save prompt goes back to the table with the
    // prompt still on row 25, since ConfirmSave sets no new message on that way; Home brings the
    // form's message back. With insulin dependent "N", Enter on a usual time goes to the next
    // event's name instead of the units.
    const struct Case {
        const char* what;
        std::vector<Key> keys;
        int row, column;
        Line line = Line::Form;
        const char* insulinDependent = "Y";
    } cases[] = {
        {"form entry: full name", {}, 5, 20},
        {"name Enter: insulin dependent", {E}, 7, 29},
        {"name Down", {D}, 7, 29},
        {"name Tab", {T}, 7, 29},
        {"name Up stays", {U}, 5, 20},
        {"name Shift+Tab stays", {S}, 5, 20},
        {"insulin Enter: time format", {E, E}, 7, 61},
        {"insulin Down: BG unit", {E, D}, 9, 29},
        {"insulin Up: name", {E, U}, 5, 20},
        {"insulin Shift+Tab: name", {E, S}, 5, 20},
        {"time format Enter: BG unit", {E, E, E}, 9, 29},
        {"time format Down: BG unit", {E, E, D}, 9, 29},
        {"time format Up: name", {E, E, U}, 5, 20},
        {"time format Shift+Tab: insulin", {E, E, S}, 7, 29},
        // An mg/dl target is edited from the first of its stored characters, after
        // the blank shown before them.
        {"BG unit Enter: low", toLow, 9, 59},
        {"BG unit Down: events", {E, E, E, D}, 16, 18},
        {"BG unit Up: insulin", {E, E, E, U}, 7, 29},
        {"BG unit Shift+Tab: time format", {E, E, E, S}, 7, 61},
        {"low Enter: high", toHigh, 9, 75},
        {"low Down: events", after(toLow, {D}), 16, 18},
        {"low Up: insulin", after(toLow, {U}), 7, 29},
        {"low Shift+Tab: BG unit", after(toLow, {S}), 9, 29},
        {"high Enter: events", after(toHigh, {E}), 16, 18},
        {"high PgDn: events", after(toHigh, {KeyPgDn}), 16, 18},
        {"high Up: insulin", after(toHigh, {U}), 7, 29},
        {"high Shift+Tab: low", after(toHigh, {S}), 9, 59},
        {"event name Enter: time", after(toEvents, {E}), 16, 35},
        {"event name Tab: time", after(toEvents, {T}), 16, 35},
        {"event name Down: next name", after(toEvents, {D}), 17, 18},
        {"event 2 name Up: event 1", after(toEvents, {D, U}), 16, 18},
        {"event 2 name Shift+Tab: event 1", after(toEvents, {D, S}), 16, 18},
        {"event 1 name Up: BG unit", after(toEvents, {U}), 9, 29},
        {"event 1 name Shift+Tab: high", after(toEvents, {S}), 9, 75},
        // The two digits of the units are typed where they are shown.
        {"time Enter: units", after(toEvents, {E, E}), 16, 48},
        {"time Down: next time", after(toEvents, {E, D}), 17, 35},
        {"time Shift+Tab: name", after(toEvents, {E, S}), 16, 18},
        {"event 1 time Up: BG unit", after(toEvents, {E, U}), 9, 29},
        {"event 2 time Up: event 1 time", after(toEvents, {D, E, U}), 16, 35},
        {"units Enter: type", after(toEvents, {E, E, E}), 16, 56},
        {"units Shift+Tab: time", after(toEvents, {E, E, S}), 16, 35},
        {"units Down: next units", after(toEvents, {E, E, D}), 17, 48},
        {"event 1 units Up: BG unit", after(toEvents, {E, E, U}), 9, 29},
        {"type Enter: code", after(toEvents, {E, E, E, E}), 16, 65},
        {"type Shift+Tab: units", after(toEvents, {E, E, E, S}), 16, 48},
        {"code Enter: next name", after(toEvents, {E, E, E, E, E}), 17, 18},
        {"code Shift+Tab: type", after(toEvents, {E, E, E, E, S}), 16, 56},
        {"code Down: next code", after(toEvents, {E, E, E, E, D}), 17, 65},
        {"event 6 name", after(toEvents, {D, D, D, D, D}), 21, 18},
        {"event 6 name Down: save", after(toEvents, {D, D, D, D, D, D}), 25, saveColumn,
         Line::Save},
        {"event 6 code Tab: save", after(toEvents, {D, D, D, D, D, T, T, T, T, T}), 25, saveColumn,
         Line::Save},
        {"event PgDn: save", after(toEvents, {KeyPgDn}), 25, saveColumn, Line::Save},
        {"event F1: save", after(toEvents, {E, KeyFunction(1)}), 25, saveColumn, Line::Save},
        {"no insulin: time Enter skips to next name", after(toEvents, {E, E}), 17, 18, Line::Form,
         "N"},
        {"no insulin: event 3 time Tab", after(toEvents, {D, D, E, T}), 19, 18, Line::Form, "N"},
        {"no insulin: time Up still moves", after(toEvents, {D, E, U}), 16, 35, Line::Form, "N"},
        {"End in a header field: save", {E, KeyEnd}, 25, saveColumn, Line::Save},
        {"End in the table: save", after(toEvents, {E, KeyEnd}), 25, saveColumn, Line::Save},
        {"Home in the table: name", after(toEvents, {E, KeyHome}), 5, 20},
        {"Home in a header field: name", {E, E, KeyHome}, 5, 20},
        {"Esc in a header field: ID prompt", {E, KeyEsc}, 3, 42, Line::ChooseUser},
        {"Esc in the table: ID prompt", after(toEvents, {KeyEsc}), 3, 42, Line::ChooseUser},
        {"save Up: event 1 name", {KeyEnd, U}, 16, 18, Line::Save},
        {"save Home: name", {KeyEnd, KeyHome}, 5, 20},
        {"save End: save again", {KeyEnd, KeyEnd}, 25, saveColumn, Line::Save},
        {"save other key: save again", {KeyEnd, Key("x"), KeyDown}, 25, saveColumn, Line::Save},
        {"save Esc: ID prompt", {KeyEnd, KeyEsc}, 3, 42, Line::ChooseUser},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetupRun run;
        const std::string onFile =
            UserSetupBytes({{.id = "JD", .insulinDependent = c.insulinDependent}});
        run.runner.WriteDataFile(UserFileName, onFile);
        run.runner.SetArguments("jd");
        for (const Key& key : c.keys) run.runner.Console().Press(key);

        run.RunSetup();

        EXPECT_EQ(run.runner.Console().CursorRow(), c.row);
        EXPECT_EQ(run.runner.Console().CursorColumn(), c.column);
        const std::string line[] = {FormMessage, SavePrompt, ChooseUserMessage};
        EXPECT_EQ(run.Row(25), line[static_cast<int>(c.line)]);
        // No case presses Enter at the save prompt, the one key there that writes, so the file
        // must be byte for byte what it was.
        EXPECT_EQ(run.UserFile(), onFile);
    }
}

// Follows a typed time through two looks: as shown on leaving the field, and as drawn again from
// the record after a save. They differ for "0", stored as "0000": leaving the field shows
// midnight, but ShownTime treats a number of zero or less as no time and draws blanks.
TEST_F(SetupFormTest, TypedUsualTimeShowsInTheUsersFormatButZeroIsDrawnBlank) {
    const struct {
        const char *timeFormat, *typed, *stored, *shownTyped, *shownDrawn;
    } cases[] = {
        {"12", "730", "0730", " 7:30AM", " 7:30AM"},
        {"24", "730", "0730", "  07:30", "  07:30"},
        {"12", "7:30p", "1930", " 7:30PM", " 7:30PM"},
        {"12", "0", "0000", "12:00AM", ""},
        {"24", "0", "0000", "  00:00", ""},
        {"12", " ", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.timeFormat) + " " + c.typed);
        UserFields user{.id = "JD",
                        .events = {{.name = "Breakfast", .time = "1200"}},
                        .timeFormat = c.timeFormat};
        SetupRun run;
        run.WriteUsers({user});
        run.runner.SetArguments("jd");
        run.Keys({KeyDown, KeyDown, KeyDown, KeyEnter});
        run.Field(c.typed);

        // The keys end after the time, so nothing is saved and the second run starts from the same
        // file.
        run.RunSetup();
        EXPECT_EQ(run.Row(16), EventRow(1, "Breakfast", c.shownTyped, "", " ", ""));

        run.Keys({KeyDown, KeyDown, KeyDown, KeyEnter});
        run.Field(c.typed, KeyEnd);
        run.Keys({KeyEnter});
        run.RunSetup();
        user.events[0].time = c.stored;
        user.date = "01-05-96";
        EXPECT_EQ(run.UserFile(), UserSetupBytes({user}));
        EXPECT_EQ(run.Row(16), EventRow(1, "Breakfast", c.shownDrawn, "", " ", ""));
    }
}

// The units field takes two digits and is stored in three characters: "123" keeps "12" and becomes
// " 12", and the "x" in "x5" is not kept.
TEST_F(SetupFormTest, UsualUnitsAreTwoDigitsRightAligned) {
    const struct {
        const char *typed, *stored;
    } cases[] = {{"8", "  8"}, {"12", " 12"}, {"123", " 12"}, {"x5", "  5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SetupRun run;
        run.WriteUsers({{.id = "JD"}});
        run.runner.SetArguments("jd");
        // The second Enter goes from the time to the units. This works only for an
        // insulin-dependent user, since the units are skipped otherwise.
        run.Keys({KeyDown, KeyDown, KeyDown, KeyEnter, KeyEnter});
        run.Field(c.typed, KeyEnd);
        run.Keys({KeyEnter});

        run.RunSetup();

        EXPECT_EQ(
            run.UserFile(),
            UserSetupBytes({{.id = "JD", .events = {{.units = c.stored}}, .date = "01-05-96"}}));
        EXPECT_EQ(run.Row(16), EventRow(1, "", "", c.stored, " ", ""));
    }
}

// StoreTarget drops the blank typed before the 7, and the number is stored flush right as "  7".
// The screen shows one more blank, because the range has four columns, enough for "10.0" in
// mmol/l.
TEST_F(SetupFormTest, MgDlTargetIsStoredRightAligned) {
    WriteUsers({{.id = "JD"}});
    runner.SetArguments("jd");
    Keys({KeyEnter, KeyEnter, KeyEnter, KeyEnter});
    Field(" 7");
    Field("180", KeyEnd);
    Keys({KeyEnter});

    RunSetup();

    EXPECT_EQ(UserFile(),
              UserSetupBytes({{.id = "JD", .low = "  7", .high = "180", .date = "01-05-96"}}));
    EXPECT_EQ(Row(9),
              "BG's    Type mmol (y/N) -> [N]     Target Range   Low-> [   7]   High-> [ 180]");
}

// A High below the Low is refused at the save prompt: the form goes back to
// the High, and nothing is written until the range is mended.
TEST_F(SetupFormTest, ATargetHighBelowTheLowIsNotSaved) {
    WriteUsers({{.id = "JD"}});
    const std::string before = UserFile();
    runner.SetArguments("jd");
    Keys({KeyEnter, KeyEnter, KeyEnter, KeyEnter});
    Field("180");
    Field(" 70", KeyEnd);
    Keys({KeyEnter});
    // The run ends after the refusal, with the cursor in the range's row and the refusal still on
    // the message line, because the form is entered again at the high target and not through
    // RestartForm.
    RunSetup();
    EXPECT_EQ(UserFile(), before);
    EXPECT_EQ(Row(25), "The target High is below the Low: mend the range");
    EXPECT_EQ(runner.Console().CursorRow(), 9);

    // The refused values were not written, so the same steps are repeated. After the second
    // refusal the cursor is in the high target already, and 240 over a low of 180 can be saved.
    runner.SetArguments("jd");
    Keys({KeyEnter, KeyEnter, KeyEnter, KeyEnter});
    Field("180");
    Field(" 70", KeyEnd);
    Keys({KeyEnter});
    Field("240", KeyEnd);
    Keys({KeyEnter});
    RunSetup();
    EXPECT_EQ(UserFile(),
              UserSetupBytes({{.id = "JD", .low = "180", .high = "240", .date = "01-05-96"}}));
}

// A damaged stored range is no High below a Low: the form saved without a
// change stores it as it was read.
TEST_F(SetupFormTest, ADamagedTargetRangeSavedUnchangedIsStoredAsRead) {
    WriteUsers({{.id = "JD", .low = " 70", .high = "1?0"}});
    runner.SetArguments("jd");
    // "1?0" reads as no number, so the range check finds nothing to compare and lets the save
    // through. End goes straight from the full name to the prompt, so no target field is edited or
    // rewritten.
    Keys({KeyEnd, KeyEnter});
    RunSetup();
    EXPECT_EQ(UserFile(),
              UserSetupBytes({{.id = "JD", .low = " 70", .high = "1?0", .date = "01-05-96"}}));
}

// For a user whose BG unit is "Y" the range is typed in mmol/l and stored in
// tenths; a further decimal is dropped, as posting drops it from a reading.
TEST_F(SetupFormTest, MmolTargetIsStoredInTenths) {
    const std::string bgUnitY = "BG's    Type mmol (y/N) -> [Y]     Target Range   Low-> [";
    // Further decimals are cut, not rounded: "5.55" gives 55 tenths, where rounding would give 56,
    // and "12.34" gives 123. A whole number still becomes tenths, "10" being stored as "100".
    const struct {
        const char *low, *high, *storedLow, *storedHigh, *shownLow, *shownHigh;
    } cases[] = {
        {"5.5", "10", " 55", "100", " 5.5", "10.0"},
        {"5.55", "12.34", " 55", "123", " 5.5", "12.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.low);
        SetupRun run;
        run.runner.SetArguments("jd");
        run.Keys({KeyEnter, KeyEnter, KeyEnter});
        run.Field("y");
        run.Field(c.low);

        run.RunSetup();
        // What was taken shows at once; the high value is as it was drawn.
        EXPECT_EQ(run.Row(9), bgUnitY + c.shownLow + "]   High-> [ 140]");

        // The first run saved nothing, so the fields are typed again, and this time both targets
        // are saved. The form drawn after the save shows the high target with its decimal too.
        run.Keys({KeyEnter, KeyEnter, KeyEnter});
        run.Field("y");
        run.Field(c.low);
        run.Field(c.high, KeyEnd);
        run.Keys({KeyEnter});
        run.RunSetup();
        EXPECT_EQ(run.UserFile(), UserSetupBytes({{.id = "JD",
                                                   .low = c.storedLow,
                                                   .high = c.storedHigh,
                                                   .bgUnit = "Y",
                                                   .date = "01-05-96"}}));
        EXPECT_EQ(run.Row(9), bgUnitY + c.shownLow + "]   High-> [" + c.shownHigh + "]");
    }
}

// The editor is given what a field shows, at the columns where it shows it,
// so the keys that act on the character under the cursor act on the one seen.
TEST(SetupFormFields, EveryFieldEditsWhatItShows) {
    enum class Place { Low, High, Time, Units, EmptyTime, EmptyUnits };
    const Key E = KeyEnter;
    const Key R = KeyRight;
    const Key T = KeyTab;
    const Key D = KeyDown;
    // mg/dl with 12-hour times, or mmol/l with 24-hour times; event 2 empty.
    auto userOf = [](bool mmol) {
        UserFields user{
            .id = "JD",
            .events = {
                {.name = "Breakfast", .time = "1830", .units = " 12", .type = "R", .code = "01"},
                {.name = "Lunch"}}};
        if (mmol) {
            user.timeFormat = "24";
            user.bgUnit = "Y";
            user.low = " 55";
            user.high = "100";
        } else {
            // A Low of 1, so that every High these keys leave can be saved.
            user.low = "  1";
            user.high = "180";
        }
        return user;
    };
    // What the leaving key takes decides the stored value. Enter takes the text up to the cursor:
    // Right then Enter on "180" keeps only the "1", stored as "  1". Tab takes the whole field:
    // Right, 9, Tab makes "190". Enter with no key before it changes nothing. In mmol/l, 6 typed
    // over " 5.5" shows "65.5" while editing, but Enter takes just "6", stored as " 60" and shown
    // as " 6.0".
    struct Case {
        const char* name;
        bool mmol;
        Place place;
        std::vector<Key> keys;     // in the field, the last one leaving it
        std::string stored;        // the field's bytes once saved
        std::string shown;         // the field's columns once left
        std::string whileEditing;  // the same before the last key
        int cursorColumn;          // before the last key
    };
    // clang-format off
    const Case cases[] = {
        // An mg/dl target is edited from its first stored character: "[   1]" is "  1" at column 59.
        {"mg/dl low: Right across then Enter", false, Place::Low, {R, R, R, E}, "  1", "[   1]", "[   1]", 62},
        {"mg/dl low: Right then Tab", false, Place::Low, {R, T}, "  1", "[   1]", "[   1]", 60},
        {"mg/dl high: Right then Enter", false, Place::High, {R, E}, "  1", "[   1]", "[ 180]", 76},
        {"mg/dl high: Right, 9, then Tab", false, Place::High, {R, Key("9"), T}, "190", "[ 190]", "[ 190]", 77},
        {"mg/dl high: Right twice, then 9", false, Place::High, {R, R, Key("9"), E}, "189", "[ 189]", "[ 189]", 78},
        {"mg/dl high: Del at the first column then Tab", false, Place::High, {KeyDel, T}, " 80", "[  80]", "[ 80 ]", 75},
        {"mg/dl high: typing over", false, Place::High, {Key("9"), Key("5"), E}, " 95", "[  95]", "[ 950]", 77},
        {"mg/dl high: left untouched", false, Place::High, {E}, "180", "[ 180]", "[ 180]", 75},
        // An mmol/l target is edited as shown: " 5.5" from column 58.
        {"mmol/l low: Right across then Enter", true, Place::Low, {R, R, R, R, E}, " 55", "[ 5.5]", "[ 5.5]", 62},
        {"mmol/l low: Right then Tab", true, Place::Low, {R, T}, " 55", "[ 5.5]", "[ 5.5]", 59},
        {"mmol/l low: Del at the first column then Tab", true, Place::Low, {KeyDel, T}, " 55", "[ 5.5]", "[5.5 ]", 58},
        {"mmol/l low: typing over", true, Place::Low, {Key("6"), E}, " 60", "[ 6.0]", "[65.5]", 59},
        {"mmol/l high: left untouched", true, Place::High, {E}, "100", "[10.0]", "[10.0]", 74},
        // A 12-hour usual time is edited as " 6:30PM".
        {"12h: Right then Enter keeps the blank", false, Place::Time, {R, E}, "    ", "[       ]", "[ 6:30PM]", 36},
        {"12h: Right across then Enter", false, Place::Time, {R, R, R, R, R, R, R, E}, "1830", "[ 6:30PM]", "[ 6:30PM]", 42},
        {"12h: Right then Tab", false, Place::Time, {R, T}, "1830", "[ 6:30PM]", "[ 6:30PM]", 36},
        {"12h: Del at the first column then Tab", false, Place::Time, {KeyDel, T}, "1830", "[ 6:30PM]", "[6:30PM ]", 35},
        {"12h: typing over", false, Place::Time, {Key("7"), Key("a"), E}, "0700", "[ 7:00AM]", "[7A:30PM]", 37},
        {"12h: an empty time stepped over", false, Place::EmptyTime, {R, R, E}, "    ", "[       ]", "[       ]", 37},
        {"12h: an empty time left untouched", false, Place::EmptyTime, {E}, "    ", "[       ]", "[       ]", 35},
        // A 24-hour usual time is edited as "  18:30".
        {"24h: Right across then Enter", true, Place::Time, {R, R, R, R, R, R, R, E}, "1830", "[  18:30]", "[  18:30]", 42},
        {"24h: Right then Tab", true, Place::Time, {R, T}, "1830", "[  18:30]", "[  18:30]", 36},
        {"24h: Del at the first column then Tab", true, Place::Time, {KeyDel, T}, "1830", "[  18:30]", "[ 18:30 ]", 35},
        {"24h: typing over", true, Place::Time, {Key("7"), Key("3"), Key("0"), E}, "0730", "[  07:30]", "[7308:30]", 38},
        // The usual units are edited in the last two of their three columns.
        {"units: Right then Enter", false, Place::Units, {R, E}, "  1", "[  1]", "[ 12]", 49},
        {"units: Right across then Enter", false, Place::Units, {R, R, E}, " 12", "[ 12]", "[ 12]", 50},
        {"units: Right then Tab", false, Place::Units, {R, T}, " 12", "[ 12]", "[ 12]", 49},
        {"units: Del at the first column then Tab", false, Place::Units, {KeyDel, T}, "  2", "[  2]", "[ 2 ]", 48},
        {"units: typing over", false, Place::Units, {Key("8"), E}, "  8", "[  8]", "[ 82]", 49},
        {"units: empty, stepped across", true, Place::EmptyUnits, {R, R, E}, "   ", "[   ]", "[   ]", 50},
        {"units: empty, left untouched", true, Place::EmptyUnits, {E}, "   ", "[   ]", "[   ]", 48},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the edited field's bytes are replaced in the copy, so the file comparison at the
        // end also shows that no other field changed.
        const UserFields onFile = userOf(c.mmol);
        UserFields saved = onFile;
        std::vector<Key> path{E, E, E, E};  // the full name to the low target
        int row = 9;
        switch (c.place) {
            case Place::Low:
                saved.low = c.stored;
                break;
            case Place::High:
                path.push_back(E);
                saved.high = c.stored;
                break;
            case Place::Time:
                // Down from the BG unit goes to the first event's name, and Enter from there to
                // its time.
                path = {E, E, E, D, E};
                row = 16;
                saved.events[0].time = c.stored;
                break;
            case Place::Units:
                path = {E, E, E, D, E, E};
                row = 16;
                saved.events[0].units = c.stored;
                break;
            case Place::EmptyTime:
                path = {E, E, E, D, D, E};
                row = 17;
                saved.events[1].time = c.stored;
                break;
            case Place::EmptyUnits:
                path = {E, E, E, D, D, E, E};
                row = 17;
                saved.events[1].units = c.stored;
                break;
        }
        const bool target = row == 9;
        const bool low = c.place == Place::Low;
        // The field's own columns: the targets' "[" at 57 and 73, the time's at
        // 34 and the units' at 46.
        auto fieldColumns = [&](const std::string& rowText) {
            // Strings count from 0 and columns from 1, so the bracket at column 57 is at offset
            // 56. Six characters hold the four shown and both brackets.
            if (target) return rowText.substr(low ? 56 : 72, 6);
            const bool units = c.place == Place::Units || c.place == Place::EmptyUnits;
            return units ? rowText.substr(45, 5) : rowText.substr(33, 9);
        };

        // The first of three runs stops before the last key, to see the field as it looks while it
        // is being edited.
        SetupRun editing;
        editing.WriteUsers({onFile});
        editing.runner.SetArguments("jd");
        for (const Key& key : path) editing.runner.Console().Press(key);
        // Writing k + 1 < size, not k < size - 1, keeps an empty list from wrapping the unsigned
        // size round. A case with one key presses none here.
        for (std::size_t k = 0; k + 1 < c.keys.size(); ++k)
            editing.runner.Console().Press(c.keys[k]);
        editing.RunSetup();  // the keys run out inside the field
        EXPECT_EQ(fieldColumns(editing.Row(row)), c.whileEditing);
        EXPECT_EQ(editing.runner.Console().CursorRow(), row);
        EXPECT_EQ(editing.runner.Console().CursorColumn(), c.cursorColumn);

        // The second run presses the leaving key as well and then End, which stops at the save
        // prompt: the field shows its redrawn value while the file is still unchanged.
        SetupRun left;
        left.WriteUsers({onFile});
        left.runner.SetArguments("jd");
        for (const Key& key : path) left.runner.Console().Press(key);
        for (const Key& key : c.keys) left.runner.Console().Press(key);
        left.Keys({KeyEnd});
        left.RunSetup();
        EXPECT_EQ(fieldColumns(left.Row(row)), c.shown);

        // The third run repeats the same keys from the unchanged file and adds the Enter that
        // saves. The save refuses only a High smaller than the Low, so the case that leaves both
        // at 1 goes through.
        left.runner.SetArguments("jd");
        for (const Key& key : path) left.runner.Console().Press(key);
        for (const Key& key : c.keys) left.runner.Console().Press(key);
        left.Keys({KeyEnd, KeyEnter});
        left.RunSetup();
        saved.date = "01-05-96";
        EXPECT_EQ(left.UserFile(), UserSetupBytes({saved}));
    }
}

TEST_F(SetupFormTest, ChangingOnlyTheBgUnitKeepsTheStoredNumbers) {
    // The file starts with the default range, 60 and 140. Changing the unit does not convert the
    // numbers: the same digits are read as tenths and show as 6.0 and 14.0, and going back to "N"
    // shows 60 and 140 again.
    WriteUsers({{.id = "JD"}});
    runner.SetArguments("jd");
    Keys({KeyEnter, KeyEnter, KeyEnter});
    Field("y");
    // The first two Enters pass through both targets with nothing typed, the case in which
    // EditHeaderField stores nothing. The second goes on to the event table, from where End leads
    // to the prompt.
    Keys({KeyEnter, KeyEnter, KeyEnd, KeyEnter});  // low and high left untouched

    RunSetup();

    EXPECT_EQ(UserFile(), UserSetupBytes({{.id = "JD", .bgUnit = "Y", .date = "01-05-96"}}));
    EXPECT_EQ(Row(9),
              "BG's    Type mmol (y/N) -> [Y]     Target Range   Low-> [ 6.0]   High-> [14.0]");

    Keys({KeyEnter, KeyEnter, KeyEnter});
    Field("n", KeyEnd);
    Keys({KeyEnter});
    RunSetup();

    EXPECT_EQ(UserFile(), UserSetupBytes({{.id = "JD", .bgUnit = "N", .date = "01-05-96"}}));
    EXPECT_EQ(Row(9),
              "BG's    Type mmol (y/N) -> [N]     Target Range   Low-> [  60]   High-> [ 140]");
}

// The flags typed in the form rule the event table at once, before any save:
// the time is shown in the new format and the insulin columns are skipped.
TEST_F(SetupFormTest, FlagsTypedInTheFormRuleTheEventTable) {
    WriteUsers({{.id = "JD"}});
    runner.SetArguments("jd");
    // The path from here: Enter to insulin dependent, "n" and Enter to the time format, "24" and
    // Down to the BG unit, Down to the first event's name, Enter to its time.
    Keys({KeyEnter});
    Field("n");
    Field("24", KeyDown);
    Keys({KeyDown, KeyEnter});
    Field("730");

    RunSetup();

    EXPECT_EQ(Row(7), "Insulin Dependent (Y/n) -> [N]     Time Format (12/24)---> [24]");
    EXPECT_EQ(Row(16), EventRow(1, "", "  07:30", "", " ", ""));
    // Row 17, column 18 is the second event's name: units, type and code were passed over because
    // of the "n" just typed.
    EXPECT_EQ(runner.Console().CursorRow(), 17);
    EXPECT_EQ(runner.Console().CursorColumn(), 18);
    // The run did not come to the save prompt, so the file still holds the old flags while the
    // screen shows the new ones.
    EXPECT_EQ(UserFile(), UserSetupBytes({{.id = "JD"}}));
}

TEST_F(SetupFormTest, EditsSurviveGoingBackFromTheSavePrompt) {
    WriteUsers({{.id = "JD", .name = "Old"}});
    runner.SetArguments("jd");
    Field("New", KeyEnd);
    // From the save prompt Home goes to the full name and Up to the event table, and End comes
    // back each time. The typed name stays in the current record all the while; the last Enter
    // writes it.
    Keys({KeyHome, KeyEnd, KeyUp, KeyEnd, KeyEnter});

    RunSetup();

    EXPECT_EQ(UserFile(), UserSetupBytes({{.id = "JD", .name = "New", .date = "01-05-96"}}));
    EXPECT_EQ(Row(5), RowOf({{1, "Your Full Name -> [New"}, {50, "]"}}));
    EXPECT_EQ(Row(25), FormMessage);
}

// Names hold Latin-1 letters, one byte each in the file: they are shown as
// themselves, typed, and stepped over with Right like any other letter.
TEST_F(SetupFormTest, LatinLettersInNamesAreShownTypedAndKept) {
    // The literal is split because a hex escape takes every hex digit after it: without the break,
    // "\xe9" would swallow the "e" that follows. No break is needed before an "l", which is no hex
    // digit.
    WriteUsers({{.id = "RM",
                 .name = "Ren\xe9"
                         "e M\xfcller"}});
    runner.SetArguments("rm");
    // Twelve Rights step across the twelve characters, the blank included. Enter keeps only what
    // lies before the cursor, so one Right fewer would cut the last letter off.
    Keys({KeyRight, KeyRight, KeyRight, KeyRight, KeyRight, KeyRight, KeyRight, KeyRight, KeyRight,
          KeyRight, KeyRight, KeyRight, KeyEnter});
    // Five Enters go from insulin dependent through both targets to the first event's name.
    Keys({KeyEnter, KeyEnter, KeyEnter, KeyEnter, KeyEnter});
    Field(
        "Fr\xfchst\xfc"
        "ck",
        KeyEnd);
    Keys({KeyEnter});

    RunSetup();

    EXPECT_EQ(UserFile(), UserSetupBytes({{.id = "RM",
                                           .name = "Ren\xe9"
                                                   "e M\xfcller",
                                           .events = {{.name = "Fr\xfchst\xfc"
                                                               "ck"}},
                                           .date = "01-05-96"}}));
    // The twelve characters and 18 blanks fill the 30 columns of the name. The screen text holds
    // the accented letters as this source writes them, not as the single bytes of the data file.
    EXPECT_EQ(Row(5), "Your Full Name -> [Renée Müller" + std::string(18, ' ') + "]");
    // The row is cut by searching for the blanks before the time's bracket, not at a fixed offset,
    // since an accented letter can take more than one byte in the screen text. What remains is the
    // name field alone: nine letters and three blanks.
    EXPECT_EQ(Row(16).substr(0, Row(16).find("   [")), "    Event #1--> [Frühstück   ]");
}

// This user is not on file before: the typed name and the defaults make the record, and saving
// puts it in the file.
TEST_F(SetupFormTest, ANewNameIsTypedWithLatinLetters) {
    runner.SetArguments("jm");
    Field("J\xfcrgen M\xfcller", KeyEnd);
    Keys({KeyEnter});

    RunSetup();

    EXPECT_EQ(UserFile(),
              UserSetupBytes({{.id = "JM", .name = "J\xfcrgen M\xfcller", .date = "01-05-96"}}));
    EXPECT_EQ(Row(5), "Your Full Name -> [Jürgen Müller" + std::string(17, ' ') + "]");
}

}  // namespace
}  // namespace glu::testing
