#include "data/diary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "testing/memory_disk.h"
#include "testing/record_builder.h"

namespace glu {
namespace {

using testing::DayOf;

using testing::MemoryDisk;

const std::string Path = "/data/";
const std::string Current = Path + "GLUP-AB.DAT";
const std::string YearRecord = Path + "GLUP-AB.YR";
// The clock's year: no day these tests store is later.
constexpr int ClockYear = 2028;
// Today, unless a test sets another: the last day of the clock's year.
constexpr DiaryDay Today{ClockYear, 366};

std::string OwnFile(int year) {
    return Path + "GLUP-AB-" + std::to_string(year) + ".DAT";
}

// A day whose first reading tells its date: the day of the year, then the
// year's last two digits as the units.
DayRecord DatedDay(DiaryDay day) {
    return DayOf({{.bg = std::to_string(day.dayOfYear), .units = std::to_string(day.year % 100)}});
}

std::string Bytes(const DayRecord& record) {
    return std::string(RecordBytes(record));
}

std::string Blank() {
    return Bytes(BlankDayRecord());
}

// The file's bytes: the days given as dated days, the others blank, up to the last.
std::string YearFileBytes(int year, std::initializer_list<int> days) {
    int last = 0;
    for (const int day : days) last = std::max(last, day);
    std::string bytes;
    for (int number = 1; number <= last; ++number) {
        const bool dated = std::find(days.begin(), days.end(), number) != days.end();
        bytes += dated ? Bytes(DatedDay({year, number})) : Blank();
    }
    return bytes;
}

class DiaryTest : public ::testing::Test {
  protected:
    Diary Opened(DiaryAccess access) {
        Diary diary(disk);
        const auto failure = diary.Open(Path, "AB ", access, Today);
        EXPECT_EQ(failure, std::nullopt)
            << (failure ? failure->fileName + " " + failure->reason : "");
        return diary;
    }

    void Store(Diary& diary, DiaryDay day) {
        const auto failure = diary.StoreDay(day, DatedDay(day));
        ASSERT_EQ(failure, std::nullopt) << failure->fileName << " " << failure->reason;
    }

    // Every reader finds each day under its own date, and no other day.
    void ExpectDays(std::initializer_list<DiaryDay> stored, std::initializer_list<DiaryDay> blank) {
        for (const DiaryAccess access : {DiaryAccess::Read, DiaryAccess::Write}) {
            if (access == DiaryAccess::Write && disk.HasStopped()) continue;
            Diary diary = Opened(access);
            for (const DiaryDay day : stored) {
                SCOPED_TRACE(std::to_string(day.year) + " day " + std::to_string(day.dayOfYear));
                DayRecord record;
                ASSERT_EQ(diary.LoadDay(day, record), std::nullopt);
                EXPECT_EQ(Bytes(record), Bytes(DatedDay(day)));
            }
            for (const DiaryDay day : blank) {
                SCOPED_TRACE(std::to_string(day.year) + " day " + std::to_string(day.dayOfYear));
                DayRecord record;
                ASSERT_EQ(diary.LoadDay(day, record), std::nullopt);
                EXPECT_EQ(Bytes(record), Blank());
            }
        }
    }

