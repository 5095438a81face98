/*
 * Checks DailyLogFile byte by byte against files in a scratch directory. A day is an 80-byte
 * record, six entries of 13 bytes and then CR and LF, so day n starts at (n - 1) * 80. Tests load
 * or fill the working entries and compare them, the record buffer and the file with texts built by
 * the helpers. Working entries stay as they are until changed or loaded again, so what one step
 * leaves there is what the next StoreDay takes.
 */
#include "data/daily_log_file.h"

#include <gtest/gtest.h>

#include <string>

#include "data/scratch_directory.h"

namespace glu {
namespace {

const std::string BlankRecord = std::string(78, ' ') + "\r\n";

// Joins the six entries without the line end, 78 bytes, so the result compares with the first 78
// bytes of a record.
std::string Entries(const EventEntries& entries) {
    std::string text;
    for (const EventEntry& entry : entries) text += RecordBytes(entry);
    return text;
}

// BG and units are padded on the left, the other fields on the right: a BG of "98" becomes " 98".
// A full entry reads "0730123 12R01", 4 + 3 + 3 + 1 + 2 bytes.
EventEntry MakeEntry(std::string_view time, std::string_view bg, std::string_view units,
                     std::string_view type, std::string_view code) {
    EventEntry entry;
    SetFieldText(entry.time, time);
    SetFieldRightAligned(entry.bg, bg);
    SetFieldRightAligned(entry.units, units);
    SetFieldText(entry.insulinType, type);
    SetFieldText(entry.userCode, code);
    return entry;
}

// A day with readings in the first and last entries.
std::string PostedDay() {
    DayRecord day = BlankDayRecord();
    day.entries[0] = MakeEntry("0730", "123", "12", "R", "01");
    day.entries[5] = MakeEntry("2200", "98", "8", "N", "#9");
    return std::string(RecordBytes(day));
}

class DailyLogFileTest : public ::testing::Test {
  protected:
    void Open(std::string_view userId = "AB ", bool mustExist = false,
              FileLock lock = FileLock::Exclusive) {
        ASSERT_EQ(log.OpenDailyLogFile(directory.DataPath(), userId, mustExist, lock),
                  std::nullopt);
    }

    std::string FileBytes() const { return directory.ReadFile("GLUP-AB.DAT"); }

    std::string Repeat(const std::string& record, int count) const {
        std::string text;
        for (int i = 0; i < count; ++i) text += record;
        return text;
    }

