// A glucose sensor's readings as CSV: a header row, then a row for every
// reading in time order: its date (yyyy-mm-dd), its time (hh:mm, 24-hour),
// its value in the user's unit (mg/dl whole, mmol/l to a tenth), the unit's
// words as the diary's CSV has them, and "high" or "low" with no value for a
// reading the sensor marked as above or below its range.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/dates.h"
#include "data/entry_fields.h"
#include "data/sensor_day_codec.h"
#include "data/sensor_day_record.h"

namespace glu::exporting {

inline constexpr std::string_view SensorCsvHeader = "date,time,bg,bg_unit,mark";

// The CSV made from the sensor's day records, given in day order as the
// store gives them.
class SensorCsv {
  public:
    // The longest a row is after its date and time: ",55.5,mmol/L,\r\n".
    static constexpr std::size_t LongestRest = 16;

    explicit SensorCsv(BgUnit unit);

    // Adds the rows of the readings of records, the days from firstDay on.
    void AddDays(DiaryDay firstDay, std::span<const SensorDayRecord> records);

    std::string Take() { return std::move(csv_); }

  private:
    // The rest of a row after its date and time, which the reading's value or
    // mark decides (",120,mg/dL,\r\n", ",,mmol/L,high\r\n"), padded so that it
    // is copied in one piece of fixed length.
    struct RowRest {
        std::array<char, LongestRest> bytes{};
        std::size_t length = 0;
    };

    RowRest RestOf(std::string_view value, std::string_view mark) const;
    const RowRest& Rest(const SensorReading& reading) const;
    void AddDay(DiaryDay day, const SensorDayRecord& record);

    std::string_view unitName_;
    std::vector<RowRest> values_;  // by mg/dl
    RowRest high_;
    RowRest low_;
    std::vector<std::array<char, 5>> times_;  // "hh:mm" by the minute of the day
    std::string csv_;
};

}  // namespace glu::exporting
