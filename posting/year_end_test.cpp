// glu-pst on both sides of the year's end: each day goes into the file of its
// own year, GLUP-<ID>.DAT moves to its year's name when the first day of a
// later year is stored, and every day shown is the one of the date shown.
#include <chrono>
#include <filesystem>
#include <map>

#include "posting/posting_test_support.h"

namespace glu::testing {

using namespace glu::posting;
namespace {

// The days of a diary by year (four digits), each year's day records by day
// of the year.
// The last day of the clock's year: no day these tests post is later.
constexpr DiaryDay Today{2029, 365};

using DiaryYears = std::map<int, std::map<int, std::string>>;

constexpr std::string_view ScanMessage =
    "Esc = Cancel  -  Home/UpAr = Edit  -  PgUp/Dn = Prev/Next --> [ ]";

// A day posted before whose reading tells its date: the day of the year as
// the BG, the year's last two digits as the units.
std::string PostedDay(int year, int dayOfYear) {
    return DayBytes({{.time = "0715",
                      .bg = std::to_string(dayOfYear),
                      .units = std::to_string(year % 100),
                      .type = "R",
                      .code = "01"}});
}

// How the grid's first row shows PostedDay.
std::string PostedRow(int year, int dayOfYear) {
    const std::string bg = std::to_string(dayOfYear);
    const std::string units = std::to_string(year % 100);
    return "         AM-Fasting     [ 7:15AM]  [" + std::string(4 - bg.size(), ' ') + bg +
           "]   [ " + units + "]     [R]    [01]";
}

const std::string BlankRow = "         AM-Fasting     [       ]  [    ]   [   ]     [ ]    [  ]";

// The files of ABC's diary as the programs lay it out: the newest year in
// GLUP-ABC.DAT with its record, each earlier year in a file of its own.
std::map<std::string, std::string> DiaryFiles(const DiaryYears& years) {
    std::map<std::string, std::string> files;
    for (const auto& [year, days] : years) {
        if (year == years.rbegin()->first) {
            files["GLUP-ABC.DAT"] = DailyLogBytes(days);
            files["GLUP-ABC.YR"] = std::to_string(year) + "\r\n";
        } else {
            files["GLUP-ABC-" + std::to_string(year) + ".DAT"] = DailyLogBytes(days);
        }
    }
    return files;
}

std::vector<Key> Typed(std::string_view text) {
    std::vector<Key> keys;
    for (const char c : text) keys.emplace_back(std::string(1, c));
    return keys;
}

std::vector<Key> Joined(std::initializer_list<std::vector<Key>> parts) {
    std::vector<Key> keys;
    for (const std::vector<Key>& part : parts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

// The header row of the day's file on the date given.
std::string TitleRow(std::string_view today, std::string_view file) {
    const std::string date = "Date: " + std::string(today);
    if (file == "GLUP-ABC")
        return date + "            GLU Posting - GLUP-ABC              Time: 10:30:00";
    return date + "         GLU Posting - " + std::string(file) + "            Time: 10:30:00";
}

class YearEndTest : public PostingTest {
  protected:
    void SetUp() override {
        AddUsers({TestUser("ABC", "Anne B. Carter")});
        runner.SetArguments("abc");
    }

    void WriteDiary(const DiaryYears& years) {
        runner.RemoveDiary("ABC");
        for (const auto& [name, bytes] : DiaryFiles(years)) runner.WriteDataFile(name, bytes);
    }

    // Every file of ABC's diary with its bytes; the writer's lock holds none.
    std::map<std::string, std::string> FilesOnDisk() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(runner.DataPath())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("GLUP-ABC") && name != "GLUP-ABC.LCK") {
                files[name] = ReadWholeFile(entry.path().string());
            }
        }
        return files;
    }

