/*
 * Runs DiaryReader and OpenCommandLineDiary on real files in a scratch directory. The builders
 * make records whose content tells their place, so a comparison of bytes shows which record was
 * read. The look-up is checked against UserSetupFile, which serves as the reference. Other tests
 * check blank days, error numbers and messages, and that reading beside a writer's locks leaves
 * the directory as it was.
 */
#include "data/diary_reader.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "common/command_line.h"
#include "common/system_disk.h"
#include "testing/record_builder.h"
#include "testing/scratch_directory.h"

namespace glu {
namespace {

using testing::DayBytes;
using testing::UserSetupBytes;

std::string StoredUser(std::string id, std::string name) {
    return UserSetupBytes({{.id = std::move(id), .name = std::move(name)}});
}

// A day whose first reading is its record number.
std::string NumberedDay(int number) {
    // The number must fit the three characters of a reading. The code in the sixth entry makes a
    // comparison of bytes cover more than the first one.
    return DayBytes({{.bg = std::to_string(number)}, {}, {}, {}, {}, {.code = "#9"}});
}

// The tests' files are written this year: a file without a recorded year
// holds this year's days.
DiaryDay Day(int dayOfYear) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900, so 126 becomes 2026.
    return {local.tm_year + 1900, dayOfYear};
}

// Record n starts at byte (n - 1) * 80, so three days make 240 bytes and the third starts at byte
// 160.
std::string NumberedDays(int count) {
    std::string days;
    for (int number = 1; number <= count; ++number) days += NumberedDay(number);
    return days;
}

// How many entries the directory holds.
std::ptrdiff_t EntryCount(const std::string& directory) {
    return std::distance(std::filesystem::directory_iterator(directory),
                         std::filesystem::directory_iterator());
}

// One reader serves a whole test and may be opened again within it. The disk is declared before
// the reader that uses it, so it is built first and destroyed last.
class DiaryReaderTest : public ::testing::Test {
  protected:
    bool Find(std::string_view key) {
        bool found = false;
        // A file error fails the test here, so a false result means only that the ID is not in the
        // file. EXPECT is used because ASSERT cannot return from a function that has a result.
        EXPECT_EQ(diary.FindUserSetup(key, found), std::nullopt);
        return found;
    }

