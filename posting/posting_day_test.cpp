/*
 * Runs PostingDay against a real Diary on files in a scratch directory and compares the bytes on
 * disk, not only the values in memory. A test usually writes a daily log, opens the diary, then
 * loads or stores days through the fixture's PostingDay. The expected bytes rest on one layout: a
 * record of 80 bytes for each day, made of six entries of 13 bytes and a line end, with day n at
 * offset (n - 1) * 80. Opening, locking and damaged files are covered by way of the same fixture.
 */
#include "posting/posting_day.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "common/system_disk.h"
#include "testing/record_builder.h"
#include "testing/scratch_directory.h"

namespace glu::posting {
namespace {

using testing::DayBytes;
using testing::EntryOf;

// The files are on the real disk, the year of a daily log file that of its
// last change, today: no day of these tests is later than the last the
// diary knows.
constexpr DiaryDay Today{LastFourDigitYear, 365};

// Six entries of 13 blanks make 78, and the line end brings the record to 80 bytes.
const std::string BlankRecord = std::string(78, ' ') + "\r\n";

// The entries joined without the line end, so the result is compared with the first 78 bytes of a
// record.
std::string Entries(const EventEntries& entries) {
    std::string text;
    for (const EventEntry& entry : entries) text += RecordBytes(entry);
    return text;
}

// A day with readings in the first and last entries.
std::string PostedDay() {
    return DayBytes({{.time = "0730", .bg = "123", .units = "12", .type = "R", .code = "01"},
                     {},
                     {},
                     {},
                     {},
                     {.time = "2200", .bg = "98", .units = "8", .type = "N", .code = "#9"}});
}

// The tests' daily log files hold this year's days, recorded beside them.
int ThisYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

DiaryDay Day(int dayOfYear) {
    return {ThisYear(), dayOfYear};
}

// Each test gets a fresh fixture, and with it its own directory, a diary not yet opened and blank
// usual values.
class PostingDayTest : public ::testing::Test {
  protected:
    // Opens the diary as the posting program does, or as the report does:
    // one that must be there.
    void Open(std::string_view userId = "AB ", bool mustExist = false,
              DiaryAccess access = DiaryAccess::Write) {
        // ASSERT_EQ needs a function that returns void, so the opening itself is in OpenIn, which
        // hands its result back to the tests that expect a failure.
        ASSERT_EQ(OpenIn(diary, directory.DataPath(), userId, mustExist, access), std::nullopt);
    }
    static FileResult OpenIn(Diary& opened, const std::string& dataPath, std::string_view userId,
                             bool mustExist, DiaryAccess access) {
        return mustExist ? opened.OpenExisting(dataPath, userId, access, Today)
                         : opened.Open(dataPath, userId, access, Today);
    }

    // Called before the diary is opened, so that the opening finds both the days and the year they
    // belong to.
    void WriteDailyLog(std::string_view days) const {
        directory.WriteFile("GLUP-AB.DAT", days);
        directory.WriteFile("GLUP-AB.YR", std::to_string(ThisYear()) + "\r\n");
    }

    std::string FileBytes() const { return directory.ReadFile("GLUP-AB.DAT"); }
    // Whole records only: the division drops a partial one at the end, so 239 bytes count as 2.
    std::int64_t RecordCount() const {
        return static_cast<std::int64_t>(directory.FileSize("GLUP-AB.DAT") / 80);
    }

    std::string Repeat(const std::string& record, int count) const {
        std::string text;
        for (int i = 0; i < count; ++i) text += record;
        return text;
    }

