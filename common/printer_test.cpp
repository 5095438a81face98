/*
 * Runs PrinterStream against real files, FIFOs and shell commands and compares the exact bytes and
 * failure messages that come out. A test puts GLUPRN or GLUCHARSET into a fake environment, builds
 * a stream with a default file in a temporary directory, prints, ends the job, then reads back
 * what arrived. The order matters: the first byte opens the destination or starts the command, and
 * EndJob closes it and gives the verdict. The tests of jobs given up also have the command write
 * its process id to a file, so that its end can be checked from outside.
 */
#include "common/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "testing/program_runner.h"

namespace glu {
namespace {

using testing::ReadWholeFile;

// GoogleTest builds a new fixture object for each test, so a GLUPRN setting or a printed file from
// one test is not there in the next.
class PrinterStreamTest : public ::testing::Test {
  protected:
    // Path() is joined to file names without a separator throughout these tests, so it has to end
    // with a slash.
    std::string DefaultFile() const { return directory.Path() + "GLU-RPT.PRN"; }
    // The tests call this before they construct the stream, because the environment is handed to
    // the constructor.
    void SetPrinter(const std::string& value) { environment.values["GLUPRN"] = value; }

    testing::TempDirectory directory;
    testing::MapEnvironment environment;
};

// Leaves the job open, so that the caller decides when to call EndJob and can check its result.
void PrintSmallPage(PrinterStream& printer) {
    printer.Print("Date: 01-05-1996");
    printer.PrintAtColumn(70, "Page: ");
    printer.Print(" 1 ");
    printer.EndLine();
    printer.PrintAtColumn(30, "GLU Report");
    printer.EndLine();
    printer.FormFeed();
}

// The blanks follow from the columns: the date fills columns 1 to 16, so the next character would
// go to 17, and reaching column 70 takes 70 - 17 = 53 blanks. The second line starts at column 1,
// and reaching column 30 takes 29.
const std::string SmallPage = "Date: 01-05-1996" + std::string(53, ' ') + "Page:  1 \r\n" +
                              std::string(29, ' ') + "GLU Report\r\n\f";

TEST_F(PrinterStreamTest, WithoutGluprnAppendsEachJobToTheDefaultFile) {
    PrinterStream printer(environment, DefaultFile());
    PrintSmallPage(printer);
    EXPECT_TRUE(printer.EndJob());
    EXPECT_EQ(ReadWholeFile(DefaultFile()), SmallPage);

    // The same stream prints a second job after EndJob. The file must then hold both pages, which
    // shows that the reopened file is appended to and not cut to nothing.
    PrintSmallPage(printer);
    EXPECT_TRUE(printer.EndJob());
    EXPECT_EQ(ReadWholeFile(DefaultFile()), SmallPage + SmallPage);
    EXPECT_FALSE(printer.Failed());
}

TEST_F(PrinterStreamTest, AJobThatPrintsNothingOpensNothing) {
    PrinterStream printer(environment, DefaultFile());
    // The destination is opened by the first byte, so a job without one succeeds and must not
    // leave an empty file behind.
    EXPECT_TRUE(printer.EndJob());
    EXPECT_FALSE(std::filesystem::exists(DefaultFile()));
}

TEST_F(PrinterStreamTest, APathInGluprnIsAppendedTo) {
    std::string path = directory.Path() + "printer.txt";
    testing::WriteWholeFile(path, "earlier\r\n");
    SetPrinter(path);
    PrinterStream printer(environment, DefaultFile());
    EXPECT_EQ(printer.Destination(), path);
    printer.Print("x");
    printer.EndLine();
    EXPECT_TRUE(printer.EndJob());
    EXPECT_EQ(ReadWholeFile(path), "earlier\r\nx\r\n");
    EXPECT_FALSE(std::filesystem::exists(DefaultFile()));
}

// Others who share the data directory may plant anything as its printer
// file: a link to a file of theirs or of the user's (his shell's start-up
// file), a dangling one, a FIFO they read. Nothing is printed and nothing
// made outside the directory; the message names the file.
TEST_F(PrinterStreamTest, TheDataDirectorysPrinterFileIsARegularFileOrNothingIsPrinted) {
    const std::string outside = directory.Path() + "outside/";
    std::filesystem::create_directory(outside);
    testing::WriteWholeFile(outside + "profile", "their own file");
    const std::string fifo = directory.Path() + "reader.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening without blocking lets the test hold the reading end before there is a writer. With a
    // reader present, a writer could open this FIFO, so the refusal expected below has to come
    // from the kind of file and not from a missing reader.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    // Each case plants something else under the default file's name. The hard link needs a reason
    // of its own, since it is a regular file and a check for the kind of file alone would let it
    // through.
    const struct {
        const char* what;
        std::function<void()> plant;
        const char* reason;
    } cases[] = {
        {"a link to a file",
         [&] { std::filesystem::create_symlink(outside + "profile", DefaultFile()); },
         "a symbolic link, never followed in the data directory"},
        {"a dangling link",
         [&] { std::filesystem::create_symlink(outside + "made", DefaultFile()); },
         "a symbolic link, never followed in the data directory"},
        {"a FIFO something reads", [&] { std::filesystem::rename(fifo, DefaultFile()); },
         "not a regular file"},
        {"a directory", [&] { std::filesystem::create_directory(DefaultFile()); },
         "Is a directory"},
        {"a hard link to a file",
         [&] { std::filesystem::create_hard_link(outside + "profile", DefaultFile()); },
         "a file with another name, never written in the data directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away what the previous case planted. For a symbolic link this removes the link and
        // not its target, which must survive for the comparison after the loop; on the first pass
        // there is nothing to remove, which is no error.
        std::filesystem::remove(DefaultFile());
        c.plant();
        PrinterStream printer(environment, DefaultFile());
        PrintSmallPage(printer);
        EXPECT_FALSE(printer.EndJob());
        EXPECT_EQ(printer.FailureMessage(), "Printer \"" + DefaultFile() + "\": " + c.reason);
    }
    char byte;
    // The FIFO was renamed and later removed, but this descriptor still refers to it. With no
    // writer left a read gives 0 at the end of the data, and with a writer but no data it gives
    // -1, so only a byte that really arrived makes the result 1.
    EXPECT_LE(read(reader, &byte, 1), 0) << "a byte reached the FIFO";
    close(reader);
    EXPECT_EQ(ReadWholeFile(outside + "profile"), "their own file");
    EXPECT_FALSE(std::filesystem::exists(outside + "made"));
}

// GLUPRN is the user's own choice: a link he names is printed through, as the
// shell's ">>" would.
TEST_F(PrinterStreamTest, ALinkInGluprnIsAppendedThrough) {
    const std::string path = directory.Path() + "printer.txt";
    testing::WriteWholeFile(path, "earlier\r\n");
    std::filesystem::create_symlink(path, directory.Path() + "printer");
    SetPrinter(directory.Path() + "printer");
    PrinterStream printer(environment, DefaultFile());
    printer.Print("x");
    printer.EndLine();
    EXPECT_TRUE(printer.EndJob());
    EXPECT_EQ(ReadWholeFile(path), "earlier\r\nx\r\n");
}

TEST_F(PrinterStreamTest, TracksThePrintPosition) {
    PrinterStream printer(environment, DefaultFile());
    EXPECT_EQ(printer.Position(), 1);
    // Eight characters move the position from 1 to 9. One blank then leads to column 10, and the
    // three characters of " 1 " end at 13.
    printer.Print("Set-Up.:");
    EXPECT_EQ(printer.Position(), 9);
    printer.PrintAtColumn(10, " 1 ");
    EXPECT_EQ(printer.Position(), 13);
    // Position 13 is beyond column 5, so the line is ended first; four blanks and the four letters
    // then give 9.
    printer.PrintAtColumn(5, "past");  // on the next line
    EXPECT_EQ(printer.Position(), 9);
    // The form feed follows "past" directly: the expected file has no CR LF before it, yet the
    // position returns to 1.
    printer.FormFeed();
    EXPECT_EQ(printer.Position(), 1);
    printer.PrintAtColumn(3, "top");
    EXPECT_TRUE(printer.EndJob());
    EXPECT_EQ(ReadWholeFile(DefaultFile()), "Set-Up.:  1 \r\n    past\f  top");
}

// Columns are counted in characters, then the text is encoded: a name with
// Latin-1 letters keeps the columns after it where an ASCII name has them.
TEST_F(PrinterStreamTest, PlacesColumnsInCharactersThenEncodes) {
    // The name has 13 characters, so the position is 14 and column 20 is six blanks away. The
    // second text has 11 characters and ends at 31, four blanks before column 35. In UTF-8 the
    // name takes 15 bytes, so counting bytes would give two blanks too few.
    const auto printLine = [](PrinterStream& printer) {
        printer.Print("J\xfcrgen M\xfcller");
        printer.PrintAtColumn(20, U"Frühstück €");
        printer.PrintAtColumn(35, "|");
        printer.EndLine();
    };
    for (const char* charset : {"", "latin1"}) {
        SCOPED_TRACE(charset);
        environment.values["GLUCHARSET"] = charset;
        std::filesystem::remove(DefaultFile());
        PrinterStream printer(environment, DefaultFile());
        printLine(printer);
        EXPECT_EQ(printer.Position(), 1);
        EXPECT_TRUE(printer.EndJob());
        // Latin-1 has no euro sign, so a question mark takes its one column. The literals are
        // split before "ck" because c is a hexadecimal digit and would otherwise be read as part
        // of the escape before it.
        const std::string expected = *charset == '\0'
                                         ? "J\xc3\xbcrgen M\xc3\xbcller      Fr\xc3\xbchst\xc3\xbc"
                                           "ck \xe2\x82\xac    |\r\n"
                                         : "J\xfcrgen M\xfcller      Fr\xfchst\xfc"
                                           "ck ?    |\r\n";
        EXPECT_EQ(ReadWholeFile(DefaultFile()), expected);
    }
}

TEST_F(PrinterStreamTest, AnUnknownGluCharsetIsRefusedAtTheStart) {
    environment.values["GLUCHARSET"] = "ebcdic";
    // The exception must come from the constructor itself; nothing is printed here.
    EXPECT_THROW(PrinterStream(environment, DefaultFile()), FatalError);
}

TEST_F(PrinterStreamTest, PipesEachJobToTheCommand) {
    std::string path = directory.Path() + "piped.txt";
    SetPrinter("|cat >> '" + path + "'");
    PrinterStream printer(environment, DefaultFile());
    PrintSmallPage(printer);
    EXPECT_TRUE(printer.EndJob()) << printer.FailureMessage();
    EXPECT_EQ(ReadWholeFile(path), SmallPage);

    // More than a Linux pipe holds by default (65,536 bytes), so the job gets through only if
    // writing goes on while cat empties the pipe. The command is started anew for this job and
    // appends, so the first page stays in front.
    std::string big(200'000, 'x');
    printer.Print(big);
    EXPECT_TRUE(printer.EndJob()) << printer.FailureMessage();
    EXPECT_EQ(ReadWholeFile(path), SmallPage + big);
    EXPECT_FALSE(std::filesystem::exists(DefaultFile()));
}

// A screen program gives a job up by ending the command's own process group;
// a program without a stop check leaves the command in its group, so that
// Ctrl+C at the terminal ends a command that never ends with the program.
TEST_F(PrinterStreamTest, ACommandHasAGroupOfItsOwnOnlyWhereTheJobCanBeGivenUp) {
    const std::string path = directory.Path() + "group";
    // In /proc/PID/stat field 1 is the process id and field 5 the process group, so awk prints 1
    // when the shell leads its group and 0 when it does not. The cat comes first to take the whole
    // page, so that the job does not fail for want of a reader.
    SetPrinter("|cat >/dev/null; awk '{ print $5 == $1 }' /proc/$$/stat > '" + path + "'");
    const struct {
        const char* what;
        bool stopCheck;
        const char* leadsItsGroup;
    } cases[] = {
        {"a screen program's job", true, "1\n"},
        {"a command-line program's job", false, "0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PrinterStream printer(environment, DefaultFile());
        // Set before anything is printed, because the first byte starts the command and its
        // process group has to be settled by then.
        if (c.stopCheck) printer.SetStopCheck([] { return false; });
        PrintSmallPage(printer);
        EXPECT_TRUE(printer.EndJob()) << printer.FailureMessage();
        EXPECT_EQ(ReadWholeFile(path), c.leadsItsGroup);
    }
}

TEST_F(PrinterStreamTest, TheCommandsOwnOutputIsKeptOffTheTerminal) {
    SetPrinter("|cat; echo request id is 7; echo warning >&2");
    PrinterStream printer(environment, DefaultFile());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    printer.Print("page");
    // The result is kept and checked only after both captures have ended; a failure reported
    // earlier would go into the captured output instead of to the person running the test.
    bool succeeded = printer.EndJob();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(succeeded) << printer.FailureMessage();
}

TEST_F(PrinterStreamTest, ACommandThatExitsAtOnceFailsTheJobWithoutEndingTheProgram) {
    SetPrinter("|true");
    PrinterStream printer(environment, DefaultFile());
    // 20,000 lines of 70 characters and CR LF make 1,440,000 bytes, far more than the pipe can
    // take in, so some write must meet the end that the command has closed, however late it exits.
    for (int line = 0; line < 20'000; ++line) {
        printer.Print(std::string(70, '#'));
        printer.EndLine();
    }
    EXPECT_FALSE(printer.EndJob());
    EXPECT_EQ(printer.FailureMessage(),
              "Printer \"|true\": print command stopped reading before the end of the output");
    // A SIGPIPE raised while it is blocked stays pending until it is taken. One left behind would
    // strike as soon as the signal is unblocked and, by default, end the program.
    sigset_t pending;
    sigpending(&pending);
    EXPECT_FALSE(sigismember(&pending, SIGPIPE));
}

TEST_F(PrinterStreamTest, AFailingCommandIsReportedWithItsStatusAndOutput) {
    // The first and third commands read nothing, so the six bytes of the page may land in the pipe
    // or find it closed; the exit status is the expected reason either way. What a command wrote
    // to standard output or standard error follows the status without its line end, and with no
    // output there is no trailing colon.
    const struct {
        const char* setting;
        const char* message;
    } cases[] = {
        {"|exit 3", "Printer \"|exit 3\": print command failed with exit status 3"},
        {"|cat >/dev/null; echo out of paper >&2; exit 1",
         "Printer \"|cat >/dev/null; echo out of paper >&2; exit 1\": print command failed with "
         "exit status 1: out of paper"},
        {"|echo no such printer; exit 2",
         "Printer \"|echo no such printer; exit 2\": print command failed with exit status 2: no "
         "such printer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        SetPrinter(c.setting);
        PrinterStream printer(environment, DefaultFile());
        printer.Print("page");
        printer.EndLine();
        EXPECT_FALSE(printer.EndJob());
        EXPECT_EQ(printer.FailureMessage(), c.message);
    }
}

TEST_F(PrinterStreamTest, ADestinationThatCannotBeOpenedFailsTheJob) {
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {directory.Path(), "Is a directory"},
        {directory.Path() + "missing/GLU-RPT.PRN", "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        SetPrinter(c.path);
        PrinterStream printer(environment, DefaultFile());
        printer.Print("Date: ");
        // The failure shows right after the first text, before EndJob, because that text is what
        // opens the destination. The calls after it must be harmless and leave the message as it
        // is.
        EXPECT_TRUE(printer.Failed());
        printer.PrintAtColumn(70, "Page: ");
        printer.EndLine();
        printer.FormFeed();
        EXPECT_FALSE(printer.EndJob());
        EXPECT_EQ(printer.FailureMessage(), "Printer \"" + c.path + "\": " + c.reason);
    }
}

TEST_F(PrinterStreamTest, ABarePipeSignNamesNoCommandAndNoFile) {
    for (const char* setting : {"|", "|  "}) {
        SCOPED_TRACE(setting);
        SetPrinter(setting);
        std::filesystem::path workingDirectory = std::filesystem::current_path();
        // Were the setting taken for a path, a file called "|" would appear in the working
        // directory. Working in the empty temporary directory makes such a file show up in the
        // check at the end of the loop.
        std::filesystem::current_path(directory.Path());
        PrinterStream printer(environment, DefaultFile());
        printer.Print("page");
        printer.EndLine();
        bool succeeded = printer.EndJob();
        // The working directory belongs to the whole process, so it is put back before the checks,
        // and the next pass again remembers the right one.
        std::filesystem::current_path(workingDirectory);
        EXPECT_FALSE(succeeded);
        EXPECT_EQ(printer.FailureMessage(),
                  "Printer \"" + std::string(setting) + "\": no print command after \"|\"");
        EXPECT_TRUE(std::filesystem::is_empty(directory.Path()));
    }
}

TEST_F(PrinterStreamTest, ANamedPipeIsPrintedToOnlyWhileSomethingReadsIt) {
    const std::string path = directory.Path() + "printer.fifo";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    SetPrinter(path);
    PrinterStream printer(environment, DefaultFile());
    // Should the open wait for a reader, one comes after a while, so the test
    // fails instead of hanging.
    std::atomic<bool> printed{false};
    // Waits at most 200 times 10 milliseconds, about two seconds, and gives up early once the
    // print call has returned. The flag is atomic because both threads use it.
    std::thread lateReader([&] {
        for (int wait = 0; wait < 200 && !printed; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!printed) ::close(::open(path.c_str(), O_RDONLY | O_NONBLOCK));
    });
    printer.Print("page");
    printed = true;
    lateReader.join();
    EXPECT_FALSE(printer.EndJob());
    EXPECT_EQ(printer.FailureMessage(), "Printer \"" + path + "\": nothing reads from the pipe");

    // With a reader in place the same stream succeeds on its next job. The reader stays open until
    // the bytes are read, since a FIFO drops its contents when both ends are closed.
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    printer.Print("page");
    printer.EndLine();
    EXPECT_TRUE(printer.EndJob()) << printer.FailureMessage();
    char bytes[16] = {};
    // Four letters and CR LF make six bytes; the array starts out zeroed, so what was read is also
    // a terminated string.
    EXPECT_EQ(::read(reader, bytes, sizeof bytes), 6);
    EXPECT_EQ(std::string(bytes), "page\r\n");
    ::close(reader);
}

TEST_F(PrinterStreamTest, TheNextJobStartsAfresh) {
    std::string folder = directory.Path() + "later/";
    PrinterStream printer(environment, folder + "GLU-LOG.PRN");
    printer.Print("lost");
    EXPECT_FALSE(printer.EndJob());
    EXPECT_EQ(printer.FailureMessage(),
              "Printer \"" + folder + "GLU-LOG.PRN\": No such file or directory");

    std::filesystem::create_directory(folder);
    // Ending the failed job clears the way: this text opens the destination again, now that its
    // directory exists, and the old failure is gone. The file holds "kept" alone, so the text of
    // the failed job was dropped and not saved up.
    printer.Print("kept");
    EXPECT_FALSE(printer.Failed());
    EXPECT_TRUE(printer.EndJob());
    EXPECT_EQ(ReadWholeFile(folder + "GLU-LOG.PRN"), "kept");
}

// A print command that records its process id and then holds the job: it
// reads nothing, or reads all and does not end.
std::string HoldingCommand(const std::string& pidFile, bool readsInput) {
    // The shell writes its own id, and exec then puts sleep in its place under the same id.
    // Without exec the recorded id would be that of a shell waiting for a separate sleep.
    return "|echo $$ >'" + pidFile + "'; " + (readsInput ? "cat >/dev/null; " : "") +
           "exec sleep 30";
}

// Waits until the command started by the job's first byte has written its id.
void AwaitCommandStart(const std::string& pidFile) {
    for (int wait = 0; wait < 500 && !std::filesystem::exists(pidFile); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The shell creates the file for the redirection before echo writes into it, so a file that
    // exists may still be empty. Each of the two waits lasts at most about five seconds and then
    // returns without an error.
    for (int wait = 0; wait < 500 && ReadWholeFile(pidFile).empty(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Signal 0 sends nothing and only asks whether the process exists. A child that has ended but has
// not been waited for still exists in this sense, so true means that the command was both ended
// and reaped.
bool ProcessIsGone(const std::string& pidFile) {
    const pid_t pid = static_cast<pid_t>(std::stol(ReadWholeFile(pidFile)));
    return kill(pid, 0) != 0 && errno == ESRCH;
}

TEST_F(PrinterStreamTest, ACommandThatTakesNoMoreIsGivenUpByTheStopCheck) {
    const std::string pidFile = directory.Path() + "pid";
    SetPrinter(HoldingCommand(pidFile, false));
    PrinterStream printer(environment, DefaultFile());
    int calls = 0;
    // Says yes on the third question. The count must still be 3 after all the lines are printed,
    // which shows that a job given up does not go on asking while its remaining output is dropped.
    printer.SetStopCheck([&calls] { return ++calls >= 3; });
    const auto start = std::chrono::steady_clock::now();
    printer.Print("#");
    AwaitCommandStart(pidFile);
    // More than the pipe holds: the writes wait for room that never comes.
    for (int line = 0; line < 5'000; ++line) {
        printer.Print(std::string(70, '#'));
        printer.EndLine();
    }
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(printer.Failed());
    EXPECT_FALSE(printer.EndJob());
    // Well before the command would have ended by itself.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(printer.FailureMessage(), "Printer \"" + printer.Destination() +
                                            "\": printing stopped while the printer took no more");
    EXPECT_TRUE(ProcessIsGone(pidFile)) << "the print command is ended with the job";
}

TEST_F(PrinterStreamTest, ACommandThatDoesNotEndIsGivenUpByTheStopCheck) {
    const std::string pidFile = directory.Path() + "pid";
    SetPrinter(HoldingCommand(pidFile, true));
    PrinterStream printer(environment, DefaultFile());
    int calls = 0;
    printer.SetStopCheck([&calls] { return ++calls >= 3; });
    // Four bytes fit into the pipe, so printing has no need to wait. The three questions come from
    // EndJob, which waits for a command that has read everything and sleeps on; hence the other
    // reason in the message.
    printer.Print("page");
    AwaitCommandStart(pidFile);
    EXPECT_FALSE(printer.EndJob());
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(printer.FailureMessage(), "Printer \"" + printer.Destination() +
                                            "\": printing stopped before the print command ended");
    EXPECT_TRUE(ProcessIsGone(pidFile));
}

TEST_F(PrinterStreamTest, AStopCheckIsNotAskedWhileTheJobGoesWell) {
    const std::string path = directory.Path() + "slow.txt";
    // A slow reader: the pipe fills, and the job waits for room a while.
    SetPrinter("|sleep 0.2; cat >'" + path + "'");
    PrinterStream printer(environment, DefaultFile());
    // The check refuses to stop whenever it is asked. The 300,000 bytes do not fit into the pipe,
    // so the job has to outlast the 0.2 seconds in which nothing is read and still deliver every
    // byte.
    printer.SetStopCheck([] { return false; });
    const std::string big(300'000, 'x');
    printer.Print(big);
    EXPECT_TRUE(printer.EndJob()) << printer.FailureMessage();
    EXPECT_EQ(ReadWholeFile(path), big);
}

TEST_F(PrinterStreamTest, AJobLeftOpenByAnEndingRunIsGivenUp) {
    const std::string pidFile = directory.Path() + "pid";
    const std::string printed = directory.Path() + "printed.txt";
    SetPrinter("|echo $$ >'" + pidFile + "'; cat >'" + printed + "'; exec sleep 30");
    struct RunEnds {};
    const auto start = std::chrono::steady_clock::now();
    try {
        // The stream lives inside the try block, so its destructor has run before the catch is
        // entered and the checks below see its effect.
        PrinterStream printer(environment, DefaultFile());
        // An exception that leaves a destructor ends the program through std::terminate. A check
        // that throws therefore shows that giving the job up in the destructor lets no such
        // exception out.
        printer.SetStopCheck([]() -> bool { throw RunEnds{}; });
        printer.Print("half a report");
        AwaitCommandStart(pidFile);
        throw RunEnds{};
    } catch (const RunEnds&) {
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(ProcessIsGone(pidFile));
    // Bytes already in the pipe could have been copied by cat before it was ended, so this also
    // expects the short text to have been still held in the stream and dropped there.
    EXPECT_EQ(ReadWholeFile(printed), "") << "the command is ended before it sees the end";

    // The stop check that throws gives the job up on the way out too.
    const std::string secondPidFile = directory.Path() + "pid2";
    SetPrinter(HoldingCommand(secondPidFile, false));
    try {
        PrinterStream printer(environment, DefaultFile());
        printer.SetStopCheck([]() -> bool { throw RunEnds{}; });
        printer.Print("#");
        AwaitCommandStart(secondPidFile);
        // 360,000 bytes overfill the pipe, so the check is asked in the middle of a Print call and
        // its exception must come out of that call. The line after the loop is reached only if it
        // was swallowed.
        for (int line = 0; line < 5'000; ++line) printer.Print(std::string(72, '#'));
        ADD_FAILURE() << "the stop check's exception went by";
    } catch (const RunEnds&) {
    }
    EXPECT_TRUE(ProcessIsGone(secondPidFile));
}

TEST(PrinterFailureLines, TheReasonAlwaysShows) {
    testing::MapEnvironment environment;
    const std::string longPath = "/home/user/diaries/of/a/family/with/a/long/path/to/GLU-RPT.PRN";
    struct Case {
        const char* name;
        std::string printer;
        std::vector<std::string> lines;
    };
    // In the second case the whole message would take 104 columns. "Printer", the quotes, colon
    // and blanks take 12, the reason 25 and the dots 3, which leaves the last 39 characters of the
    // path and a row of exactly 79. In the third case the reason breaks between words: its first
    // row has 76 columns, and "paper" would bring it to 82.
    const Case cases[] = {
        {"a message that fits",
         "|exit 3",
         {"Printer \"|exit 3\": print command failed with exit status 3"}},
        {"a long destination is shortened to its end",
         longPath + "/more",
         {"Printer \"...ly/with/a/long/path/to/GLU-RPT.PRN/more\": No such file or directory"}},
        {"a long reason goes on rows of its own",
         "|cat >/dev/null; echo the printer in the office is out of paper and must be refilled "
         "before it prints again >&2; exit 1",
         {"Printer \"... of paper and must be refilled before it prints again >&2; exit 1\":",
          "print command failed with exit status 1: the printer in the office is out of",
          "paper and must be refilled before it prints again"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        environment.values["GLUPRN"] = c.printer;
        // GLUPRN is set in every case, so the default path is not used and the test needs no
        // temporary directory. The second case relies on its path not existing on the machine.
        PrinterStream printer(environment, "unused");
        printer.Print("page");
        EXPECT_FALSE(printer.EndJob());
        const std::vector<std::string> lines = printer.FailureLines(79);
        EXPECT_EQ(lines, c.lines);
        // size() counts bytes, which equal columns here because the texts are plain ASCII.
        for (const std::string& line : lines) EXPECT_LE(line.size(), 79u);
    }
}

}  // namespace
}  // namespace glu