    ScratchDirectory directory;
    OperatingSystemDisk disk;
    DiaryReader diary{disk};
};

TEST_F(DiaryReaderTest, FindsTheUserAsTheSetUpFileDoes) {
    // A partial record at the end is no record.
    directory.WriteFile(UserSetupFileName, StoredUser("AB", "Ann") + StoredUser("ABC", "Abe") +
                                               StoredUser("AB", "Al") + StoredUser(" A", "Ada") +
                                               StoredUser("Z", "Zoe").substr(0, 100));
    ASSERT_EQ(diary.OpenUserSetupFile(directory.DataPath()), std::nullopt);
    UserSetupFile setup(disk);
    // Opened without a lock, as the reader's own handle on the same file is still open.
    ASSERT_EQ(setup.OpenUserSetupFile(directory.DataPath(), true, FileLock::None), std::nullopt);
    // The keys differ in padding, case, a leading blank and length. "Z" occurs only in the cut-off
    // record, and "ABCD" is longer than an ID. The expected answer for each comes from the
    // reference look-up, not from a list here.
    for (const char* key : {"AB", "AB ", "ABC", " A", "ab", "ABCD", "A", "Z", ""}) {
        SCOPED_TRACE(key);
        bool found = false;
        ASSERT_EQ(setup.FindUserSetup(key, found), std::nullopt);
        EXPECT_EQ(Find(key), found);
        if (found) {
            EXPECT_EQ(RecordBytes(diary.UserSetup()), RecordBytes(setup.CurrentRecord()));
        }
    }
    // The loop would pass if both look-ups erred alike, so this names the answer: "AB" is stored
    // for Ann and again for Al, and the first one wins. Her name is padded to 30 characters, 3 and
    // 27 blanks.
    ASSERT_TRUE(Find("AB"));
    EXPECT_EQ(FieldText(diary.UserSetup().fullName), "Ann" + std::string(27, ' '));
}

TEST_F(DiaryReaderTest, LoadsTheStoredDaysAndAnEmptyDayElsewhere) {
    // A whole leap year, then half a record, which is no day.
    directory.WriteFile("GLUP-AB.DAT", NumberedDays(366) + NumberedDay(367).substr(0, 40));
    // The blank that pads the ID is dropped from the file name, so this opens GLUP-AB.DAT.
    ASSERT_EQ(diary.OpenDailyLogFile(directory.DataPath(), "AB "), std::nullopt);
    const DayRecord blank = BlankDayRecord();
    for (const int day : {1, 200, 365}) {
        SCOPED_TRACE(day);
        EXPECT_EQ(RecordBytes(diary.LoadDay(Day(day))), NumberedDay(day));
    }
    // This year has 365 days.
    for (const int day : {0, -1, 366, 367, 401}) {
        SCOPED_TRACE(day);
        // A day number that no year has, such as 0 or 401, gives a blank record and no exception.
        EXPECT_EQ(RecordBytes(diary.LoadDay(Day(day))), RecordBytes(blank));
    }

    // A file cut short: the days past its end, and a partial last record, are empty.
    directory.WriteFile("GLUP-AB.DAT", NumberedDays(2) + NumberedDay(3).substr(0, 79));
    // The reader keeps the copy it made of the year's file at the first day asked for, so the
    // rewritten file shows only after a new open.
    ASSERT_EQ(diary.OpenDailyLogFile(directory.DataPath(), "AB"), std::nullopt);
    EXPECT_EQ(RecordBytes(diary.LoadDay(Day(2))), NumberedDay(2));
    // The third record has 79 of its 80 bytes, and one byte short is enough to make it no day.
    EXPECT_EQ(RecordBytes(diary.LoadDay(Day(3))), RecordBytes(blank));
    EXPECT_EQ(RecordBytes(diary.LoadDay(Day(4))), RecordBytes(blank));
}

// The error number and the full name of a failed open, or "opened".
std::string Outcome(const FileResult& failure) {
    return failure ? std::to_string(failure->errorNumber) + " " + failure->fileName : "opened";
}

TEST_F(DiaryReaderTest, FailedOpensGiveTheNumberAndTheFullName) {
    const std::string& path = directory.DataPath();
    EXPECT_EQ(Outcome(diary.OpenUserSetupFile(path)), "53 " + path + "GLU-USU.DAT");
    // A missing directory gives 76, where a missing file in a directory that is there gives 53.
    EXPECT_EQ(Outcome(diary.OpenUserSetupFile(path + "gone/")), "76 " + path + "gone/GLU-USU.DAT");
    // A user who never posted has a diary without files.
    EXPECT_EQ(Outcome(diary.OpenDailyLogFile(path, "A  ")), "opened");
    EXPECT_FALSE(diary.Days().HasFiles());
    // Not even a lock file is made by opening for reading.
    EXPECT_EQ(EntryCount(path), 0);
}

TEST_F(DiaryReaderTest, ReadsFilesAWriterHoldsLockedAndChangesNothing) {
    const std::string users = StoredUser("AB", "Ann");
    const std::string days = NumberedDays(3);
    directory.WriteFile(UserSetupFileName, users);
    directory.WriteFile("GLUP-AB.DAT", days);
    // Both handles live to the end of the test, so the exclusive locks are held during every read
    // below.
    File setup;
    ASSERT_EQ(setup.Open(directory.FileName(UserSetupFileName), FileAccess::RandomAccess,
                         FileLock::Exclusive),
              std::nullopt);
    File posting;
    ASSERT_EQ(posting.Open(directory.FileName("GLUP-AB.DAT"), FileAccess::RandomAccess,
                           FileLock::Exclusive),
              std::nullopt);

    ASSERT_EQ(diary.OpenUserSetupFile(directory.DataPath()), std::nullopt);
    EXPECT_TRUE(Find("AB"));
    ASSERT_EQ(diary.OpenDailyLogFile(directory.DataPath(), "AB "), std::nullopt);
    EXPECT_EQ(RecordBytes(diary.LoadDay(Day(3))), NumberedDay(3));

    EXPECT_EQ(directory.ReadFile(UserSetupFileName), users);
    EXPECT_EQ(directory.ReadFile("GLUP-AB.DAT"), days);
    // The two entries are the set-up file and the daily log: the reader has added neither a lock
    // file nor a year record.
    EXPECT_EQ(EntryCount(directory.DataPath()), 2);
}

// Holds the files but no reader, since each test has OpenCommandLineDiary make its own.
class CommandLineDiaryTest : public ::testing::Test {
  protected:
    // Three users are set up, but only AB gets a daily log. NP and " C" are found by the look-up
    // and then fail for want of a diary, which tells that failure from an unknown user.
    CommandLineDiaryTest() {
        directory.WriteFile(
            UserSetupFileName,
            StoredUser("NP", "Never Posted") + StoredUser("AB", "Ann") + StoredUser(" C", "Cy"));
        DayRecord day = BlankDayRecord();
        SetFieldRightAligned(day.entries[0].bg, "123");
        // The file is a single record long, so day 1 is stored and day 2 lies past its end.
        directory.WriteFile("GLUP-AB.DAT", std::string(RecordBytes(day)));
    }