    MemoryDisk disk;
};

TEST_F(DiaryTest, TheFirstDayStoredRecordsItsYear) {
    Diary diary = Opened(DiaryAccess::Write);
    EXPECT_FALSE(diary.HasFiles());
    Store(diary, {2026, 3});
    EXPECT_EQ(disk.FileBytes(YearRecord), "2026\r\n");
    EXPECT_EQ(disk.FileBytes(Current), YearFileBytes(2026, {3}));
    EXPECT_EQ(diary.ShortNameFor(2026), "GLUP-AB");
    EXPECT_EQ(diary.ShortNameFor(2027), "GLUP-AB");
    EXPECT_EQ(diary.ShortNameFor(2025), "GLUP-AB-2025");
}

// A day of a year after the clock's is refused and changes nothing: its year
// recorded, every program would refuse the diary.
TEST_F(DiaryTest, NoDayOfAYearAfterTheClocksIsStored) {
    Diary diary = Opened(DiaryAccess::Write);
    Store(diary, {ClockYear, 3});
    const auto before = disk.ChangeCount();
    const FileResult failure = diary.StoreDay({ClockYear + 1, 1}, DatedDay({ClockYear + 1, 1}));
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->reason, "day 1 of " + std::to_string(ClockYear + 1) + " cannot be stored");
    EXPECT_EQ(disk.ChangeCount(), before);
    EXPECT_EQ(disk.FileBytes(YearRecord), std::to_string(ClockYear) + "\r\n");
    Diary reader = Opened(DiaryAccess::Read);
    DayRecord record;
    ASSERT_EQ(reader.LoadDay({ClockYear, 3}, record), std::nullopt);
    EXPECT_EQ(Bytes(record), Bytes(DatedDay({ClockYear, 3})));
}

TEST_F(DiaryTest, TheYearsEndMovesTheFileToItsYearsName) {
    {
        Diary diary = Opened(DiaryAccess::Write);
        Store(diary, {2026, 364});
        Store(diary, {2026, 365});
        Store(diary, {2027, 1});
        // Last year's day posted after the year's end goes to its own file.
        Store(diary, {2026, 360});
        Store(diary, {2027, 2});
    }
    EXPECT_EQ(disk.FileBytes(OwnFile(2026)), YearFileBytes(2026, {360, 364, 365}));
    EXPECT_EQ(disk.FileBytes(Current), YearFileBytes(2027, {1, 2}));
    EXPECT_EQ(disk.FileBytes(YearRecord), "2027\r\n");
    // The day of the year that 2026 filled is blank in 2027, never last year's.
    ExpectDays({{2026, 360}, {2026, 364}, {2026, 365}, {2027, 1}, {2027, 2}},
               {{2027, 364}, {2027, 365}, {2025, 364}, {2028, 1}});
    Diary reader = Opened(DiaryAccess::Read);
    EXPECT_EQ(reader.FirstDay(), (DiaryDay{2026, 1}));
    std::optional<DiaryDay> last;
    EXPECT_EQ(reader.LastStoredDay(last), std::nullopt);
    EXPECT_EQ(last, (DiaryDay{2027, 2}));
}

TEST_F(DiaryTest, EarlierYearsGetFilesOfTheirOwnWithTheGapFilled) {
    {
        Diary diary = Opened(DiaryAccess::Write);
        Store(diary, {2028, 366});  // a leap year's last day
        Store(diary, {2024, 2});
        Store(diary, {1999, 365});
        Store(diary, {2000, 1});
    }
    EXPECT_EQ(disk.FileBytes(OwnFile(2024)), YearFileBytes(2024, {2}));
    EXPECT_EQ(disk.FileBytes(Current), YearFileBytes(2028, {366}));
    ExpectDays({{2028, 366}, {2024, 2}, {1999, 365}, {2000, 1}}, {{2024, 1}, {2029, 1}});
    // 00 is no leap year in this calendar, and a day beyond a year is no day.
    Diary diary = Opened(DiaryAccess::Write);
    DayRecord record;
    EXPECT_TRUE(diary.StoreDay({2000, 366}, DatedDay({2000, 366})).has_value());
    EXPECT_TRUE(diary.StoreDay({1991, 1}, DatedDay({1991, 1})).has_value());
    EXPECT_EQ(diary.LoadDay({2000, 366}, record), std::nullopt);
    EXPECT_EQ(Bytes(record), Blank());
}

TEST_F(DiaryTest, AStoredRecordEndsInCrLfWhateverItWasLoadedWith) {
    disk.PutFile(Current, std::string(78, ' ') + "\n ");
    disk.PutFile(YearRecord, "2026\r\n");
    Diary diary = Opened(DiaryAccess::Write);
    DayRecord record;
    ASSERT_EQ(diary.LoadDay({2026, 1}, record), std::nullopt);
    ASSERT_EQ(diary.StoreDay({2026, 1}, record), std::nullopt);
    EXPECT_EQ(disk.FileBytes(Current), Blank());
}

TEST_F(DiaryTest, AFileFromBeforeHoldsTheYearOfItsLastChange) {
    disk.PutFile(Current, YearFileBytes(2026, {100, 358}), 2026);
    {
        Diary reader = Opened(DiaryAccess::Read);
        EXPECT_EQ(disk.FileBytes(YearRecord), std::nullopt);  // a reader changes nothing
    }
    ExpectDays({{2026, 100}, {2026, 358}}, {{2025, 100}});
    // The writer's open recorded it; the first day of the new year moves it whole.
    EXPECT_EQ(disk.FileBytes(YearRecord), "2026\r\n");
    {
        Diary writer = Opened(DiaryAccess::Write);
        Store(writer, {2027, 1});
    }
    EXPECT_EQ(disk.FileBytes(OwnFile(2026)), YearFileBytes(2026, {100, 358}));
    ExpectDays({{2026, 100}, {2026, 358}, {2027, 1}}, {{2027, 100}});
}

// A file from before years were recorded, written across year ends without
// being moved: the year of its last change up to that day, then the days the
// year before left, and a record 366 the year before has not, from the last
// leap year before it.
struct Ring {
    const char* name;
    MemoryDisk::ChangeDate lastChange;
    std::vector<int> days;        // of the year of the last change, up to that day
    std::vector<int> daysBefore;  // of the year before, after it
    int recordCount;
    int leapYear = 0;  // when not 0, record 366 holds 12-31 of this year

    int Year() const { return lastChange.year; }
    int LastDay() const { return *std::max_element(days.begin(), days.end()); }
    int YearBeforesCount() const { return leapYear != 0 ? 365 : recordCount; }
    std::string ThisYearsFile() const { return DatedFile(Year(), days, LastDay()); }
    std::string YearBeforesFile() const {
        return DatedFile(Year() - 1, daysBefore, YearBeforesCount());
    }
    std::string LeapYearsFile() const { return DatedFile(leapYear, {366}, 366); }
    std::string Bytes() const {
        std::string bytes = ThisYearsFile() + YearBeforesFile().substr(ThisYearsFile().size());
        if (leapYear != 0) bytes += glu::Bytes(DatedDay({leapYear, 366}));
        return bytes;
    }
    bool HasYearBefore() const { return YearBeforesCount() > LastDay(); }
    // The years the files hold days of once divided, the year of the last change among them.
    std::vector<int> Years() const {
        std::vector<int> years;
        if (leapYear != 0) years.push_back(leapYear);
        if (HasYearBefore()) years.push_back(Year() - 1);
        years.push_back(Year());
        return years;
    }

