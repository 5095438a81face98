#include "export/sensor_csv.h"

#include <algorithm>
#include <cstring>

#include "data/diary_csv_format.h"
#include "data/sensor_slot.h"
#include "export/diary_csv.h"

namespace glu::exporting {

namespace {

constexpr int MinutesPerDay = 24 * 60;
constexpr int HighestMgdl = 999;
constexpr std::size_t DateLength = 10;  // yyyy-mm-dd
constexpr std::size_t TimeLength = 5;   // hh:mm
constexpr std::size_t DateAndTimeLength = DateLength + 1 + TimeLength;
// The room a row is written in.
constexpr std::size_t RowLength = DateAndTimeLength + SensorCsv::LongestRest;

}  // namespace

SensorCsv::SensorCsv(BgUnit unit)
    : unitName_(CsvUnitName(unit)), values_(HighestMgdl + 1), times_(MinutesPerDay) {
    // The text of every value, mark and minute, made once by the diary's own rules.
    for (int mgdl = 1; mgdl <= HighestMgdl; ++mgdl) {
        const int stored = unit == BgUnit::MmolPerL ? MmolTenthsOfMgdl(mgdl) : mgdl;
        values_[static_cast<std::size_t>(mgdl)] = RestOf(BgText(stored, unit), "");
    }
    high_ = RestOf("", "high");
    low_ = RestOf("", "low");
    for (int minute = 0; minute < MinutesPerDay; ++minute) {
        std::memcpy(times_[static_cast<std::size_t>(minute)].data(), TimeOfDayText(minute).data(),
                    TimeLength);
    }
    csv_ += SensorCsvHeader;
    csv_ += "\r\n";
}

SensorCsv::RowRest SensorCsv::RestOf(std::string_view value, std::string_view mark) const {
    // No field needs quotes: each is a number or a word.
    const std::string text =
        "," + std::string(value) + "," + std::string(unitName_) + "," + std::string(mark) + "\r\n";
    RowRest rest;
    std::memcpy(rest.bytes.data(), text.data(), text.size());
    rest.length = text.size();
    return rest;
}

const SensorCsv::RowRest& SensorCsv::Rest(const SensorReading& reading) const {
    switch (reading.mark) {
        case SensorMark::High:
            return high_;
        case SensorMark::Low:
            return low_;
        case SensorMark::None:
            break;
    }
    return values_[static_cast<std::size_t>(reading.mgdl)];
}

void SensorCsv::AddDays(DiaryDay firstDay, std::span<const SensorDayRecord> records) {
    // A year of a sensor's readings makes a hundred thousand rows: room for
    // the longest rows they can make is made once.
    const std::size_t longest = FilledSensorSlots(records) * RowLength;
    if (csv_.capacity() < csv_.size() + longest) {
        csv_.reserve(std::max(csv_.size() + longest, 2 * csv_.capacity()));
    }
    for (std::size_t index = 0; index < records.size(); ++index) {
        AddDay({firstDay.year, firstDay.dayOfYear + static_cast<int>(index)}, records[index]);
    }
}

void SensorCsv::AddDay(DiaryDay day, const SensorDayRecord& record) {
    const std::string date = IsoDate(day);
    // The day's rows are written into room made for the longest rows, whose
    // fixed pieces go in whole, and the text is then cut to what was written.
    std::size_t end = csv_.size();
    csv_.resize(end + FilledSensorSlots({&record, 1}) * RowLength);
    ForEachSensorReading(day, record, [&](const SensorReading& reading) {
        char* row = csv_.data() + end;
        std::memcpy(row, date.data(), DateLength);
        row[DateLength] = ',';
        std::memcpy(row + DateLength + 1,
                    times_[static_cast<std::size_t>(reading.minuteOfDay)].data(), TimeLength);
        const RowRest& rest = Rest(reading);
        std::memcpy(row + DateAndTimeLength, rest.bytes.data(), rest.bytes.size());
        end += DateAndTimeLength + rest.length;
    });
    csv_.resize(end);
}

}  // namespace glu::exporting