    ScratchDirectory directory;
    DailyLogFile log;
    EventSetups usualEvents = BlankUserSetupRecord().events;
};

TEST_F(DailyLogFileTest, TheFileIsNamedByTheIdWithoutTrailingBlanks) {
    struct Case {
        const char* userId;
        const char* shortName;
    } cases[] = {{"ABC", "GLUP-ABC"}, {"AB ", "GLUP-AB"}, {"A  ", "GLUP-A"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userId);
        Open(c.userId);
        EXPECT_EQ(log.ShortName(), c.shortName);
        EXPECT_TRUE(directory.Exists(std::string(c.shortName) + ".DAT"));
    }
}

TEST_F(DailyLogFileTest, AFirstPostFillsTheDaysBeforeWithBlankRecords) {
    Open();
    EXPECT_EQ(log.RecordCount(), 0);
    log.WorkingEntries()[0] = MakeEntry("0730", "123", "12", "R", "01");
    ASSERT_TRUE(log.StoreDay(10));  // 01-10-97

    // 13 bytes of entry, 65 blanks for the other five and the 2-byte line end make 80.
    const std::string day = "0730123 12R01" + std::string(65, ' ') + "\r\n";
    EXPECT_EQ(FileBytes(), Repeat(BlankRecord, 9) + day);
    EXPECT_EQ(log.RecordCount(), 10);
    EXPECT_EQ(RecordBytes(log.RecordBuffer()), day);
}

TEST_F(DailyLogFileTest, TheLastDayOfTheYearInAnEmptyFile) {
    Open();
    log.WorkingEntries()[3] = MakeEntry("1200", "140", "", "", "");
    ASSERT_TRUE(log.StoreDay(365));  // 12-31-97
    EXPECT_EQ(directory.FileSize("GLUP-AB.DAT"), 29200u);
    EXPECT_EQ(log.RecordCount(), 365);
    EXPECT_EQ(FileBytes().substr(0, 364 * 80), Repeat(BlankRecord, 364));
    // Entry index 3 starts 3 * 13 = 39 bytes into the record, and day 365 starts at 364 * 80 =
    // 29120. Units, type and code were given empty and show as 6 blanks.
    EXPECT_EQ(FileBytes().substr(364 * 80 + 39, 13), "1200140      ");
}

TEST_F(DailyLogFileTest, RewritingADayKeepsTheCount) {
    directory.WriteFile("GLUP-AB.DAT", Repeat(PostedDay(), 365));
    Open();
    // No day was loaded, so the other five working entries are still blank and the expected record
    // keeps neither posted reading.
    log.WorkingEntries()[1] = MakeEntry("0900", "77", "", "", "");
    ASSERT_TRUE(log.StoreDay(5));
    EXPECT_EQ(log.RecordCount(), 365);

    std::string expected = Repeat(PostedDay(), 365);
    // Day 5 starts at 4 * 80 = 320. The 13 leading blanks are the first entry, and 13 + 7 + 58 + 2
    // = 80.
    expected.replace(4 * 80, 80, std::string(13, ' ') + "0900 77" + std::string(58, ' ') + "\r\n");
    EXPECT_EQ(FileBytes(), expected);
}

TEST_F(DailyLogFileTest, DaysOutsideTheYearAreNotStored) {
    directory.WriteFile("GLUP-AB.DAT", PostedDay());
    Open();
    log.WorkingEntries()[0] = MakeEntry("0730", "123", "12", "R", "01");
    // 366 is the last day of a leap year, so 367 is the first number too high.
    for (std::int64_t recordNo : {0, -1, 367, 40000}) {
        SCOPED_TRACE(recordNo);
        EXPECT_FALSE(log.StoreDay(recordNo));
    }
    EXPECT_EQ(FileBytes(), PostedDay());
    EXPECT_EQ(log.RecordCount(), 1);
}

TEST_F(DailyLogFileTest, AGapAfterAPartialRecordOverwritesIt) {
    // The tail is 18 bytes, less than a record, so the count is 3 and day 4 belongs at byte 240,
    // where the tail begins. Nothing was put in the working entries, so day 6 is expected as blank
    // as the gap of days 4 and 5.
    directory.WriteFile("GLUP-AB.DAT", Repeat(PostedDay(), 3) + "0730123 12R01 lost");
    Open();
    ASSERT_EQ(log.RecordCount(), 3);
    ASSERT_TRUE(log.StoreDay(6));
    EXPECT_EQ(FileBytes(), Repeat(PostedDay(), 3) + Repeat(BlankRecord, 3));
    EXPECT_EQ(log.RecordCount(), 6);
}

TEST_F(DailyLogFileTest, AMissingDayAndABlankRecordLoadAlike) {
    directory.WriteFile("GLUP-AB.DAT", Repeat(PostedDay(), 149) + BlankRecord);
    Open("AB ", true, FileLock::None);
    ASSERT_EQ(log.RecordCount(), 150);
    // 150 is a stored blank record, 200 and 366 lie past the end of the file, and 0 and 367 are
    // outside any year.
    for (std::int64_t recordNo : {150, 200, 366, 0, 367}) {
        SCOPED_TRACE(recordNo);
        // Leftovers for the load to replace; without them a load that did nothing could pass.
        log.WorkingEntries()[0] = MakeEntry("0100", "1", "1", "X", "XX");
        log.LoadDay(recordNo, "", usualEvents);
        EXPECT_EQ(Entries(log.WorkingEntries()), std::string(78, ' '));
        EXPECT_EQ(RecordBytes(log.RecordBuffer()), BlankRecord);
    }
    EXPECT_EQ(log.RecordCount(), 150);
    EXPECT_EQ(directory.FileSize("GLUP-AB.DAT"), 150u * 80);
}

TEST_F(DailyLogFileTest, TheFillModeDecidesTheWorkingEntries) {
    directory.WriteFile("GLUP-AB.DAT", PostedDay());
    SetFieldText(usualEvents[0].usualTime, "0745");
    SetFieldRightAligned(usualEvents[0].usualUnits, "10");
    SetFieldText(usualEvents[0].usualType, "R");
    SetFieldText(usualEvents[0].usualCode, "AB");
    Open();

    log.LoadDay(1, "", usualEvents);
    EXPECT_EQ(Entries(log.WorkingEntries()), PostedDay().substr(0, 78));

    // The stored day still goes into the record buffer; only the working entries are blanked.
    log.LoadDay(1, "A", usualEvents);
    EXPECT_EQ(Entries(log.WorkingEntries()), std::string(78, ' '));
    EXPECT_EQ(RecordBytes(log.RecordBuffer()), PostedDay());

    // The usual values, and blank BG whatever the day holds.
    log.LoadDay(1, "N", usualEvents);
    EXPECT_EQ(Entries(log.WorkingEntries()), "0745    10RAB" + std::string(65, ' '));
    log.LoadDay(2, "N", usualEvents);
    EXPECT_EQ(Entries(log.WorkingEntries()), "0745    10RAB" + std::string(65, ' '));

    // Storing after an "N" load replaces the posted day with the usual values, so its BG of 123 is
    // gone from the expected bytes.
    log.LoadDay(1, "N", usualEvents);
    ASSERT_TRUE(log.StoreDay(1));
    EXPECT_EQ(FileBytes(), "0745    10RAB" + std::string(65, ' ') + "\r\n");
}

TEST_F(DailyLogFileTest, FieldsAreReadAsStored) {
    // Offset 4 is the BG of the first entry, behind its 4-byte time; offset 20 is 13 + 7, the
    // units of the second. The explicit length 3 keeps the NULs in the string.
    std::string odd = PostedDay();
    odd.replace(4, 3, std::string("\0x\0", 3));  // BG of entry 1
    odd.replace(20, 3, "abc");                   // units of entry 2
    directory.WriteFile("GLUP-AB.DAT", odd);
    Open("AB ", true, FileLock::None);
    log.LoadDay(1, "", usualEvents);
    EXPECT_EQ(Entries(log.WorkingEntries()), odd.substr(0, 78));
    EXPECT_EQ(FieldText(log.WorkingEntries()[1].units), "abc");
}

TEST_F(DailyLogFileTest, AFileLongerThanAYear) {
    directory.WriteFile("GLUP-AB.DAT", Repeat(PostedDay(), 400));
    Open();
    EXPECT_EQ(log.RecordCount(), 400);
    log.LoadDay(366, "", usualEvents);
    EXPECT_EQ(Entries(log.WorkingEntries()), PostedDay().substr(0, 78));
    // Record 367 is in this file but is no day of a year, so blank entries are expected. They stay
    // in the working entries for the store below, which is why day 366 is then compared with a
    // blank record.
    log.LoadDay(367, "", usualEvents);
    EXPECT_EQ(Entries(log.WorkingEntries()), std::string(78, ' '));

    ASSERT_TRUE(log.StoreDay(366));
    EXPECT_EQ(log.RecordCount(), 400);
    EXPECT_EQ(FileBytes().substr(365 * 80, 80), BlankRecord);
    EXPECT_EQ(directory.FileSize("GLUP-AB.DAT"), 400u * 80);
}

TEST_F(DailyLogFileTest, ATruncatedFileNeverFailsAndCountsOnlyGoDown) {
    const std::string days = PostedDay() + PostedDay() + PostedDay();
    std::int64_t lastCount = 3;
    // The comparison comes before the decrement, so the body sees 239 down to 0 and never a
    // wrapped value. For example, 239 bytes hold 2 whole records, 159 hold 1 and 79 none.
    for (std::size_t length = days.size(); length-- > 0;) {
        SCOPED_TRACE(length);
        directory.WriteFile("GLUP-AB.DAT", days.substr(0, length));
        DailyLogFile cut;
        ASSERT_EQ(cut.OpenDailyLogFile(directory.DataPath(), "AB ", true, FileLock::None),
                  std::nullopt);
        const std::int64_t count = cut.RecordCount();
        EXPECT_EQ(count, static_cast<std::int64_t>(length / 80));
        EXPECT_LE(count, lastCount);
        lastCount = count;
        for (std::int64_t recordNo = 1; recordNo <= 3; ++recordNo) {
            cut.LoadDay(recordNo, "", usualEvents);
            EXPECT_EQ(Entries(cut.WorkingEntries()),
                      recordNo <= count ? PostedDay().substr(0, 78) : std::string(78, ' '));
        }
    }
}

TEST_F(DailyLogFileTest, FailedOpensGiveTheNumberAndTheFullName) {
    struct Case {
        const char* what;
        std::string dataPath;
        bool mustExist;
        int errorNumber;
    } cases[] = {
        {"a user who never posted", directory.DataPath(), true, ErrorFileNotFound},
        {"a missing directory", directory.DataPath() + "none/", false, ErrorPathNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto failure = log.OpenDailyLogFile(c.dataPath, "AB ", c.mustExist, FileLock::None);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->errorNumber, c.errorNumber);
        EXPECT_EQ(failure->fileName, c.dataPath + "GLUP-AB.DAT");
        EXPECT_EQ(log.RecordCount(), 0);
    }
    // Asking for a file that must exist is not to create it.
    EXPECT_FALSE(directory.Exists("GLUP-AB.DAT"));
}

TEST_F(DailyLogFileTest, OneWriterPerFileAndReadersAlongside) {
    Open("AB ");
    DailyLogFile secondWriter;
    const auto refused =
        secondWriter.OpenDailyLogFile(directory.DataPath(), "AB ", false, FileLock::Exclusive);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->errorNumber, ErrorFileAlreadyOpen);

    DailyLogFile reader;
    EXPECT_EQ(reader.OpenDailyLogFile(directory.DataPath(), "AB ", true, FileLock::None),
              std::nullopt);

    // The same user again, then the next user: the file held is closed first.
    Open("AB ");
    // Moving on to CD frees AB, which the second writer was refused above and can now take.
    Open("CD ");
    EXPECT_EQ(
        secondWriter.OpenDailyLogFile(directory.DataPath(), "AB ", false, FileLock::Exclusive),
        std::nullopt);
}

}  // namespace
}  // namespace glu
