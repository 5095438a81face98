// A glucose sensor's readings as CSV: a header row, then a row for every
// reading in time order: its date (yyyy-mm-dd), its time (hh:mm, 24-hour),
// its value in the user's unit (mg/dl whole, mmol/l to a tenth), the unit's
// words as the diary's CSV has them, and "high" or "low" with no value for a
// reading the sensor marked as above or below its range.
#pragma once

#include <string>
#include <string_view>

#include "data/entry_fields.h"
#include "data/sensor_day_codec.h"

namespace glu {

inline constexpr std::string_view SensorCsvHeader = "date,time,bg,bg_unit,mark";

std::string SensorCsv(const StoredSensorReadings& stored, BgUnit unit);

}  // namespace glu
