/*
 * Checks the file layer on real files: the error number a failed open returns, what a lock
 * refuses, which bytes a write leaves, and how text lines are split, cut and decoded. An open
 * reports failure by its return value, so tests that go on to use the file assert 0 first; a
 * failed write has to be caught as an exception. Contents are prepared or checked through the
 * scratch directory, apart from the class under test.
 */
#include "common/file_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/console.h"
#include "testing/scratch_directory.h"

namespace glu {
namespace {

namespace fs = std::filesystem;

class FileSystemTest : public ::testing::Test {
  protected:
    ScratchDirectory directory;
};

TEST_F(FileSystemTest, FailedOpensGiveTheErrorNumbers) {
    fs::create_directory(directory.FileName("AS-DIR.DAT"));
    directory.WriteFile("plain", "x");
    // The two links point at each other, so resolving either one cannot end, whether it stands for
    // a directory or for the file.
    fs::create_symlink(directory.FileName("loop-b"), directory.FileName("loop-a"));
    fs::create_symlink(directory.FileName("loop-a"), directory.FileName("loop-b"));
    const std::string longName(300, 'L');

    // The number depends on where the path fails: a missing file in an existing directory gives
    // 53, a missing directory 76 for either access. Something that exists but is not a regular
    // file gives 75.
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
        {"a symlink loop as the file", directory.FileName("loop-a"), FileAccess::RandomAccess,
         ErrorPathNotFound},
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
        EXPECT_EQ(file.Open(c.name, c.access), c.expected);
        EXPECT_FALSE(file.IsOpen());
    }
    // The name with the NUL has 9 bytes. Passed on as a C string it would end after GLU, and
    // RandomAccess would create that file.
    EXPECT_FALSE(directory.Exists("GLU"));
}

TEST_F(FileSystemTest, AFileWithoutPermissionGives70) {
    directory.WriteFile("GLU-USU.DAT", "");
    fs::permissions(directory.FileName("GLU-USU.DAT"), fs::perms::none);
    // A user such as root can read the file in spite of its permissions, and the open below would
    // then succeed.
    if (std::ifstream(directory.FileName("GLU-USU.DAT"))) {
        GTEST_SKIP() << "permissions are not enforced for this user";
    }
    File file;
    EXPECT_EQ(file.Open(directory.FileName("GLU-USU.DAT"), FileAccess::RandomAccess),
              ErrorPermissionDenied);
}

TEST_F(FileSystemTest, RandomAccessCreatesAMissingFileEmpty) {
    File file;
    ASSERT_EQ(file.Open(directory.FileName("GLUP-AB.DAT"), FileAccess::RandomAccess), 0);
    EXPECT_TRUE(directory.Exists("GLUP-AB.DAT"));
    EXPECT_EQ(file.Length(), 0);
    EXPECT_EQ(file.Name(), directory.FileName("GLUP-AB.DAT"));
}

TEST_F(FileSystemTest, ASecondWriterIsRefusedAndReadersAreNot) {
    const std::string name = directory.FileName("GLU-USU.DAT");
    File writer;
    ASSERT_EQ(writer.Open(name, FileAccess::RandomAccess, FileLock::Exclusive), 0);
    File secondWriter;
    // The refusal leaves secondWriter without a file; the same object gets the lock below, once
    // the writer has closed.
    EXPECT_EQ(secondWriter.Open(name, FileAccess::RandomAccess, FileLock::Exclusive),
              ErrorFileAlreadyOpen);
    File reader;
    EXPECT_EQ(reader.Open(name, FileAccess::RandomAccess), 0);
    File plainReader;
    EXPECT_EQ(plainReader.Open(name, FileAccess::Read), 0);

    // Opening again closes the file held first, so the writer does not meet its own lock.
    EXPECT_EQ(writer.Open(name, FileAccess::RandomAccess, FileLock::Exclusive), 0);
    writer.Close();
    EXPECT_EQ(secondWriter.Open(name, FileAccess::RandomAccess, FileLock::Exclusive), 0);
}

TEST_F(FileSystemTest, WritesAndReadsAtOffsets) {
    File file;
    ASSERT_EQ(file.Open(directory.FileName("F.DAT"), FileAccess::RandomAccess), 0);
    file.WriteAt(0, "abcdef");
    // Starts inside the old bytes and runs past their end: abcd stays, ef is replaced, and the
    // length grows from 6 to 7.
    file.WriteAt(4, "XYZ");
    EXPECT_EQ(directory.ReadFile("F.DAT"), "abcdXYZ");
    EXPECT_EQ(file.Length(), 7);

    std::string buffer(5, '-');
    // From offset 3 four of the 7 bytes are left, so the fifth byte of the buffer keeps its dash.
    // An offset past the end gives 0, not an error.
    EXPECT_EQ(file.ReadAt(3, buffer), 4u);
    EXPECT_EQ(buffer, "dXYZ-");
    EXPECT_EQ(file.ReadAt(100, buffer), 0u);
}

TEST_F(FileSystemTest, AFailedWriteNamesTheFailureAndTheFile) {
    directory.WriteFile("GLUP-AB.DAT", "");
    File file;
    ASSERT_EQ(file.Open(directory.FileName("GLUP-AB.DAT"), FileAccess::Read), 0);
    try {
        file.WriteAt(0, "x");
        FAIL() << "the write to a read-only file succeeded";
    } catch (const FatalError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot write " + directory.FileName("GLUP-AB.DAT") + ": Bad file descriptor");
    }
}

TEST_F(FileSystemTest, TextLinesEndWithLfOrCrLfAndAreCut) {
    const std::string longLine(200000, 'x');
    directory.WriteFile("T.TXT", std::string("one\r\ntwo\n\r\nin\rside\r\n") + longLine +
                                     "\r\nexact\r\n" + std::string("n\0l", 3) + "\nlast");
    TextLineReader reader;
    ASSERT_EQ(reader.Open(directory.FileName("T.TXT")), 0);
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line, 5)) lines.push_back(line);
    // The limit of 5 cuts what is returned, not where reading goes on: the rest of the 200,000 x
    // is passed over and the next line is "exact", whose CR LF does not count towards its 5. A CR
    // inside a line and a NUL are kept as characters.
    EXPECT_THAT(lines, ::testing::ElementsAre("one", "two", "", "in\rsi", "xxxxx", "exact",
                                              std::string("n\0l", 3), "last"));
}