    // The days given dated, the others blank, count records long.
    static std::string DatedFile(int year, const std::vector<int>& dated, int count) {
        std::string bytes;
        for (int number = 1; number <= count; ++number) {
            const bool isDated = std::find(dated.begin(), dated.end(), number) != dated.end();
            bytes += isDated ? glu::Bytes(DatedDay({year, number})) : Blank();
        }
        return bytes;
    }
};

const Ring Rings[] = {
    {"days on both sides of the last change", {1996, 1, 6}, {1, 6}, {7, 200, 365}, 365},
    {"a leap year before", {1997, 1, 6}, {1, 6}, {60, 366}, 366},
    {"the last change on the year's first day", {1996, 1, 1}, {1}, {2, 365}, 365},
    {"the last change on the year's last day", {1995, 12, 31}, {1, 365}, {}, 365},
    {"no day after the last change", {1996, 3, 1}, {1, 20}, {}, 20},
    // The diary's calendar has no 02-29-2000: a change that day is the day before's.
    {"the last change on a day the calendar has not", {2000, 2, 29}, {1, 59}, {60, 365}, 365},
    {"no leap year before, record 366 from the last one",
     {1998, 3, 1},
     {1, 60},
     {61, 365},
     366,
     1996},
    {"a leap year's, the year before not, record 366 four years older",
     {1996, 1, 6},
     {1, 6},
     {7, 365},
     366,
     1992},
    {"the last change on 12-31, record 366 from the last leap year",
     {1998, 12, 31},
     {1, 365},
     {},
     366,
     1996},
    {"the last change on 01-01, 2000 no leap year, record 366 from 1996",
     {2001, 1, 1},
     {1},
     {2, 365},
     366,
     1996},
};

class RingTest : public DiaryTest {
  protected:
    void PutRing(const Ring& ring) {
        disk.PutFile(Current, ring.Bytes());
        disk.SetLastChange(Current, ring.lastChange);
        // Any change from now on would give a later date.
        disk.SetToday({ring.Year(), 2, 10});
    }

    // Each day under its own date; where the whole file was taken as one
    // year, the days of the year before would show in it as days to come.
    void ExpectRingsDays(const Ring& ring) {
        std::vector<DiaryDay> stored;
        std::vector<DiaryDay> blank;
        for (const int day : ring.days) {
            stored.push_back({ring.Year(), day});
            blank.push_back({ring.Year() - 1, day});
        }
        for (const int day : ring.daysBefore) {
            stored.push_back({ring.Year() - 1, day});
            blank.push_back({ring.Year(), day});
        }
        if (ring.leapYear != 0) stored.push_back({ring.leapYear, 366});
        for (const DiaryAccess access : {DiaryAccess::Read, DiaryAccess::Write}) {
            if (access == DiaryAccess::Write && disk.HasStopped()) continue;
            Diary diary = Opened(access);
            for (const auto& [days, dated] : {std::pair{&stored, true}, {&blank, false}}) {
                for (const DiaryDay day : *days) {
                    SCOPED_TRACE(std::to_string(day.year) + " day " +
                                 std::to_string(day.dayOfYear));
                    DayRecord record;
                    ASSERT_EQ(diary.LoadDay(day, record), std::nullopt);
                    EXPECT_EQ(Bytes(record), dated ? Bytes(DatedDay(day)) : Blank());
                }
            }
            std::optional<DiaryDay> last;
            ASSERT_EQ(diary.LastStoredDay(last), std::nullopt);
            EXPECT_EQ(last, (DiaryDay{ring.Year(), ring.LastDay()}));
            EXPECT_EQ(diary.FirstDay(), (DiaryDay{ring.Years().front(), 1}));
        }
    }

