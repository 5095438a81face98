// The demo's glucose sensor: a reading every five minutes over the last days
// of the sample diary, made from the days posted there so that the sensor's
// curve meets each posted reading and rises after meals, with a few night
// lows, one afternoon above the sensor's range, and the gaps of a sensor's
// change and of a signal lost. Written through the user's sensor store.
#pragma once

#include "common/dates.h"
#include "data/diary.h"
#include "data/user_setup_file.h"

namespace glu::posting {

inline constexpr int SampleSensorDays = 30;

// Stores `days` days of sensor readings ending with lastDay into the sensor
// store of the diary, open for writing, from its stored days. The readings
// come from a fixed seed, so the same days give the same readings. A failure
// of the files is given back.
[[nodiscard]] FileResult WriteSampleSensorDays(Diary& diary, const UserSetupRecord& user,
                                               DiaryDay lastDay, int days);

}  // namespace glu::posting
