/*
 * Draws a mark as two shapes of one form, the larger in the ring's colour first and the range's
 * colour over it, so that the ring is left as an edge.
 */
#include "summary/reading_mark.h"

#include "summary/pdf_palette.h"

namespace glu::summary {

namespace {

constexpr double RingWidth = 0.35;
constexpr double TriangleWidth = 4.2;
constexpr double TriangleHeight = 3.6;

}  // namespace

void DrawReadingMark(PdfCanvas& canvas, PagePoint place, Band band, double size) {
    const Colour colour = pdf_palette::Bands[static_cast<std::size_t>(band)];
    const double ring = RingWidth * size;
    if (pdf_palette::IsHatched(band)) {
        const double width = TriangleWidth * size;
        const double height = TriangleHeight * size;
        // Half the height from place, so that the triangle's middle lies on the reading.
        const PagePoint tip{place.x, place.y + height / 2};
        // At size 1 the ring's triangle reaches 0.7 past the tip and 0.35 past the base.
        canvas.Triangle({tip.x, tip.y + 2 * ring}, width + 4 * ring, height + 3 * ring, false,
                        pdf_palette::ReadingRing);
        canvas.Triangle(tip, width, height, false, colour);
        return;
    }
    canvas.Dot(place, (ReadingRadius + RingWidth) * size, pdf_palette::ReadingRing);
    canvas.Dot(place, ReadingRadius * size, colour);
}

}  // namespace glu::summary
