// A reading as the PDF's charts draw it: in its range's colour within a dark
// ring, a low one as a triangle pointing down, so that it stands apart from
// the readings in range in greyscale and to any eye.
#pragma once

#include "summary/pdf_canvas.h"
#include "summary/summary_statistics.h"

namespace glu::summary {

// The mark's dot at the size of the chart of readings by time of day.
inline constexpr double ReadingRadius = 1.5;

// size: 1 for the chart of readings by time of day, less for a smaller chart.
void DrawReadingMark(PdfCanvas& canvas, PagePoint place, Band band, double size = 1);

}  // namespace glu::summary