    ScratchDirectory directory;
    OperatingSystemDisk disk;
};

TEST_F(CommandLineDiaryTest, OpensTheUsersSetUpAndDailyLog) {
    DiaryReader diary = OpenCommandLineDiary(disk, directory.DataPath(), "AB ");
    EXPECT_EQ(FieldText(diary.UserSetup().fullName), "Ann" + std::string(27, ' '));
    EXPECT_EQ(FieldText(diary.LoadDay(Day(1)).entries[0].bg), "123");
    // Past the end of the file the reading is three blanks, the full width of its field.
    EXPECT_EQ(FieldText(diary.LoadDay(Day(2)).entries[0].bg), "   ");
}

TEST_F(CommandLineDiaryTest, AFailureIsAFileErrorOrAnUnknownUser) {
    const std::string& path = directory.DataPath();
    // The cases follow the order of the steps: set-up file, look-up, diary. The data path is
    // joined to the file name as it stands, so "X-" asks for X-GLU-USU.DAT in a directory that
    // exists and gives 53, not 76. Messages drop only trailing blanks, so " A " is shown as ' A'.
    const struct {
        std::string dataPath;
        std::string userId;
        int status;
        std::string message;
    } cases[] = {
        {path + "gone/", "AB ", FileErrorStatus,
         path + "gone/GLU-USU.DAT: path not found (error 76)"},
        {path + "X-", "AB ", FileErrorStatus, path + "X-GLU-USU.DAT: file not found (error 53)"},
        // The ID as it was looked up, without the blanks that pad it.
        {path, "ZED", UsageErrorStatus, path + "GLU-USU.DAT: no user 'ZED'"},
        {path, "A  ", UsageErrorStatus, path + "GLU-USU.DAT: no user 'A'"},
        {path, " A ", UsageErrorStatus, path + "GLU-USU.DAT: no user ' A'"},
        {path, "ABCD", UsageErrorStatus, path + "GLU-USU.DAT: no user 'ABCD'"},
        {path, "NP ", FileErrorStatus, path + "GLUP-NP.DAT: file not found (error 53)"},
        {path, " C ", FileErrorStatus, path + "GLUP- C.DAT: file not found (error 53)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            OpenCommandLineDiary(disk, c.dataPath, c.userId);
            // Reached only when nothing was thrown. It marks the test failed without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "no failure";
        } catch (const CommandLineFailure& failure) {
            // The status separates a wrong ID from a file error, which the message alone would not
            // tell a calling script.
            EXPECT_EQ(failure.ExitStatus(), c.status);
            EXPECT_EQ(failure.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace glu
