#include "common/info_screen.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "testing/memory_console.h"
#include "testing/memory_disk.h"
#include "testing/program_runner.h"
#include "testing/test_session.h"

namespace glu {
namespace {

using testing::TestSession;

class InfoScreenTest : public ::testing::Test {
  protected:
    // A session of the program with the data directory set and the banner's
    // three rows on the screen; the cursor on row 4, column 1.
    TestSession& Start(ProgramId program) {
        // Replaces any earlier session, so a test that calls Start in a loop begins each round
        // with a new screen and no keys left over.
        t = std::make_unique<TestSession>(program);
        t->session.startup.DataPath = directory.Path();
        for (int row = 1; row <= 3; ++row) {
            t->console.SetCursor(row, 1);
            t->console.Write("banner " + std::to_string(row));
        }
        t->console.SetCursor(4, 1);
        return *t;
    }
    void WriteInfo(const std::string& name, std::string_view bytes) {
        testing::WriteWholeFile(directory.Path() + name, bytes);
    }
    // Returns the run's exit status, or -1 when the screen returned.
    int Show() {
        try {
            ShowInfoScreen(t->session);
        } catch (const RunEnded& ended) {
            return ended.ExitStatus();
        }
        return -1;
    }

    // Declared before t, so the session is destroyed before the directory that its data path
    // names.
    testing::TempDirectory directory;
    std::unique_ptr<TestSession> t;
};

TEST_F(InfoScreenTest, SetupShowsTheLinesBelowTheBannerAndPromptsOnRow25) {
    TestSession& s = Start(ProgramId::Setup);
    WriteInfo("GLU-SU.INF", "How to use GLU-SU\r\n  Enter a user ID.\r\n");
    // Hidden first, so that the visible cursor checked below must come from the screen itself.
    s.console.SetCursorVisible(false);
    s.console.Type("x");
    EXPECT_EQ(Show(), -1);
    // The text ends on row 5 and the prompt stands on row 25, hence 20 line ends between them. The
    // typed x is echoed and stored as a capital.
    EXPECT_EQ(s.console.Text(),
              "banner 1\nbanner 2\nbanner 3\nHow to use GLU-SU\n  Enter a user ID." +
                  std::string(20, '\n') + "Strike ANY Key to Continue ----> [X]");
    EXPECT_TRUE(s.console.Screen().CursorVisible());
    EXPECT_EQ(s.session.field.LastKey, "X");
}

TEST_F(InfoScreenTest, EscAtThePromptEndsTheProgram) {
    for (ProgramId program : {ProgramId::Setup, ProgramId::Posting, ProgramId::LogSheet}) {
        TestSession& s = Start(program);
        // The three files are empty but present: the prompt still comes, and each program finds
        // the one it looks for.
        WriteInfo("GLU-SU.INF", "");
        WriteInfo("GLU-PST.INF", "");
        WriteInfo("GLU-LOG.INF", "");
        s.console.Press(KeyEsc);
        EXPECT_EQ(Show(), 0);
    }
}

TEST_F(InfoScreenTest, PostingWritesOverTheInitializingRow) {
    TestSession& s = Start(ProgramId::Posting);
    s.console.SetCursor(5, 1);
    s.console.Write("Initializing  *  *  *  *  *");
    // Leaves the cursor on row 6, from which the screen steps back one row to reach the text to
    // overwrite.
    s.console.NewLine();
    WriteInfo("GLU-PST.INF", "GLU-PST notes\r\nline 2\r\n");
    s.console.Press(KeyEnter);
    EXPECT_EQ(Show(), -1);
    // The 13 characters of the first line replace "Initializing" and one of the two spaces after
    // it; the stars stay.
    EXPECT_EQ(s.console.Row(5), "GLU-PST notes *  *  *  *  *");
    EXPECT_EQ(s.console.Row(6), "line 2");
    EXPECT_EQ(s.console.Row(7), "Strike Any Key to Continue --> [ ]");
}

TEST_F(InfoScreenTest, LogSheetLeavesAnEmptyRowBeforeThePrompt) {
    TestSession& s = Start(ProgramId::LogSheet);
    WriteInfo("GLU-LOG.INF", "");
    s.console.Press(KeyEnter);
    EXPECT_EQ(Show(), -1);
    // With no lines to write the cursor is still on row 4, and the one NewLine before the prompt
    // makes that the empty row.
    EXPECT_EQ(s.console.Row(4), "");
    EXPECT_EQ(s.console.Row(5), "Strike ANY Key to Continue ----> [ ]");
}

TEST_F(InfoScreenTest, AMissingFileIsSkippedWithoutAWord) {
    TestSession& s = Start(ProgramId::LogSheet);
    s.console.Type("x");
    EXPECT_EQ(Show(), -1);
    s.session.startup.DataPath = directory.Path() + "none/";
    EXPECT_EQ(Show(), -1);
    EXPECT_EQ(s.console.Text(), "banner 1\nbanner 2\nbanner 3");
    EXPECT_EQ(s.console.CursorRow(), 4);
    EXPECT_EQ(s.console.PendingKeys(), 1u);
}

// A file that is there but cannot be read is no missing one: the screen
// names it with the reason, after the lines read before the failure, and
// prompts as after a whole text.
TEST_F(InfoScreenTest, AFileThatCannotBeReadIsToldOfAndThePromptFollows) {
    // Lines of 16 bytes: the first block read, of 64 KiB, ends with line 4096.
    std::string lines;
    for (int line = 1; line <= 8000; ++line) {
        char text[17];
        std::snprintf(text, sizeof text, "line %09d\r\n", line);
        lines += text;
    }
    const struct {
        const char* what;
        testing::DiskFault fault;
        int firstRow;
        std::vector<std::string> rows;  // from firstRow to the prompt
    } cases[] = {
        {"the first read failing",
         {.on = testing::DiskFault::On::Reads},
         4,
         {"/d/GLU-LOG.INF: device input/output error (error 57)", "",
          "Strike ANY Key to Continue ----> [ ]"}},
        {"a read failing after the first block",
         {.on = testing::DiskFault::On::Reads, .at = 2, .errorNumber = ErrorPermissionDenied},
         22,
         {"line 000004096", "/d/GLU-LOG.INF: permission denied (error 70)", "",
          "Strike ANY Key to Continue ----> [ ]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::MemoryConsole console;
        testing::FixedClock clock;
        testing::MapEnvironment environment;
        testing::MemoryDisk disk;
        disk.PutFile("/d/GLU-LOG.INF", lines);
        Session session(Platform{console, clock, environment, disk, ""}, ProgramId::LogSheet);
        session.startup.DataPath = "/d/";
        disk.SetFault(c.fault);
        console.SetCursor(4, 1);  // below the banner
        console.Press(KeyEnter);
        ShowInfoScreen(session);
        EXPECT_EQ(console.PendingKeys(), 0u);
        std::vector<std::string> rows;
        for (std::size_t row = 0; row < c.rows.size(); ++row) {
            rows.push_back(console.Row(c.firstRow + static_cast<int>(row)));
        }
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(InfoScreenTest, APipeOrADeviceInPlaceOfTheFileIsToldOfWithoutWaiting) {
    TestSession& s = Start(ProgramId::LogSheet);
    const std::string name = directory.Path() + "GLU-LOG.INF";
    ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
    // A screen that waited for the pipe's writer gets one, so it shows a line
    // and prompts instead of hanging the test.
    std::atomic<bool> shown{false};
    std::thread writer([&] {
        // The screen may close the pipe between this open and the write: the
        // write then fails with EPIPE, and its SIGPIPE must not end the test.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        while (!shown) {
            const int pipe = ::open(name.c_str(), O_WRONLY | O_NONBLOCK);
            if (pipe >= 0) {
                [[maybe_unused]] ssize_t written = ::write(pipe, "from a pipe\n", 12);
                ::close(pipe);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    s.console.Press(KeyEnter);
    const int status = Show();
    shown = true;
    writer.join();
    EXPECT_EQ(status, -1);
    const std::string refused = "banner 1\nbanner 2\nbanner 3\n" + name +
                                ": path or file access error (error 75)\n\n"
                                "Strike ANY Key to Continue ----> [ ]";
    EXPECT_EQ(s.console.Text(), refused);
    EXPECT_EQ(s.console.PendingKeys(), 0u);

    for (const char* target : {"/dev/zero", "none"}) {
        SCOPED_TRACE(target);
        std::filesystem::remove(name);
        std::filesystem::create_symlink(target, name);
        TestSession& again = Start(ProgramId::LogSheet);
        again.console.Press(KeyEnter);
        EXPECT_EQ(Show(), -1);
        EXPECT_EQ(again.console.Text(), refused);
        EXPECT_EQ(again.console.PendingKeys(), 0u);
    }
    std::filesystem::remove(name);
    std::filesystem::create_directory(name);
    TestSession& directoryInPlace = Start(ProgramId::LogSheet);
    directoryInPlace.console.Press(KeyEnter);
    EXPECT_EQ(Show(), -1);
    EXPECT_EQ(directoryInPlace.console.Text(), refused);
}

TEST_F(InfoScreenTest, TheReportProgramHasNone) {
    TestSession& s = Start(ProgramId::Report);
    WriteInfo("GLU-RPT.INF", "not shown\r\n");
    s.console.Type("x");
    EXPECT_EQ(Show(), -1);
    EXPECT_EQ(s.console.PendingKeys(), 1u);
    EXPECT_EQ(s.console.Row(4), "");
}

TEST_F(InfoScreenTest, WritesLinesAsWrittenWithControlCharactersMadeVisible) {
    TestSession& s = Start(ProgramId::LogSheet);
    WriteInfo("GLU-LOG.INF",
              "plain LF line\n"
              "\x1b[2J\x1b]0;title\x07 tab\there\x7f\r\n"
              "caf\xe9 \xb0\xb1 \x85\r\n"
              "Fr\xc3\xbchst\xc3\xbc"
              "ck um 7 \xe2\x82\xac \xc2\x85\r\n"
              "last line without an end");
    s.console.Press(KeyEnter);
    EXPECT_EQ(Show(), -1);
    EXPECT_EQ(s.console.Row(4), "plain LF line");
    // Each control character becomes one question mark, ESC, BEL, tab and DEL alike, while the
    // printable rest of the escape sequences stays as text.
    EXPECT_EQ(s.console.Row(5), "?[2J?]0;title? tab?here?");
    // Latin-1 bytes, and UTF-8: each line read by its own bytes.
    EXPECT_EQ(s.console.Row(6), "café °± ?");
    // The C1 character 85 is replaced in both encodings: as the single byte in the row above, and
    // as C2 85 here.
    EXPECT_EQ(s.console.Row(7), "Frühstück um 7 € ?");
    EXPECT_EQ(s.console.Row(8), "last line without an end");
    // The last line gets its NewLine although the file has no line end there, so row 9 is the
    // empty row and the prompt is on row 10.
    EXPECT_EQ(s.console.Row(10), "Strike ANY Key to Continue ----> [ ]");
}

TEST_F(InfoScreenTest, ALongTextScrollsTheScreenUpBannerFirst) {
    TestSession& s = Start(ProgramId::LogSheet);
    std::string text;
    for (int i = 1; i <= 30; ++i) text += "line " + std::to_string(i) + "\r\n";
    // 85 characters of two bytes each wrap after the 80th character.
    for (int i = 0; i < 85; ++i) text += "\xc3\xbc";
    text += "\r\n";
    WriteInfo("GLU-LOG.INF", text);
    s.console.Press(KeyEnter);
    EXPECT_EQ(Show(), -1);
    // 3 banner rows, 30 lines, a line wrapped over two rows, the empty row and
    // the prompt: 37 rows, of which the last 25 stay.
    EXPECT_EQ(s.console.Row(1), "line 10");
    EXPECT_EQ(s.console.Row(21), "line 30");
    std::string eighty;
    for (int i = 0; i < 80; ++i) eighty += "ü";
    EXPECT_EQ(s.console.Row(22), eighty);
    EXPECT_EQ(s.console.Row(23), "üüüüü");
    EXPECT_EQ(s.console.Row(24), "");
    EXPECT_EQ(s.console.Row(25), "Strike ANY Key to Continue ----> [ ]");
}

}  // namespace
}  // namespace glu