    // The files a writer leaves: the year before's days in their own file,
    // the year's alone in GLUP-AB.DAT, still last changed the day it was.
    void ExpectDivided(const Ring& ring) {
        std::vector<std::string> names = {Current, YearRecord};
        if (ring.HasYearBefore()) names.push_back(OwnFile(ring.Year() - 1));
        if (ring.leapYear != 0) names.push_back(OwnFile(ring.leapYear));
        std::sort(names.begin(), names.end());
        std::vector<std::string> found = disk.Names();
        std::erase(found, Path + "GLUP-AB.LCK");
        EXPECT_EQ(found, names);
        EXPECT_EQ(disk.FileBytes(Current), ring.ThisYearsFile());
        if (ring.HasYearBefore()) {
            EXPECT_EQ(disk.FileBytes(OwnFile(ring.Year() - 1)), ring.YearBeforesFile());
        }
        if (ring.leapYear != 0) {
            EXPECT_EQ(disk.FileBytes(OwnFile(ring.leapYear)), ring.LeapYearsFile());
        }
        EXPECT_EQ(disk.FileBytes(YearRecord), std::to_string(ring.Year()) + "\r\n");
        const std::optional<MemoryDisk::ChangeDate> changed = disk.LastChange(Current);
        ASSERT_TRUE(changed.has_value());
        EXPECT_EQ(std::tie(changed->year, changed->month, changed->day),
                  std::tie(ring.lastChange.year, ring.lastChange.month, ring.lastChange.day));
    }
};

TEST_F(RingTest, AReaderTakesTheDaysAfterTheLastChangeAsTheYearBeforesAndChangesNothing) {
    for (const Ring& ring : Rings) {
        SCOPED_TRACE(ring.name);
        disk = MemoryDisk();
        PutRing(ring);
        {
            Diary reader = Opened(DiaryAccess::Read);
            std::vector<DiaryDay> days;
            ASSERT_EQ(reader.DaysOnFile(days), std::nullopt);
            ASSERT_FALSE(days.empty());
            EXPECT_EQ(days.front(), (DiaryDay{ring.Years().front(), 1}));
            EXPECT_EQ(days.back(), (DiaryDay{ring.Year(), ring.LastDay()}));
        }
        EXPECT_EQ(disk.Names(), std::vector<std::string>{Current});
        EXPECT_EQ(disk.FileBytes(Current), ring.Bytes());
        EXPECT_EQ(disk.ChangeCount(), 0);
    }
}

TEST_F(RingTest, TheFirstWriterMovesTheYearBeforesDaysToTheirOwnFile) {
    for (const Ring& ring : Rings) {
        SCOPED_TRACE(ring.name);
        disk = MemoryDisk();
        PutRing(ring);
        Opened(DiaryAccess::Write);
        ExpectDivided(ring);
        ExpectRingsDays(ring);
        // Recorded, the year is never guessed again: a later change moves nothing.
        disk.SetLastChange(Current, {ring.Year(), 1, 1});
        Opened(DiaryAccess::Write);
        EXPECT_EQ(disk.FileBytes(Current), ring.ThisYearsFile());
    }
}

// A writer stopped dead, or refused once, at each change the division makes:
// every reader meanwhile finds each day under its own date, and the next
// writer ends with the files an unbroken one leaves.
TEST_F(RingTest, AStopOrAFailureAtAnyStepOfTheDivisionIsFinishedByTheNextWriter) {
    for (const Ring* divided : {&Rings[0], &Rings[6]}) {
        const Ring& ring = *divided;
        SCOPED_TRACE(ring.name);
        for (const bool stop : {true, false}) {
            for (int at = 1;; ++at) {
                SCOPED_TRACE((stop ? "stopped at change " : "failed at change ") +
                             std::to_string(at));
                disk = MemoryDisk();
                PutRing(ring);
                bool finished = false;
                if (stop) {
                    disk.StopAtChange(at, 40);
                    try {
                        Diary diary(disk);
                        finished = !diary.Open(Path, "AB", DiaryAccess::Write, Today);
                    } catch (const MemoryDisk::Stopped&) {
                    }
                    disk.Restart();
                } else {
                    disk.SetFault({.at = at});
                    Diary diary(disk);
                    const FileResult failure = diary.Open(Path, "AB", DiaryAccess::Write, Today);
                    finished = disk.FaultsHit() == 0;
                    EXPECT_EQ(failure.has_value(), !finished);
                    disk.SetFault({.at = 0});
                }
                {
                    Diary reader = Opened(DiaryAccess::Read);
                    for (const int day : ring.daysBefore) {
                        DayRecord record;
                        ASSERT_EQ(reader.LoadDay({ring.Year() - 1, day}, record), std::nullopt);
                        EXPECT_EQ(Bytes(record), Bytes(DatedDay({ring.Year() - 1, day})));
                        ASSERT_EQ(reader.LoadDay({ring.Year(), day}, record), std::nullopt);
                        EXPECT_EQ(Bytes(record), Blank());
                    }
                    if (ring.leapYear != 0) {
                        DayRecord record;
                        ASSERT_EQ(reader.LoadDay({ring.leapYear, 366}, record), std::nullopt);
                        EXPECT_EQ(Bytes(record), Bytes(DatedDay({ring.leapYear, 366})));
                    }
                }
                Opened(DiaryAccess::Write);
                ExpectDivided(ring);
                ExpectRingsDays(ring);
                if (finished) break;
            }
        }
    }
}

// A file last changed outside the calendar's years tells no year for its
// days: every program is refused, naming it, and nothing changes.
TEST_F(RingTest, AFileLastChangedOutsideTheCalendarIsRefused) {
    const std::string days = YearFileBytes(1991, {1, 200});
    disk.PutFile(Current, days);
    disk.SetLastChange(Current, {1991, 12, 1});
    for (const DiaryAccess access : {DiaryAccess::Read, DiaryAccess::Write}) {
        Diary diary(disk);
        const FileResult failure = diary.Open(Path, "AB", access, Today);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->fileName, Current);
        EXPECT_EQ(failure->reason, "was last changed in 1991, so the year of its days is unknown");
    }
    EXPECT_EQ(disk.Names(), (std::vector<std::string>{Current, Path + "GLUP-AB.LCK"}));
    EXPECT_EQ(disk.FileBytes(Current), days);
}

// A file last changed in a year after the clock's was dated by a wrong
// clock: its days would show as days to come and its year, recorded, would
// make every program refuse the diary. Reader and writer are refused, naming
// it, and nothing changes.
TEST_F(RingTest, AFileLastChangedAfterTheClocksYearIsRefused) {
    const std::string days = YearFileBytes(ClockYear + 1, {1, 20, 200});
    disk.PutFile(Current, days);
    disk.SetLastChange(Current, {ClockYear + 1, 1, 20});
    for (const DiaryAccess access : {DiaryAccess::Read, DiaryAccess::Write}) {
        Diary diary(disk);
        const FileResult failure = diary.Open(Path, "AB", access, Today);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->fileName, Current);
        EXPECT_EQ(failure->reason, "was last changed in " + std::to_string(ClockYear + 1) +
                                       ", later than this year, " + std::to_string(ClockYear) +
                                       ", so the year of its days is unknown");
    }
    EXPECT_EQ(disk.Names(), (std::vector<std::string>{Current, Path + "GLUP-AB.LCK"}));
    EXPECT_EQ(disk.FileBytes(Current), days);
}

