#include "data/command_line_diary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/command_line.h"
#include "common/platform.h"
#include "common/system_disk.h"
#include "testing/program_runner.h"
#include "testing/record_builder.h"
#include "testing/scratch_directory.h"

namespace glu {
namespace {

using testing::DayBytes;
using testing::UserSetupBytes;

// The files are on the real disk: no day of these tests is later than the
// last the diary knows.
constexpr DiaryDay Today{LastFourDigitYear, 365};

std::string StoredUser(std::string id, std::string name) {
    return UserSetupBytes({{.id = std::move(id), .name = std::move(name)}});
}

// A day whose first reading is its record number.
std::string NumberedDay(int number) {
    return DayBytes({{.bg = std::to_string(number)}, {}, {}, {}, {}, {.code = "#9"}});
}

// The tests' daily log files hold the days of this year, as recorded beside them.
constexpr int DiaryYear = 2026;
const std::string DiaryYearRecord = "2026\r\n";

DiaryDay Day(int dayOfYear) {
    return {DiaryYear, dayOfYear};
}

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

class CommandLineReadTest : public ::testing::Test {
  protected:
    // The user ReadUserSetup finds; a failure fails the test.
    std::optional<UserSetupRecord> Read(std::string_view key) {
        std::optional<UserSetupRecord> user;
        EXPECT_EQ(ReadUserSetup(disk, directory.DataPath(), key, user), std::nullopt);
        return user;
    }
    // The day as a reader of the diary loads it; a failure fails the test.
    std::string Load(DiaryDay day) {
        DayRecord record = BlankDayRecord();
        EXPECT_EQ(diary.LoadDay(day, record), std::nullopt);
        return std::string(RecordBytes(record));
    }

    ScratchDirectory directory;
    OperatingSystemDisk disk;
    Diary diary{disk};
};

TEST_F(CommandLineReadTest, FindsTheUserAsTheSetUpFileDoes) {
    // A partial record at the end is no record.
    directory.WriteFile(UserSetupFileName, StoredUser("AB", "Ann") + StoredUser("ABC", "Abe") +
                                               StoredUser("AB", "Al") + StoredUser(" A", "Ada") +
                                               StoredUser("Z", "Zoe").substr(0, 100));
    UserSetupFile setup(disk);
    ASSERT_EQ(setup.OpenUserSetupFile(directory.DataPath(), true, FileLock::None), std::nullopt);
    for (const char* key : {"AB", "AB ", "ABC", " A", "ab", "ABCD", "A", "Z", ""}) {
        SCOPED_TRACE(key);
        bool found = false;
        ASSERT_EQ(setup.FindUserSetup(key, found), std::nullopt);
        const std::optional<UserSetupRecord> read = Read(key);
        EXPECT_EQ(read.has_value(), found);
        if (found && read) {
            EXPECT_EQ(RecordBytes(*read), RecordBytes(setup.CurrentRecord()));
        }
    }
    const std::optional<UserSetupRecord> ann = Read("AB");
    ASSERT_TRUE(ann.has_value());
    EXPECT_EQ(FieldText(ann->fullName), "Ann" + std::string(27, ' '));
}

TEST_F(CommandLineReadTest, LoadsTheStoredDaysAndAnEmptyDayElsewhere) {
    // A whole leap year, then half a record, which is no day.
    directory.WriteFile("GLUP-AB.DAT", NumberedDays(366) + NumberedDay(367).substr(0, 40));
    directory.WriteFile("GLUP-AB.YR", DiaryYearRecord);
    ASSERT_EQ(diary.Open(directory.DataPath(), "AB ", DiaryAccess::Read, Today), std::nullopt);
    const std::string blank(RecordBytes(BlankDayRecord()));
    for (const int day : {1, 200, 365}) {
        SCOPED_TRACE(day);
        EXPECT_EQ(Load(Day(day)), NumberedDay(day));
    }
    // This year has 365 days.
    for (const int day : {0, -1, 366, 367, 401}) {
        SCOPED_TRACE(day);
        EXPECT_EQ(Load(Day(day)), blank);
    }

    // A file cut short: the days past its end, and a partial last record, are empty.
    directory.WriteFile("GLUP-AB.DAT", NumberedDays(2) + NumberedDay(3).substr(0, 79));
    ASSERT_EQ(diary.Open(directory.DataPath(), "AB", DiaryAccess::Read, Today), std::nullopt);
    EXPECT_EQ(Load(Day(2)), NumberedDay(2));
    EXPECT_EQ(Load(Day(3)), blank);
    EXPECT_EQ(Load(Day(4)), blank);
}

// The error number and the full name of a failed open, or "opened".
std::string Outcome(const FileResult& failure) {
    return failure ? std::to_string(failure->errorNumber) + " " + failure->fileName : "opened";
}

TEST_F(CommandLineReadTest, FailedOpensGiveTheNumberAndTheFullName) {
    const std::string& path = directory.DataPath();
    std::optional<UserSetupRecord> user;
    EXPECT_EQ(Outcome(ReadUserSetup(disk, path, "AB", user)), "53 " + path + "GLU-USU.DAT");
    EXPECT_EQ(Outcome(ReadUserSetup(disk, path + "gone/", "AB", user)),
              "76 " + path + "gone/GLU-USU.DAT");
    // A user who never posted has a diary without files, which a program
    // that needs one is refused.
    EXPECT_EQ(Outcome(diary.Open(path, "A  ", DiaryAccess::Read, Today)), "opened");
    EXPECT_FALSE(diary.HasFiles());
    EXPECT_EQ(Outcome(diary.OpenExisting(path, "A  ", DiaryAccess::Read, Today)),
              "53 " + path + "GLUP-A.DAT");
    EXPECT_EQ(EntryCount(path), 0);
}

TEST_F(CommandLineReadTest, ReadsFilesAWriterHoldsLockedAndChangesNothing) {
    const std::string users = StoredUser("AB", "Ann");
    const std::string days = NumberedDays(3);
    directory.WriteFile(UserSetupFileName, users);
    directory.WriteFile("GLUP-AB.DAT", days);
    directory.WriteFile("GLUP-AB.YR", DiaryYearRecord);
    File setup;
    ASSERT_EQ(setup.Open(directory.FileName(UserSetupFileName), FileAccess::RandomAccess,
                         FileLock::Exclusive),
              std::nullopt);
    File posting;
    ASSERT_EQ(posting.Open(directory.FileName("GLUP-AB.DAT"), FileAccess::RandomAccess,
                           FileLock::Exclusive),
              std::nullopt);

    EXPECT_TRUE(Read("AB").has_value());
    ASSERT_EQ(diary.OpenExisting(directory.DataPath(), "AB ", DiaryAccess::Read, Today),
              std::nullopt);
    EXPECT_EQ(Load(Day(3)), NumberedDay(3));

    EXPECT_EQ(directory.ReadFile(UserSetupFileName), users);
    EXPECT_EQ(directory.ReadFile("GLUP-AB.DAT"), days);
    EXPECT_EQ(directory.ReadFile("GLUP-AB.YR"), DiaryYearRecord);
    EXPECT_EQ(EntryCount(directory.DataPath()), 3);
}

class CommandLineDiaryTest : public ::testing::Test {
  protected:
    CommandLineDiaryTest() {
        directory.WriteFile(
            UserSetupFileName,
            StoredUser("NP", "Never Posted") + StoredUser("AB", "Ann") + StoredUser(" C", "Cy"));
        DayRecord day = BlankDayRecord();
        SetFieldRightAligned(day.entries[0].bg, "123");
        directory.WriteFile("GLUP-AB.DAT", std::string(RecordBytes(day)));
        directory.WriteFile("GLUP-AB.YR", DiaryYearRecord);
    }

