// The sample diary of the demo: a few weeks of plausible readings and doses
// for the demo user, written through the posting program's own record code,
// and the readings of a glucose sensor over its last days.
#pragma once

#include <string>
#include <string_view>

#include "common/disk.h"

namespace glu::posting {

inline constexpr std::string_view SampleDiaryUser = "DEM";
inline constexpr int SampleDiaryDays = 120;

enum class SampleDiaryResult {
    Written,       // the user's daily log file was created with the sample days
    AlreadyThere,  // the file exists: a person's own postings are never touched
    NoUser,        // the user set-up file is missing or does not hold the user
};

// Writes `days` days ending the day before systemDate ("mm-dd-yyyy") into
// the daily log file of userId in dataPath, and sensor readings over the last
// `sensorDays` of them, when that file does not exist yet: a person's own
// diary never gains made-up readings. The readings come from fixed seeds, so
// a given date always gives the same diary. `result` tells what was done; a
// failure of the files is given back.
[[nodiscard]] FileResult WriteSampleDiary(Disk& disk, const std::string& dataPath,
                                          std::string_view userId, std::string_view systemDate,
                                          int days, int sensorDays, SampleDiaryResult& result);

}  // namespace glu::posting