// The last change divides a ring's days, so one dated after today, later this
// year, was dated by a wrong clock as surely as one of a year still to come:
// the days up to it would show as days to come. Reader and writer are refused,
// naming it, and nothing changes; last changed today, it is divided.
TEST_F(RingTest, ARingIsDividedWhenLastChangedTodayAndRefusedAfterIt) {
    const struct {
        const char* name;
        const Ring& ring;
        DiaryDay today;
        std::optional<std::string> reason;
    } cases[] = {
        {"last changed today", Rings[0], {1996, 6}, std::nullopt},
        {"last changed tomorrow",
         Rings[0],
         {1996, 5},
         "was last changed on 1996-01-06, after today, 1996-01-05, so the day that divides its "
         "days is unknown"},
        {"last changed months after today",
         Rings[6],
         {1998, 1},
         "was last changed on 1998-03-01, after today, 1998-01-01, so the day that divides its "
         "days is unknown"},
        {"last changed in the year after today's",
         Rings[0],
         {1995, 365},
         "was last changed in 1996, later than this year, 1995, so the year of its days is "
         "unknown"},
        // 02-29-2000 by the local calendar is the diary's 02-28-00.
        {"last changed on a day the calendar has not, taken as today",
         Rings[5],
         {2000, 59},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        disk = MemoryDisk();
        PutRing(c.ring);
        for (const DiaryAccess access : {DiaryAccess::Read, DiaryAccess::Write}) {
            SCOPED_TRACE(access == DiaryAccess::Read ? "reader" : "writer");
            Diary diary(disk);
            const FileResult failure = diary.Open(Path, "AB", access, c.today);
            ASSERT_EQ(failure.has_value(), c.reason.has_value())
                << (failure ? failure->reason : "opened");
            if (failure) {
                EXPECT_EQ(failure->fileName, Current);
                EXPECT_EQ(failure->reason, *c.reason);
                continue;
            }
            std::optional<DiaryDay> last;
            ASSERT_EQ(diary.LastStoredDay(last), std::nullopt);
            EXPECT_EQ(last, (DiaryDay{c.ring.Year(), c.ring.LastDay()}));
        }
        if (c.reason) {
            EXPECT_EQ(disk.Names(), (std::vector<std::string>{Current, Path + "GLUP-AB.LCK"}));
            EXPECT_EQ(disk.FileBytes(Current), c.ring.Bytes());
        } else {
            ExpectDivided(c.ring);
            ExpectRingsDays(c.ring);
        }
    }
}

// A year's own file already there that holds other days than the ring's for
// that year is no step of a division: the writer is refused, naming it, and
// changes nothing, and a reader is refused alike, where it would show the
// one and hide the other.
TEST_F(RingTest, AYearsOwnFileWithOtherDaysIsRefused) {
    const struct {
        const Ring& ring;
        int year;
    } cases[] = {{Rings[0], 1995}, {Rings[6], 1997}, {Rings[6], 1996}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ring.name) + ", " + std::to_string(c.year));
        disk = MemoryDisk();
        PutRing(c.ring);
        const std::string other = YearFileBytes(c.year, {100});
        disk.PutFile(OwnFile(c.year), other);
        for (const DiaryAccess access : {DiaryAccess::Read, DiaryAccess::Write}) {
            Diary diary(disk);
            const FileResult failure = diary.Open(Path, "AB", access, Today);
            ASSERT_TRUE(failure.has_value());
            EXPECT_EQ(failure->fileName, OwnFile(c.year));
            EXPECT_EQ(failure->reason, "holds days of " + std::to_string(c.year) + " that " +
                                           Current + " holds too");
        }
        EXPECT_EQ(disk.FileBytes(Current), c.ring.Bytes());
        EXPECT_EQ(disk.FileBytes(OwnFile(c.year)), other);
        EXPECT_EQ(disk.FileBytes(YearRecord), std::nullopt);
    }
}

// A ring whose days after its last change would be of a year before the
// calendar's first is damaged, to its reader as to its writer.
TEST_F(RingTest, DaysBeforeTheCalendarAreRefusedByReaderAndWriter) {
    disk.PutFile(Current, YearFileBytes(1992, {1, 10, 300}));
    disk.SetLastChange(Current, {1992, 1, 10});
    disk.SetToday({1992, 2, 10});
    for (const DiaryAccess access : {DiaryAccess::Read, DiaryAccess::Write}) {
        Diary diary(disk);
        const FileResult failure = diary.Open(Path, "AB", access, Today);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->fileName, Current);
        EXPECT_EQ(failure->reason, "holds days of 1991, before the calendar of 1992 to 2091");
    }
    EXPECT_EQ(disk.Names(), (std::vector<std::string>{Current, Path + "GLUP-AB.LCK"}));
}

TEST_F(DiaryTest, ASecondWriterIsRefusedBeforeDuringAndAfterTheYearsEnd) {
    Diary first = Opened(DiaryAccess::Write);
    Store(first, {2026, 365});
    const auto tryWriter = [&] {
        Diary second(disk);
        return second.Open(Path, "AB", DiaryAccess::Write, Today);
    };
    // The user is told of the lock, the file that is held.
    const FileFailure held{ErrorFileAlreadyOpen, Path + "GLUP-AB.LCK"};
    EXPECT_EQ(tryWriter(), held);
    Store(first, {2027, 1});
    EXPECT_EQ(tryWriter(), held);
    // Stopped halfway through the year's end, the lock is still held.
    disk.StopAtChange(disk.ChangeCount() + 2);
    EXPECT_THROW(static_cast<void>(first.StoreDay({2028, 1}, DatedDay({2028, 1}))),
                 MemoryDisk::Stopped);
    first.Close();
    disk.Restart();
    EXPECT_EQ(tryWriter(), std::nullopt);
    Diary reader = Opened(DiaryAccess::Read);
    EXPECT_EQ(reader.Open(Path, "AB", DiaryAccess::Read, Today), std::nullopt);
}

// The year's end stopped at every change it makes, and a day stored across
// it: every day stored before is found under its own date, no day under
// another year, and the next run goes on.
TEST_F(DiaryTest, AStopAtAnyPointOfTheYearsEndLosesNoDay) {
    for (int stopAt = 1;; ++stopAt) {
        SCOPED_TRACE("stopped at change " + std::to_string(stopAt));
        disk = MemoryDisk();
        {
            Diary diary = Opened(DiaryAccess::Write);
            Store(diary, {2026, 1});
            Store(diary, {2026, 365});
        }
        const int before = disk.ChangeCount();
        disk.StopAtChange(before + stopAt, 40);
        bool finished = false;
        try {
            Diary diary = Opened(DiaryAccess::Write);
            Store(diary, {2027, 2});
            finished = true;
        } catch (const MemoryDisk::Stopped&) {
        }
        disk.Restart();
        ExpectDays({{2026, 1}, {2026, 365}}, {{2027, 1}, {2027, 365}, {2025, 365}});
        {
            Diary again = Opened(DiaryAccess::Write);
            Store(again, {2027, 3});
        }
        ExpectDays({{2026, 1}, {2026, 365}, {2027, 3}}, {{2027, 365}});
        if (finished) {
            ExpectDays({{2027, 2}}, {});
            break;
        }
    }
}

