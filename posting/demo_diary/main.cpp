// glu-demo-diary <datadir/>: lays out the demo user's sample diary in the
// demo's data directory, with the last month of a glucose sensor's readings,
// unless the user's daily log file is there already.
#include <iostream>

#include "common/disk.h"
#include "common/platform.h"
#include "common/system_disk.h"
#include "posting/sample_diary.h"
#include "posting/sample_sensor_days.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: glu-demo-diary <data directory with trailing />\n";
        return 2;
    }
    const std::string dataPath = argv[1];
    glu::posting::SampleDiaryResult result = glu::posting::SampleDiaryResult::NoUser;
    if (const glu::FileResult failure = glu::posting::WriteSampleDiary(
            glu::SystemDisk(), dataPath, glu::posting::SampleDiaryUser,
            glu::SystemClock().SystemDate(), glu::posting::SampleDiaryDays,
            glu::posting::SampleSensorDays, result)) {
        std::cerr << "glu-demo-diary: " << glu::FailureMessage(*failure) << "\n";
        return 1;
    }
    if (result == glu::posting::SampleDiaryResult::NoUser) {
        std::cerr << "glu-demo-diary: no user " << glu::posting::SampleDiaryUser << " in "
                  << dataPath << "GLU-USU.DAT; no sample diary written\n";
    }
    return 0;
}
