/*
 * Checks the permission bits of files that a data file open, a print job and a whole-file write
 * leave behind in directories of different modes. A table of creators lets the same check run over
 * the three routes, each on a path in a scratch directory, and the mode read back with stat is
 * compared as octal text. The umask belongs to the whole process, so the fixture clears it before
 * a test and puts the old one back afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>

#include "common/command_line_output.h"
#include "common/file_system.h"
#include "common/printer.h"
#include "common/system_disk.h"
#include "testing/file_results.h"
#include "testing/program_runner.h"

namespace glu {
namespace {

using testing::ErrorNumber;
using testing::TempDirectory;
using testing::WriteWholeFile;

// The three ways the programs make files: a data file opened for random
// access, a printer file appended to, an output file put in place whole.
struct Creator {
    const char* name;
    // Returns nothing because the ASSERT macros inside need a void function; a failed one leaves
    // only the creator, and the calling test goes on to its mode check.
    std::function<void(const std::string& file)> create;
};

const Creator Creators[] = {
    {"data file",
     [](const std::string& file) {
         File data;
         ASSERT_EQ(data.Open(file, FileAccess::RandomAccess, FileLock::Exclusive), std::nullopt);
         ASSERT_EQ(data.WriteAt(0, "record\r\n"), std::nullopt);
     }},
    {"printer file",
     [](const std::string& file) {
         const testing::MapEnvironment environment;
         PrinterStream printer(environment, file);
         printer.Print("page");
         printer.FormFeed();
         ASSERT_TRUE(printer.EndJob()) << printer.FailureMessage();
     }},
    {"output file",
     [](const std::string& file) {
         OperatingSystemDisk disk;
         WriteOutputFile(disk, file, "date,bg\r\n");
     }},
};

// The permission bits in octal, as ls and chmod write them: "600".
std::string ModeOf(const std::string& name) {
    struct stat status {};
    EXPECT_EQ(::stat(name.c_str(), &status), 0) << name;
    char text[8];
    // The mask drops the file type but keeps the set-ID and sticky bits, so a file of mode 02660
    // would read "2660" and not pass for "660". Four octal digits at most fit in the buffer.
    std::snprintf(text, sizeof text, "%o", status.st_mode & 07777u);
    return text;
}

// A data directory of the given mode, with its trailing "/", removed afterwards.
class DataDirectory {
  public:
    explicit DataDirectory(unsigned mode) : path_(scratch_.Path() + "data/") {
        EXPECT_EQ(::mkdir(path_.c_str(), 0700), 0);
        // Unlike mkdir, chmod ignores the umask, and it sets the set-group-ID and sticky bits of
        // modes such as 02770 and 01777 too.
        EXPECT_EQ(::chmod(path_.c_str(), mode), 0);
    }
    const std::string& Path() const { return path_; }

  private:
    // Must stay declared before path_, whose initializer reads it.
    TempDirectory scratch_;
    std::string path_;
};

// A umask of 000 takes nothing away, so the modes seen are the ones the
// programs ask for.
class NewFileModeTest : public ::testing::Test {
  protected:
    NewFileModeTest() : oldMask_(::umask(0)) {}
    ~NewFileModeTest() override { ::umask(oldMask_); }

  private:
    mode_t oldMask_;
};

TEST_F(NewFileModeTest, FilesAreTheOwnersOnlyUnlessTheDirectoryIsSharedByItsGroup) {
    const struct {
        unsigned directoryMode;
        const char* fileMode;
        const char* why;
    } cases[] = {
        {0700, "600", "a private directory"},
        {0755, "600", "a directory others may read"},
        {0770, "660", "a directory the group writes"},
        {02770, "660", "a shared directory whose files take its group"},
        {0777, "600", "a directory everyone writes is not shared with a group"},
        {01777, "600", "nor is a public one like /tmp"},
    };
    for (const auto& row : cases) {
        for (const Creator& creator : Creators) {
            SCOPED_TRACE(std::string(row.why) + ", " + creator.name);
            // Made anew for each creator, so the file never exists beforehand and its mode is that
            // of a new one.
            const DataDirectory directory(row.directoryMode);
            const std::string file = directory.Path() + "GLUP-JD.DAT";
            creator.create(file);
            EXPECT_EQ(ModeOf(file), row.fileMode);
        }
    }
}

TEST_F(NewFileModeTest, AFileThatExistsKeepsItsMode) {
    const struct {
        unsigned mode;
        const char* name;
    } directories[] = {{0700, "private directory"}, {02770, "shared directory"}};
    for (const auto& kind : directories) {
        for (const Creator& creator : Creators) {
            SCOPED_TRACE(std::string(kind.name) + ", " + creator.name);
            const DataDirectory directory(kind.mode);
            const std::string file = directory.Path() + "GLU-RPT.PRN";
            WriteWholeFile(file, "");
            // 644 differs from both 600 and 660, the modes new files get in these directories, so
            // a creator that applied its own would show.
            ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
            creator.create(file);
            EXPECT_EQ(ModeOf(file), "644");
        }
    }
}

TEST_F(NewFileModeTest, TheUmaskMayTakeMoreAway) {
    const DataDirectory directory(02770);
    const std::string file = directory.Path() + "GLU-USU.DAT";
    ::umask(027);
    File data;
    ASSERT_EQ(data.Open(file, FileAccess::RandomAccess), std::nullopt);
    // 660 with 027 taken away: the group loses its write bit, leaving 640.
    EXPECT_EQ(ModeOf(file), "640");
}

}  // namespace
}  // namespace glu
