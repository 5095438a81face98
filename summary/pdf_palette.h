// The inks of the PDF page, in one place, so that every chart and legend
// draws a range, a reading or a percentile alike. The five ranges are told
// apart by more than their hue: the lows are hatched, and their lightness
// runs apart from their neighbours', so the page holds in greyscale and for a
// reader who does not see red from green.
#pragma once

#include <array>

#include "summary/pdf_canvas.h"
#include "summary/summary_statistics.h"

namespace glu::summary::pdf_palette {

inline constexpr Colour VeryLow{0.45, 0.04, 0.10};
inline constexpr Colour Low{0.85, 0.33, 0.22};
inline constexpr Colour InRange{0.10, 0.50, 0.28};
inline constexpr Colour High{0.99, 0.86, 0.35};
inline constexpr Colour VeryHigh{0.93, 0.60, 0.10};

inline constexpr std::array<Colour, BandCount> Bands{VeryLow, Low, InRange, High, VeryHigh};

// The hatching drawn over the lows' colour.
inline constexpr Colour Hatch{1, 1, 1};
inline constexpr double HatchSpacing = 2.6;
inline constexpr double HatchWidth = 0.7;

inline constexpr bool IsHatched(Band band) {
    return band == Band::VeryLow || band == Band::Low;
}

inline constexpr Colour TargetBand{0.87, 0.95, 0.88};
// The middle half of a window: opaque, so the legend's swatch is the colour drawn.
inline constexpr Colour MiddleHalf{0.74, 0.81, 0.93};
inline constexpr Colour Median{0.05, 0.17, 0.42};
inline constexpr Colour DayRange{0.62, 0.68, 0.78};
// The day's mean, in another ink than any median.
inline constexpr Colour DayMean{0.0, 0.0, 0.0};
inline constexpr Colour BeyondMark{0.0, 0.0, 0.0};
// A ring round each reading, so the high band's yellow shows on white paper.
inline constexpr Colour ReadingRing{0.25, 0.25, 0.25};
// A light line on the high band's yellow would vanish on white paper.
inline constexpr Colour HighLine{0.72, 0.58, 0.0};
inline constexpr Colour YearEnd{0.25, 0.25, 0.25};

// The insulin types of the day-by-day bars, taken in turn.
inline constexpr std::array<Colour, 4> InsulinTypes{
    {{0.20, 0.35, 0.65}, {0.60, 0.75, 0.90}, {0.35, 0.35, 0.35}, {0.75, 0.75, 0.75}}};

}  // namespace glu::summary::pdf_palette
