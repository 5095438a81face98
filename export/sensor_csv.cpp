#include "export/sensor_csv.h"

#include <optional>

#include "export/diary_csv.h"

namespace glu {

namespace {

// "2026-12-03,07:45,5.6,mmol/L,\r\n" is about as long as a row gets.
constexpr std::size_t TypicalRowLength = 32;

std::string_view MarkWord(SensorMark mark) {
    switch (mark) {
        case SensorMark::High:
            return "high";
        case SensorMark::Low:
            return "low";
        case SensorMark::None:
            break;
    }
    return "";
}

}  // namespace

std::string SensorCsv(const StoredSensorReadings& stored, BgUnit unit) {
    std::string csv;
    csv.reserve((stored.readings.size() + 1) * TypicalRowLength);
    csv += SensorCsvHeader;
    csv += "\r\n";
    const std::string_view unitName = CsvUnitName(unit);
    // No field needs quotes: each is a date, a time, a number or a word.
    std::optional<DiaryDay> day;
    std::string date;
    for (const SensorReading& reading : stored.readings) {
        if (reading.day != day) {
            day = reading.day;
            date = IsoDateOf(reading.day);
        }
        csv += date;
        csv += ',';
        csv += TimeOfDayText(reading.minuteOfDay);
        csv += ',';
        if (reading.mark == SensorMark::None) {
            csv += BgText(unit == BgUnit::MmolPerL ? MmolTenthsOfMgdl(reading.mgdl) : reading.mgdl,
                          unit);
        }
        csv += ',';
        csv += unitName;
        csv += ',';
        csv += MarkWord(reading.mark);
        csv += "\r\n";
    }
    return csv;
}

}  // namespace glu
