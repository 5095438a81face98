/*
 * Checks both output routines against real files in a fresh temporary directory and against a
 * string stream. Failure cases run the call through FailureOf, which checks the exit status and
 * hands back the message to compare. Most file cases end by counting directory entries, because a
 * forgotten temporary file would not show in the target's own content. FileSizeLimit provokes a
 * write error part way by lowering a limit of the whole process, so it must live no longer than
 * the call under test.
 */
#include "common/command_line_output.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>

#include "common/command_line.h"
#include "testing/program_runner.h"

namespace glu {
namespace {

using glu::testing::ReadWholeFile;
using glu::testing::TempDirectory;
using glu::testing::WriteWholeFile;

// How many entries the directory holds: a temporary file left behind counts.
std::ptrdiff_t EntryCount(const std::string& directory) {
    // The iterator leaves out "." and "..", so an empty directory counts 0.
    return std::distance(std::filesystem::directory_iterator(directory),
                         std::filesystem::directory_iterator());
}

// The message of the failure of write, which must fail as a file error.
template <typename Write>
std::string FailureOf(Write write) {
    try {
        write();
    } catch (const CommandLineFailure& failure) {
        EXPECT_EQ(failure.ExitStatus(), FileErrorStatus);
        return failure.what();
    }
    // Reached only when write returns normally. The empty text then fails the caller's comparison
    // as well; an exception of another type passes through to the test framework.
    ADD_FAILURE() << "no failure";
    return "";
}

TEST(WriteOutputFileTest, ReplacesTheFileWholeAndLeavesNothingElse) {
    const TempDirectory directory;
    const std::string name = directory.Path() + "page.txt";
    // The old content is far longer than the new, 20000 bytes against 12, so writing over it
    // without cutting it off would leave a tail of x's.
    WriteWholeFile(name, std::string(20000, 'x'));
    WriteOutputFile(name, "the new page");
    EXPECT_EQ(ReadWholeFile(name), "the new page");
    WriteOutputFile(directory.Path() + "new.csv", "");
    EXPECT_EQ(ReadWholeFile(directory.Path() + "new.csv"), "");
    // The two entries are page.txt and new.csv.
    EXPECT_EQ(EntryCount(directory.Path()), 2);
}

TEST(WriteOutputFileTest, AFailureNamesTheFileAndLeavesWhatWasThere) {
    const TempDirectory directory;
    const std::string& path = directory.Path();
    WriteWholeFile(path + "page.txt", "an earlier page");
    EXPECT_EQ(FailureOf([&] { WriteOutputFile(path + "gone/page.txt", "page"); }),
              path + "gone/page.txt: path not found (error 76)");
    // Here the name is the directory itself, which exists but cannot be replaced by a file.
    EXPECT_EQ(FailureOf([&] { WriteOutputFile(path, "page"); }), path + ": is a directory");
    EXPECT_EQ(EntryCount(path), 1);
    EXPECT_EQ(ReadWholeFile(path + "page.txt"), "an earlier page");
}

TEST(WriteOutputFileTest, ALinkKeepsPointingAtTheFileReplaced) {
    const TempDirectory directory;
    const std::string& path = directory.Path();
    std::filesystem::create_directory(path + "pages");
    WriteWholeFile(path + "pages/page.txt", "an earlier page");
    // The link's text is relative and is resolved from the directory holding the link, not from
    // the working directory of the test.
    std::filesystem::create_symlink("pages/page.txt", path + "page.txt");
    WriteOutputFile(path + "page.txt", "the new page");
    EXPECT_TRUE(std::filesystem::is_symlink(path + "page.txt"));
    EXPECT_EQ(ReadWholeFile(path + "pages/page.txt"), "the new page");
    // Counted in pages, beside the file really replaced, since that is where a leftover temporary
    // file would lie.
    EXPECT_EQ(EntryCount(path + "pages"), 1);
}

TEST(WriteOutputFileTest, TheNewFileKeepsThePermissionsOfTheOld) {
    const TempDirectory directory;
    const std::string name = directory.Path() + "page.txt";
    WriteWholeFile(name, "an earlier page");
    // Mode 0600 is narrower than the 0644 a new file gets under the common umask 022, so
    // permissions that were not carried over would show.
    const auto ownerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    std::filesystem::permissions(name, ownerOnly);
    WriteOutputFile(name, "the new page");
    EXPECT_EQ(ReadWholeFile(name), "the new page");
    EXPECT_EQ(std::filesystem::status(name).permissions(), ownerOnly);
}

TEST(WriteOutputFileTest, AFifoOrADeviceIsNoFileToReplace) {
    const TempDirectory directory;
    const std::string name = directory.Path() + "pipe";
    ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);
    EXPECT_EQ(FailureOf([&] { WriteOutputFile(name, "page"); }),
              name + ": path or file access error (error 75)");
    EXPECT_TRUE(std::filesystem::is_fifo(name));
    EXPECT_EQ(EntryCount(directory.Path()), 1);
}

// Files may grow no larger than limit bytes while the object lives; a write
// past it fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
  public:
    // The signal is ignored before the limit drops, because the default action of SIGXFSZ ends the
    // process. Only the soft limit is lowered; with the hard one untouched, an unprivileged
    // process may raise it again.
    explicit FileSizeLimit(rlim_t limit) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit lowered = previous_;
        lowered.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Undone in reverse order: the old limit is back before the signal can act again.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the limit and the handler a second time, perhaps in the middle of
    // another object's life.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(WriteOutputFileTest, AFailedWriteLeavesTheFileAsItWas) {
    const TempDirectory directory;
    const std::string name = directory.Path() + "page.txt";
    WriteWholeFile(name, "an earlier page");
    std::string failure;
    {
        // The 5000 bytes pass the limit of 1000, so the write fails part way. The block ends
        // before the checks, so that nothing they write meets the limit.
        const FileSizeLimit limit(1000);
        failure = FailureOf([&] { WriteOutputFile(name, std::string(5000, 'x')); });
    }
    EXPECT_EQ(failure, name + ": File too large");
    EXPECT_EQ(ReadWholeFile(name), "an earlier page");
    EXPECT_EQ(EntryCount(directory.Path()), 1);
}

TEST(WriteStandardOutputTest, WritesTheBytesOrFails) {
    std::ostringstream out;
    // The length is given because the text holds a NUL byte; without it the view would end after
    // "a".
    WriteStandardOutput(out, std::string_view("a\0b\f", 4));
    EXPECT_EQ(out.str(), std::string_view("a\0b\f", 4));
    // A stream with badbit set ignores writes and stays failed.
    out.setstate(std::ios::badbit);
    EXPECT_EQ(FailureOf([&] { WriteStandardOutput(out, "page"); }),
              "standard output: write failed");
}

}  // namespace
}  // namespace glu
