/*
 * Drives RecordFile through its public calls, mostly on the operating system's disk in a scratch
 * directory, and in the last test on a memory disk that is told to fail. Files are set up or
 * changed behind the class's back, by resizing them or writing raw bytes, and afterwards the tests
 * compare the counts, the records read and the bytes left in the file. An operation that succeeds
 * gives std::nullopt; a failure is compared whole, with its error number, file name and, where
 * there is one, its text.
 */
#include "data/record_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/system_disk.h"
#include "testing/file_results.h"
#include "testing/file_size_limit.h"
#include "testing/memory_disk.h"
#include "testing/scratch_directory.h"

namespace glu {
namespace {

using testing::ErrorNumber;

class RecordFileTest : public ::testing::Test {
  protected:
    // The count of whole records; a failure fails the test.
    static std::int64_t Count(const RecordFile& records) {
        // No file has -1 records, so a count that was never set cannot pass for that of an empty
        // file.
        std::int64_t count = -1;
        EXPECT_EQ(records.CountRecords(count), std::nullopt);
        return count;
    }
    // Whether the record was read; a failure fails the test.
    static bool Read(const RecordFile& records, std::int64_t number, std::string& record) {
        // EXPECT rather than ASSERT here and in Count: a fatal assertion returns without a value,
        // which a function with a result cannot do.
        bool read = false;
        EXPECT_EQ(records.ReadRecord(number, record, read), std::nullopt);
        return read;
    }