    void PressAll(const std::vector<Key>& keys) {
        for (const Key& key : keys) Press(key);
    }
};

// Days posted with the usual values from the date offered or typed: the
// date's Enter and the mode's Enter, then End and the key that stores the day
// and loads the next or the previous one.
TEST_F(YearEndTest, EachDayIsStoredInTheFileOfItsYear) {
    const std::string usual = UsualDay();
    // Each day is left as mode N offers it: its usual doses confirmed as taken.
    const Key taken("y");
    const std::vector<Key> oneDay = {KeyEnd, KeyEnter, taken};
    const std::vector<Key> twoDays = {KeyEnd, KeyEnter, taken, KeyEnd, KeyEnter, taken};
    struct Case {
        const char* name;
        DiaryYears before;
        std::string_view today;
        std::string_view typedDate;
        std::vector<Key> keys;
        DiaryYears after;
        // The day shown next; after today was stored, today's date asked for again.
        std::string_view next;
        std::string_view title;
    } cases[] = {
        {"12-31-28, day 366 of a leap year, into 2028's new file after the year's end",
         {{2029, {{1, PostedDay(2029, 1)}}}},
         "01-02-2029",
         "12-31-28",
         oneDay,
         {{2028, {{366, usual}}}, {2029, {{1, PostedDay(2029, 1)}}}},
         "01-01-29",
         "GLUP-ABC"},
        {"12-31-28 into 2028's file after the year's end",
         {{2028, {{1, PostedDay(2028, 1)}, {365, PostedDay(2028, 365)}}},
          {2029, {{1, PostedDay(2029, 1)}}}},
         "01-02-2029",
         "12-31-28",
         {KeyEnd, KeyPgUp, taken},
         {{2028, {{1, PostedDay(2028, 1)}, {365, PostedDay(2028, 365)}, {366, usual}}},
          {2029, {{1, PostedDay(2029, 1)}}}},
         "12-30-28",
         "GLUP-ABC-2028"},
        {"12-31-28, then 01-01-29 ends the year in the run",
         {{2028, {{1, PostedDay(2028, 1)}, {365, PostedDay(2028, 365)}}}},
         "01-01-2029",
         "",
         twoDays,
         {{2028, {{1, PostedDay(2028, 1)}, {365, PostedDay(2028, 365)}, {366, usual}}},
          {2029, {{1, usual}}}},
         "01-01-29",
         "GLUP-ABC"},
        {"01-01-29 ends the year, then 12-31-28 goes into the moved file",
         {{2028, {{1, PostedDay(2028, 1)}, {365, PostedDay(2028, 365)}}}},
         "01-02-2029",
         "",
         {KeyEnd, KeyPgUp, taken, KeyEnd, KeyPgUp, taken},
         {{2028, {{1, PostedDay(2028, 1)}, {365, PostedDay(2028, 365)}, {366, usual}}},
          {2029, {{1, usual}}}},
         "12-30-28",
         "GLUP-ABC-2028"},
        {"12-31-99, then 01-01-00",
         {{1999, {{364, PostedDay(1999, 364)}}}},
         "01-01-2000",
         "",
         twoDays,
         {{1999, {{364, PostedDay(1999, 364)}, {365, usual}}}, {2000, {{1, usual}}}},
         "01-01-00",
         "GLUP-ABC"},
        {"12-31-00 is day 365: 00 is no leap year",
         {{2000, {{1, PostedDay(2000, 1)}}}},
         "01-01-2001",
         "",
         twoDays,
         {{2000, {{1, PostedDay(2000, 1)}, {365, usual}}}, {2001, {{1, usual}}}},
         "01-01-01",
         "GLUP-ABC"},
        {"a new diary's first day is last year's: the next year's day ends it",
         {},
         "01-01-2029",
         "",
         twoDays,
         {{2028, {{366, usual}}}, {2029, {{1, usual}}}},
         "01-01-29",
         "GLUP-ABC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteDiary(c.before);
        runner.Clock().date = std::string(c.today);
        Enter(c.typedDate);
        Enter();
        PressAll(c.keys);
        Run();
        EXPECT_EQ(FilesOnDisk(), DiaryFiles(c.after));
        EXPECT_EQ(Row(5), DateAndModeRow(c.next, "N"));
        EXPECT_EQ(Row(1), TitleRow(c.today, c.title));
    }
}

// Up and Down in the posting date, then the day loaded in mode U: the day of
// the date shown from the file the title names, and nothing written.
TEST_F(YearEndTest, UpAndDownStepAcrossTheYearsEndBothWays) {
    const DiaryYears twoYears = {{2028, {{1, PostedDay(2028, 1)}, {366, PostedDay(2028, 366)}}},
                                 {2029, {{1, PostedDay(2029, 1)}}}};
    const DiaryYears oneYear = {{2028, {{1, PostedDay(2028, 1)}, {366, PostedDay(2028, 366)}}}};
    const std::vector<Key> loadInModeU = {KeyEnter, Key("u"), KeyEnter};
    struct Case {
        const char* name;
        DiaryYears diary;
        std::string_view today;
        std::vector<Key> keys;
        std::string_view shown;
        std::string firstRow;
        std::string_view title;
    } cases[] = {
        {"Up from 01-01-29", twoYears, "01-02-2029", Joined({{KeyUp}, loadInModeU}), "12-31-28",
         PostedRow(2028, 366), "GLUP-ABC-2028"},
        {"Up twice and Down from 01-01-29", twoYears, "01-02-2029",
         Joined({{KeyUp, KeyUp, KeyDown}, loadInModeU}), "12-31-28", PostedRow(2028, 366),
         "GLUP-ABC-2028"},
        {"Down from 12-31-28", twoYears, "01-01-2029", Joined({{KeyDown}, loadInModeU}), "01-01-29",
         PostedRow(2029, 1), "GLUP-ABC"},
        {"12-31-28 loaded, then Home and Down", twoYears, "01-01-2029",
         Joined({loadInModeU, {KeyHome, KeyDown}, loadInModeU}), "01-01-29", PostedRow(2029, 1),
         "GLUP-ABC"},
        {"01-01-29 loaded, then Home and Up", twoYears, "01-03-2029",
         Joined({{KeyUp}, loadInModeU, {KeyHome, KeyUp}, loadInModeU}), "12-31-28",
         PostedRow(2028, 366), "GLUP-ABC-2028"},
        // Before the year's end GLUP-ABC.DAT holds 2028: its day 1 is not 2029's.
        {"Down from 12-31-28 into a year not begun", oneYear, "01-01-2029",
         Joined({{KeyDown}, loadInModeU}), "01-01-29", BlankRow, "GLUP-ABC"},
        {"Down and Up back to 12-31-28 in a year not ended", oneYear, "01-01-2029",
         Joined({{KeyDown}, loadInModeU, {KeyHome, KeyUp}, loadInModeU}), "12-31-28",
         PostedRow(2028, 366), "GLUP-ABC"},
        {"Up from 01-01-29 into a year without a file",
         {{2029, {{1, PostedDay(2029, 1)}}}},
         "01-02-2029",
         Joined({{KeyUp}, loadInModeU}),
         "12-31-28",
         BlankRow,
         "GLUP-ABC-2028"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteDiary(c.diary);
        runner.Clock().date = std::string(c.today);
        PressAll(c.keys);
        Run();
        EXPECT_EQ(Row(5), DateAndModeRow(c.shown, "U"));
        EXPECT_EQ(Row(13), c.firstRow);
        EXPECT_EQ(Row(1), TitleRow(c.today, c.title));
        EXPECT_EQ(FilesOnDisk(), DiaryFiles(c.diary));
    }
}

// PgUp and PgDn at the day summary store the day shown, as it stands, and
// load the day before or after it, each from the file of its year.
TEST_F(YearEndTest, PgUpAndPgDnAtTheDaySummaryCrossTheYearsEnd) {
    const DiaryYears twoYears = {{2028, {{366, PostedDay(2028, 366)}}},
                                 {2029, {{1, PostedDay(2029, 1)}}}};
    const DiaryYears oneYear = {{2028, {{1, PostedDay(2028, 1)}, {366, PostedDay(2028, 366)}}}};
    struct Case {
        const char* name;
        DiaryYears before;
        std::string_view typedDate;
        std::string_view mode;
        std::vector<Key> keys;
        DiaryYears after;
        std::string_view shown;
        std::string firstRow;
        std::string_view title;
    } cases[] = {
        {"PgUp from 01-01-29",
         twoYears,
         "01-01-29",
         "s",
         {KeyPgUp},
         twoYears,
         "12-31-28",
         PostedRow(2028, 366),
         "GLUP-ABC-2028"},
        {"PgDn from 12-31-28",
         twoYears,
         "12-31-28",
         "s",
         {KeyPgDn},
         twoYears,
         "01-01-29",
         PostedRow(2029, 1),
         "GLUP-ABC"},
        {"PgUp from 01-01-29 edited",
         twoYears,
         "01-01-29",
         "u",
         Joined({{KeyEnter}, Typed("150"), {KeyEnd, KeyPgUp}}),
         {{2028, {{366, PostedDay(2028, 366)}}},
          {2029,
           {{1, DayBytes(
                    {{.time = "0715", .bg = "150", .units = "29", .type = "R", .code = "01"}})}}}},
         "12-31-28",
         PostedRow(2028, 366),
         "GLUP-ABC-2028"},
        // The year has not ended: 2029's day 1 is blank, not 2028's.
        {"PgDn from 12-31-28 into a year not begun",
         oneYear,
         "12-31-28",
         "s",
         {KeyPgDn},
         oneYear,
         "01-01-29",
         BlankRow,
         "GLUP-ABC"},
        // Scanning stores a blank day for a day never posted: the year's end.
        {"PgDn twice from 12-31-28 ends the year",
         oneYear,
         "12-31-28",
         "s",
         {KeyPgDn, KeyPgDn},
         {{2028, {{1, PostedDay(2028, 1)}, {366, PostedDay(2028, 366)}}}, {2029, {{1, BlankDay}}}},
         "01-02-29",
         BlankRow,
         "GLUP-ABC"},
        {"PgUp from 01-01-29 after the year's end into a year without a file",
         {{2029, {{1, PostedDay(2029, 1)}}}},
         "01-01-29",
         "s",
         {KeyPgUp, KeyPgUp},
         {{2028, {{366, BlankDay}}}, {2029, {{1, PostedDay(2029, 1)}}}},
         "12-30-28",
         BlankRow,
         "GLUP-ABC-2028"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteDiary(c.before);
        runner.Clock().date = "01-03-2029";
        Enter(c.typedDate);
        Enter(c.mode);
        PressAll(c.keys);
        Run();
        EXPECT_EQ(FilesOnDisk(), DiaryFiles(c.after));
        const std::string mode = c.mode == "s" ? "S" : "U";
        EXPECT_EQ(Row(5), DateAndModeRow(c.shown, mode));
        EXPECT_EQ(Row(13), c.firstRow);
        EXPECT_EQ(Row(1), TitleRow("01-03-2029", c.title));
    }
}

// Another writer holds the diary: one that ended the year itself, one opened
// on a diary past its year's end, one that holds a year's end stopped
// halfway (2028 moved, 2029 not begun). glu-pst is refused with 55 and
// changes nothing; once the other lets go, it posts.
TEST_F(YearEndTest, ASecondPosterIsRefusedDuringAndAfterTheYearsEnd) {
    const DayRecord newYearsDay = DayOf({{.bg = "101"}});
    const DiaryYears ended = {{2028, {{366, PostedDay(2028, 366)}}},
                              {2029, {{1, std::string(RecordBytes(newYearsDay))}}}};
    struct Case {
        const char* name;
        DiaryYears diary;
        std::optional<DiaryDay> storedByTheHolder;
        bool halfway;
    } cases[] = {
        {"the holder ended the year",
         {{2028, {{366, PostedDay(2028, 366)}}}},
         DiaryDay{2029, 1},
         false},
        {"the holder opened after the year's end", ended, std::nullopt, false},
        {"the holder's year's end stopped halfway",
         {{2028, {{366, PostedDay(2028, 366)}}}},
         std::nullopt,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteDiary(c.diary);
        if (c.halfway) {
            std::filesystem::rename(runner.DataFile("GLUP-ABC.DAT"),
                                    runner.DataFile("GLUP-ABC-2028.DAT"));
        }
        runner.Clock().date = "01-02-2029";
        OperatingSystemDisk disk;
        Diary held(disk);
        ASSERT_FALSE(held.Open(runner.DataPath(), "ABC", DiaryAccess::Write, Today));
        if (c.storedByTheHolder) {
            ASSERT_FALSE(held.StoreDay(*c.storedByTheHolder, newYearsDay));
        }
        const auto files = FilesOnDisk();
        if (!c.halfway) {
            EXPECT_EQ(files, DiaryFiles(ended)) << "the holder's own year's end";
        }

        Press(KeyEnter);
        EXPECT_EQ(Run().exitStatus, 0);
        EXPECT_EQ(Row(4), "         A file OPEN error has occured - Err # = 55");
        EXPECT_EQ(Row(8), "         Looking For .. " + runner.DataFile("GLUP-ABC.LCK"));
        EXPECT_EQ(FilesOnDisk(), files);

        held.Close();
        Enter();
        Enter();
        Press(KeyEnd);
        Press(KeyEnter);
        // A day the holder stored was posted before; one it did not is offered.
        if (c.halfway) Type("y");
        Run();
        EXPECT_EQ(Row(5), DateAndModeRow("01-02-29", "N"));
        EXPECT_EQ(ReadWholeFile(runner.DataFile("GLUP-ABC-2028.DAT")),
                  DailyLogBytes({{366, PostedDay(2028, 366)}}));
        EXPECT_EQ(LogRecord(1), c.halfway ? UsualDay() : std::string(RecordBytes(newYearsDay)));
        EXPECT_EQ(LogYear(), "2029\r\n");
    }
}

// A file from before the year was recorded beside it holds the year of its
// last change: its days keep their dates, and the first day of the next year
// moves it whole to its year's name.
TEST_F(YearEndTest, AFileFromBeforeKeepsItsDatesAndMovesWholeAtTheYearsEnd) {
    const std::string before = DailyLogBytes(
        {{1, PostedDay(2028, 1)}, {60, PostedDay(2028, 60)}, {365, PostedDay(2028, 365)}});
    runner.WriteDataFile("GLUP-ABC.DAT", before);
    // Last changed on 12-30-2028 at noon UTC, in 2028 in any time zone.
    const std::chrono::sys_seconds changed =
        std::chrono::sys_days{std::chrono::year{2028} / 12 / 30} + std::chrono::hours{12};
    std::filesystem::last_write_time(runner.DataFile("GLUP-ABC.DAT"),
                                     std::chrono::file_clock::from_sys(changed));
    runner.Clock().date = "01-01-2029";

    // 02-29-28 is day 60 of 2028.
    Enter("02-29-28");
    Enter("u");
    Run();
    EXPECT_EQ(Row(13), PostedRow(2028, 60));
    EXPECT_EQ(Row(1), TitleRow("01-01-2029", "GLUP-ABC"));
    EXPECT_EQ(FilesOnDisk(), (std::map<std::string, std::string>{{"GLUP-ABC.DAT", before},
                                                                 {"GLUP-ABC.YR", "2028\r\n"}}))
        << "the writer's open recorded the year of the file";

    Press(KeyDown);  // 01-01-29
    Enter();
    Enter();
    Press(KeyEnd);
    Press(KeyPgUp);  // stores 01-01-29 and loads 12-31-28
    Type("y");
    Press(KeyEnd);
    Press(KeyEnter);
    Type("y");
    Run();
    EXPECT_EQ(FilesOnDisk(),
              (std::map<std::string, std::string>{{"GLUP-ABC-2028.DAT", before + UsualDay()},
                                                  {"GLUP-ABC.DAT", UsualDay()},
                                                  {"GLUP-ABC.YR", "2029\r\n"}}));
}

}  // namespace
}  // namespace glu::testing
