// A drawn colour as the bytes of a rendered page's pixel, for tests that look
// at a page's colours as its reader sees them.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "summary/pdf_canvas.h"

namespace glu::summary::pdf_pixels {

inline std::array<int, 3> Bytes(Colour colour) {
    return {static_cast<int>(std::lround(colour.red * 255)),
            static_cast<int>(std::lround(colour.green * 255)),
            static_cast<int>(std::lround(colour.blue * 255))};
}

// Within the rounding of the renderer.
inline bool SameColour(const std::array<int, 3>& seen, const std::array<int, 3>& expected) {
    for (std::size_t part = 0; part < seen.size(); ++part) {
        if (std::abs(seen[part] - expected[part]) > 3) return false;
    }
    return true;
}

}  // namespace glu::summary::pdf_pixels
