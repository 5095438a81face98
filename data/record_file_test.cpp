/*
 * Runs RecordFile on real files in a scratch directory, using records of ten bytes, the newline
 * included. The tests cover files cut inside a record, appending over a partial record, refused
 * numbers and lengths, and large record numbers.
 */
#include "data/record_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/console.h"
#include "common/file_system.h"
#include "testing/scratch_directory.h"

namespace glu {
namespace {

class RecordFileTest : public ::testing::Test {
  protected:
    // Declared before file, so it is destroyed after it and the file is closed before its
    // directory is removed.
    ScratchDirectory directory;
    RecordFile file{10};
};

TEST_F(RecordFileTest, ATruncatedFileCountsOnlyWholeRecords) {
    ASSERT_EQ(file.OpenForRandomAccess(directory.FileName("R.DAT"), FileLock::None), 0);
    file.WriteRecords(1, "record 01\nrecord 02\nrecord 03\nrecord 04\n");
    file.Close();

    std::int64_t lastCount = 4;
    // Cuts the file one byte at a time: at 39 bytes the fourth record is partial and the count
    // falls to 3.
    for (int length = 40; length >= 0; --length) {
        SCOPED_TRACE(length);
        directory.ResizeFile("R.DAT", static_cast<std::uintmax_t>(length));
        RecordFile cut(10);
        ASSERT_EQ(cut.OpenForReading(directory.FileName("R.DAT")), 0);
        const std::int64_t count = cut.RecordCount();
        EXPECT_EQ(count, length / 10);
        EXPECT_LE(count, lastCount);
        lastCount = count;

        std::string record(10, '-');
        // Number 5 lies past the end even of the uncut file.
        for (std::int64_t number = 1; number <= 5; ++number) {
            EXPECT_EQ(cut.ReadRecord(number, record), number <= count);
        }
        std::string all(50, '-');
        EXPECT_EQ(cut.ReadRecords(1, all), count);
    }
}

TEST_F(RecordFileTest, TheNextRecordOverwritesAPartialRecord) {
    // The three bytes "rec" are no record, so the count is 1 and record 2 goes to offset 10, over
    // them.
    directory.WriteFile("R.DAT", "record 01\nrec");
    ASSERT_EQ(file.OpenForRandomAccess(directory.FileName("R.DAT"), FileLock::None), 0);
    ASSERT_EQ(file.RecordCount(), 1);
    file.WriteRecord(file.RecordCount() + 1, "record 02\n");
    EXPECT_EQ(directory.ReadFile("R.DAT"), "record 01\nrecord 02\n");
    EXPECT_EQ(file.RecordCount(), 2);
}

TEST_F(RecordFileTest, RecordNumbersBelowOneAreRefused) {
    ASSERT_EQ(file.OpenForRandomAccess(directory.FileName("R.DAT"), FileLock::None), 0);
    file.WriteRecord(1, "record 01\n");
    std::string record(10, '-');
    EXPECT_FALSE(file.ReadRecord(0, record));
    EXPECT_FALSE(file.ReadRecord(-1, record));
    // The dashes show that a refused read leaves the buffer untouched.
    EXPECT_EQ(record, std::string(10, '-'));
    EXPECT_THROW(file.WriteRecord(0, "record 00\n"), FatalError);
    EXPECT_THROW(file.WriteRecord(2, "short"), FatalError);
    EXPECT_EQ(directory.ReadFile("R.DAT"), "record 01\n");
}

TEST_F(RecordFileTest, CountsAndNumbersGoPast16Bits) {
    ASSERT_EQ(file.OpenForRandomAccess(directory.FileName("R.DAT"), FileLock::None), 0);
    // Growing the file gives 70000 records without writing them; 70001 is above 65535, the largest
    // 16-bit number.
    directory.ResizeFile("R.DAT", 70000 * 10);
    file.WriteRecord(70001, "record 70k");
    EXPECT_EQ(file.RecordCount(), 70001);
    std::string record(10, '-');
    ASSERT_TRUE(file.ReadRecord(70001, record));
    EXPECT_EQ(record, "record 70k");
}

}  // namespace
}  // namespace glu
