/*
 * Runs WriteSampleDiary on files in a test data directory and reads the bytes back. Each day is an
 * 80-byte record placed by its day of the year, so file sizes and record numbers show which dates
 * were written. The sample skips some days at random, so the checks use bounds, except for
 * yesterday, which is always posted.
 */
#include "posting/sample_diary.h"

#include <gtest/gtest.h>

#include "common/dates.h"
#include "posting/posting_test_support.h"

namespace glu::testing {
namespace {

// Two users are set up, with DEM second, so the writer has to find its user by ID.
class SampleDiaryTest : public PostingTest {
  protected:
    void SetUp() override {
        AddUsers({TestUser("ABC", "Anne B. Carter"), TestUser("DEM", "Demo User")});
    }

    SampleDiaryResult Write(std::string_view date = "03-15-1996") {
        return WriteSampleDiary(runner.DataPath(), "DEM", date, 28);
    }
};

TEST_F(SampleDiaryTest, FourWeeksEndingYesterdayAreWritten) {
    ASSERT_EQ(Write(), SampleDiaryResult::Written);
    const std::string log = Log("DEM");
    ASSERT_EQ(log.size(), 74u * 80) << "03-14-96 is day 74";
    int posted = 0;
    for (int record = 1; record <= 74; ++record) {
        SCOPED_TRACE(record);
        const std::string day = LogRecord(record, "DEM");
        // Checked before blank days are skipped, so filler records must end in a line break too.
        EXPECT_EQ(day.substr(78), "\r\n");
        if (day == BlankDay) continue;
        EXPECT_GE(record, 47) << "only the 28 days before 03-15-96";
        ++posted;
        // Every event of the user has a time and a dose of the usual type.
        EXPECT_EQ(day.substr(0, 2), "07");
        // The usual time 0730 moves by -20 to +25 minutes, to 0710 at the earliest and 0755 at the
        // latest, so the hour stays 07. The type is copied unchanged.
        EXPECT_EQ(day[10], 'R');
    }
    // Of the 28 days, 27 have a one in 14 chance of being skipped, so about 26 are expected.
    EXPECT_GE(posted, 20);
    EXPECT_NE(LogRecord(74, "DEM"), BlankDay) << "yesterday is posted";
}

TEST_F(SampleDiaryTest, TheSameDateGivesTheSameDiary) {
    ASSERT_EQ(Write(), SampleDiaryResult::Written);
    const std::string first = Log("DEM");
    // Without this the second Write would return AlreadyThere and compare nothing new.
    runner.RemoveDiary("DEM");
    ASSERT_EQ(Write(), SampleDiaryResult::Written);
    EXPECT_EQ(Log("DEM"), first);
}

TEST_F(SampleDiaryTest, AnExistingDiaryIsNeverTouched) {
    // The text is no valid day record: the file's existence alone stops the writer.
    runner.WriteDailyLog("DEM", 1996, "my own postings");
    EXPECT_EQ(Write(), SampleDiaryResult::AlreadyThere);
    EXPECT_EQ(Log("DEM"), "my own postings");
}

TEST_F(SampleDiaryTest, WithoutTheUserNothingIsWritten) {
    AddUsers({TestUser("ABC", "Anne B. Carter")});
    EXPECT_EQ(Write(), SampleDiaryResult::NoUser);
    EXPECT_FALSE(runner.HasDataFile("GLUP-DEM.DAT"));
    runner.Environment().values.clear();
    // A set-up file that cannot be opened gives the same result as an unknown user.
    EXPECT_EQ(WriteSampleDiary(runner.DataPath() + "none/", "DEM", "03-15-1996", 28),
              SampleDiaryResult::NoUser);
}

TEST_F(SampleDiaryTest, ADiaryOverTheYearsEndKeepsEachDayInItsYear) {
    ASSERT_EQ(Write("01-05-1996"), SampleDiaryResult::Written);
    // 12-08-95 to 12-31-95 are records 342 to 365 of 1995, 01-01-96 to
    // 01-04-96 records 1 to 4 of 1996.
    const std::string december = EarlierYearLog(1995, "DEM");
    // The file ends at the last day stored, so skipped days at the end of December make it shorter
    // than 365 records.
    const std::size_t records = december.size() / 80;
    ASSERT_EQ(december.size() % 80, 0u);
    ASSERT_GE(records, 342u);
    ASSERT_LE(records, 365u);
    for (std::size_t record = 1; record <= 341; ++record) {
        SCOPED_TRACE(record);
        ASSERT_EQ(december.substr((record - 1) * 80, 80), BlankDay);
    }
    EXPECT_NE(december.substr((records - 1) * 80), BlankDay) << "its last record is a posted day";
    EXPECT_EQ(LogYear("DEM"), "1996\r\n");
    ASSERT_EQ(Log("DEM").size(), 4u * 80);
    EXPECT_NE(LogRecord(4, "DEM"), BlankDay) << "yesterday is posted";
}

}  // namespace
}  // namespace glu::testing