TEST_F(DiaryTest, AFailedChangeIsReportedAndLeavesTheDaysAsTheyWere) {
    for (int failAt = 1; failAt <= 3; ++failAt) {
        SCOPED_TRACE(failAt);
        disk = MemoryDisk();
        {
            Diary diary = Opened(DiaryAccess::Write);
            Store(diary, {2026, 365});
        }
        disk.SetFault({.at = failAt});
        Diary diary = Opened(DiaryAccess::Write);
        EXPECT_EQ(diary.StoreDay({2027, 1}, DatedDay({2027, 1}))->errorNumber, ErrorDeviceIo);
        diary.Close();
        ExpectDays({{2026, 365}}, {{2027, 365}});
    }
}

// A full disk may take part of a store's write before it refuses the rest:
// the file is cut back to the whole days it held, and once there is room
// the same store goes through.
TEST_F(DiaryTest, AStoreThatAFullDiskTearsLeavesWholeDaysAndTheNextStoreWorks) {
    const struct {
        const char* what;
        std::vector<DiaryDay> before;
        DiaryDay day;
        int writeAt;  // the change of GLUP-AB.DAT that is torn
        std::size_t tornBytes;
        std::string fileBefore;
        std::string fileAfter;
    } cases[] = {
        {"a day after a gap, two blank days and part of a third landed",
         {{2026, 3}},
         {2026, 10},
         1,
         2 * DayRecordLength + 16,
         YearFileBytes(2026, {3}),
         YearFileBytes(2026, {3, 10})},
        {"the first day of the new year's file, part of it landed",
         {{2026, 365}},
         {2027, 2},
         2,
         DayRecordLength + 40,
         "",
         YearFileBytes(2027, {2})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        disk = MemoryDisk();
        {
            Diary diary = Opened(DiaryAccess::Write);
            for (const DiaryDay day : c.before) Store(diary, day);
        }
        disk.SetFault({.at = c.writeAt,
                       .errorNumber = ErrorDiskFull,
                       .fileName = Current,
                       .tornBytes = static_cast<std::size_t>(c.tornBytes)});
        Diary diary = Opened(DiaryAccess::Write);
        EXPECT_EQ(diary.StoreDay(c.day, DatedDay(c.day)), (FileFailure{ErrorDiskFull, Current}));
        EXPECT_EQ(disk.FaultsHit(), 1);
        EXPECT_EQ(disk.FileBytes(Current), c.fileBefore);
        Store(diary, c.day);
        EXPECT_EQ(disk.FileBytes(Current), c.fileAfter);
    }
}

// A program killed between a torn write and its cut-back leaves part of a
// record at the end: every reader passes over it, as over any partial
// record, and the next store writes the day whole over it.
TEST_F(DiaryTest, AStopBeforeTheCutBackLeavesAPartThatReadersPassOver) {
    {
        Diary diary = Opened(DiaryAccess::Write);
        Store(diary, {2026, 3});
    }
    const std::string before = YearFileBytes(2026, {3});
    disk.SetFault({.errorNumber = ErrorDiskFull,
                   .fileName = Current,
                   .tornBytes = static_cast<std::size_t>(DayRecordLength + 16)});
    {
        Diary diary = Opened(DiaryAccess::Write);
        disk.StopAtChange(disk.ChangeCount() + 2);  // the write, then its cut-back
        EXPECT_THROW(static_cast<void>(diary.StoreDay({2026, 5}, DatedDay({2026, 5}))),
                     MemoryDisk::Stopped);
    }
    disk.Restart();
    EXPECT_EQ(disk.FileBytes(Current)->size(), before.size() + DayRecordLength + 16);
    ExpectDays({{2026, 3}}, {{2026, 4}, {2026, 5}});
    Diary diary = Opened(DiaryAccess::Write);
    Store(diary, {2026, 5});
    EXPECT_EQ(disk.FileBytes(Current), YearFileBytes(2026, {3, 5}));
}

// A reader takes no lock, so a writer's year's end may run between its steps:
// here while it lists the directory, after it opened GLUP-AB.DAT as 2026's.
// The old year then shows under both names for a moment; the reader looks
// again and finds every day under its own year, never a damaged diary.
TEST_F(DiaryTest, AReaderBesideTheYearsEndReadsAgainAndFindsTheDiarySound) {
    const struct {
        const char* what;
        std::function<void(MemoryDisk&)> writerStep;
        std::vector<DiaryDay> stored;
    } cases[] = {
        {"the whole year's end",
         [](MemoryDisk& shared) {
             Diary writer(shared);
             ASSERT_EQ(writer.Open(Path, "AB", DiaryAccess::Write, Today), std::nullopt);
             ASSERT_EQ(writer.StoreDay({2027, 1}, DatedDay({2027, 1})), std::nullopt);
         },
         {{2026, 365}, {2027, 1}}},
        {"the rename only, the new year not yet recorded",
         [](MemoryDisk& shared) { ASSERT_EQ(shared.Rename(Current, OwnFile(2026)), std::nullopt); },
         {{2026, 365}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        disk = MemoryDisk();
        disk.PutFile(Current, YearFileBytes(2026, {365}));
        disk.PutFile(YearRecord, "2026\r\n");
        disk.BeforeNextListing([&] { c.writerStep(disk); });
        Diary reader = Opened(DiaryAccess::Read);
        for (const DiaryDay day : c.stored) {
            SCOPED_TRACE(std::to_string(day.year) + " day " + std::to_string(day.dayOfYear));
            DayRecord record;
            ASSERT_EQ(reader.LoadDay(day, record), std::nullopt);
            EXPECT_EQ(Bytes(record), Bytes(DatedDay(day)));
        }
        DayRecord record;
        ASSERT_EQ(reader.LoadDay({2027, 365}, record), std::nullopt);
        EXPECT_EQ(Bytes(record), Blank());
    }
}

// A directory that cannot be listed hides the earlier years' files: neither a
// reader nor a writer may take it for a diary without them. The writer here
// comes after a year's end that stopped once the new year was recorded, the
// moment at which a writer that saw no earlier years would record 2026 again
// and make a second file of it.
TEST_F(DiaryTest, AListingThatFailsIsAnErrorNamingTheDirectory) {
    disk.PutFile(OwnFile(2026), YearFileBytes(2026, {365}));
    disk.PutFile(YearRecord, "2027\r\n");
    const auto namesBefore = disk.Names();
    disk.FailListings(ErrorDeviceIo);
    for (const DiaryAccess access : {DiaryAccess::Read, DiaryAccess::Write}) {
        SCOPED_TRACE(access == DiaryAccess::Read ? "reader" : "writer");
        Diary diary(disk);
        const auto failure = diary.Open(Path, "AB", access, Today);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->errorNumber, ErrorDeviceIo);
        EXPECT_EQ(failure->fileName, "/data");
    }
    std::vector<std::string> names = disk.Names();
    std::erase(names, Path + "GLUP-AB.LCK");
    EXPECT_EQ(names, namesBefore);
    EXPECT_EQ(disk.FileBytes(YearRecord), "2027\r\n");
}

// The year record tells the newest year even while GLUP-AB.DAT is missing: a
// day of an earlier year goes to a file of its own, wherever that year's file
// went, and the record is never set back.
TEST_F(DiaryTest, AWriterNeverSetsTheYearRecordBack) {
    disk.PutFile(YearRecord, "2027\r\n");
    {
        Diary diary = Opened(DiaryAccess::Write);
        EXPECT_EQ(diary.ShortNameFor(2026), "GLUP-AB-2026");
        Store(diary, {2026, 360});
        Store(diary, {2027, 2});
    }
    EXPECT_EQ(disk.FileBytes(YearRecord), "2027\r\n");
    EXPECT_EQ(disk.FileBytes(OwnFile(2026)), YearFileBytes(2026, {360}));
    EXPECT_EQ(disk.FileBytes(Current), YearFileBytes(2027, {2}));
    ExpectDays({{2026, 360}, {2027, 2}}, {{2027, 360}, {2026, 2}});
}

// A year record later than the clock's year names a year no day was posted
// in: taken, it would show this year's days as that year's and send the
// next day of this year to a second file. Every program refuses it.
TEST_F(DiaryTest, AYearRecordLaterThanTheClocksYearIsRefused) {
    disk.PutFile(Current, YearFileBytes(2027, {1}));
    const struct {
        const char* record;
        std::optional<std::string> reason;
    } cases[] = {
        {"2091\r\n", "names the year 2091, later than this year, 2027"},
        {"2028\r\n", "names the year 2028, later than this year, 2027"},
        {"2027\r\n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        disk.PutFile(YearRecord, c.record);
        for (const DiaryAccess access : {DiaryAccess::Read, DiaryAccess::Write}) {
            Diary diary(disk);
            const auto failure = diary.Open(Path, "AB", access, {2027, 365});
            EXPECT_EQ(failure.has_value(), c.reason.has_value());
            if (failure && c.reason) {
                EXPECT_EQ(failure->fileName, YearRecord);
                EXPECT_EQ(failure->reason, *c.reason);
            }
        }
        EXPECT_EQ(disk.FileBytes(YearRecord), c.record);
        EXPECT_EQ(disk.FileBytes(Current), YearFileBytes(2027, {1}));
    }
}

// A program that needs a diary is refused one that has no file at all, with
// 53 for the current file; a daily log file of any year or a sensor file is
// a diary, and names that only look like the user's files are none.
TEST_F(DiaryTest, AnExistingDiaryHasADailyLogFileOrASensorFile) {
    const struct {
        const char* what;
        std::vector<std::string> files;
        bool exists;
    } cases[] = {
        {"no file", {}, false},
        {"files of others and names like its own",
         {Path + "GLUP-ABC.DAT", Path + "GLUS-ABC-2026.DAT", Path + "GLUS-AB-26.DAT",
          Path + "GLUS-AB-2026.TXT", Path + "GLUP-AB.LCK", YearRecord},
         false},
        {"the current file", {Current}, true},
        {"an earlier year's file", {OwnFile(2025)}, true},
        {"a sensor file only", {Path + "GLUS-AB-2026.DAT"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        disk = MemoryDisk();
        for (const std::string& name : c.files) {
            disk.PutFile(name, name == YearRecord ? "2026\r\n" : "");
        }
        for (const DiaryAccess access : {DiaryAccess::Read, DiaryAccess::Write}) {
            Diary diary(disk);
            const FileResult failure = diary.OpenExisting(Path, "AB ", access, Today);
            if (c.exists) {
                EXPECT_EQ(failure, std::nullopt);
            } else {
                EXPECT_EQ(failure, (FileFailure{ErrorFileNotFound, Current}));
                // Refused, it holds no lock: the next writer gets in.
                Diary writer(disk);
                EXPECT_EQ(writer.Open(Path, "AB", DiaryAccess::Write, Today), std::nullopt);
            }
        }
    }
}

// The sensor store's files are named and opened by the diary, in its mode: a
// reader never makes one, the writer only when it stores.
TEST_F(DiaryTest, TheSensorFilesAreNamedAndOpenedByTheDiary) {
    disk.PutFile(Path + "GLUS-AB-2025.DAT", "");
    disk.PutFile(Path + "GLUS-AB-1066.DAT", "");
    // Another user's sensor file, and a daily log's own file of another year.
    disk.PutFile(Path + "GLUS-ABC-2024.DAT", "");
    disk.PutFile(Path + "GLUP-AB-2024.DAT", "");
    for (const DiaryAccess access : {DiaryAccess::Read, DiaryAccess::Write}) {
        SCOPED_TRACE(access == DiaryAccess::Read ? "reader" : "writer");
        Diary diary = Opened(access);
        EXPECT_EQ(diary.SensorFileName(2026), Path + "GLUS-AB-2026.DAT");
        std::vector<int> years;
        ASSERT_EQ(diary.SensorYearsOnFile(years), std::nullopt);
        EXPECT_EQ(years, std::vector<int>{2025});
        EXPECT_EQ(diary.SensorYearsAtOpen(), std::vector<int>{2025});
        std::optional<RecordFile> file;
        ASSERT_EQ(diary.OpenSensorFile(2026, false, file), std::nullopt);
        EXPECT_FALSE(file.has_value());
        ASSERT_EQ(diary.OpenSensorFile(2025, false, file), std::nullopt);
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(file->Name(), Path + "GLUS-AB-2025.DAT");
    }
    EXPECT_FALSE(disk.FileBytes(Path + "GLUS-AB-2026.DAT").has_value());
    Diary writer = Opened(DiaryAccess::Write);
    std::optional<RecordFile> made;
    ASSERT_EQ(writer.OpenSensorFile(2026, true, made), std::nullopt);
    EXPECT_TRUE(made.has_value());
    EXPECT_EQ(disk.FileBytes(Path + "GLUS-AB-2026.DAT"), "");
    // The years at the open stay as they were; a listing finds the new one.
    EXPECT_EQ(writer.SensorYearsAtOpen(), std::vector<int>{2025});
    std::vector<int> now;
    ASSERT_EQ(writer.SensorYearsOnFile(now), std::nullopt);
    EXPECT_EQ(now, (std::vector<int>{2025, 2026}));
    // The writer holds the year's file as it holds the daily log: a second
    // writer's lock is refused first.
    Diary second(disk);
    EXPECT_EQ(second.Open(Path, "AB", DiaryAccess::Write, Today)->errorNumber,
              ErrorFileAlreadyOpen);
}

TEST_F(DiaryTest, FilesThatCannotBeTrustedAreNamedAndLeftAlone) {
    const struct {
        const char* what;
        std::string name;
        std::string bytes;  // empty: a directory or a device of that name
        std::string failingName;
        std::string reason;
    } cases[] = {
        {"a year record that is damaged", YearRecord, "20x6\r\n", YearRecord,
         "is damaged: it should hold a year of four digits"},
        {"a year record of an impossible year", YearRecord, "1066\r\n", YearRecord,
         "names the year 1066, outside the calendar of 1992 to 2091"},
        {"a year's file longer than a year", OwnFile(2025), std::string(367 * 80, ' '),
         OwnFile(2025), "holds 367 days, more than a year has"},
        {"both files holding one year", OwnFile(2026), YearFileBytes(2026, {1}), OwnFile(2026),
         "holds days of 2026, as " + Current + " does"},
        {"the current file a directory", Current, "", Current, ""},
        {"a year's file a directory", OwnFile(2025), "", OwnFile(2025), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        disk = MemoryDisk();
        disk.PutFile(Current, YearFileBytes(2026, {1}));
        disk.PutFile(YearRecord, "2026\r\n");
        if (c.bytes.empty()) {
            disk.PutDirectory(c.name);
        } else {
            disk.PutFile(c.name, c.bytes);
        }
        const auto namesBefore = disk.Names();
        for (const DiaryAccess access : {DiaryAccess::Read, DiaryAccess::Write}) {
            Diary diary(disk);
            FileResult failure = diary.Open(Path, "AB", access, Today);
            if (!failure) {
                DayRecord record;
                failure = diary.LoadDay({2025, 1}, record);
            }
            if (!failure && access == DiaryAccess::Write) {
                failure = diary.StoreDay({2027, 1}, DatedDay({2027, 1}));
            }
            ASSERT_TRUE(failure.has_value());
            EXPECT_EQ(failure->fileName, c.failingName);
            EXPECT_EQ(failure->reason, c.reason);
        }
        // Nothing is moved or made but the writer's lock.
        std::vector<std::string> names = disk.Names();
        std::erase(names, Path + "GLUP-AB.LCK");
        EXPECT_EQ(names, namesBefore);
        // A writer refused at its open holds no lock while it lives: a second
        // writer meets the same fault, not a writer already there.
        Diary refused(disk);
        if (refused.Open(Path, "AB", DiaryAccess::Write, Today)) {
            Diary second(disk);
            const auto again = second.Open(Path, "AB", DiaryAccess::Write, Today);
            ASSERT_TRUE(again.has_value());
            EXPECT_NE(again->errorNumber, ErrorFileAlreadyOpen);
        }
        if (c.name != Current) {
            EXPECT_EQ(disk.FileBytes(Current), YearFileBytes(2026, {1}));
        }
    }
}

}  // namespace
}  // namespace glu
