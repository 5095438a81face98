#include "data/sensor_reading.h"

#include <cmath>

namespace glu {

namespace {

constexpr int MgdlPerMmol = 18;

}  // namespace

int MgdlOfMmol(double mmol) {
    // The default rounding of the floating-point unit is to nearest, half to even.
    return static_cast<int>(std::nearbyint(mmol * MgdlPerMmol));
}

int MmolTenthsOfMgdl(int mgdl) {
    return (mgdl * 10 + MgdlPerMmol / 2) / MgdlPerMmol;
}

}  // namespace glu
