#include "testing/memory_disk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "testing/file_results.h"

namespace glu::testing {
namespace {

// The error numbers of writes 1 to 4 to one file, each of one byte.
std::vector<int> WriteOutcomes(MemoryDisk& disk, const std::string& name) {
    std::unique_ptr<DiskFile> file;
    EXPECT_EQ(disk.OpenFile(name, FileAccess::RandomAccess, FileLock::None, file), std::nullopt);
    std::vector<int> outcomes;
    for (int write = 0; write < 4; ++write) {
        outcomes.push_back(ErrorNumber(file->WriteAt(write, "x")));
    }
    return outcomes;
}

TEST(MemoryDiskTest, AFaultIsTransientOrPersistentAndKeepsToItsFile) {
    const struct {
        const char* what;
        DiskFault fault;
        std::vector<int> outcomes;  // of writes 1 to 4 to /d/A.DAT
    } cases[] = {
        {"the second write fails once", {.at = 2}, {0, 57, 0, 0}},
        {"a full disk from the second write on",
         {.at = 2, .errorNumber = ErrorDiskFull, .persistent = true},
         {0, 61, 61, 61}},
        {"a fault of another file", {.persistent = true, .fileName = "/d/B.DAT"}, {0, 0, 0, 0}},
        {"a fault on reads", {.on = DiskFault::On::Reads, .persistent = true}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryDisk disk;
        disk.PutFile("/d/A.DAT", "");
        disk.SetFault(c.fault);
        EXPECT_EQ(WriteOutcomes(disk, "/d/A.DAT"), c.outcomes);
        // A failed write changes nothing: its byte stays a hole, or is never there.
        std::string expected;
        for (std::size_t write = 0; write < c.outcomes.size(); ++write) {
            if (c.outcomes[write] == 0) {
                expected.resize(write, '\0');
                expected += 'x';
            }
        }
        EXPECT_EQ(disk.FileBytes("/d/A.DAT"), expected);
    }
}

TEST(MemoryDiskTest, AReadFaultFailsTheReadAndGivesNoBytes) {
    MemoryDisk disk;
    disk.PutFile("/d/A.DAT", "abc");
    std::unique_ptr<DiskFile> file;
    ASSERT_EQ(disk.OpenFile("/d/A.DAT", FileAccess::Read, FileLock::None, file), std::nullopt);
    disk.SetFault({.on = DiskFault::On::Reads});
    std::string buffer(3, '-');
    std::size_t count = 9;
    EXPECT_EQ(file->ReadAt(0, buffer, count), (FileFailure{ErrorDeviceIo, "/d/A.DAT"}));
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(file->ReadAt(0, buffer, count), std::nullopt);
    EXPECT_EQ(buffer, "abc");
    EXPECT_EQ(disk.FaultsHit(), 1);
}

// A full disk that takes part of a write lands its first bytes and fails it;
// cutting them off again needs no room, so the full disk lets the cut through,
// while an I/O error fails it. A cut is a change a stop can fall at.
TEST(MemoryDiskTest, ATornWriteLandsPartOfItsBytesAndACutTakesThemOff) {
    const struct {
        const char* what;
        DiskFault fault;
        int cutError;
        std::string afterCut;
    } cases[] = {
        {"a full disk",
         {.errorNumber = ErrorDiskFull, .persistent = true, .tornBytes = 3},
         0,
         "ab"},
        {"an I/O error", {.persistent = true, .tornBytes = 3}, ErrorDeviceIo, "abxyz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryDisk disk;
        disk.PutFile("/d/A.DAT", "ab");
        std::unique_ptr<DiskFile> file;
        ASSERT_EQ(disk.OpenFile("/d/A.DAT", FileAccess::RandomAccess, FileLock::None, file),
                  std::nullopt);
        disk.SetFault(c.fault);
        EXPECT_EQ(file->WriteAt(2, "xyzzy"), (FileFailure{c.fault.errorNumber, "/d/A.DAT"}));
        EXPECT_EQ(disk.FileBytes("/d/A.DAT"), "abxyz");
        EXPECT_EQ(ErrorNumber(file->Truncate(2)), c.cutError);
        EXPECT_EQ(disk.FileBytes("/d/A.DAT"), c.afterCut);
    }
    MemoryDisk disk;
    disk.PutFile("/d/A.DAT", "abcd");
    std::unique_ptr<DiskFile> file;
    ASSERT_EQ(disk.OpenFile("/d/A.DAT", FileAccess::RandomAccess, FileLock::None, file),
              std::nullopt);
    disk.StopAtChange(disk.ChangeCount() + 1);
    EXPECT_THROW(static_cast<void>(file->Truncate(2)), MemoryDisk::Stopped);
    disk.Restart();
    EXPECT_EQ(disk.FileBytes("/d/A.DAT"), "abcd");
}

// A directory or a device where a file should be is answered as the real disk
// answers it.
TEST(MemoryDiskTest, ADirectoryOrADeviceIsNoFile) {
    MemoryDisk disk;
    disk.PutDirectory("/d/DIR");
    disk.PutDevice("/d/DEV");
    for (const char* name : {"/d/DIR", "/d/DEV"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<DiskFile> file;
        for (const FileAccess access : {FileAccess::Read, FileAccess::RandomAccess}) {
            EXPECT_EQ(ErrorNumber(disk.OpenFile(name, access, FileLock::None, file)),
                      ErrorPathFileAccess);
        }
        EXPECT_EQ(disk.Examine(name).kind, DiskEntry::Kind::Other);
    }
    EXPECT_EQ(disk.ReplaceFile("/d/DIR", "x"),
              (FileFailure{ErrorPathFileAccess, "/d/DIR", "is a directory"}));
    EXPECT_EQ(disk.ReplaceFile("/d/DEV", "x"), (FileFailure{ErrorPathFileAccess, "/d/DEV"}));
}

// A file's date of last change is today's after every change that touches
// its bytes, as the clock would make it, and stays through a rename and a
// replace that keeps it.
TEST(MemoryDiskTest, AChangeGivesTheFileTodaysDateOfLastChange) {
    MemoryDisk disk;
    const auto lastChange = [&disk](const std::string& name) {
        const DiskEntry entry = disk.Examine(name);
        return std::to_string(entry.modificationMonth) + "-" +
               std::to_string(entry.modificationDay) + "-" + std::to_string(entry.modificationYear);
    };
    disk.PutFile("/d/A", "a", 1995);
    EXPECT_EQ(lastChange("/d/A"), "12-31-1995");
    disk.SetLastChange("/d/A", {1996, 1, 6});
    EXPECT_EQ(lastChange("/d/A"), "1-6-1996");
    disk.SetToday({1996, 2, 10});
    ASSERT_EQ(disk.Rename("/d/A", "/d/B"), std::nullopt);
    EXPECT_EQ(lastChange("/d/B"), "1-6-1996");
    ASSERT_EQ(disk.ReplaceFileKeepingChangeTime("/d/B", "b"), std::nullopt);
    EXPECT_EQ(disk.FileBytes("/d/B"), "b");
    EXPECT_EQ(lastChange("/d/B"), "1-6-1996");

    std::unique_ptr<DiskFile> file;
    ASSERT_EQ(disk.OpenFile("/d/B", FileAccess::RandomAccess, FileLock::None, file), std::nullopt);
    EXPECT_EQ(lastChange("/d/B"), "1-6-1996");  // opened, not changed
    ASSERT_EQ(file->WriteAt(1, "c"), std::nullopt);
    EXPECT_EQ(lastChange("/d/B"), "2-10-1996");
    disk.SetToday({1996, 3, 1});
    ASSERT_EQ(disk.ReplaceFile("/d/B", "d"), std::nullopt);
    EXPECT_EQ(lastChange("/d/B"), "3-1-1996");
    ASSERT_EQ(disk.OpenFile("/d/C", FileAccess::RandomAccess, FileLock::None, file), std::nullopt);
    EXPECT_EQ(lastChange("/d/C"), "3-1-1996");
}

}  // namespace
}  // namespace glu::testing
