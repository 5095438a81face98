#include "import/csv_import.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/time_zone.h"
#include "import/import_test_support.h"

namespace glu::import {
namespace {

using glu::testing::ImportCsv;
using glu::testing::ImportFailure;
using glu::testing::SixEventUser;

using namespace std::string_literals;

// The stored time and BG of each event of each day the file gives, as text:
// "2026-01-05 1 0742 112 line 3".
std::vector<std::string> Readings(const ImportedFile& file) {
    // The result runs by day and then by event, not by row of the file, so the expected lists
    // below may name a later line first. Events without an entry are left out, and events are
    // numbered from 1 although the array starts at 0.
    std::vector<std::string> readings;
    for (const auto& [day, entries] : file.days) {
        for (std::size_t event = 0; event < entries.size(); ++event) {
            const std::optional<ImportedEntry>& entry = entries[event];
            if (!entry) continue;
            readings.push_back(IsoDate(day) + " " + std::to_string(event + 1) + " " +
                               (entry->time ? FieldText(*entry->time) : "-") + " " +
                               (entry->bg ? FieldText(*entry->bg) : "-") + " line " +
                               std::to_string(entry->line));
        }
    }
    return readings;
}

// The tallies are an array indexed by the enumerator's value, hence the cast.
std::int64_t Skipped(const ImportedFile& file, SkipReason reason) {
    return file.skipped[static_cast<std::size_t>(reason)];
}

// Checks both the window and the contest for one event. 00:40 is 80 minutes from 02:00 and 100
// from 23:00, so it goes to event 6, then loses to 01:30, which is 30 minutes off. 07:20 loses to
// 06:50 in the same way, 20 minutes against 10. 09:00 is 120 minutes from 07:00 and 180 from
// 12:00, which is too far from both.
TEST(CsvImportTest, ReadingsGoToTheNearestEventOfTheirOwnDay) {
    // Events at 07:00, 12:00, 15:00, 18:00, 23:00 and 02:00.
    const ImportedFile file = ImportCsv(
        "timestamp,glucose (mg/dL)\r\n"
        "2026-01-05 06:50,101\r\n"   // event 1, 10 minutes off
        "2026-01-05 07:20,140\r\n"   // event 1 again, farther: skipped
        "2026-01-05 13:31,120\r\n"   // 91 minutes from 12:00, 89 from 15:00: event 3
        "2026-01-05 09:00,99\r\n"    // two hours from any event
        "2026-01-05 23:50,180\r\n"   // event 5 of 01-05
        "2026-01-06 00:40,170\r\n"   // event 6 of 01-06, across midnight from 02:00
        "2026-01-06 01:30,165\r\n",  // nearer 02:00 than the one before
        SixEventUser("N"));
    EXPECT_EQ(Readings(file), (std::vector<std::string>{
                                  "2026-01-05 1 0650 101 line 2",
                                  "2026-01-05 3 1331 120 line 4",
                                  "2026-01-05 5 2350 180 line 6",
                                  "2026-01-06 6 0130 165 line 8",
                              }));
    // Skipped rows count as rows too: 4 stored, 2 beaten by a nearer reading and 1 near no event
    // make 7. The header is not counted.
    EXPECT_EQ(file.rows, 7);
    EXPECT_EQ(Skipped(file, SkipReason::NearerReading), 2);
    EXPECT_EQ(Skipped(file, SkipReason::NoEventNear), 1);
}

// 07:10 and 06:50 both lie 10 minutes from 07:00, so only the order of the rows can decide. The
// header names no unit, so the options have to give one, and keepSkippedLines is set because the
// test reads skippedRows.
TEST(CsvImportTest, OfTwoReadingsAsNearTheEarlierRowIsTaken) {
    const ImportedFile file =
        ImportCsv("date;time;bg\n05.01.2026;07:10;110\n05.01.2026;06:50;120\n", SixEventUser("N"),
                  {.window = 90, .unit = BgUnit::MgPerDl, .keepSkippedLines = true});
    EXPECT_EQ(Readings(file), std::vector<std::string>{"2026-01-05 1 0710 110 line 2"});
    ASSERT_EQ(file.skippedRows.size(), 1u);
    EXPECT_EQ(file.skippedRows[0].line, 3);
    EXPECT_EQ(file.skippedRows[0].reason, SkipReason::NearerReading);
}

// A user of "N" stores mg/dl and a user of "Y" stores tenths of mmol/l, both as three characters
// padded on the left. 5.5 mmol/l times 18 is 99, and 250 mg/dl over 18 is 13.89, stored as 139.
// The halves do not all go up: 6.25 gives 112.5 and is stored as 112, while 6.75 gives 121.5 and
// is stored as 122.
TEST(CsvImportTest, ReadingsAreStoredInTheUsersUnit) {
    struct Case {
        std::string csv;
        const char* userUnit;
        std::string stored;
    } cases[] = {
        {"datetime,bg,unit\n2026-01-05 07:00,5.5,mmol/L\n", "N", " 99"},
        {"datetime,bg,unit\n2026-01-05 07:00,6.25,mmol\n", "N", "112"},
        {"datetime,Glucose mmol/L\n2026-01-05 07:00,6.75\n", "N", "122"},
        // mg/dl to mmol/l rounds to the nearest tenth: 100 / 18 = 5.56.
        {"datetime,bg mg/dL\n2026-01-05 07:00,100\n", "Y", " 56"},
        {"datetime,bg mg/dL\n2026-01-05 07:00,99\n", "Y", " 55"},
        {"datetime,bg mg/dL\n2026-01-05 07:00,250\n", "Y", "139"},
        {"datetime,bg (mmol/l)\n2026-01-05 07:00,5.55\n", "Y", " 55"},
        {"datetime;bg (mmol/l)\n2026-01-05 07:00;\"7,2\"\n", "Y", " 72"},
        {"datetime,bg (mg/dL)\n2026-01-05 07:00,112.5\n", "N", "112"},
        // The unit column holds over the column's name.
        {"datetime,bg mg/dL,unit\n2026-01-05 07:00,5.5,mmol/L\n", "N", " 99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        const ImportedFile file = ImportCsv(c.csv, SixEventUser(c.userUnit));
        // ASSERT ends the test here, because the lines below dereference the first day and its
        // entry. Index 0 is event 1, the one at 07:00.
        ASSERT_EQ(file.days.size(), 1u);
        const std::optional<ImportedEntry>& entry = file.days.begin()->second[0];
        ASSERT_TRUE(entry);
        EXPECT_EQ(FieldText(*entry->bg), c.stored);
    }
}

// A meter reading beyond what meters read (10 to 600 mg/dl, 0.6 to 33.3
// mmol/l) is a fault of the file, never a BG: it is counted, as glu-pst refuses
// it when typed.
TEST(CsvImportTest, AMeterReadingBeyondWhatMetersReadIsCountedNotStored) {
    // The cases sit on both sides of each limit, and the limits themselves are stored. Units are
    // crossed on purpose: 0.5 mmol/l is 9 mg/dl and 33.4 mmol/l is 601.2 mg/dl, so both are
    // refused for a user of mg/dl as well.
    struct Case {
        const char* value;
        const char* unit;
        const char* userUnit;
        bool stored;
    } cases[] = {
        {"10", "mg/dL", "N", true},     {"9", "mg/dL", "N", false},
        {"600", "mg/dL", "N", true},    {"601", "mg/dL", "N", false},
        {"999", "mg/dL", "N", false},   {"33.4", "mmol/L", "N", false},
        {"0.5", "mmol/L", "N", false},  {"33.3", "mmol/L", "Y", true},
        {"33.4", "mmol/L", "Y", false}, {"0.6", "mmol/L", "Y", true},
        {"601", "mg/dL", "Y", false},   {"8", "mg/dL", "Y", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " " + c.unit + " for a user of " + c.userUnit);
        // The s suffix makes the first piece a std::string, since two plain character pointers
        // cannot be joined with +.
        const ImportedFile file =
            ImportCsv("datetime,bg,unit\n2026-01-05 07:00,"s + c.value + "," + c.unit + "\n",
                      SixEventUser(c.userUnit));
        // A refused reading leaves no day behind, not even one without entries.
        EXPECT_EQ(file.days.size(), c.stored ? 1u : 0u);
        EXPECT_EQ(Skipped(file, SkipReason::OutOfRange), c.stored ? 0 : 1);
    }
}

// The sensor readings of each day as text: "2026-01-05 12:00 130", "... HI".
std::vector<std::string> SensorReadings(const ImportedFile& file) {
    std::vector<std::string> readings;
    for (const auto& [day, dayReadings] : file.sensorDays) {
        for (const SensorReading& reading : dayReadings) {
            // Each reading carries its own day beside the key it is filed under, and the two must
            // agree. A helper that returns a value can only use EXPECT, because a failing ASSERT
            // returns without one.
            EXPECT_EQ(reading.day, day);
            readings.push_back(IsoDate(day) + " " + TimeOfDayText(reading.minuteOfDay) + " " +
                               (reading.mark == SensorMark::High  ? "HI"
                                : reading.mark == SensorMark::Low ? "LO"
                                                                  : std::to_string(reading.mgdl)));
        }
    }
    return readings;
}

TEST(CsvImportTest, ARowsKindSaysWhereItsValueGoesAndNeverGivesAnotherKind) {
    const ImportedFile file = ImportCsv(
        "Device Timestamp,Record Type,Historic Glucose mg/dL,Scan Glucose mg/dL,Notes,"
        "Strip Glucose mg/dL,Rapid-Acting Insulin (units),Carbohydrates (grams)\r\n"
        "2026-01-05 06:55,0,,,,,,\r\n"  // a historic row without its reading
        "2026-01-05 07:00,6,,,breakfast,,,\r\n"
        "2026-01-05 12:00,1,,HI,,,,\r\n"  // beyond the sensor's range: kept as marks
        "2026-01-05 15:00,1,,LO,,,,\r\n"
        "2026-01-05 18:00,0,0,,,,,\r\n"
        "2026-01-05 23:00,0,-5,,,,,\r\n"
        "2026-01-05 02:00,0,1e9,,,,,\r\n"
        "2026-01-06 02:00,0,1000,,,,,\r\n"
        "\r\n"
        "2026-01-06 07:00,2,140,,,95,,\r\n"  // a strip row: its strip value, never the historic one
        "2026-01-06 12:00,1,,130,,,,\r\n"
        "2026-01-06 12:05,5,,,,,,45\r\n"
        "2026-01-06 12:10,4,,,,,4,\r\n"
        "2026-01-06 12:11,5,120,,,,5,30\r\n",  // a food row gives no reading and no dose
        SixEventUser("N"));
    EXPECT_EQ(Readings(file), (std::vector<std::string>{"2026-01-06 1 0700  95 line 11",
                                                        "2026-01-06 2 1210 - line 14"}));
    // The first day is 2026-01-06, because the rows of 01-05 yield only sensor readings and those
    // are kept in sensorDays. Index 1 is event 2, where the insulin row at 12:10 left units
    // without a BG.
    EXPECT_EQ(FieldText(*file.days.begin()->second[1]->units), "  4");
    EXPECT_EQ(SensorReadings(file), (std::vector<std::string>{
                                        "2026-01-05 12:00 HI",
                                        "2026-01-05 15:00 LO",
                                        "2026-01-06 12:00 130",
                                    }));
    // Every one of the 14 rows is accounted for: 2 entries, 3 sensor readings and the 9 skipped
    // here. The four out of range are 0, -5, 1e9 and 1000.
    EXPECT_EQ(Skipped(file, SkipReason::NoBgValue), 1);
    EXPECT_EQ(Skipped(file, SkipReason::OtherKind), 1);
    EXPECT_EQ(Skipped(file, SkipReason::OutOfRange), 4);
    EXPECT_EQ(Skipped(file, SkipReason::EmptyRow), 1);
    EXPECT_EQ(Skipped(file, SkipReason::Carbs), 2);
}

// The same marks in a scan column are kept as sensor readings. A strip column is a meter's, and an
// entry's BG has to be a number, so here they are only tallied.
TEST(CsvImportTest, AMetersHiAndLoAreCountedNeverStoredAsNumbers) {
    const ImportedFile file =
        ImportCsv("datetime,Strip Glucose mg/dL\n2026-01-05 07:00,HI\n2026-01-05 12:00,LO\n",
                  SixEventUser("N"));
    EXPECT_TRUE(file.days.empty());
    EXPECT_EQ(Skipped(file, SkipReason::OutOfRangeMark), 2);
}

TEST(CsvImportTest, SlashDatesAreMonthFirstUnlessOneCanOnlyBeDayFirst) {
    // 02/13 can only be month first, which agrees with reading 02/03 as 3 February.
    const ImportedFile monthFirst = ImportCsv(
        "datetime,bg mg/dL\n02/03/2026 07:00,100\n02/13/2026 07:00,101\n", SixEventUser("N"));
    EXPECT_EQ(Readings(monthFirst), (std::vector<std::string>{"2026-02-03 1 0700 100 line 2",
                                                              "2026-02-13 1 0700 101 line 3"}));
    // The second row settles the first: 13-02 can only be day first, so 02-03 above it becomes 2
    // March. No row can be dated for good until the whole file has been looked at.
    const ImportedFile dayFirst = ImportCsv(
        "datetime,bg mg/dL\n02-03-2026 07:00,100\n13-02-2026 07:00,101\n", SixEventUser("N"));
    EXPECT_EQ(Readings(dayFirst), (std::vector<std::string>{"2026-02-13 1 0700 101 line 3",
                                                            "2026-03-02 1 0700 100 line 2"}));
    // An ISO date and a slash date of the same day meet, and the nearer reading holds.
    const ImportedFile both = ImportCsv(
        "datetime,bg mg/dL\n2026-03-02 07:10,100\n13/02/2026 07:00,101\n02/03/2026 07:05,102\n",
        SixEventUser("N"));
    EXPECT_EQ(Readings(both), (std::vector<std::string>{"2026-02-13 1 0700 101 line 3",
                                                        "2026-03-02 1 0705 102 line 4"}));
    // 07:05 is 5 minutes from the event and the ISO row's 07:10 is 10, so the later row replaces
    // the earlier one.
    EXPECT_EQ(Skipped(both, SkipReason::NearerReading), 1);
}

// The whole message is spelled out, so a change to the known layouts or to KnownColumnNames has to
// be made here as well. The argument is the list of quoted column names, or "none".
std::string UnknownLayout(const std::string& found) {
    return "no header row of a known layout, or naming a date or time column and a BG column, in "
           "its first 64 rows; the columns found: " +
           found +
           "; the layouts known: the diary's sensor readings, LibreView, Dexcom Clarity, Dexcom "
           "Clarity (Deutsch), glucometerutils, Nightscout entries, Tidepool, xDrip+, Diabetes "
           "Pilot, Medtronic CareLink, Medtronic CareLink (Paradigm), Glooko CGM, Glooko BG, "
           "Glooko bolus, Glooko basal, Glooko CGM (Deutsch), Glooko BG (Deutsch), Glooko bolus "
           "(Deutsch), Glooko basal (Deutsch), mySugr, CONTOUR DIABETES app, Tandem; the names "
           "known: a date and time (timestamp, date time, date/time, device timestamp, ...) or a "
           "date and a time (date, time), a BG (bg, glucose, sugar, reading, value, with a "
           "qualifier such as historic, scan, sensor, cgm, strip, meter or blood before and value "
           "or reading after, and its unit: Glucose Value (mg/dL), Historic Glucose mmol/L) and a "
           "unit (unit, bg unit, uom); to import it anyway, name its columns with --date-column, "
           "--time-column, --bg-column and --kind-column, and its unit with --unit";
}

TEST(CsvImportTest, TheOrderOfDayAndMonthIsSettledByTheFileOrGivenNeverGuessed) {
    // No date in the cases left open has a day above 12, so only the sequence of the rows can
    // settle them. The four rows of dayFirstDays are in time order either way: month first they
    // would be 2 January, twice 2 February and 2 March. What decides is that day first gives
    // neighbouring days.
    const std::string header = "datetime,Strip Glucose mg/dL\n";
    // Three days across two midnights, written day first: read month first
    // they would be a month apart.
    const std::string dayFirstDays =
        "01/02/2026 23:50,101\n02/02/2026 01:50,102\n02/02/2026 23:50,103\n03/02/2026 01:50,104\n";
    struct Case {
        std::string rows;
        DateOrder given;
        std::vector<std::string> readings;
        std::string dateOrder;
    } cases[] = {
        {dayFirstDays,
         DateOrder::Open,
         {"2026-02-01 5 2350 101 line 2", "2026-02-02 5 2350 103 line 4",
          "2026-02-02 6 0150 102 line 3", "2026-02-03 6 0150 104 line 5"},
         "day first (the rows' time order, day after day)"},
        // Newest first, as some apps write them.
        {"03/02/2026 01:50,104\n02/02/2026 23:50,103\n02/02/2026 01:50,102\n01/02/2026 23:50,101\n",
         DateOrder::Open,
         {"2026-02-01 5 2350 101 line 5", "2026-02-02 5 2350 103 line 3",
          "2026-02-02 6 0150 102 line 4", "2026-02-03 6 0150 104 line 2"},
         "day first (the rows' time order, day after day)"},
        // Out of time order one way, in it the other.
        {"01/05/2026 07:00,101\n01/06/2026 07:00,102\n02/01/2026 07:00,103\n",
         DateOrder::Open,
         {"2026-01-05 1 0700 101 line 2", "2026-01-06 1 0700 102 line 3",
          "2026-02-01 1 0700 103 line 4"},
         "month first (the rows' time order)"},
        {"01/02/2026 07:00,101\n03/04/2026 07:00,102\n",
         DateOrder::DayFirst,
         {"2026-02-01 1 0700 101 line 2", "2026-04-03 1 0700 102 line 3"},
         "day first (as --date-order gives it)"},
        {"01/02/2026 07:00,101\n03/04/2026 07:00,102\n",
         DateOrder::MonthFirst,
         {"2026-01-02 1 0700 101 line 2", "2026-03-04 1 0700 102 line 3"},
         "month first (as --date-order gives it)"},
        {"2026-01-02 07:00,101\n",
         DateOrder::Open,
         {"2026-01-02 1 0700 101 line 2"},
         "no date of the file leaves it open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        const ImportedFile file =
            ImportCsv(header + c.rows, SixEventUser("N"), {.dateOrder = c.given});
        EXPECT_EQ(Readings(file), c.readings);
        // The text also says how the order was settled, so a right result reached for the wrong
        // reason fails.
        EXPECT_EQ(file.dateOrder, c.dateOrder);
    }
    // An order given by the user is not overruled by the file. Month first, 13/01 would need a
    // thirteenth month, so the row is refused.
    const CsvRowError contradicted = ImportFailure(
        header + "13/01/2026 07:00,101\n", SixEventUser("N"), {.dateOrder = DateOrder::MonthFirst});
    EXPECT_EQ(contradicted.Line(), 2);
    EXPECT_STREQ(contradicted.what(), "'13/01/2026 07:00' is no date read month first");
}

// All but the midnight case come out at 07:10 local time: 12:10 UTC less five hours in January,
// 11:10 UTC less four in July, and 13:10 at +01:00, which is 12:10 UTC. A time with neither Z nor
// an offset is taken as it stands, even with a time zone given.
TEST(CsvImportTest, UtcTimesBecomeLocalByTheFilesOffsetElseByTheTimeZone) {
    // Declared before the time zone object, so it is constructed first and destroyed last.
    const glu::testing::ScopedTimeZone zone("America/New_York");
    const SystemTimeZone system;
    struct Case {
        std::string csv;
        std::vector<std::string> readings;
        std::string times;
    } cases[] = {
        // New York is five hours behind UTC in January and four in July.
        {"timestamp,Strip Glucose mg/dL\n2026-01-05T12:10:00Z,101\n2026-07-05T11:10:00Z,102\n",
         {"2026-01-05 1 0710 101 line 2", "2026-07-05 1 0710 102 line 3"},
         "UTC in the file, made local by TZ=America/New_York"},
        {"timestamp,Strip Glucose mg/dL\n2026-01-05T13:10:00+01:00,101\n",
         {"2026-01-05 1 0710 101 line 2"},
         "UTC in the file, made local by TZ=America/New_York"},
        // Across midnight into the day before.
        {"timestamp,Strip Glucose mg/dL\n2026-01-06T04:00:00.000Z,101\n",
         {"2026-01-05 5 2300 101 line 2"},
         "UTC in the file, made local by TZ=America/New_York"},
        {"timestamp,Strip Glucose mg/dL\n2026-01-05 07:10,101\n",
         {"2026-01-05 1 0710 101 line 2"},
         "the device's clock, as the file gives them"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        const ImportedFile file = ImportCsv(c.csv, SixEventUser("N"), {.timeZone = &system});
        EXPECT_EQ(Readings(file), c.readings);
        EXPECT_EQ(file.times, c.times);
    }
}

TEST(CsvImportTest, AUtf16FileReadsAsItsText) {
    const std::string text = "timestamp,Strip Glucose mg/dL\r\n2026-01-05 07:10,101\r\n";
    // These two bytes are the byte order mark, which tells the two forms apart.
    std::string littleEndian = "\xFF\xFE";
    std::string bigEndian = "\xFE\xFF";
    // Each ASCII character takes two bytes in UTF-16, one of them zero. The braces append both as
    // characters, where a string literal would end at the zero.
    for (const char c : text) {
        littleEndian += {c, '\0'};
        bigEndian += {'\0', c};
    }
    for (const std::string& csv : {littleEndian, bigEndian}) {
        EXPECT_EQ(Readings(ImportCsv(csv, SixEventUser("N"))),
                  std::vector<std::string>{"2026-01-05 1 0710 101 line 2"});
    }
}

TEST(CsvImportTest, EveryRefusalNamesItsLineAndWhatIsWrong) {
    struct Case {
        std::string csv;
        std::int64_t line;
        std::string problem;
    } cases[] = {
        {"datetime,bg mg/dL\n01/13/2026 07:00,100\n13/01/2026 07:00,100\n", 3,
         "'13/01/2026 07:00' can only be day first, but '01/13/2026 07:00' on line 2 can only be "
         "month first: the file mixes the two orders"},
        {"datetime,bg mg/dL\n13/01/2026 07:00,100\n01/01/2026 07:00,1\n01/13/2026 07:00,100\n", 4,
         "'01/13/2026 07:00' can only be month first, but '13/01/2026 07:00' on line 2 can only "
         "be day first: the file mixes the two orders"},
        {"datetime,bg\n2026-01-05 07:00,100\n", 0,
         "no BG unit: neither a unit column nor the BG column's name gives one; give --unit mg or "
         "--unit mmol"},
        {"datetime,bg,unit\n2026-01-05 07:00,100,\n", 2,
         "no BG unit: neither a unit column nor the BG column's name gives one; give --unit mg or "
         "--unit mmol"},
        {"datetime,bg,unit\n2026-01-05 07:00,100,mmol/mol\n", 2,
         "'mmol/mol' is neither mg/dL nor mmol/L"},
        {"datetime,bg mg/dL\n02-30-2026 07:00,100\n", 2,
         "'02-30-2026 07:00' is not a date of the calendar"},
        {"datetime,bg mg/dL\n2026-13-01 07:00,100\n", 2,
         "'2026-13-01 07:00' is not a date of the calendar"},
        {"datetime,bg mg/dL\n1980-01-01 07:00,100\n", 2,
         "'1980-01-01 07:00' lies outside the years 1992 to 2091 that the diary holds"},
        {"datetime,bg mg/dL\n2026-01-05 25:00,100\n", 2,
         "'2026-01-05 25:00' has no time of day such as 07:30, 07:30:15 or 7:30 PM after its "
         "date"},
        {"date,time,bg mg/dL\n2026-01-05,25:00,100\n", 2,
         "'25:00' is not a time of day such as 07:30, 07:30:15 or 7:30 PM"},
        {"date,bg mg/dL\n2026-01-05,100\n", 2,
         "'2026-01-05' holds no time of day, and no column does"},
        {"datetime,bg mg/dL\n2026-01-05 07:00,abc\n", 2, "'abc' is not a BG value"},
        {"datetime,bg mg/dL,x\n2026-01-05 07:00,100\n", 2, "2 fields, where the header row has 3"},
        {"datetime,bg mg/dL\n2026-01-05 07:00\n", 2, "1 field, where the header row has 2"},
        {"datetime,bg mg/dL\n2026-01-05 07:00,100,5\n", 2, "3 fields, where the header row has 2"},
        {"datetime,bg mg/dL\n2026-01-05 07:00,\"100\n", 2,
         "a quote is left open at the end of the file"},
        {"datetime,bg mg/dL\n2026-01-05 07:00,1\0"
         "00\n"s,
         2, "a NUL byte"},
        {"datetime,bg mg/dL\n2026-01-05 07:00,\"1\"00\n", 2, "text after a closing quote"},
        // A layout not known: what was found, what is known, how to import it anyway.
        {"Zeit;Wert;Einheit\n2026-01-05 07:00;5,5;mmol/l\n", 0,
         UnknownLayout("'Zeit', 'Wert', 'Einheit'")},
        {"date,weekday\n2026-01-05,MON\n", 0, UnknownLayout("'date', 'weekday'")},
        {"", 0, UnknownLayout("none")},
        {"\x89PNG\r\n\x1a\n\0\0\0\rIHDR\"\xff\xfe"s, 0, UnknownLayout("'?PNG'")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        const CsvRowError error = ImportFailure(c.csv, SixEventUser("N"));
        EXPECT_EQ(error.Line(), c.line);
        EXPECT_EQ(error.what(), c.problem);
    }
}

// Rows above the header may have any number of fields, and a quoted field there may span lines.
// They do not count in file.rows either.
TEST(CsvImportTest, RowsAboveTheHeaderAreSkipped) {
    const ImportedFile file = ImportCsv(
        "Glucose Data,Generated on,01-06-2026 10:30 UTC,Generated by,Dana Example\r\n"
        "\"a note\r\nover two lines\"\r\n"
        "Device,Device Timestamp,Historic Glucose mg/dL\r\n"
        "Meter,2026-01-05 07:02,112\r\n",
        SixEventUser("N"));
    EXPECT_EQ(SensorReadings(file), std::vector<std::string>{"2026-01-05 07:02 112"});
    EXPECT_EQ(file.rows, 1);
}

TEST(CsvImportTest, TheHeaderIsSoughtInTheFirstRowsOnly) {
    std::string csv;
    // The junk fills every row that is searched, which puts the header one row too late.
    for (int row = 0; row < HeaderSearchRows; ++row) csv += "junk\n";
    EXPECT_EQ(
        ImportFailure(csv + "datetime,bg mg/dL\n2026-01-05 07:00,100\n", SixEventUser("N")).Line(),
        0);
    // Drops one "junk" and its line break, five characters, so that the header becomes the last
    // row searched.
    csv.erase(0, 5);
    EXPECT_EQ(
        ImportCsv(csv + "datetime,bg mg/dL\n2026-01-05 07:00,100\n", SixEventUser("N")).days.size(),
        1u);
}

}  // namespace
}  // namespace glu::import
