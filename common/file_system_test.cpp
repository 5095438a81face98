/*
 * Runs File and TextLineReader against real files in a scratch directory: which error number a
 * refused open gives, what a lock or a second name holds back, how bytes land at offsets, and how
 * text lines are cut and decoded. File is opened by name directly, while the reader goes through
 * the fixture's disk. Success is std::nullopt, which ErrorNumber turns into 0. What an operation
 * left behind is mostly checked through the test helpers, so that File is not its own witness.
 */
#include "common/file_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/system_disk.h"
#include "testing/file_results.h"
#include "testing/file_size_limit.h"
#include "testing/scratch_directory.h"

namespace glu {
namespace {

namespace fs = std::filesystem;
using testing::ErrorNumber;

// googletest builds the fixture anew for each test, so tests share neither of these objects.
class FileSystemTest : public ::testing::Test {
  protected:
    ScratchDirectory directory;
    OperatingSystemDisk disk;
};

TEST_F(FileSystemTest, FailedOpensGiveTheErrorNumbers) {
    fs::create_directory(directory.FileName("AS-DIR.DAT"));
    directory.WriteFile("plain", "x");
    // Two links that point at each other make the open fail with ELOOP. ErrorNumberOf then looks
    // at the name itself: loop-a is a link and gives 75, while loop-a/GLU-USU.DAT cannot be
    // reached at all and gives 76.
    fs::create_symlink(directory.FileName("loop-b"), directory.FileName("loop-a"));
    fs::create_symlink(directory.FileName("loop-a"), directory.FileName("loop-b"));
    // Longer than the 255 bytes that common file systems allow for one name, so the open fails
    // with ENAMETOOLONG.
    const std::string longName(300, 'L');

    struct Case {
        const char* what;
        std::string name;
        FileAccess access;
        int expected;
    } cases[] = {
        {"missing file, directory exists", directory.FileName("GLU-USU.DAT"), FileAccess::Read,
         ErrorFileNotFound},
        {"missing directory, reading", directory.FileName("none/GLU-USU.DAT"), FileAccess::Read,
         ErrorPathNotFound},
        {"missing directory, creating", directory.FileName("none/GLU-USU.DAT"),
         FileAccess::RandomAccess, ErrorPathNotFound},
        {"a file in place of the directory", directory.FileName("plain/GLU-USU.DAT"),
         FileAccess::RandomAccess, ErrorPathNotFound},
        {"a symlink loop in the path", directory.FileName("loop-a/GLU-USU.DAT"), FileAccess::Read,
         ErrorPathNotFound},
        {"a symlink loop as the file: a link", directory.FileName("loop-a"),
         FileAccess::RandomAccess, ErrorPathFileAccess},
        {"a directory in place of the file, reading", directory.FileName("AS-DIR.DAT"),
         FileAccess::Read, ErrorPathFileAccess},
        {"a directory in place of the file, writing", directory.FileName("AS-DIR.DAT"),
         FileAccess::RandomAccess, ErrorPathFileAccess},
        {"a device in place of the file", "/dev/null", FileAccess::RandomAccess,
         ErrorPathFileAccess},
        {"a name component too long", directory.FileName(longName), FileAccess::RandomAccess,
         ErrorBadFileName},
        {"a NUL inside the name", directory.FileName(std::string("GLU\0X.DAT", 9)),
         FileAccess::RandomAccess, ErrorBadFileName},
        {"an empty name", "", FileAccess::Read, ErrorBadFileName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        File file;
        // A directory comes to 75 in two ways: for reading it does open, and PrepareDescriptor
        // then finds that it is no regular file; for writing the open itself fails with EISDIR,
        // which falls to the default case.
        EXPECT_EQ(ErrorNumber(file.Open(c.name, c.access)), c.expected);
        EXPECT_FALSE(file.IsOpen());
    }
    // Had the name with the NUL reached the system, it would have ended after GLU, and random
    // access would have created that file.
    EXPECT_FALSE(directory.Exists("GLU"));
}

// Another member of a shared data directory may put a link, a FIFO or a
// directory where a data file should be: none is opened, nothing outside the
// directory is read, written or made, and no open waits or tries for ever.
TEST_F(FileSystemTest, ALinkOrAnythingButARegularFileInPlaceOfADataFileIsRefused) {
    const std::string outside = directory.FileName("outside/");
    fs::create_directory(outside);
    testing::WriteWholeFile(outside + "profile", "their own file");
    fs::create_directory(directory.FileName("AS-DIR.DAT"));
    ASSERT_EQ(::mkfifo(directory.FileName("AS-FIFO.DAT").c_str(), 0600), 0);
    fs::create_symlink(outside + "profile", directory.FileName("TO-FILE.DAT"));
    // The target does not exist, so an open that followed this link while creating would make a
    // file outside the directory.
    fs::create_symlink(outside + "made", directory.FileName("DANGLING.DAT"));
    fs::create_symlink(outside, directory.FileName("TO-DIR.DAT"));
    fs::create_symlink(directory.FileName("AS-FIFO.DAT"), directory.FileName("TO-FIFO.DAT"));

    const char* planted[] = {"TO-FILE.DAT", "DANGLING.DAT", "TO-DIR.DAT",
                             "TO-FIFO.DAT", "AS-FIFO.DAT",  "AS-DIR.DAT"};
    const struct {
        const char* what;
        FileAccess access;
        FileLock lock;
    } opens[] = {
        {"reading", FileAccess::Read, FileLock::None},
        {"writing", FileAccess::RandomAccess, FileLock::Exclusive},
        {"creating", FileAccess::NewFile, FileLock::None},
    };
    for (const char* name : planted) {
        for (const auto& open : opens) {
            SCOPED_TRACE(std::string(name) + ", " + open.what);
            File file;
            // The refusal comes from different steps. O_NOFOLLOW stops the links with ELOOP, so
            // the dangling one is not taken for a missing file and created. The exclusive create
            // of NewFile meets an existing name and fails with EEXIST. The FIFO opened for reading
            // returns at once, thanks to O_NONBLOCK, and is turned away as no regular file.
            EXPECT_EQ(ErrorNumber(file.Open(directory.FileName(name), open.access, open.lock)),
                      ErrorPathFileAccess);
            EXPECT_FALSE(file.IsOpen());
        }
    }
    EXPECT_EQ(testing::ReadWholeFile(outside + "profile"), "their own file");
    EXPECT_FALSE(fs::exists(outside + "made"));
    // Counts the entries, so a file made under some other name would show as well; the one
    // expected is profile.
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
}

// A hard link needs no more than a symbolic one to make where the system
// does not protect hard links: a file of the user's outside the directory,
// given another name in it, is read as a data file but never written.
TEST_F(FileSystemTest, AFileWithAnotherNameIsReadButNeverWritten) {
    const std::string outside = directory.FileName("outside/");
    fs::create_directory(outside);
    testing::WriteWholeFile(outside + "profile", "their own file");
    // The file now has a link count of 2, which PrepareDescriptor accepts for FileAccess::Read
    // alone.
    fs::create_hard_link(outside + "profile", directory.FileName("GLUP-AB.DAT"));
    File file;
    EXPECT_EQ(file.Open(directory.FileName("GLUP-AB.DAT"), FileAccess::Read), std::nullopt);
    EXPECT_EQ(ErrorNumber(file.Open(directory.FileName("GLUP-AB.DAT"), FileAccess::RandomAccess,
                                    FileLock::Exclusive)),
              ErrorPathFileAccess);
    // Open closes the file held before it tries the new one, so the descriptor from the successful
    // read is gone too.
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(testing::ReadWholeFile(outside + "profile"), "their own file");
}

// What the user names on the command line is his to make a link.
TEST_F(FileSystemTest, AnInputTheUserNamesIsReadThroughALink) {
    directory.WriteFile("readings.csv", "a,b");
    fs::create_symlink(directory.FileName("readings.csv"), directory.FileName("latest.csv"));
    ASSERT_EQ(::mkfifo(directory.FileName("pipe").c_str(), 0600), 0);
    fs::create_symlink(directory.FileName("pipe"), directory.FileName("to-pipe.csv"));
    File file;
    ASSERT_EQ(ErrorNumber(file.OpenNamedInput(directory.FileName("latest.csv"))), 0);
    std::string bytes(3, ' ');
    std::size_t count = 0;
    EXPECT_EQ(file.ReadAt(0, bytes, count), std::nullopt);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(bytes, "a,b");
    // The link is followed here, but the check for a regular file still runs on what it leads to.
    // No writer has the FIFO open, so without O_NONBLOCK this call would hang.
    EXPECT_EQ(ErrorNumber(file.OpenNamedInput(directory.FileName("to-pipe.csv"))),
              ErrorPathFileAccess);
    EXPECT_EQ(ErrorNumber(file.OpenNamedInput(directory.FileName("none.csv"))), ErrorFileNotFound);
}

TEST_F(FileSystemTest, NewFileMakesTheFileOrFails) {
    File file;
    ASSERT_EQ(file.Open(directory.FileName(".T.tmp-1"), FileAccess::NewFile), std::nullopt);
    ASSERT_EQ(file.WriteAt(0, "x"), std::nullopt);
    File again;
    // EEXIST has no case of its own in ErrorNumberOf, so a name already taken comes out as 75.
    EXPECT_EQ(ErrorNumber(again.Open(directory.FileName(".T.tmp-1"), FileAccess::NewFile)),
              ErrorPathFileAccess);
    EXPECT_EQ(directory.ReadFile(".T.tmp-1"), "x");
}

TEST_F(FileSystemTest, AFileWithoutPermissionGives70) {
    directory.WriteFile("GLU-USU.DAT", "");
    fs::permissions(directory.FileName("GLU-USU.DAT"), fs::perms::none);
    // A user such as root opens the file whatever its permission bits say, and the open below
    // would then succeed.
    if (std::ifstream(directory.FileName("GLU-USU.DAT"))) {
        GTEST_SKIP() << "permissions are not enforced for this user";
    }
    File file;
    EXPECT_EQ(ErrorNumber(file.Open(directory.FileName("GLU-USU.DAT"), FileAccess::RandomAccess)),
              ErrorPermissionDenied);
}

TEST_F(FileSystemTest, RandomAccessCreatesAMissingFileEmpty) {
    File file;
    ASSERT_EQ(file.Open(directory.FileName("GLUP-AB.DAT"), FileAccess::RandomAccess), std::nullopt);
    EXPECT_TRUE(directory.Exists("GLUP-AB.DAT"));
    // Starts at -1 so that the 0 expected below must have been set by Length.
    std::int64_t length = -1;
    EXPECT_EQ(file.Length(length), std::nullopt);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(file.Name(), directory.FileName("GLUP-AB.DAT"));
}

TEST_F(FileSystemTest, ASecondWriterIsRefusedAndReadersAreNot) {
    const std::string name = directory.FileName("GLU-USU.DAT");
    File writer;
    ASSERT_EQ(writer.Open(name, FileAccess::RandomAccess, FileLock::Exclusive), std::nullopt);
    // An flock lock belongs to the open file, not to the process, so two File objects in one test
    // conflict as two programs would.
    File secondWriter;
    EXPECT_EQ(ErrorNumber(secondWriter.Open(name, FileAccess::RandomAccess, FileLock::Exclusive)),
              ErrorFileAlreadyOpen);
    File reader;
    // Only an open that asks for the lock meets it: this one passes even with write access, so a
    // writer must ask for FileLock::Exclusive to be kept out.
    EXPECT_EQ(reader.Open(name, FileAccess::RandomAccess), std::nullopt);
    File plainReader;
    EXPECT_EQ(plainReader.Open(name, FileAccess::Read), std::nullopt);

    // Opening again closes the file held first, so the writer does not meet its own lock.
    EXPECT_EQ(writer.Open(name, FileAccess::RandomAccess, FileLock::Exclusive), std::nullopt);
    writer.Close();
    // Closing the writer's descriptor released its lock; the refused open above left secondWriter
    // empty and ready to try again.
    EXPECT_EQ(secondWriter.Open(name, FileAccess::RandomAccess, FileLock::Exclusive), std::nullopt);
}

TEST_F(FileSystemTest, WritesAndReadsAtOffsets) {
    File file;
    ASSERT_EQ(file.Open(directory.FileName("F.DAT"), FileAccess::RandomAccess), std::nullopt);
    ASSERT_EQ(file.WriteAt(0, "abcdef"), std::nullopt);
    // Overwrites the last two bytes and adds one past the end: 4 + 3 gives the length of 7 checked
    // below.
    ASSERT_EQ(file.WriteAt(4, "XYZ"), std::nullopt);
    EXPECT_EQ(directory.ReadFile("F.DAT"), "abcdXYZ");
    std::int64_t length = 0;
    EXPECT_EQ(file.Length(length), std::nullopt);
    EXPECT_EQ(length, 7);

    std::string buffer(5, '-');
    std::size_t count = 0;
    // Five bytes are asked for, but only four lie between offset 3 and the end at 7, so the last
    // dash stays untouched.
    EXPECT_EQ(file.ReadAt(3, buffer, count), std::nullopt);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(buffer, "dXYZ-");
    // Reading wholly past the end is no failure: pread gives 0 at once and the count stays 0.
    EXPECT_EQ(file.ReadAt(100, buffer, count), std::nullopt);
    EXPECT_EQ(count, 0u);
}

TEST_F(FileSystemTest, AFailedWriteNamesTheFailureAndTheFile) {
    directory.WriteFile("GLUP-AB.DAT", "");
    File file;
    // Opened for reading only, so the write below fails with EBADF, which ErrorNumberOf does not
    // list.
    ASSERT_EQ(file.Open(directory.FileName("GLUP-AB.DAT"), FileAccess::Read), std::nullopt);
    // Any other failure (75) carries the system's own words.
    EXPECT_EQ(file.WriteAt(0, "x"),
              (FileFailure{ErrorPathFileAccess, directory.FileName("GLUP-AB.DAT"),
                           "Bad file descriptor"}));
}

TEST_F(FileSystemTest, TextLinesEndWithLfOrCrLfAndAreCut) {
    // Longer than the 64 KiB block: from byte 20 of the file this line runs through four blocks,
    // so ReadLine must refill its buffer mid-line and still find the line end, though it keeps
    // just the first characters.
    const std::string longLine(200000, 'x');
    directory.WriteFile("T.TXT", std::string("one\r\ntwo\n\r\nin\rside\r\n") + longLine +
                                     "\r\nexact\r\n" + std::string("n\0l", 3) + "\nlast");
    TextLineReader reader;
    ASSERT_EQ(reader.Open(disk, directory.FileName("T.TXT")), std::nullopt);
    std::vector<std::string> lines;
    std::string line;
    bool read = false;
    while (!reader.ReadLine(line, 5, read) && read) lines.push_back(line);
    // With a limit of 5, ReadLine keeps 6 characters. For "exact" the sixth is the CR of the line
    // end, which is dropped. For "in\rside" the sixth is a d, so nothing is dropped and the cut to
    // 5 leaves the inner CR in place. The last line counts although no LF ends it.
    EXPECT_THAT(lines, ::testing::ElementsAre("one", "two", "", "in\rsi", "xxxxx", "exact",
                                              std::string("n\0l", 3), "last"));
}

// Each line is read as UTF-8 when it is valid UTF-8, else as Latin-1, and cut
// in characters: a UTF-8 character the byte limit of the read went through
// does not make its line Latin-1.
TEST_F(FileSystemTest, TextLinesAreDecodedEachOnItsOwnAndCutInCharacters) {
    // The words are split before "ck" because a hex escape takes in the hex digits after it, and c
    // is one. With 3 characters asked for, the read stops at 12 bytes: the third line has 14, so 2
    // bytes of its last character are left over and set aside before the UTF-8 check. The last
    // line is only 3 bytes long, so its stray final byte is no cut and the whole line is read as
    // Latin-1.
    const std::string lines[] = {
        "Fr\xc3\xbchst\xc3\xbc"
        "ck",
        "Fr\xfchst\xfc"
        "ck",
        // Characters of four bytes and of three: the read, four bytes a
        // character asked for, stops inside one of them.
        "ab\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80",
        "a\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac",
        "\xc3\xa9\xe9",
    };
    std::string file;
    for (const std::string& line : lines) file += line + "\r\n";
    directory.WriteFile("T.TXT", file);
    TextLineReader reader;
    ASSERT_EQ(reader.Open(disk, directory.FileName("T.TXT")), std::nullopt);
    std::vector<std::u32string> decoded;
    std::u32string line;
    bool read = false;
    while (!reader.ReadTextLine(line, 3, read) && read) decoded.push_back(line);
    EXPECT_THAT(decoded, ::testing::ElementsAre(U"Frü", U"Frü", U"ab😀", U"a€€", U"Ã©é"));
}

TEST_F(FileSystemTest, ATextFileThatCannotBeOpenedGivesItsErrorNumber) {
    TextLineReader reader;
    EXPECT_EQ(ErrorNumber(reader.Open(disk, directory.FileName("GLU-CODE.DAT"))),
              ErrorFileNotFound);
    // Both start with values that ReadLine must replace: after a failed open it holds no file, and
    // reports the end of the file with an empty line, not a failure.
    std::string line = "old";
    bool read = true;
    EXPECT_EQ(reader.ReadLine(line, 25, read), std::nullopt);
    EXPECT_FALSE(read);
    EXPECT_EQ(line, "");
}

}  // namespace
}  // namespace glu
