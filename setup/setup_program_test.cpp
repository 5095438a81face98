// The set-up program as a user meets it: the start, the user selection, the
// four-user limit, the returns from the form and the failed opens.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/file_system.h"
#include "setup/setup_test_support.h"
#include "testing/memory_disk.h"

namespace glu::testing {

using namespace glu::setup;
namespace {

// The fixture is itself a SetupRun, so a test queues its keys first and then calls RunSetup. A run
// that needs a key when none is left stops there, which lets a test look at the screen as it stood
// at that moment. Tests that loop over cases make a SetupRun of their own for each case, so no
// file or key carries over.
class SetupProgramTest : public ::testing::Test, public SetupRun {};

// The whole screen, not one row: a comparison with it also proves that nothing of an earlier form
// or message is left.
const std::string IdPromptScreen =
    ScreenOf({{1, HeaderRow}, {3, UserIdRow("   ")}, {25, ChooseUserMessage}});

// Takes a new user through each field in form order, so a field added, dropped or moved shifts the
// typed texts that follow it and fails the test.
TEST_F(SetupProgramTest, NewUserTypedAtTheEmptyPromptIsSavedAsTyped) {
    Field("jd");
    Field("Jane Doe");
    // One Enter each for insulin dependent, time format, BG type, target low and target high.
    Keys({KeyEnter, KeyEnter, KeyEnter, KeyEnter, KeyEnter});  // flags and range untouched
    const struct {
        const char *name, *time, *units, *type, *code;
    } typed[] = {
        {"Breakfast", "730", "8", "r", "1a"}, {"Lunch", "12:30", "12", "n", "2"},
        {"Dinner", "630p", "10", "r", "03"},  {"Bedtime", "2230", "4", "l", "4"},
        {"Night", "3:00a", "", "", ""},       {"Exercise", "17", "2", "r", "x9"},
    };
    for (const auto& event : typed) {
        Field(event.name);
        Field(event.time);
        Field(event.units);
        Field(event.type);
        // The loop runs by reference, so comparing addresses finds the last row. End in its code
        // field leaves the event table for the save prompt, where the Enter below confirms the
        // save.
        Field(event.code, &event == &typed[5] ? KeyEnd : KeyEnter);
    }
    Keys({KeyEnter});

    RunSetup();

    // Times are stored as four digits on the 24-hour clock: 730 becomes 0730, 630p becomes 1830
    // and 17 becomes 1700. Units are set to the right of three columns, and types and codes go to
    // upper case, so x9 becomes X9. The date is the one a save stamps in these tests.
    EXPECT_EQ(
        UserFile(),
        UserSetupBytes(
            {{.id = "JD",
              .name = "Jane Doe",
              .events =
                  {{.name = "Breakfast", .time = "0730", .units = "  8", .type = "R", .code = "1A"},
                   {.name = "Lunch", .time = "1230", .units = " 12", .type = "N", .code = "2"},
                   {.name = "Dinner", .time = "1830", .units = " 10", .type = "R", .code = "03"},
                   {.name = "Bedtime", .time = "2230", .units = "  4", .type = "L", .code = "4"},
                   {.name = "Night", .time = "0300", .units = "   "},
                   {.name = "Exercise", .time = "1700", .units = "  2", .type = "R", .code = "X9"}},
              .date = "01-05-96"}}));
    // Without a preset ID the prompt comes back empty.
    EXPECT_EQ(runner.Screen(), IdPromptScreen);
}

TEST_F(SetupProgramTest, NothingTypedAtTheIdPromptEndsTheRun) {
    for (const Key& key : {KeyEnter, KeyEsc, KeyDown}) {
        SCOPED_TRACE(IsExtendedKey(key) ? "Down" : key == KeyEsc ? "Esc" : "Enter");
        SetupRun run;
        run.Keys({key, KeyEnter});
        EXPECT_EQ(run.RunSetup().exitStatus, 0);
        // The second key is still queued, so the run ended because of the first one and not for
        // want of input.
        EXPECT_EQ(run.runner.Console().PendingKeys(), 1u);
        EXPECT_EQ(run.runner.Screen(), IdPromptScreen);
        // A missing user set-up file is created empty.
        ASSERT_TRUE(run.runner.HasDataFile(UserFileName));
        EXPECT_EQ(run.UserFile(), "");
    }
}

// AB is the second record, so the lookup has to go past the first one to find it.
TEST_F(SetupProgramTest, TypedIdIsLookedUpInUpperCaseWhateverKeyEndsIt) {
    WriteUsers({{.id = "JD", .name = "John Doe"}, {.id = "AB", .name = "Ann Best"}});
    // Esc gives up a field on the form, but at the ID prompt it ends a typed ID just as Enter
    // does.
    Field("ab", KeyEsc);

    RunSetup();

    EXPECT_EQ(Row(3), UserIdRow("AB "));
    EXPECT_EQ(Row(5), RowOf({{1, "Your Full Name -> [Ann Best"}, {50, "]"}}));
}

// The first run reads the name, End and Enter, saves, and stops in the form that the preset ID has
// opened again.
TEST_F(SetupProgramTest, PresetIdOnFileOpensItsFormAtOnceAndAgainAfterASave) {
    WriteUsers({{.id = "JD", .name = "Jane Doe", .date = "12-24-95"}});
    runner.SetArguments("jd");
    Field("Janet Doe", KeyEnd);  // End keeps what was typed
    Keys({KeyEnter});

    RunSetup();

    EXPECT_EQ(UserFile(), UserSetupBytes({{.id = "JD", .name = "Janet Doe", .date = "01-05-96"}}));
    EXPECT_EQ(Row(3), UserIdRow("JD "));
    EXPECT_EQ(Row(5), RowOf({{1, "Your Full Name -> [Janet Doe"}, {50, "]"}}));
    // The new date in place of 12-24-95 shows that the form came up with the record as saved.
    EXPECT_EQ(Row(24), RowOf({{40, "Date of Last File Change --> (01-05-96)"}}));
    EXPECT_EQ(Row(25), FormMessage);

    // Esc leaves the form for an empty ID prompt, the preset ID forgotten.
    Keys({KeyEsc});
    // The argument is still set, so this run opens the form of JD first and the Esc is read there,
    // not at the ID prompt.
    RunSetup();
    EXPECT_EQ(runner.Screen(), IdPromptScreen);
}

// The whole run on the in-memory disk: the save that Enter confirms meets a
// full disk, the run ends naming the file, and the record on file is as it was.
TEST_F(SetupProgramTest, AFullDiskAtTheSaveEndsTheRunAndKeepsTheRecord) {
    const std::string onFile =
        UserSetupBytes({{.id = "JD", .name = "Jane Doe", .date = "12-24-95"}});
    const std::string name = runner.DataFile(UserFileName);
    MemoryDisk disk;
    disk.PutFile(name, onFile);
    disk.SetFault({.errorNumber = ErrorDiskFull, .persistent = true});
    runner.UseDisk(disk);
    runner.SetArguments("jd");
    Field("Janet Doe", KeyEnd);
    Keys({KeyEnter});

    const RunOutcome outcome = RunSetup();

    EXPECT_NE(outcome.exitStatus, 0);
    EXPECT_EQ(outcome.failure, "Cannot write " + name + ": disk full (error 61)");
    EXPECT_EQ(disk.FileBytes(name), onFile);
    EXPECT_EQ(disk.FaultsHit(), 1);
    EXPECT_FALSE(runner.HasDataFile(UserFileName));
}

TEST_F(SetupProgramTest, EscAtTheSavePromptWritesNothing) {
    const std::string onFile =
        UserSetupBytes({{.id = "JD", .name = "Jane Doe", .date = "12-24-95"}});
    // Kept as bytes so that the file can be compared whole, including the old date that a save
    // would replace.
    runner.WriteDataFile(UserFileName, onFile);
    Field("jd");
    Field("Changed", KeyEnd);
    Keys({KeyEsc});
    Field("jd");  // the record is read again: the change is gone

    RunSetup();

    EXPECT_EQ(UserFile(), onFile);
    EXPECT_EQ(Row(5), RowOf({{1, "Your Full Name -> [Jane Doe"}, {50, "]"}}));

    // The same for an ID that is not on file: after the Esc, AB must again be a new user with an
    // empty name, with nothing left of Al.
    Field("ab");
    Field("Al", KeyEnd);
    Keys({KeyEsc});
    Field("ab");

    RunSetup();

    EXPECT_EQ(UserFile(), onFile);
    EXPECT_EQ(Row(3), RowOf({{1, UserIdRow("AB ")}, {65, "** New User **"}}));
    EXPECT_EQ(Row(5), RowOf({{1, "Your Full Name -> ["}, {50, "]"}}));
}

// The limit counts records on file, so a save to BBB still works with four of them, while EEE
// would be the fifth.
TEST_F(SetupProgramTest, FourUsersOnFileCanBeChangedButAFifthIsRefused) {
    WriteUsers({{.id = "AAA"}, {.id = "BBB"}, {.id = "CCC"}, {.id = "DDD"}});
    Field("bbb");
    Field("Bob Brown", KeyEnd);
    Keys({KeyEnter});
    Field("eee");
    // The limit message waits for one key, shows it in upper case between the brackets and ends
    // the run. The Enter queued after it is therefore never read.
    Type("x");
    Keys({KeyEnter});

    const RunOutcome outcome = RunSetup();

    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(runner.Console().PendingKeys(), 1u);
    // BBB is rewritten in its own place: the order of the records stays and the other three get no
    // new date.
    EXPECT_EQ(UserFile(), UserSetupBytes({{.id = "AAA"},
                                          {.id = "BBB", .name = "Bob Brown", .date = "01-05-96"},
                                          {.id = "CCC"},
                                          {.id = "DDD"}}));
    EXPECT_EQ(Row(3), RowOf({{1, UserIdRow("EEE")}, {65, "** New User **"}}));
    EXPECT_EQ(Row(24), RowOf({{10, "MAX = 4 USERS.. [X]"}}));
}

// An ID longer than three characters is cut as the new record's ID is, so
// saving the user again finds and rewrites that record.
TEST_F(SetupProgramTest, LongPresetIdIsLookedUpByItsFirstThreeCharacters) {
    // The ID row shows the argument in full, but lookup and record use three characters: ABCD is
    // stored as ABC, and JD X as JD and a blank.
    const struct {
        const char *argument, *shown, *id;
    } cases[] = {{"abcd", "ABCD", "ABC"}, {"jd x", "JD X", "JD "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        SetupRun run;
        run.runner.SetArguments(c.argument);
        run.Field("Alan", KeyEnd);
        run.Keys({KeyEnter});
        // The save of Alan brings the preset form back. If the lookup used all four characters,
        // the user would seem new again and this second save would add another record instead of
        // changing the first.
        run.Field("Alan Smith", KeyEnd);
        run.Keys({KeyEnter});

        run.RunSetup();

        EXPECT_EQ(run.UserFile(),
                  UserSetupBytes({{.id = c.id, .name = "Alan Smith", .date = "01-05-96"}}));
        EXPECT_EQ(run.Row(3), UserIdRow(c.shown));
        EXPECT_EQ(run.Row(24), RowOf({{40, "Date of Last File Change --> (01-05-96)"}}));
    }
}

const std::string UnusableIdMessage =
    "** An ID needs a character other than a blank, and no / or \\ **";

// A new user's ID names the user's diary file: an ID of blanks, or one with a
// character no file name can hold, is refused and asked for again.
TEST_F(SetupProgramTest, AnIdThatCannotNameADiaryIsAskedForAgain) {
    // A preset ID comes from the command line or from GLUID. Those cases need no keys, since the
    // ID is refused before the prompt reads one.
    struct Case {
        const char* name;
        const char* arguments;
        const char* gluId;
        std::vector<Key> keys;  // at the ID prompt
    };
    // The bar is there because upper-casing turns it into a backslash (hex 7C less 20 is 5C), so
    // the check must look at the converted ID. Right or a typed blank makes an ID of blanks, which
    // is refused, whereas Enter alone at the untouched prompt ends the run.
    const Case cases[] = {
        {"a slash typed", "", "", {Key("j"), Key("/"), Key("d"), KeyEnter}},
        {"a backslash typed (| in upper case)", "", "", {Key("|"), Key("x"), KeyEnter}},
        {"blanks: Right then Enter", "", "", {KeyRight, KeyEnter}},
        {"blanks: a blank typed then Tab", "", "", {Key(" "), KeyTab}},
        {"a slash given on the command line", "j/d", "", {}},
        {"a backslash in GLUID", "", "a\\b", {}},
        {"a control character in GLUID", "", "a\tb", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetupRun run;
        run.runner.SetArguments(c.arguments);
        run.runner.Environment().values["GLUID"] = c.gluId;
        for (const Key& key : c.keys) run.runner.Console().Press(key);

        run.RunSetup();

        EXPECT_EQ(run.runner.Screen(),
                  ScreenOf({{1, HeaderRow}, {3, UserIdRow("   ")}, {25, UnusableIdMessage}}));
        // The refused ID is wiped and the cursor waits on the ID row for another one.
        EXPECT_EQ(run.runner.Console().CursorRow(), 3);
        EXPECT_EQ(run.runner.Console().CursorColumn(), 42);
        EXPECT_EQ(run.UserFile(), "");

        // Asked again, a usable ID is set up as any other.
        run.Field("jd");
        run.Field("Jane Doe", KeyEnd);
        run.Keys({KeyEnter});
        // A preset ID is still set in this second run, so it is refused once more before the typed
        // one is read.
        run.RunSetup();
        EXPECT_EQ(run.UserFile(),
                  UserSetupBytes({{.id = "JD", .name = "Jane Doe", .date = "01-05-96"}}));
    }
}

// The check on characters is for new users only. An ID found on file opens its record even if it
// holds a slash or nothing but blanks, so such a user can still be changed.
TEST_F(SetupProgramTest, AnIdOnFileStaysUsableWhateverItHolds) {
    const std::string onFile =
        UserSetupBytes({{.id = "J/D", .name = "Jane Doe"}, {.id = "   ", .name = "No One"}});
    runner.WriteDataFile(UserFileName, onFile);
    Field("j/d");
    Field("Janet Doe", KeyEnd);
    // Enter saves J/D; Right and Enter then give an ID of blanks, which finds the second record.
    Keys({KeyEnter, KeyRight, KeyEnter});

    RunSetup();

    EXPECT_EQ(UserFile(), UserSetupBytes({{.id = "J/D", .name = "Janet Doe", .date = "01-05-96"},
                                          {.id = "   ", .name = "No One"}}));
    EXPECT_EQ(Row(5), RowOf({{1, "Your Full Name -> [No One"}, {50, "]"}}));
}

// Only the directory is missing here. A missing file in a directory that exists is no error, as it
// is created empty.
TEST_F(SetupProgramTest, MissingDataDirectoryEndsAtOnceWithError76) {
    const std::string dataPath = runner.DataPath() + "missing/";
    runner.Environment().values["GLUPATH"] = dataPath;
    // Queued only to show, by staying unread, that the error screen does not wait.
    Keys({KeyEnter});

    const RunOutcome outcome = RunSetup();

    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(runner.Console().PendingKeys(), 1u);  // no key is waited for
    EXPECT_EQ(Row(4), RowOf({{10, "A file OPEN error has occured - Err # = 76"}}));
    EXPECT_EQ(Row(6), RowOf({{10, "Check Your DEFAULT DRIVE and PATH ....."}}));
    EXPECT_EQ(Row(8), RowOf({{10, "Looking for.. " + dataPath + "GLU-USU.DAT"}}));
    EXPECT_EQ(Row(9), "");
}

TEST_F(SetupProgramTest, ASecondSetupProgramIsRefusedWhileOneRuns) {
    WriteUsers({{.id = "JD"}});
    File running;
    ASSERT_EQ(
        running.Open(runner.DataFile(UserFileName), FileAccess::RandomAccess, FileLock::Exclusive),
        std::nullopt);
    Field("jd");

    EXPECT_EQ(RunSetup().exitStatus, 0);

    EXPECT_EQ(Row(4), RowOf({{10, "A file OPEN error has occured - Err # = 55"}}));
    EXPECT_EQ(Row(6), RowOf({{10, "The file is open in another program: finish there first"}}));
    EXPECT_EQ(Row(8), RowOf({{10, "Looking for.. " + runner.DataFile(UserFileName)}}));
    EXPECT_EQ(UserFile(), UserSetupBytes({{.id = "JD"}}));

    running.Close();
    RunSetup();
    EXPECT_EQ(Row(3), UserIdRow("JD "));
}

TEST_F(SetupProgramTest, InformationScreenComesBeforeTheIdPrompt) {
    runner.WriteDataFile("GLU-SU.INF", "How to use it:\r\n  Enter an ID.\r\n");
    // Esc at the information screen ends the run with that screen still up; another key, such as
    // the x below, goes on to the ID prompt.
    Keys({KeyEsc});

    EXPECT_EQ(RunSetup().exitStatus, 0);

    EXPECT_EQ(Row(4), "How to use it:");
    EXPECT_EQ(Row(5), "  Enter an ID.");
    EXPECT_EQ(Row(25), "Strike ANY Key to Continue ----> [ ]");
    EXPECT_EQ(UserFile(), "");  // created before the screen

    Type("x");
    RunSetup();
    EXPECT_EQ(runner.Screen(), IdPromptScreen);
}

// An information file that is there but cannot be read is named on its
// screen with the reason, and a key goes on to the ID prompt as after a text.
TEST_F(SetupProgramTest, AnUnreadableInformationFileIsNamedAndTheProgramGoesOn) {
    std::filesystem::create_directory(runner.DataFile("GLU-SU.INF"));
    Keys({KeyEsc});
    EXPECT_EQ(RunSetup().exitStatus, 0);
    EXPECT_EQ(Row(4), runner.DataFile("GLU-SU.INF") + ": path or file access error (error 75)");
    EXPECT_EQ(Row(5), "");
    EXPECT_EQ(Row(25), "Strike ANY Key to Continue ----> [ ]");

    Type("x");
    RunSetup();
    EXPECT_EQ(runner.Screen(), IdPromptScreen);
}

// A damaged file: NULs, letters in numbers, more than four records and a
// partial record at the end. It is shown as it is, and a save rewrites only
// the record of the user saved.
TEST_F(SetupProgramTest, DamagedFileIsShownAsItIsAndOnlyTheSavedRecordChanges) {
    std::string damaged =
        UserSetupBytes({{.id = "GAR",
                         .name = "Gary",
                         .events = {{.name = "Lunch", .time = "1x30", .units = "z9 "}},
                         .timeFormat = "2x",
                         .low = "ABC"}});
    // Overwrites length bytes from offset on, repeating the pattern as needed: a single NUL fills
    // a whole range, while a two-byte pattern over two bytes puts down one of each.
    const auto fill = [&](std::size_t offset, std::size_t length, std::string_view bytes) {
        for (std::size_t i = 0; i < length; ++i) damaged[offset + i] = bytes[i % bytes.size()];
    };
    // The length is given because a view made from the literal alone would stop at the NUL and be
    // empty, and fill would then divide by a size of zero.
    const std::string_view nul("\0", 1);
    // A record is 222 bytes: the ID at 0, the name at 3 for 30 bytes, then six events of 25 bytes
    // from 33 to 182. Gary ends at 6, so 26 bytes of the name are left from 7 on. Event 2 starts
    // at 33 + 25 = 58, and five events take the 125 bytes up to 183.
    fill(7, 26, nul);              // the rest of the name
    fill(33 + 5, 7, nul);          // the rest of event 1's name
    fill(33 + 19, 1, nul);         // its insulin type
    fill(33 + 20, 2, "\xff\x01");  // its user code
    fill(58, 125, nul);            // events 2 to 6
    fill(183, 1, nul);             // insulin dependent
    fill(189, 3, nul);             // target high
    fill(193, 27, nul);            // reserved and date
    // A record of NULs, three good ones and eight bytes of a sixth. With the damaged record in
    // front, that makes five whole records, one more than the limit.
    const std::string others = std::string(222, '\0') +
                               UserSetupBytes({{.id = "CCC"}, {.id = "DDD"}, {.id = "EEE"}}) +
                               "FFF part";
    runner.WriteDataFile(UserFileName, damaged + others);
    Field("gar");

    RunSetup();

    // Event 2 holds nothing but NULs, and each of them must show as a blank.
    const std::string blankEvent = RowOf({{5, "Event #2--> ["},
                                          {30, "]"},
                                          {34, "[       ]"},
                                          {46, "[   ]"},
                                          {55, "[ ]"},
                                          {64, "[  ]"}});
    EXPECT_EQ(Row(3), UserIdRow("GAR"));
    EXPECT_EQ(Row(5), RowOf({{1, "Your Full Name -> [Gary"}, {50, "]"}}));
    EXPECT_EQ(Row(7), "Insulin Dependent (Y/n) -> [ ]     Time Format (12/24)---> [2x]");
    EXPECT_EQ(Row(9),
              "BG's    Type mmol (y/N) -> [N]     Target Range   Low-> [ ABC]   High-> [    ]");
    // The letter in 1x30 does not keep the time from being shown, and in the user code byte FF
    // appears as a letter while byte 01 appears as a blank.
    EXPECT_EQ(Row(16), RowOf({{5, "Event #1--> [Lunch"},
                              {30, "]"},
                              {34, "[ 1:30AM]"},
                              {46, "[z9 ]"},
                              {55, "[ ]"},
                              {64, "[ÿ ]"}}));
    EXPECT_EQ(Row(17), blankEvent);
    EXPECT_EQ(Row(24), RowOf({{40, "Date of Last File Change --> (        )"}}));

    Field("gar");
    Field("Gary Lee", KeyEnd);
    Keys({KeyEnter});
    Field("eee");  // the fifth record is read like the others
    Keys({KeyEsc});
    // Five records are already past the limit of four, so a new ID has to be refused here too, not
    // just when the count is exactly four.
    Field("zzz");  // but no user is added to it
    Type("q");

    EXPECT_EQ(RunSetup().exitStatus, 0);

    // The expected file is the damaged one with two ranges changed: the name, bytes 3 to 32, and
    // the date, bytes 212 to 219. The other NULs and odd bytes of the record must come back as
    // they were read, and so must what follows it, down to the partial record.
    std::string saved = damaged;
    saved.replace(3, 30, Padded("Gary Lee", 30));
    saved.replace(212, 8, "01-05-96");
    EXPECT_EQ(UserFile(), saved + others);
    EXPECT_EQ(Row(24), RowOf({{10, "MAX = 4 USERS.. [Q]"}}));
}

}  // namespace
}  // namespace glu::testing
