// Sensor readings for the figures' tests: a run of values at a steady
// interval, HI and LO written as the constants below.
#pragma once

#include <vector>

#include "data/sensor_reading.h"

namespace glu::summary::testing_readings {

inline constexpr int Hi = -1;
inline constexpr int Lo = -2;

inline constexpr DiaryDay FirstDay{2026, 100};

// values from startMinute of day on, one every `every` minutes, running on
// into the following days.
inline std::vector<SensorReading> ReadingsEvery(int every, std::vector<int> values,
                                                int startMinute = 0, DiaryDay day = FirstDay) {
    std::vector<SensorReading> readings;
    int minute = startMinute;
    for (int value : values) {
        while (minute >= 24 * 60) {
            minute -= 24 * 60;
            ++day.dayOfYear;
        }
        SensorReading reading{.day = day, .minuteOfDay = minute};
        if (value == Hi) {
            reading.mark = SensorMark::High;
        } else if (value == Lo) {
            reading.mark = SensorMark::Low;
        } else {
            reading.mgdl = value;
        }
        readings.push_back(reading);
        minute += every;
    }
    return readings;
}

// The same value count times.
inline std::vector<int> Repeated(int value, int count) {
    return std::vector<int>(static_cast<std::size_t>(count), value);
}

// Runs joined one after another.
inline std::vector<int> Joined(std::initializer_list<std::vector<int>> runs) {
    std::vector<int> joined;
    for (const std::vector<int>& run : runs) joined.insert(joined.end(), run.begin(), run.end());
    return joined;
}

}  // namespace glu::summary::testing_readings
