#include "common/command_line_output.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "common/command_line.h"
#include "common/system_disk.h"
#include "testing/file_size_limit.h"
#include "testing/program_runner.h"

namespace glu {
namespace {

using glu::testing::FileSizeLimit;
using glu::testing::ReadWholeFile;
using glu::testing::TempDirectory;
using glu::testing::WriteWholeFile;

// The real disk holds no state, so one serves every test.
OperatingSystemDisk disk;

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
    WriteWholeFile(name, std::string(20000, 'x'));
    WriteOutputFile(disk, name, "the new page");
    EXPECT_EQ(ReadWholeFile(name), "the new page");
    WriteOutputFile(disk, directory.Path() + "new.csv", "");
    EXPECT_EQ(ReadWholeFile(directory.Path() + "new.csv"), "");
    EXPECT_EQ(EntryCount(directory.Path()), 2);
}

TEST(WriteOutputFileTest, AFailureNamesTheFileAndLeavesWhatWasThere) {
    const TempDirectory directory;
    const std::string& path = directory.Path();
    WriteWholeFile(path + "page.txt", "an earlier page");
    EXPECT_EQ(FailureOf([&] { WriteOutputFile(disk, path + "gone/page.txt", "page"); }),
              path + "gone/page.txt: path not found (error 76)");
    EXPECT_EQ(FailureOf([&] { WriteOutputFile(disk, path, "page"); }), path + ": is a directory");
    EXPECT_EQ(EntryCount(path), 1);
    EXPECT_EQ(ReadWholeFile(path + "page.txt"), "an earlier page");
}

TEST(WriteOutputFileTest, ALinkKeepsPointingAtTheFileReplaced) {
    const TempDirectory directory;
    const std::string& path = directory.Path();
    std::filesystem::create_directory(path + "pages");
    WriteWholeFile(path + "pages/page.txt", "an earlier page");
    std::filesystem::create_symlink("pages/page.txt", path + "page.txt");
    WriteOutputFile(disk, path + "page.txt", "the new page");
    EXPECT_TRUE(std::filesystem::is_symlink(path + "page.txt"));
    EXPECT_EQ(ReadWholeFile(path + "pages/page.txt"), "the new page");
    EXPECT_EQ(EntryCount(path + "pages"), 1);
}

// A link the user made leads his output where a shell's ">" would: a
// dangling one makes its file, one to a FIFO or device writes nothing.
TEST(WriteOutputFileTest, ALinkIsWrittenThroughAsTheShellWould) {
    const TempDirectory directory;
    const std::string& path = directory.Path();
    std::filesystem::create_symlink(path + "made.txt", path + "new.txt");
    WriteOutputFile(disk, path + "new.txt", "the page");
    EXPECT_EQ(ReadWholeFile(path + "made.txt"), "the page");
    EXPECT_TRUE(std::filesystem::is_symlink(path + "new.txt"));

    std::filesystem::create_symlink(path, path + "to-directory.txt");
    EXPECT_EQ(FailureOf([&] { WriteOutputFile(disk, path + "to-directory.txt", "page"); }),
              path + "to-directory.txt: Is a directory");
    EXPECT_EQ(EntryCount(path), 3);
}

// A FIFO or a device takes the output as it stands, as the shell's ">" gives
// it, since no file can be put in its place; nothing is left beside it.
TEST(WriteOutputFileTest, AFifoOrADeviceIsWrittenDirectly) {
    const TempDirectory directory;
    const std::string& path = directory.Path();
    WriteOutputFile(disk, "/dev/null", "the page");
    std::filesystem::create_symlink("/dev/null", path + "to-device.txt");
    WriteOutputFile(disk, path + "to-device.txt", "the page");

    ASSERT_EQ(::mkfifo((path + "pipe").c_str(), 0600), 0);
    std::string read;
    std::thread reader([&] { read = ReadWholeFile(path + "pipe"); });
    WriteOutputFile(disk, path + "pipe", "the page");
    reader.join();
    EXPECT_EQ(read, "the page");
    EXPECT_EQ(EntryCount(path), 2);
}

// The kernel refuses to follow a link that another user left in a sticky
// directory open to all (/tmp), as it refuses the shell's ">": the output
// keeps that protection.
TEST(WriteOutputFileTest, ALinkTheSystemProtectsIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a link of another user's";
    if (ReadWholeFile("/proc/sys/fs/protected_symlinks") != "1\n") {
        GTEST_SKIP() << "the system does not protect links in sticky directories";
    }
    const TempDirectory directory;
    const std::string& path = directory.Path();
    WriteWholeFile(path + "profile", "their own file");
    ASSERT_EQ(::mkdir((path + "tmp").c_str(), 01777), 0);
    ASSERT_EQ(::chmod((path + "tmp").c_str(), 01777), 0);
    const std::string link = path + "tmp/page.txt";
    std::filesystem::create_symlink(path + "profile", link);
    constexpr uid_t Nobody = 65534;
    ASSERT_EQ(::lchown(link.c_str(), Nobody, Nobody), 0);
    EXPECT_EQ(FailureOf([&] { WriteOutputFile(disk, link, "page"); }),
              link + ": Permission denied");
    EXPECT_EQ(ReadWholeFile(path + "profile"), "their own file");
}

// A run killed between writing its temporary file and renaming it leaves the
// file; the next run of the output removes it, and no other.
TEST(WriteOutputFileTest, AnOutputRemovesTheTemporaryFilesThatKilledRunsLeft) {
    const TempDirectory directory;
    const std::string& path = directory.Path();
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    const auto later = std::filesystem::file_time_type::clock::now() + std::chrono::hours(1);
    const struct {
        const char* name;
        std::filesystem::file_time_type changed;
        bool stays;
    } cases[] = {
        {".page.txt.tmp-1234", longAgo, false}, {".page.txt.tmp-99", longAgo, false},
        {".page.txt.tmp-5678", later, true},  // a run that started after this one
        {".page.txt.tmp-", longAgo, true},      {".page.txt.tmp-12x", longAgo, true},
        {".other.txt.tmp-1234", longAgo, true},
    };
    for (const auto& c : cases) {
        WriteWholeFile(path + c.name, "left");
        std::filesystem::last_write_time(path + c.name, c.changed);
    }
    WriteOutputFile(disk, path + "page.txt", "the page");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::filesystem::exists(path + c.name), c.stays);
    }
    EXPECT_EQ(ReadWholeFile(path + "page.txt"), "the page");
}

TEST(WriteOutputFileTest, TheNewFileKeepsThePermissionsOfTheOld) {
    const TempDirectory directory;
    const std::string name = directory.Path() + "page.txt";
    WriteWholeFile(name, "an earlier page");
    const auto ownerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    std::filesystem::permissions(name, ownerOnly);
    WriteOutputFile(disk, name, "the new page");
    EXPECT_EQ(ReadWholeFile(name), "the new page");
    EXPECT_EQ(std::filesystem::status(name).permissions(), ownerOnly);
}

TEST(WriteOutputFileTest, AFailedWriteLeavesTheFileAsItWas) {
    const TempDirectory directory;
    const std::string name = directory.Path() + "page.txt";
    WriteWholeFile(name, "an earlier page");
    std::string failure;
    {
        const FileSizeLimit limit(1000);
        failure = FailureOf([&] { WriteOutputFile(disk, name, std::string(5000, 'x')); });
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
