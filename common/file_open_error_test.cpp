/*
 * Runs ShowFileOpenError on a test console and checks the rows it writes, the keys it takes and
 * whether the run ends or goes on. ShowOnRow5 turns a run's end, thrown as RunEnded, into a
 * number, so that a test can still look at the screen afterwards. Keys are queued before the call:
 * one still pending after it shows that the screen did not wait.
 */
#include "common/file_open_error.h"

#include <gtest/gtest.h>

#include "testing/test_session.h"

namespace glu {
namespace {

using testing::TestSession;

// Runs the screen with the cursor on row 5, column 1; returns the run's exit
// status, or -1 when the screen returned.
int ShowOnRow5(TestSession& t, int errorNumber, const std::string& fileName) {
    t.console.SetCursor(5, 1);
    try {
        // No reason is given, so WriteReasonRows writes no row and the cursor is left right below
        // the file name.
        ShowFileOpenError(t.session, FileFailure{errorNumber, fileName});
    } catch (const RunEnded& ended) {
        return ended.ExitStatus();
    }
    return -1;
}

TEST(FileOpenErrorTest, SetupShowsItsWordingAndEndsWithoutAKey) {
    TestSession t(ProgramId::Setup);
    t.console.SetCursor(5, 1);
    // ShowOnRow5 sets the cursor back to column 1, so the message overwrites the dots: 9 blanks,
    // 39 characters up to the equals sign and 4 for the number with its blanks make 52, which
    // leaves 4 of the 56.
    t.console.Write(std::string(56, '.'));  // shows the blank after the number
    t.console.Type("x");
    EXPECT_EQ(ShowOnRow5(t, 53, "/data/GLU-USU.DAT"), 0);
    EXPECT_EQ(t.console.Row(5), "         A file OPEN error has occured - Err # = 53 ....");
    EXPECT_EQ(t.console.Row(6), "");
    EXPECT_EQ(t.console.Row(7), "         Check Your DEFAULT DRIVE and PATH .....");
    EXPECT_EQ(t.console.Row(8), "");
    EXPECT_EQ(t.console.Row(9), "         Looking for.. /data/GLU-USU.DAT");
    EXPECT_EQ(t.console.Row(10), "");
    EXPECT_EQ(t.console.PendingKeys(), 1u);
}

TEST(FileOpenErrorTest, PostingWaitsForAKeyAfterAnEmptyRowThenEnds) {
    TestSession t(ProgramId::Posting);
    t.console.Type("q");
    EXPECT_EQ(ShowOnRow5(t, 76, "/no/such/dir/GLU-USU.DAT"), 0);
    EXPECT_EQ(t.console.Row(5), "         A file OPEN error has occured - Err # = 76");
    EXPECT_EQ(t.console.Row(7), "         Check DOS path or missing file...");
    EXPECT_EQ(t.console.Row(9), "         Looking For .. /no/such/dir/GLU-USU.DAT");
    EXPECT_EQ(t.console.Row(10), "");
    // The extra empty row puts the prompt on row 11; the q typed is shown as Q between the
    // brackets.
    EXPECT_EQ(t.console.Row(11), "Press any key to EXIT.. [Q]");
    EXPECT_EQ(t.console.PendingKeys(), 0u);
}

TEST(FileOpenErrorTest, LogSheetPromptsOnTheRowAfterTheFileName) {
    TestSession t(ProgramId::LogSheet);
    t.console.Press(KeyEnter);
    EXPECT_EQ(ShowOnRow5(t, 53, "GLU-USU.DAT"), 0);
    EXPECT_EQ(t.console.Row(9), "         Looking For .. GLU-USU.DAT");
    EXPECT_EQ(t.console.Row(10), "Strike any key to EXIT ..............[ ]");
    EXPECT_EQ(t.console.PendingKeys(), 0u);
}

TEST(FileOpenErrorTest, ReportReturnsToGoOnWithItsEndOfReport) {
    TestSession t(ProgramId::Report);
    t.console.Type("x");
    EXPECT_EQ(ShowOnRow5(t, 53, "GLUP-ABC.DAT"), -1);
    EXPECT_EQ(t.console.Row(5), "         A file OPEN error has occured - Err # = 53");
    EXPECT_EQ(t.console.Row(9), "         Looking For .. GLUP-ABC.DAT");
    EXPECT_EQ(t.console.CursorRow(), 10);
    EXPECT_EQ(t.console.CursorColumn(), 1);
    EXPECT_EQ(t.console.PendingKeys(), 1u);
}

TEST(FileOpenErrorTest, StartsOnTheNextRowWhenTheCursorIsPastColumn10) {
    TestSession t(ProgramId::Report);
    t.console.SetCursor(5, 1);
    t.console.Write("Opening the daily log file");
    // Called directly, as ShowOnRow5 would set the cursor back to column 1; the 26 characters
    // written leave it at column 27.
    ShowFileOpenError(t.session, FileFailure{70, "GLUP-ABC.DAT"});
    EXPECT_EQ(t.console.Row(5), "Opening the daily log file");
    EXPECT_EQ(t.console.Row(6), "         A file OPEN error has occured - Err # = 70");
    EXPECT_EQ(t.console.Row(10), "         Looking For .. GLUP-ABC.DAT");
}

TEST(FileOpenErrorTest, AReasonLongerThanTheRowIsBrokenAtItsBlanks) {
    TestSession t(ProgramId::Report);
    t.console.SetCursor(5, 1);
    // With 71 columns from column 10 to the edge, the first row ends after 67 characters, as the
    // next word would make 72. This word has no blank to break at, so it is cut at 71 and its
    // other 4 follow.
    const std::string longWord(75, 'x');
    ShowFileOpenError(t.session,
                      FileFailure{75, "GLUP-JD.DAT",
                                  "was last changed on 2027-06-01, after today, 2027-01-02, so "
                                  "the day that divides its days is unknown " +
                                      longWord});
    EXPECT_EQ(t.console.Row(9), "         Looking For .. GLUP-JD.DAT");
    EXPECT_EQ(t.console.Row(10),
              "         was last changed on 2027-06-01, after today, 2027-01-02, so the day");
    EXPECT_EQ(t.console.Row(11), "         that divides its days is unknown");
    EXPECT_EQ(t.console.Row(12), "         " + longWord.substr(0, 71));
    EXPECT_EQ(t.console.Row(13), "         xxxx");
    EXPECT_EQ(t.console.CursorRow(), 14);
}

}  // namespace
}  // namespace glu
