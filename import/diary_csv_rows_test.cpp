#include "import/diary_csv_rows.h"

#include <gtest/gtest.h>

#include "data/diary_csv_format.h"
#include "import/import_test_support.h"

namespace glu::import {
namespace {

using glu::testing::ImportCsv;
using glu::testing::ImportFailure;
using glu::testing::SixEventUser;

const std::string Header = std::string(DiaryCsvHeader) + "\r\n";

// The stored fields the file gives one entry, "-" for none: "0730|120|  8|R|01".
std::string StoredFields(const ImportedEntry& entry) {
    // The padding is not trimmed, so a value aligned to the wrong side fails the comparison.
    const auto text = [](const auto& field) { return field ? FieldText(*field) : "-"; };
    return text(entry.time) + "|" + text(entry.bg) + "|" + text(entry.units) + "|" +
           text(entry.insulinType) + "|" + text(entry.userCode);
}

TEST(DiaryCsvRowsTest, EachFieldGoesBackToItsStoredForm) {
    struct Case {
        std::string row;
        // "N" is a user who keeps mg/dL, "Y" one who keeps mmol/L, whose BG is stored in tenths:
        // 5.5 becomes " 55".
        const char* userUnit;
        // A converted BG shows the factor of 18: 5.5 mmol/L gives 99 and 180 mg/dL gives 100,
        // which is 10.0 mmol/L.
        std::string stored;
    } cases[] = {
        {"2026-01-05,MON,1,Fasting,07:30,120,mg/dL,10,R,01,before exercise", "N",
         "0730|120| 10|R|01"},
        {"2026-01-05,MON,1,Fasting,07:30,5.5,mmol/L,4.5,N,,", "Y", "0730| 55|4.5|N|-"},
        {"2026-01-05,MON,1,Fasting,,0,mg/dL,,,AB,AB", "N", "-|  0|-|-|AB"},
        {"2026-01-05,MON,1,Fasting,,0.5,mmol/L,,,,", "Y", "-|  5|-|-|-"},
        // A code keeps its leading blank, as the export writes it.
        {"2026-01-05,MON,1,Fasting,03:00,140,mg/dL,,, 7,other", "N", "0300|140|-|-| 7"},
        // Values a damaged record held come back as they were.
        {"2026-01-05,MON,1,Fasting,ab12,12,mg/dL,x5,,Z,Z", "N", "ab12| 12| x5|-|Z "},
        {"2026-01-05,MON,1,Fasting,2500,1x5,mg/dL,,,,", "N", "2500|1x5|-|-|-"},
        // A BG in the other unit is converted; a damaged one stays as it is.
        {"2026-01-05,MON,1,Fasting,,5.5,mmol/L,,,,", "N", "-| 99|-|-|-"},
        {"2026-01-05,MON,1,Fasting,,180,mg/dL,,,,", "Y", "-|100|-|-|-"},
        {"2026-01-05,MON,1,Fasting,,x5,mg/dL,,,,", "Y", "-| x5|-|-|-"},
        // Latin-1 text of a record, written as UTF-8 by the export.
        {"2026-01-05,MON,6,Nacht,23:59,7.2,mmol/L,4,\xc3\xa9,\xc3\xbc\xc3\xa9,x", "Y",
         "2359| 72|  4|\xe9|\xfc\xe9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const ImportedFile file = ImportCsv(Header + c.row + "\r\n", SixEventUser(c.userUnit));
        ASSERT_EQ(file.days.size(), 1u);
        // A DiaryDay is a year and the day's number in it, so January 5 is day 5.
        EXPECT_EQ(file.days.begin()->first, (DiaryDay{2026, 5}));
        const ImportedDay& day = file.days.begin()->second;
        // The event's digit stands at index 15, after the ten characters of the date, a comma, the
        // three of the weekday and another comma. Digits other than 6 are taken as event 1, so a
        // case with another event needs this line extended.
        const std::size_t event = c.row[15] == '6' ? 5 : 0;
        // This must stop the test on an empty slot, since the next lines dereference it.
        ASSERT_TRUE(day[event]);
        EXPECT_EQ(StoredFields(*day[event]), c.stored);
        EXPECT_EQ(day[event]->line, 2);
    }
}

TEST(DiaryCsvRowsTest, ARowThatCannotGoBackIsRefused) {
    struct Case {
        // One case may hold several rows joined by a line break, as the duplicate at the end does;
        // the loop adds the last break.
        std::string rows;
        std::int64_t line;
        std::string problem;
    } cases[] = {
        {"01/05/2026,MON,1,Fasting,07:30,120,mg/dL,,,,", 2,
         "'01/05/2026' is not a date such as 2026-01-05"},
        {"2026-01-05 07:30,MON,1,Fasting,07:30,120,mg/dL,,,,", 2,
         "'2026-01-05 07:30' is not a date such as 2026-01-05"},
        {"2026-02-30,MON,1,Fasting,07:30,120,mg/dL,,,,", 2,
         "'2026-02-30' is not a date of the calendar"},
        {"2026-01-05,MON,7,Fasting,07:30,120,mg/dL,,,,", 2, "event '7' is not 1 to 6"},
        {"2026-01-05,MON,,Fasting,07:30,120,mg/dL,,,,", 2, "event '' is not 1 to 6"},
        {"2026-01-05,MON,1,Fasting,07:30,120,kg,,,,", 2,
         "bg_unit 'kg' is neither mg/dL nor mmol/L"},
        {"2026-01-05,MON,1,Fasting,7:30:00,120,mg/dL,,,,", 2,
         "time '7:30:00' does not fit the diary's field of 4 characters"},
        {"2026-01-05,MON,1,Fasting,07:30,5.50,mmol/L,,,,", 2,
         "BG '5.50' does not fit the diary's field of 3 characters"},
        {"2026-01-05,MON,1,Fasting,07:30,1200,mg/dL,,,,", 2,
         "BG '1200' is too large for the diary in mg/dL"},
        {"2026-01-05,MON,1,Fasting,07:30,99.9,mmol/L,,,,", 2,
         "BG '99.9' is too large for the diary in mg/dL"},
        {"2026-01-05,MON,1,Fasting,07:30,120,mg/dL,10,RR,,", 2,
         "insulin type 'RR' does not fit the diary's field of 1 character"},
        {"2026-01-05,MON,1,Fasting,07:30,120,mg/dL,,,\xe2\x82\xac,", 2,
         "code '\xe2\x82\xac' holds a character the diary cannot store"},
        {"2026-01-05,MON,1,Fasting,07:30,120,mg/dL,,,\"a\tb\",", 2,
         "code 'a?b' holds a character the diary cannot store"},
        {"2026-01-05,MON,1,Fasting,07:30,120,mg/dL,,,", 2,
         "10 fields, where the header row has 11"},
        {"2026-01-05,MON,1,Fasting,07:30,120,mg/dL,,,,\r\n"
         "2026-01-05,MON,1,Fasting,07:35,121,mg/dL,,,,",
         3, "the day 2026-01-05 and event 1 are on line 2 already"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        // Each case runs for an mg/dL user, which is why 99.9 mmol/L is reported as too large in
        // mg/dL: it converts to about 1798, above 999.
        const CsvRowError error = ImportFailure(Header + c.rows + "\r\n", SixEventUser("N"));
        EXPECT_EQ(error.Line(), c.line);
        // Comparing with a std::string compares the text; two plain character pointers would
        // compare addresses.
        EXPECT_EQ(error.what(), c.problem);
    }
}

}  // namespace
}  // namespace glu::import