    ScratchDirectory directory;
    OperatingSystemDisk disk;
    SystemClock clock;
};

TEST_F(CommandLineDiaryTest, OpensTheUsersSetUpAndDailyLog) {
    CommandLineDiary opened = OpenCommandLineDiary(disk, clock, directory.DataPath(), "AB ");
    EXPECT_EQ(FieldText(opened.user.fullName), "Ann" + std::string(27, ' '));
    DayRecord record = BlankDayRecord();
    ASSERT_EQ(opened.diary.LoadDay(Day(1), record), std::nullopt);
    EXPECT_EQ(FieldText(record.entries[0].bg), "123");
    ASSERT_EQ(opened.diary.LoadDay(Day(2), record), std::nullopt);
    EXPECT_EQ(FieldText(record.entries[0].bg), "   ");
}

TEST_F(CommandLineDiaryTest, AFailureIsAFileErrorOrAnUnknownUser) {
    const std::string& path = directory.DataPath();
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
            OpenCommandLineDiary(disk, clock, c.dataPath, c.userId);
            ADD_FAILURE() << "no failure";
        } catch (const CommandLineFailure& failure) {
            EXPECT_EQ(failure.ExitStatus(), c.status);
            EXPECT_EQ(failure.what(), c.message);
        }
    }
}

// glu-export and glu-summary open the diary here, with their clock's year: a
// year record later than it is a file error naming the record, before any
// day is read.
TEST_F(CommandLineDiaryTest, AYearRecordLaterThanTheClocksYearIsAFileError) {
    testing::FixedClock fixed;
    const struct {
        const char* date;
        std::string message;  // none when the diary opens
    } cases[] = {
        {"12-31-2025",
         directory.FileName("GLUP-AB.YR") + ": names the year 2026, later than this year, 2025"},
        {"01-01-2026", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        fixed.date = c.date;
        try {
            OpenCommandLineDiary(disk, fixed, directory.DataPath(), "AB ");
            EXPECT_EQ(c.message, "");
        } catch (const CommandLineFailure& failure) {
            EXPECT_EQ(failure.ExitStatus(), FileErrorStatus);
            EXPECT_EQ(failure.what(), c.message);
        }
    }
    EXPECT_EQ(directory.ReadFile("GLUP-AB.YR"), DiaryYearRecord);
}

}  // namespace
}  // namespace glu
