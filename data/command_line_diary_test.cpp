/*
 * Checks OpenCommandLineDiary against real files in a scratch directory. The fixture stores three
 * users but a daily log for AB alone, so AB opens fully while NP and " C" get past the set-up file
 * and fail at the log.
 */
#include "data/command_line_diary.h"

#include <gtest/gtest.h>

#include <string>

#include "common/command_line.h"
#include "data/scratch_directory.h"

namespace glu {
namespace {

// Returns the whole record as bytes, so that joining the results gives a set-up file of
// consecutive records.
std::string StoredUser(std::string_view id, std::string_view name) {
    UserSetupRecord record = BlankUserSetupRecord();
    SetFieldText(record.userId, id);
    SetFieldText(record.fullName, name);
    return std::string(RecordBytes(record));
}

class CommandLineDiaryTest : public testing::Test {
  protected:
    CommandLineDiaryTest() {
        directory.WriteFile(
            UserSetupFileName,
            StoredUser("NP", "Never Posted") + StoredUser("AB", "Ann") + StoredUser(" C", "Cy"));
        DayRecord day = BlankDayRecord();
        SetFieldRightAligned(day.entries[0].bg, "123");
        directory.WriteFile("GLUP-AB.DAT", std::string(RecordBytes(day)));
    }

    ScratchDirectory directory;
};

TEST_F(CommandLineDiaryTest, OpensTheUsersSetUpAndDailyLog) {
    const DiaryReader diary = OpenCommandLineDiary(directory.DataPath(), "AB ");
    // The name comes back at its full stored width: 3 letters and 27 blanks make 30.
    EXPECT_EQ(FieldText(diary.UserSetup().fullName), "Ann" + std::string(27, ' '));
    EXPECT_EQ(FieldText(diary.LoadDay(1).entries[0].bg), "123");
    // The log holds one record, so day 2 lies past its end and loads blank rather than failing.
    EXPECT_EQ(FieldText(diary.LoadDay(2).entries[0].bg), "   ");
}

TEST_F(CommandLineDiaryTest, AFailureIsAFileErrorOrAnUnknownUser) {
    const std::string& path = directory.DataPath();
    // The data path is put in front of the file name as it stands, with no separator added. So
    // "X-" names a file missing from a directory that exists, error 53, while "gone/" names a
    // missing directory, error 76. A leading blank belongs to the ID: " C " gives "GLUP- C.DAT".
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
            OpenCommandLineDiary(c.dataPath, c.userId);
            ADD_FAILURE() << "no failure";
        } catch (const CommandLineFailure& failure) {
            EXPECT_EQ(failure.ExitStatus(), c.status);
            EXPECT_EQ(failure.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace glu
