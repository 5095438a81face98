/*
 * Prints a sensor reading as readable text; GoogleTest finds PrintTo through the reading's
 * namespace, so it must stay in glu.
 */
#include "testing/sensor_printing.h"

#include <iomanip>

namespace glu {

// The zero fill persists on the stream, so it is reset to spaces after the time.
void PrintTo(const SensorReading& reading, std::ostream* out) {
    *out << reading.day.year << " day " << reading.day.dayOfYear << " " << std::setfill('0')
         << std::setw(2) << reading.minuteOfDay / 60 << ":" << std::setw(2)
         << reading.minuteOfDay % 60 << std::setfill(' ') << " ";
    switch (reading.mark) {
        case SensorMark::High:
            *out << "HI";
            break;
        case SensorMark::Low:
            *out << "LO";
            break;
        case SensorMark::None:
            *out << reading.mgdl << " mg/dl";
            break;
    }
}

}  // namespace glu
