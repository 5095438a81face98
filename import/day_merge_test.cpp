/*
 * Checks MergeDay on days built in memory: blank, equal and differing fields, with and without
 * replace. Stored and Reading build the file's side as field bytes and DayOf the day's side, so
 * the two can be compared as MergeDay compares them. Two of the tests also compare the whole
 * record's bytes, which shows a change in a field they do not name.
 */
#include "import/day_merge.h"

#include <gtest/gtest.h>

#include "data/record_file.h"
#include "testing/record_builder.h"

namespace glu::import {
namespace {

using testing::DayOf;

template <std::size_t N>
Field<N> Stored(const char* text) {
    Field<N> field;
    SetFieldText(field, text);
    return field;
}

// Sets only the line, time and bg, so the units, insulin type and code of the stored entry have
// nothing to meet. The bg text is given at its full width of three, as in " 95".
ImportedEntry Reading(const char* time, const char* bg) {
    ImportedEntry entry;
    entry.line = 7;
    entry.time = Stored<4>(time);
    entry.bg = Stored<3>(bg);
    return entry;
}

TEST(DayMergeTest, BlankFieldsTakeTheFilesValuesAndStoredOnesStay) {
    // Event 1 posted with the usual time.
    const DayRecord stored = DayOf({{.time = "0730", .units = "10", .type = "R", .code = "01"},
                                    {.time = "1205", .bg = "112"},
                                    {.time = "1500", .bg = "130"}});
    ImportedDay imported;
    imported[0] = Reading("0742", "101");
    imported[1] = Reading("1205", "112");
    imported[2] = Reading("1510", "128");
    imported[3] = Reading("1800", " 95");

    // The same input runs in both modes, as the differences must come out alike and only the
    // stored fields and the events written may change.
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replacing" : "keeping");
        const MergedDay merged = MergeDay(stored, imported, replace);
        const EventEntries& entries = merged.record.entries;
        EXPECT_EQ(FieldText(entries[0].time), replace ? "0742" : "0730");
        EXPECT_EQ(FieldText(entries[0].bg), "101");
        // The units were given as "10" and read back as " 10": the field holds three characters,
        // filled on the left.
        EXPECT_EQ(FieldText(entries[0].units), " 10");
        EXPECT_EQ(FieldText(entries[0].userCode), "01");
        EXPECT_EQ(FieldText(entries[2].time), replace ? "1510" : "1500");
        EXPECT_EQ(FieldText(entries[2].bg), replace ? "128" : "130");
        EXPECT_EQ(FieldText(entries[3].time), "1800");
        EXPECT_EQ(FieldText(entries[3].bg), " 95");
        EXPECT_EQ(FieldText(entries[4].time), "    ");
        // Only event 1 counts, with both fields equal. When keeping, event 2 has nothing written
        // either, but its differences exclude it.
        EXPECT_EQ(merged.entriesAlreadyStored, 1);
        EXPECT_EQ(merged.eventsWritten,
                  replace ? (std::vector<int>{0, 2, 3}) : (std::vector<int>{0, 3}));
        // Event 0 differs in time, 0730 against 0742, and event 2 in time and bg. Time is merged
        // before bg, so the bg of event 2 comes last.
        ASSERT_EQ(merged.differences.size(), 3u);
        EXPECT_EQ(merged.differences[0].event, 0);
        EXPECT_EQ(merged.differences[0].field, EntryField::Time);
        EXPECT_EQ(merged.differences[0].stored, "0730");
        EXPECT_EQ(merged.differences[0].imported, "0742");
        EXPECT_EQ(merged.differences[2].field, EntryField::Bg);
        EXPECT_EQ(merged.differences[2].stored, "130");
        EXPECT_EQ(merged.differences[2].imported, "128");
        EXPECT_TRUE(merged.Changed());
    }
}

TEST(DayMergeTest, ADayThatHoldsEverythingAlreadyIsNotChanged) {
    const DayRecord stored = DayOf({{}, {}, {}, {}, {.time = "2300", .bg = "180"}});
    ImportedDay imported;
    imported[4] = Reading("2300", "180");
    // Replacing is the stricter case here: equal fields must return before replace is looked at,
    // or the entry would count as written.
    const MergedDay merged = MergeDay(stored, imported, true);
    EXPECT_FALSE(merged.Changed());
    EXPECT_EQ(merged.entriesAlreadyStored, 1);
    EXPECT_TRUE(merged.differences.empty());
    EXPECT_EQ(RecordBytes(merged.record), RecordBytes(stored));
}

TEST(DayMergeTest, AFieldTheFileLeavesEmptyIsNeverWritten) {
    const DayRecord stored =
        DayOf({{.time = "0700", .bg = "100", .units = "8", .type = "R", .code = "01"}});
    ImportedDay imported;
    imported[0] = ImportedEntry{.line = 2,
                                .time = Stored<4>("0700"),
                                .bg = std::nullopt,
                                .units = std::nullopt,
                                .insulinType = std::nullopt,
                                .userCode = std::nullopt};
    // The equal time gives no write, and the fields without a value must leave 100, 8, R and 01 in
    // place even though replace is on.
    const MergedDay merged = MergeDay(stored, imported, true);
    EXPECT_FALSE(merged.Changed());
    EXPECT_EQ(RecordBytes(merged.record), RecordBytes(stored));
}

}  // namespace
}  // namespace glu::import