    // Members are destroyed in reverse order, so the file goes first, while the disk it points to
    // and the directory it lies in still exist.
    ScratchDirectory directory;
    OperatingSystemDisk disk;
    RecordFile file{10, disk};
};

TEST_F(RecordFileTest, ATruncatedFileCountsOnlyWholeRecords) {
    ASSERT_EQ(ErrorNumber(file.OpenForRandomAccess(directory.FileName("R.DAT"), FileLock::None)),
              0);
    ASSERT_EQ(file.WriteRecords(1, "record 01\nrecord 02\nrecord 03\nrecord 04\n"), std::nullopt);
    file.Close();

    // The count may only fall as the file is shortened a byte at a time: 4 at 40 bytes, 3 from 39
    // down to 30, and 0 from 9 bytes down.
    std::int64_t lastCount = 4;
    for (int length = 40; length >= 0; --length) {
        SCOPED_TRACE(length);
        directory.ResizeFile("R.DAT", static_cast<std::uintmax_t>(length));
        RecordFile cut(10, disk);
        ASSERT_EQ(ErrorNumber(cut.OpenForReading(directory.FileName("R.DAT"))), 0);
        const std::int64_t count = Count(cut);
        EXPECT_EQ(count, length / 10);
        EXPECT_LE(count, lastCount);
        lastCount = count;

        // Number 5 lies beyond even the uncut file, so the reads cross the end at each length;
        // beyond it Read gives false without a failure.
        std::string record(10, '-');
        for (std::int64_t number = 1; number <= 5; ++number) {
            EXPECT_EQ(Read(cut, number, record), number <= count);
        }
        // Room for five records where the file has four at most, so this read always runs into the
        // end and must report the whole records it got, not the size of the buffer.
        std::string all(50, '-');
        std::int64_t read = -1;
        EXPECT_EQ(cut.ReadRecords(1, all, read), std::nullopt);
        EXPECT_EQ(read, count);
    }
}

TEST_F(RecordFileTest, TheNextRecordOverwritesAPartialRecord) {
    // Thirteen bytes: 13 / 10 counts one record, so record 2 starts at byte 10, covers the three
    // stray bytes and leaves a file of exactly 20.
    directory.WriteFile("R.DAT", "record 01\nrec");
    ASSERT_EQ(ErrorNumber(file.OpenForRandomAccess(directory.FileName("R.DAT"), FileLock::None)),
              0);
    ASSERT_EQ(Count(file), 1);
    ASSERT_EQ(file.WriteRecords(Count(file) + 1, "record 02\n"), std::nullopt);
    EXPECT_EQ(directory.ReadFile("R.DAT"), "record 01\nrecord 02\n");
    EXPECT_EQ(Count(file), 2);
}

// A full disk takes part of a write and refuses the rest; the part is cut off
// again, so the file keeps whole records. The size limit stops a write as
// the full disk does.
TEST_F(RecordFileTest, AWriteThatFailsPartWayLeavesTheFileAtItsLengthBefore) {
    directory.WriteFile("GLUP-AB.DAT", std::string(960, 'r'));  // twelve records of 80 bytes
    RecordFile days(80, disk);
    ASSERT_EQ(days.OpenForRandomAccess(directory.FileName("GLUP-AB.DAT"), FileLock::None),
              std::nullopt);
    const struct {
        const char* what;
        std::int64_t first;
        std::size_t length;
    } cases[] = {
        {"two records at the end, half of one lands", 13, 160},
        {"a gap and a record after the end", 14, 80},
        {"a rewrite of the last record running past the limit", 12, 160},
    };
    // The limit of 1000 leaves 40 bytes after the 960. Record 13 starts at 960, so 40 of its 80
    // bytes land; record 14 would start at 1040, beyond the limit; the write from record 12 starts
    // at 880, so 120 bytes land, 40 of them past the old end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FileResult failure;
        {
            // The limit lives only in this block, so the checks and the write after the loop run
            // without it.
            const testing::FileSizeLimit limit(1000);
            failure = days.WriteRecords(c.first, std::string(c.length, 'n'));
        }
        EXPECT_EQ(failure, (FileFailure{ErrorPathFileAccess, directory.FileName("GLUP-AB.DAT"),
                                        "File too large"}));
        EXPECT_EQ(Count(days), 12);
        EXPECT_EQ(directory.FileSize("GLUP-AB.DAT"), 960u);
    }
    // The rewrite's part within the file stays where it landed; the next
    // record goes where the count of whole records says.
    ASSERT_EQ(days.WriteRecords(13, std::string(80, 'n')), std::nullopt);
    // The 880 bytes are records 1 to 11; the 160 are record 12, rewritten by the last case, and
    // record 13, written just now.
    EXPECT_EQ(directory.ReadFile("GLUP-AB.DAT"), std::string(880, 'r') + std::string(160, 'n'));
}

TEST_F(RecordFileTest, RecordNumbersBelowOneAreRefused) {
    ASSERT_EQ(ErrorNumber(file.OpenForRandomAccess(directory.FileName("R.DAT"), FileLock::None)),
              0);
    ASSERT_EQ(file.WriteRecords(1, "record 01\n"), std::nullopt);
    std::string record(10, '-');
    // Reading a number below one is like reading beyond the end: no record and no failure, with
    // the buffer left alone. Writing there is a failure.
    EXPECT_FALSE(Read(file, 0, record));
    EXPECT_FALSE(Read(file, -1, record));
    EXPECT_EQ(record, std::string(10, '-'));
    const FileFailure refused{ErrorPathFileAccess, directory.FileName("R.DAT"),
                              "bad record number or length"};
    EXPECT_EQ(file.WriteRecords(0, "record 00\n"), refused);
    // Five bytes are no whole number of ten-byte records, so the length is refused though the
    // record number is good.
    EXPECT_EQ(file.WriteRecords(2, "short"), refused);
    EXPECT_EQ(directory.ReadFile("R.DAT"), "record 01\n");
}

TEST_F(RecordFileTest, CountsAndNumbersGoPast16Bits) {
    ASSERT_EQ(ErrorNumber(file.OpenForRandomAccess(directory.FileName("R.DAT"), FileLock::None)),
              0);
    // The file is lengthened while it is open, and the count follows from its length. Cut to 16
    // bits, 70001 would come out as 4465.
    directory.ResizeFile("R.DAT", 70000 * 10);
    ASSERT_EQ(file.WriteRecords(70001, "record 70k"), std::nullopt);
    EXPECT_EQ(Count(file), 70001);
    std::string record(10, '-');
    ASSERT_TRUE(Read(file, 70001, record));
    EXPECT_EQ(record, "record 70k");
}

// A failed read or write gives back its number and the file, and a failed
// write leaves the records as they were, the part of it a full disk took
// cut off again.
TEST(RecordFileFaultTest, AFailedReadOrWriteIsGivenBackAndChangesNothing) {
    // With tornBytes at 14, record 2 lands whole with four bytes of record 3, so the write must
    // take back even a complete record. The I/O errors name no number and use the fault's default.
    const struct {
        const char* what;
        testing::DiskFault fault;
        bool writes;
    } cases[] = {
        {"a full disk at the write",
         {.on = testing::DiskFault::On::Changes, .errorNumber = ErrorDiskFull},
         true},
        {"a full disk that took part of the write",
         {.on = testing::DiskFault::On::Changes, .errorNumber = ErrorDiskFull, .tornBytes = 14},
         true},
        {"an I/O error at the write", {.on = testing::DiskFault::On::Changes}, true},
        {"an I/O error at the read", {.on = testing::DiskFault::On::Reads}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new disk for each case, so that the number of faults hit and the bytes compared belong
        // to that case alone.
        testing::MemoryDisk disk;
        disk.PutFile("/d/R.DAT", "record 01\n");
        RecordFile file(10, disk);
        ASSERT_EQ(file.OpenForRandomAccess("/d/R.DAT", FileLock::None), std::nullopt);
        disk.SetFault(c.fault);
        const FileFailure expected{c.fault.errorNumber, "/d/R.DAT"};
        std::string record(10, '-');
        // Starts as true so that the failed read has to set it to false itself.
        bool read = true;
        if (c.writes) {
            EXPECT_EQ(file.WriteRecords(2, "record 2a\nrecord 3a\n"), expected);
        } else {
            EXPECT_EQ(file.ReadRecord(1, record, read), expected);
            EXPECT_FALSE(read);
        }
        // One hit shows that the operation did meet the fault, and that it struck once only.
        EXPECT_EQ(disk.FaultsHit(), 1);
        EXPECT_EQ(disk.FileBytes("/d/R.DAT"), "record 01\n");
        // The fault was transient: the next operation goes through.
        EXPECT_EQ(file.ReadRecord(1, record, read), std::nullopt);
        EXPECT_EQ(record, "record 01\n");
    }
}

}  // namespace
}  // namespace glu
