/*
 * Checks start-up and the end of a run against a TestSession, whose clock, environment and console
 * the tests set and read directly. They cover the choice of the user ID, the order in which
 * RunStartup fills the session, where the header text lands, and the outcome RunProgram gives for
 * each kind of ending tried.
 */
#include "common/startup.h"

#include <gtest/gtest.h>

#include "testing/test_session.h"

namespace glu {
namespace {

using testing::TestSession;

TEST(DefaultUserId, ArgumentThenGluidUpperCasePadded) {
    struct Case {
        const char* argument;
        const char* gluid;
        const char* id;
    } cases[] = {
        {"", "", "   "},    {"", "jd", "JD "}, {"abcd", "", "ABCD"}, {"   ", "ab", "AB "},
        {"x", "yz", "X  "}, {" a", "", " A "}, {"jd x", "", "JD X"}, {"", "   ", "   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(DefaultUserId(c.argument, c.gluid), c.id);
    }
}

TEST(RunStartup, FillsTheStartupState) {
    TestSession t;
    t.clock.date = "01-05-1996";
    t.environment.values["GLUPATH"] = "C:\\GLU";
    t.environment.values["GLUID"] = "jd";
    // The null step becomes an empty std::function, which RunStartup skips.
    RunStartup(t.session, {"GLU Posting", true, nullptr});
    EXPECT_EQ(t.session.startup.TodayDate, "01-05-96");
    EXPECT_EQ(t.session.startup.DataPath, "C:\\GLU");  // taken as it is
    EXPECT_EQ(t.session.startup.UserId, "JD ");
    EXPECT_EQ(t.console.Row(1).substr(0, 16), "Date: 01-05-1996");
    EXPECT_EQ(t.console.CursorRow(), 4);
    EXPECT_EQ(t.console.CursorColumn(), 1);
}

TEST(RunStartup, AfterBannerStepSeesTheDataPathButNotYetTheUser) {
    TestSession t;
    t.environment.values["GLUPATH"] = "/data/";
    t.environment.values["GLUID"] = "ab";
    // "unset" differs from the empty ID expected below, so the test also proves that the step ran.
    std::string seenPath, seenUser = "unset";
    RunStartup(t.session, {"GLU LOG SHEET", false, [&](Session& s) {
                               seenPath = s.startup.DataPath;
                               seenUser = s.startup.UserId;
                           }});
    EXPECT_EQ(seenPath, "/data/");
    // Empty rather than three blanks: DefaultUserId has not run yet at this point.
    EXPECT_EQ(seenUser, "");
    EXPECT_EQ(t.session.startup.UserId, "AB ");
}

// The expected columns agree with half of 80 less the title's length, a half going to the even
// number: 11 characters give 34.5 and so 34, 13 give 33.5 and also 34.
TEST(ShowHeader, CentresTheTitles) {
    struct Case {
        const char* title;
        int column;
    } cases[] = {{"GLU Report", 35},
                 {"GLU Posting", 34},
                 {"GLU LOG SHEET", 34},
                 {"** SETUP GLU USER DATA **", 28}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TestSession t;
        t.clock.time = "09:05:01";
        t.session.startup.ProgramTitle = c.title;
        ShowHeader(t.session);
        const std::string row = t.console.Row(1);
        // find counts from 0 and screen columns from 1, hence the 1 taken off.
        EXPECT_EQ(row.find(c.title), static_cast<std::size_t>(c.column - 1));
        // Offset 64 is column 65; comparing the whole rest of the row shows that nothing follows
        // the time.
        EXPECT_EQ(row.substr(64), "Time: 09:05:01");
        EXPECT_EQ(t.console.CursorRow(), 2);
        EXPECT_EQ(t.console.CursorColumn(), 1);
    }
}

TEST(ShowBanner, OwnershipLinesFromColumn21) {
    TestSession t;
    t.session.startup.ProgramTitle = "GLU Report";
    t.console.Write("old text");
    ShowBanner(t.session);
    // Offset 20 is column 21, where the ownership lines begin.
    EXPECT_EQ(t.console.Row(2).find_first_not_of(' '), 20u);
    EXPECT_FALSE(t.console.Row(3).empty());
    EXPECT_EQ(t.console.Row(4), "");
    EXPECT_EQ(t.console.CursorRow(), 4);
}

TEST(RunProgram, TurnsTheEndsOfARunIntoItsOutcome) {
    // Returning from the body and calling EndProgram both count as success, while a RunEnded
    // thrown with 1 keeps its own status.
    EXPECT_EQ(RunProgram([] {}).exitStatus, 0);
    EXPECT_EQ(RunProgram([] { EndProgram(); }).exitStatus, 0);
    EXPECT_EQ(RunProgram([] { throw RunEnded(1); }).exitStatus, 1);
    RunOutcome failed = RunProgram([] { throw FatalError("Cannot write X.DAT: disk full"); });
    EXPECT_NE(failed.exitStatus, 0);
    // A FatalError's text arrives unchanged, without the "internal error: " put before other
    // exceptions.
    EXPECT_EQ(failed.failure, "Cannot write X.DAT: disk full");
}

}  // namespace
}  // namespace glu
