// Sensor readings as a failing test prints them: "2026 day 45 12:03 140 mg/dl".
#pragma once

#include <ostream>

#include "data/sensor_reading.h"

namespace glu {

void PrintTo(const SensorReading& reading, std::ostream* out);

}  // namespace glu
