/*
 * Checks the day codec in both directions: readings are merged into a blank record, and then the
 * decoded readings, the raw bytes of a slot or the merge counts are compared with what is
 * expected. Damaged slots are planted byte by byte, since merging cannot produce them. The last
 * two tests stand apart from the record and check the conversion between mmol/l and mg/dl.
 */
#include "data/sensor_day_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/record_file.h"
#include "testing/sensor_printing.h"

namespace glu {
namespace {

// The day that At, High and Low give their readings; a reading of another day has to be written
// out in full.
constexpr DiaryDay Day{2026, 45};

// Checks no ranges, so the tests can also build minutes and values that a merge must refuse.
SensorReading At(int minuteOfDay, int mgdl, SensorMark mark = SensorMark::None) {
    return SensorReading{Day, minuteOfDay, mgdl, mark};
}

SensorReading High(int minuteOfDay) {
    return At(minuteOfDay, 0, SensorMark::High);
}

SensorReading Low(int minuteOfDay) {
    return At(minuteOfDay, 0, SensorMark::Low);
}

// The four bytes of a slot as they lie in the file, the minute digit first.
std::string SlotBytes(const SensorDayRecord& record, int number) {
    const SensorSlot& slot = record.slots[static_cast<std::size_t>(number)];
    return std::string(1, slot.minute[0]) + FieldText(slot.value);
}

// Needs at least four bytes, as it takes the first and the three after it without looking at the
// length.
SensorDayRecord WithSlot(int number, std::string_view bytes) {
    SensorDayRecord record = BlankRecord<SensorDayRecord>();
    SensorSlot& slot = record.slots[static_cast<std::size_t>(number)];
    slot.minute[0] = bytes[0];
    std::copy_n(bytes.begin() + 1, 3, slot.value.begin());
    return record;
}

StoredSensorReadings Decoded(const SensorDayRecord& record) {
    StoredSensorReadings stored;
    DecodeSensorDay(Day, record, stored);
    return stored;
}

TEST(SensorDayCodecTest, EverySlotKeepsItsReadingToTheMinute) {
    // Each five minutes a reading at another of its minutes, with values of
    // one, two and three digits and the two marks among them.
    std::vector<SensorReading> day;
    for (int slot = 0; slot < SensorSlotsPerDay; ++slot) {
        // The minute digit goes round from 0 to 4 as the slots go by: slot 7 gets minute 37, the
        // digit 2.
        const int minute = slot * 5 + slot % 5;
        // True for slots 3, 100 and 197, which become Low, High and Low.
        if (slot % 97 == 3) {
            day.push_back(slot % 2 == 0 ? High(minute) : Low(minute));
        } else {
            // The remainder is 0 to 998, so the value stays within 1 to 999: slot 0 gives 1, slot
            // 2 gives 75, slot 10 gives 371.
            day.push_back(At(minute, 1 + (slot * 37) % 999));
        }
    }
    SensorDayRecord record = BlankRecord<SensorDayRecord>();
    const SensorMergeCount count = MergeSensorDay(Day, day, record);
    // The counts not named are 0, so nothing may be extra, refused or already stored.
    EXPECT_EQ(count, (SensorMergeCount{.added = SensorSlotsPerDay}));
    EXPECT_EQ(FieldText(record.recordEnd), "\r\n");

    const StoredSensorReadings stored = Decoded(record);
    EXPECT_EQ(stored.readings, day);
    EXPECT_EQ(stored.damagedSlots, 0);
}

TEST(SensorDayCodecTest, AReadingIsWrittenAsItsMinuteDigitAndValue) {
    struct {
        SensorReading reading;
        int slot;
        std::string bytes;
    } cases[] = {
        {At(0, 100), 0, "0100"},      {At(4, 5), 0, "4  5"},    {At(7, 42), 1, "2 42"},
        {At(1439, 999), 287, "4999"}, {High(723), 144, "3HI "}, {Low(1), 0, "1LO "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        SensorDayRecord record = BlankRecord<SensorDayRecord>();
        const SensorReading reading[] = {c.reading};
        ASSERT_EQ(MergeSensorDay(Day, reading, record).added, 1);
        EXPECT_EQ(SlotBytes(record, c.slot), c.bytes);
        const std::string all(RecordBytes(record));
        // A filled slot begins with its digit, so the first byte that is not blank shows where it
        // lies: slot 144 starts at byte 576. Anything written before it would be found first.
        EXPECT_EQ(all.find_first_not_of(' ', 0), static_cast<std::size_t>(c.slot * 4));
        EXPECT_EQ(Decoded(record).readings, std::vector<SensorReading>{c.reading});
    }
}

TEST(SensorDayCodecTest, BytesTheWriterNeverWritesAreNoReadingAndCounted) {
    // Each case breaks one or more rules of the slot format. The case with NUL bytes gives its
    // length, as a plain literal would end at the first of them.
    const std::string cases[] = {
        "5100",  // a minute past the five
        " 100",  // a value without its minute
        "0   ",  // a minute without a value
        "0  0",  // no sensor reads 0
        "0 07",  // a leading zero
        "0 1 ",  // left-aligned
        "010 ",  // left-aligned
        "0hi ",  // marks are upper case
        "0 HI",  // and left-aligned
        "0-12",  // no sign
        std::string("0\0\0\0", 4),
        "\xff\xff\xff\xff",
        "0\r\n ",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        // A good reading beside the damaged slot is still read.
        SensorDayRecord record = WithSlot(10, bytes);
        // Slot 11 covers minutes 55 to 59, so the digit 2 makes this minute 57.
        SensorSlot& next = record.slots[11];
        next.minute[0] = '2';
        SetFieldRightAligned(next.value, "88");

        const StoredSensorReadings stored = Decoded(record);
        EXPECT_EQ(stored.readings, std::vector<SensorReading>{At(57, 88)});
        EXPECT_EQ(stored.damagedSlots, 1);

        // A merge takes the damaged slot as empty.
        const SensorReading reading[] = {At(52, 120)};
        EXPECT_EQ(MergeSensorDay(Day, reading, record), (SensorMergeCount{.added = 1}));
        EXPECT_EQ(SlotBytes(record, 10), "2120");
    }
}

TEST(SensorDayCodecTest, TheFirstReadingOfEachFiveMinutesIsKeptAndTheRestCounted) {
    // Minutes 600 to 604 share slot 120 and 605 opens slot 121, so the six one-minute readings of
    // the first case give two added and four extra.
    struct {
        const char* what;
        std::vector<SensorReading> stored;
        std::vector<SensorReading> given;
        std::vector<SensorReading> kept;
        SensorMergeCount count;
    } cases[] = {
        {"one-minute data: the slot's first minute",
         {},
         {At(600, 101), At(601, 102), At(602, 103), At(603, 104), At(604, 105), At(605, 106)},
         {At(600, 101), At(605, 106)},
         {.added = 2, .extra = 4}},
        {"the earliest by time, not by the order given",
         {},
         {At(603, 130), At(601, 90), High(602)},
         {At(601, 90)},
         {.added = 1, .extra = 2}},
        {"of two at the same minute, the one given first",
         {},
         {At(601, 90), At(601, 95)},
         {At(601, 90)},
         {.added = 1, .extra = 1}},
        {"the same reading given twice is no extra reading",
         {},
         {At(601, 90), At(601, 90)},
         {At(601, 90)},
         {.added = 1, .alreadyStored = 1}},
        {"a stored reading is never replaced, even by an earlier one",
         {At(603, 130)},
         {At(600, 90), At(603, 130), At(610, 140)},
         {At(603, 130), At(610, 140)},
         {.added = 1, .alreadyStored = 1, .extra = 1}},
        {"a mark is a reading like any other",
         {Low(3)},
         {Low(3), High(4), At(5, 40)},
         {Low(3), At(5, 40)},
         {.added = 1, .alreadyStored = 1, .extra = 1}},
        {"what no slot can hold is refused",
         {},
         {At(-1, 100), At(1440, 100), At(10, 0), At(10, 1000), At(10, -5),
          SensorReading{{2026, 46}, 10, 100, SensorMark::None},
          SensorReading{Day, 10, 450, SensorMark::High}, At(11, 1)},
         {At(11, 1)},
         {.added = 1, .refused = 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SensorDayRecord record = BlankRecord<SensorDayRecord>();
        // The stored readings go in through a merge as well; each must get a slot of its own, or
        // the case would not start from the state it describes.
        ASSERT_EQ(MergeSensorDay(Day, c.stored, record).added, static_cast<int>(c.stored.size()));
        EXPECT_EQ(MergeSensorDay(Day, c.given, record), c.count);
        EXPECT_EQ(Decoded(record).readings, c.kept);
        // Given again, every reading that was kept is already stored, and nothing changes.
        const std::string before(RecordBytes(record));
        // Only the added count is compared, since what the first merge added is now counted as
        // already stored.
        EXPECT_EQ(MergeSensorDay(Day, c.given, record).added, 0);
        EXPECT_EQ(std::string(RecordBytes(record)), before);
    }
}

TEST(SensorReadingTest, MmolIsTimes18RoundedHalfToEven) {
    struct {
        double mmol;
        int mgdl;
    } cases[] = {
        {5.5, 99},   {3.9, 70},   {10.0, 180},
        {2.2, 40},   {22.2, 400}, {7.25, 130},  // 130.5: to the even neighbour below
        {7.75, 140},                            // 139.5: to the even neighbour above
        {5.55, 100},
    };
    // 7.25 and 7.75 are exact in binary, and so are their products with 18, which makes these two
    // true ties. Rounding halves up would give 131 for the first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mmol);
        EXPECT_EQ(MgdlOfMmol(c.mmol), c.mgdl);
    }
}

TEST(SensorReadingTest, EveryTenthOfMmolComesBackFromItsMgdl) {
    EXPECT_EQ(MmolTenthsOfMgdl(100), 56);  // 5.56
    EXPECT_EQ(MmolTenthsOfMgdl(70), 39);   // 3.89
    EXPECT_EQ(MmolTenthsOfMgdl(99), 55);   // 5.50
    // 55.5 mmol/l is 999 mg/dl, the most a slot can hold. A tenth is 1.8 mg/dl and rounding shifts
    // a value by at most 0.5, less than half a tenth, so the tenth survives: 22.2 becomes 400, and
    // 4009 / 18 gives 222.
    for (int tenths = 1; tenths <= 555; ++tenths) {
        SCOPED_TRACE(tenths);
        EXPECT_EQ(MmolTenthsOfMgdl(MgdlOfMmol(tenths / 10.0)), tenths);
    }
}

}  // namespace
}  // namespace glu