// Each line is read as UTF-8 when it is valid UTF-8, else as Latin-1, and cut
// in characters: a UTF-8 character the byte limit of the read went through
// does not make its line Latin-1.
TEST_F(FileSystemTest, TextLinesAreDecodedEachOnItsOwnAndCutInCharacters) {
    // The literals are split before "ck" because a hex escape takes in the hex digits that follow
    // it, and c is one.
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
    ASSERT_EQ(reader.Open(directory.FileName("T.TXT")), 0);
    std::vector<std::u32string> read;
    std::u32string line;
    while (reader.ReadTextLine(line, 3)) read.push_back(line);
    // For 3 characters the read takes up to 12 bytes. The third line has 14 and the fourth 13, so
    // each is cut two bytes into its last character and still counts as UTF-8. The fifth has just
    // 3 bytes: its E9 is incomplete in the file itself, so the line becomes Latin-1.
    EXPECT_THAT(read, ::testing::ElementsAre(U"Frü", U"Frü", U"ab😀", U"a€€", U"Ã©é"));
}

TEST_F(FileSystemTest, ATextFileThatCannotBeOpenedGivesItsErrorNumber) {
    TextLineReader reader;
    EXPECT_EQ(reader.Open(directory.FileName("GLU-CODE.DAT")), ErrorFileNotFound);
    std::string line = "old";
    // After a failed open a read behaves as at the end of the file and clears the old text.
    EXPECT_FALSE(reader.ReadLine(line, 25));
    EXPECT_EQ(line, "");
}

}  // namespace
}  // namespace glu