    // The disk is declared before the diary, which is built from it; members are built in the
    // order of their declaration.
    ScratchDirectory directory;
    OperatingSystemDisk disk;
    Diary diary{disk};
    PostingDay log;
    EventSetups usualEvents = BlankUserSetupRecord().events;
};

// The same diary is opened for one user after another. The file of the current year has the short
// name alone, while that of another year has the year added, as the second check shows.
TEST_F(PostingDayTest, TheFileIsNamedByTheIdWithoutTrailingBlanks) {
    struct Case {
        const char* userId;
        const char* shortName;
    } cases[] = {{"ABC", "GLUP-ABC"}, {"AB ", "GLUP-AB"}, {"A  ", "GLUP-A"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userId);
        Open(c.userId);
        ASSERT_EQ(log.Store(diary, Day(1)), std::nullopt);
        EXPECT_EQ(diary.ShortNameFor(ThisYear()), c.shortName);
        EXPECT_EQ(diary.ShortNameFor(ThisYear() - 1),
                  std::string(c.shortName) + "-" + std::to_string(ThisYear() - 1));
        EXPECT_TRUE(directory.Exists(std::string(c.shortName) + ".DAT"));
    }
}

TEST_F(PostingDayTest, AFirstPostFillsTheDaysBeforeWithBlankRecords) {
    Open();
    // Opening for writing does not create the daily log; the first Store does.
    EXPECT_FALSE(directory.Exists("GLUP-AB.DAT"));
    log.WorkingEntries()[0] =
        EntryOf({.time = "0730", .bg = "123", .units = "12", .type = "R", .code = "01"});
    ASSERT_EQ(log.Store(diary, Day(10)), std::nullopt);

    // One entry is time 0730, BG 123, units 12 aligned right in three places, type R and code 01:
    // 13 bytes. The other five entries are the 65 blanks.
    const std::string day = "0730123 12R01" + std::string(65, ' ') + "\r\n";
    EXPECT_EQ(FileBytes(), Repeat(BlankRecord, 9) + day);
    EXPECT_EQ(RecordCount(), 10);
    // Store leaves the record it wrote in the buffer, so the buffer matches the file afterwards.
    EXPECT_EQ(RecordBytes(log.RecordBuffer()), day);
    EXPECT_EQ(directory.ReadFile("GLUP-AB.YR"), std::to_string(ThisYear()) + "\r\n");
}

// 365 records of 80 bytes are 29200, so the 364 days before must have been filled in by the one
// Store.
TEST_F(PostingDayTest, TheLastDayOfTheYearInAnEmptyFile) {
    Open();
    log.WorkingEntries()[3] = EntryOf({.time = "1200", .bg = "140"});
    ASSERT_EQ(log.Store(diary, Day(365)), std::nullopt);
    EXPECT_EQ(directory.FileSize("GLUP-AB.DAT"), 29200u);
    EXPECT_EQ(FileBytes().substr(0, 364 * 80), Repeat(BlankRecord, 364));
    // Day 365 starts at 364 * 80 and its fourth entry 3 * 13 = 39 bytes further on. Units, type
    // and code were not given and stay blank.
    EXPECT_EQ(FileBytes().substr(364 * 80 + 39, 13), "1200140      ");
}

// The day is stored without being loaded first, so the record is replaced and not merged: the
// readings PostedDay has in its first and last entries are gone from day 5, and the days around it
// keep theirs.
TEST_F(PostingDayTest, RewritingADayKeepsTheCount) {
    WriteDailyLog(Repeat(PostedDay(), 365));
    Open();
    log.WorkingEntries()[1] = EntryOf({.time = "0900", .bg = "77"});
    ASSERT_EQ(log.Store(diary, Day(5)), std::nullopt);
    EXPECT_EQ(RecordCount(), 365);

    std::string expected = Repeat(PostedDay(), 365);
    expected.replace(4 * 80, 80, std::string(13, ' ') + "0900 77" + std::string(58, ' ') + "\r\n");
    EXPECT_EQ(FileBytes(), expected);
}

// Storing a day that the year does not have fails and leaves the file as it was, whereas loading
// one gives an empty day. The 1991 case has a valid day number, so there it is the year that is
// tested.
TEST_F(PostingDayTest, DaysOutsideTheYearAreNotStored) {
    WriteDailyLog(PostedDay());
    Open();
    log.WorkingEntries()[0] =
        EntryOf({.time = "0730", .bg = "123", .units = "12", .type = "R", .code = "01"});
    for (const DiaryDay day : {Day(0), Day(-1), Day(367), Day(40000), DiaryDay{1991, 1}}) {
        SCOPED_TRACE(day.dayOfYear);
        EXPECT_TRUE(log.Store(diary, day).has_value());
    }
    EXPECT_EQ(FileBytes(), PostedDay());
}

// Three whole records are followed by 18 bytes of a fourth. The gap starts at the last whole
// record, byte 240, so days 4 and 5 are filled over the remnant; day 6 is blank too because no
// working entry was set.
TEST_F(PostingDayTest, AGapAfterAPartialRecordOverwritesIt) {
    WriteDailyLog(Repeat(PostedDay(), 3) + "0730123 12R01 lost");
    Open();
    ASSERT_EQ(log.Store(diary, Day(6)), std::nullopt);
    EXPECT_EQ(FileBytes(), Repeat(PostedDay(), 3) + Repeat(BlankRecord, 3));
}

TEST_F(PostingDayTest, AMissingDayAndABlankRecordLoadAlike) {
    WriteDailyLog(Repeat(PostedDay(), 149) + BlankRecord);
    Open("AB ", true, DiaryAccess::Read);
    // Day 150 is a blank record in the file, 200 and 366 lie past its end, and 0 and 367 are no
    // days of a year.
    for (std::int64_t recordNo : {150, 200, 366, 0, 367}) {
        SCOPED_TRACE(recordNo);
        // Filled before each load, so that a load that left the old entries in place would be
        // noticed.
        log.WorkingEntries()[0] =
            EntryOf({.time = "0100", .bg = "1", .units = "1", .type = "X", .code = "XX"});
        EXPECT_EQ(log.Load(diary, Day(static_cast<int>(recordNo)), EntryFill::Stored, usualEvents),
                  std::nullopt);
        EXPECT_EQ(Entries(log.WorkingEntries()), std::string(78, ' '));
        EXPECT_EQ(RecordBytes(log.RecordBuffer()), BlankRecord);
    }
    // Loading past the end adds no records to the file.
    EXPECT_EQ(directory.FileSize("GLUP-AB.DAT"), 150u * 80);
}

// The match is exact, so a lower-case n gives the stored day and not the usual values.
TEST(EntryFillTest, EachEntryModeFillsAsThePostingScreenTakesIt) {
    const struct {
        const char* mode;
        EntryFill fill;
    } cases[] = {
        {"A", EntryFill::Blank},  {"N", EntryFill::UsualValues}, {"U", EntryFill::Stored},
        {"S", EntryFill::Stored}, {"n", EntryFill::Stored},      {"", EntryFill::Stored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(EntryFillOf(c.mode), c.fill);
    }
}

TEST_F(PostingDayTest, TheFillModeDecidesTheWorkingEntries) {
    WriteDailyLog(PostedDay());
    SetFieldText(usualEvents[0].usualTime, "0745");
    SetFieldRightAligned(usualEvents[0].usualUnits, "10");
    SetFieldText(usualEvents[0].usualType, "R");
    SetFieldText(usualEvents[0].usualCode, "AB");
    Open();

    ASSERT_EQ(log.Load(diary, Day(1), EntryFill::Stored, usualEvents), std::nullopt);
    EXPECT_EQ(Entries(log.WorkingEntries()), PostedDay().substr(0, 78));

    ASSERT_EQ(log.Load(diary, Day(1), EntryFill::Blank, usualEvents), std::nullopt);
    EXPECT_EQ(Entries(log.WorkingEntries()), std::string(78, ' '));
    // The buffer still holds the posted day although the entries are blank; the posting program
    // relies on this to see whether a day was posted before.
    EXPECT_EQ(RecordBytes(log.RecordBuffer()), PostedDay());

    // The usual values, and blank BG whatever the day holds.
    ASSERT_EQ(log.Load(diary, Day(1), EntryFill::UsualValues, usualEvents), std::nullopt);
    // Time 0745, three blanks for the BG, units 10 aligned right in three places, then type R and
    // code AB.
    EXPECT_EQ(Entries(log.WorkingEntries()), "0745    10RAB" + std::string(65, ' '));
    // Day 2 has no record in this file of one day, and the fill is the same.
    ASSERT_EQ(log.Load(diary, Day(2), EntryFill::UsualValues, usualEvents), std::nullopt);
    EXPECT_EQ(Entries(log.WorkingEntries()), "0745    10RAB" + std::string(65, ' '));

    ASSERT_EQ(log.Load(diary, Day(1), EntryFill::UsualValues, usualEvents), std::nullopt);
    ASSERT_EQ(log.Store(diary, Day(1)), std::nullopt);
    // The stored day is replaced whole: the readings of 0730 and 2200 are both gone.
    EXPECT_EQ(FileBytes(), "0745    10RAB" + std::string(65, ' ') + "\r\n");
}

TEST_F(PostingDayTest, FieldsAreReadAsStored) {
    std::string odd = PostedDay();
    // The length is given because the text holds zero bytes, at the first of which a plain literal
    // would end. Offset 4 follows the four bytes of the time; offset 20 below is 13 for the first
    // entry, 4 for the time and 3 for the BG.
    odd.replace(4, 3, std::string("\0x\0", 3));  // BG of entry 1
    odd.replace(20, 3, "abc");                   // units of entry 2
    WriteDailyLog(odd);
    Open("AB ", true, DiaryAccess::Read);
    ASSERT_EQ(log.Load(diary, Day(1), EntryFill::Stored, usualEvents), std::nullopt);
    EXPECT_EQ(Entries(log.WorkingEntries()), odd.substr(0, 78));
    EXPECT_EQ(FieldText(log.WorkingEntries()[1].units), "abc");
}

// Too long a file is refused for reading as for writing, with the full name and the count of days
// in the failure.
TEST_F(PostingDayTest, AFileLongerThanAYearIsRefusedAndLeftAlone) {
    WriteDailyLog(Repeat(PostedDay(), 400));
    for (const DiaryAccess access : {DiaryAccess::Read, DiaryAccess::Write}) {
        const auto failure = diary.Open(directory.DataPath(), "AB ", access, Today);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->fileName, directory.DataPath() + "GLUP-AB.DAT");
        EXPECT_EQ(failure->reason, "holds 400 days, more than a year has");
    }
    EXPECT_EQ(FileBytes(), Repeat(PostedDay(), 400));
}

TEST_F(PostingDayTest, ATruncatedFileNeverFailsAndCountsOnlyGoDown) {
    const std::string days = PostedDay() + PostedDay() + PostedDay();
    std::int64_t lastCount = 3;
    // The test comes before the decrement, so the body runs for 239 down to 0 bytes and the
    // unsigned length is not used after it wraps.
    for (std::size_t length = days.size(); length-- > 0;) {
        SCOPED_TRACE(length);
        WriteDailyLog(days.substr(0, length));
        // A new diary for each length, gone before the file is written again.
        Diary cut(disk);
        ASSERT_EQ(cut.OpenExisting(directory.DataPath(), "AB ", DiaryAccess::Read, Today),
                  std::nullopt);
        PostingDay cutDay;
        const std::int64_t count = RecordCount();
        EXPECT_EQ(count, static_cast<std::int64_t>(length / 80));
        EXPECT_LE(count, lastCount);
        lastCount = count;
        for (std::int64_t recordNo = 1; recordNo <= 3; ++recordNo) {
            ASSERT_EQ(
                cutDay.Load(cut, Day(static_cast<int>(recordNo)), EntryFill::Stored, usualEvents),
                std::nullopt);
            // A record cut short by even one byte counts as missing: at 239 bytes day 3 loads
            // blank, while days 1 and 2 load whole.
            EXPECT_EQ(Entries(cutDay.WorkingEntries()),
                      recordNo <= count ? PostedDay().substr(0, 78) : std::string(78, ' '));
        }
    }
}

TEST_F(PostingDayTest, FailedOpensGiveTheNumberAndTheFullName) {
    struct Case {
        const char* what;
        std::string dataPath;
        bool mustExist;
        int errorNumber;
        const char* file;  // the writer's lock is the first file it opens
    } cases[] = {
        {"a user who never posted", directory.DataPath(), true, ErrorFileNotFound, "GLUP-AB.DAT"},
        {"a missing directory", directory.DataPath() + "none/", false, ErrorPathNotFound,
         "GLUP-AB.LCK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const DiaryAccess access : {DiaryAccess::Read, DiaryAccess::Write}) {
            // The file expected in this case is the writer's lock, so it is tried for writing
            // only.
            if (!c.mustExist && access == DiaryAccess::Read) continue;
            const auto failure = OpenIn(diary, c.dataPath, "AB ", c.mustExist, access);
            ASSERT_TRUE(failure.has_value());
            EXPECT_EQ(failure->errorNumber, c.errorNumber);
            EXPECT_EQ(failure->fileName, c.dataPath + c.file);
        }
    }
    // The failed openings left no daily log behind.
    EXPECT_FALSE(directory.Exists("GLUP-AB.DAT"));
}

TEST_F(PostingDayTest, OneWriterPerFileAndReadersAlongside) {
    Open("AB ");
    Diary secondWriter(disk);
    const auto refused = secondWriter.Open(directory.DataPath(), "AB ", DiaryAccess::Write, Today);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->errorNumber, ErrorFileAlreadyOpen);

    Diary reader(disk);
    // The day is stored first because OpenExisting needs the file to be there; the reader then
    // opens it while the writer still holds it.
    ASSERT_EQ(log.Store(diary, Day(1)), std::nullopt);
    EXPECT_EQ(reader.OpenExisting(directory.DataPath(), "AB ", DiaryAccess::Read, Today),
              std::nullopt);

    // The same user again, then the next user: the file held is closed first.
    Open("AB ");
    Open("CD ");
    // The opening refused above now succeeds, since the first diary gave up this user's file when
    // it went on to the next.
    EXPECT_EQ(secondWriter.Open(directory.DataPath(), "AB ", DiaryAccess::Write, Today),
              std::nullopt);
}

}  // namespace
}  // namespace glu::posting
