// glu-rpt over a range across the year's end: each day read from the file of
// its own year, a day with no record in its year's file blank, never the same
// day of another year, and nothing of the diary changed.
#include <gtest/gtest.h>

#include <chrono>

#include "report/report_test_support.h"

namespace glu::testing {

using namespace glu::report;
namespace {

// December 2028 (a leap year, its last day 366) and January 2029, a day in
// each week without any record and the first readings telling the day: the
// day of the year in 2028, 500 and the day in 2029.
DiaryYears WinterDiary() {
    DiaryYears years;
    for (int day = 350; day <= 366; ++day) {
        if (day == 358) continue;
        years[2028][day] = DayOf(
            {{.time = "0730", .bg = std::to_string(day), .units = "10", .type = "R", .code = "01"},
             {.time = "1200", .bg = day % 3 == 0 ? "55" : "", .units = "6", .type = "R"},
             {.time = "1730", .bg = "141", .units = "8", .type = "R", .code = "03"}});
    }
    for (int day = 1; day <= 12; ++day) {
        if (day == 4) continue;
        years[2029][day] = DayOf({{.time = "0715",
                                   .bg = std::to_string(500 + day),
                                   .units = "12",
                                   .type = "R",
                                   .code = "02"},
                                  {.time = "1210", .bg = "98"},
                                  {.time = "2200", .units = "14", .type = "N", .code = "04"}});
    }
    return years;
}

// The range's report printed on 01-15-2029 from a diary laid out in the data
// directory, which the report leaves as it was.
class YearEndReport {
  public:
    explicit YearEndReport(const DiaryYears& years) : runner_(AnnCarter(), years) {
        runner_.Clock().date = "01-15-2029";
    }

    ReportRunner& Runner() { return runner_; }

    std::string Print(std::string_view type, std::string_view selection = "") {
        const auto before = DataDirectoryFiles(runner_);
        runner_.ScriptReport(type, "12-20-28", "01-10-29", selection);
        const RunOutcome outcome = runner_.RunReport();
        EXPECT_EQ(outcome.exitStatus, 0) << outcome.failure;
        auto after = DataDirectoryFiles(runner_);
        after.erase(std::string(PrintFile));
        EXPECT_EQ(after, before) << "a report changes nothing of the diary";
        return runner_.Printed();
    }

  private:
    ReportRunner runner_;
};

TEST(ReportYearEndTest, EachDayOfARangeAcrossTheYearsEndIsReadFromItsYearsFile) {
    const struct {
        const char* fixture;
        std::string_view type;
        std::string_view selection;
    } cases[] = {
        {"year_end_bg.prn", "B", ""},
        {"year_end_insulin.prn", "I", ""},
        {"year_end_list.prn", "L", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        YearEndReport report(WinterDiary());
        ASSERT_TRUE(report.Runner().HasDataFile("GLUP-ABC-2028.DAT"));
        ExpectPrintedAs(c.fixture, report.Print(c.type, c.selection));
    }
}

// The first reading of each day line of a detail report, 0 for a day without one.
std::vector<int> FirstReadings(const std::string& printed) {
    std::vector<int> readings;
    for (const std::string& line : PrintedLines(printed)) {
        const bool dayLine = line.size() > 14 && line.compare(0, 4, "    ") == 0 &&
                             line[4] >= 'A' && line[4] <= 'Z' && line[10] == '-';
        if (!dayLine) continue;
        const std::string first = line.size() >= 30 ? line.substr(27, 3) : "";
        readings.push_back(first.find_first_not_of(' ') == std::string::npos ? 0
                                                                             : std::stoi(first));
    }
    return readings;
}

// The same range over the diary as other moments leave it: before the year's
// end, with a file from before, with no file for 2028.
TEST(ReportYearEndTest, ADayWithoutARecordInItsYearIsBlankNeverAnotherYearsDay) {
    DiaryYears full;
    for (int day = 1; day <= 366; ++day) {
        full[2028][day] = DayOf({{.time = "0700", .bg = std::to_string(day)}});
    }
    std::vector<int> decemberThenBlank;
    for (int day = 355; day <= 366; ++day) decemberThenBlank.push_back(day);
    decemberThenBlank.insert(decemberThenBlank.end(), 10, 0);

    std::vector<int> blankThenJanuary(12, 0);
    for (int day = 1; day <= 10; ++day) blankThenJanuary.push_back(500 + day);
    DiaryYears january;
    for (int day = 1; day <= 10; ++day) {
        january[2029][day] = DayOf({{.time = "0700", .bg = std::to_string(500 + day)}});
    }

    const struct {
        const char* name;
        DiaryYears diary;
        bool fromBefore;  // GLUP-ABC.DAT without the record of its year
        std::vector<int> readings;
    } cases[] = {
        {"before the year's end, GLUP-ABC.DAT holding all of 2028", full, false, decemberThenBlank},
        {"a file from before, last changed in 2028", full, true, decemberThenBlank},
        {"after the year's end, 2028 without a file", january, false, blankThenJanuary},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        YearEndReport report(c.diary);
        if (c.fromBefore) {
            std::filesystem::remove(report.Runner().DataFile("GLUP-ABC.YR"));
            const std::chrono::sys_seconds changed =
                std::chrono::sys_days{std::chrono::year{2028} / 12 / 31} + std::chrono::hours{12};
            std::filesystem::last_write_time(report.Runner().DataFile("GLUP-ABC.DAT"),
                                             std::chrono::file_clock::from_sys(changed));
        }
        const std::string printed = report.Print("B");
        EXPECT_EQ(FirstReadings(printed), c.readings);
        EXPECT_NE(printed.find("Total Days Printed -->   22\r\n"), std::string::npos);
        EXPECT_EQ(report.Runner().HasDataFile("GLUP-ABC.YR"), !c.fromBefore)
            << "a reader records no year";
    }
}

}  // namespace
}  // namespace glu::testing
