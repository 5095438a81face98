// A reading of a glucose sensor as the programs work with it: its day, its
// minute of the day by the local clock, and its value in mg/dl as the sensor
// gave it (an mmol/l value times 18, rounded half to even, which gives the
// same tenth back), or a mark where the sensor read above or below its range.
#pragma once

#include "common/dates.h"

namespace glu {

enum class SensorMark {
    None,
    High,  // above the sensor's range ("HI", "High")
    Low,   // below it ("LO", "Low")
};

struct SensorReading {
    DiaryDay day;
    int minuteOfDay = 0;  // 0 to 1439
    int mgdl = 0;         // 1 to 999; 0 for a marked reading
    SensorMark mark = SensorMark::None;

    auto operator<=>(const SensorReading&) const = default;
};

// An mmol/l value in mg/dl: times 18, rounded half to even.
int MgdlOfMmol(double mmol);
// An mg/dl value in tenths of mmol/l, to the nearest tenth (no mg/dl value
// lies halfway), which gives back the tenth MgdlOfMmol was given.
int MmolTenthsOfMgdl(int mgdl);

}  // namespace glu
