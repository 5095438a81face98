// Pages of PDF drawn with cairo: filled and stroked shapes, dots, and text
// in the DejaVu fonts, which the PDF embeds so that it reads alike on every
// machine. Text is taken as the record files hold it and shown as UTF-8.
#pragma once

#include <cairo.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "summary/chart_scale.h"

namespace glu::summary {

struct Colour {
    double red = 0;
    double green = 0;
    double blue = 0;
};

enum class Font { Regular, Bold, Mono };
enum class Align { Left, Centre, Right };

struct TextStyle {
    Font font = Font::Regular;
    double size = 9;
    Colour colour;
};

// What the document says about itself.
struct PdfInformation {
    std::string title;
    std::string creator;
    std::string creationDate;  // "yyyy-mm-ddThh:mm:ss"
};

class PdfCanvas {
  public:
    // In points.
    PdfCanvas(double width, double height);
    ~PdfCanvas();
    PdfCanvas(const PdfCanvas&) = delete;
    PdfCanvas& operator=(const PdfCanvas&) = delete;

    void FillRectangle(const ChartFrame& area, Colour colour, double opacity = 1);
    void StrokeRectangle(const ChartFrame& area, Colour colour, double lineWidth);
    void Line(PagePoint from, PagePoint to, Colour colour, double lineWidth, bool dashed = false);
    // A line through the points in turn, with round joins and ends, so a
    // trace of many short steps keeps one even edge.
    void Polyline(std::span<const PagePoint> points, Colour colour, double lineWidth);
    void Dot(PagePoint centre, double radius, Colour colour);
    // Lines rising to the right across the area, `spacing` apart, so that a
    // share reads apart from its neighbours in grey and to any eye.
    void HatchRectangle(const ChartFrame& area, Colour colour, double spacing, double lineWidth);
    // A filled triangle of the width and height whose tip points up the page
    // (or down), the tip at the point.
    void Triangle(PagePoint tip, double width, double height, bool pointsUp, Colour colour);

    // Ends the page; what is drawn next goes onto a new one.
    void NextPage();

    // x is where the text starts, is centred or ends, as align says.
    void Text(double x, double baseline, std::string_view text, const TextStyle& style,
              Align align = Align::Left);
    double TextWidth(std::string_view text, const TextStyle& style);

    // The pages as PDF bytes; the canvas takes no more drawing. Throws
    // FatalError when cairo failed.
    std::string Finish(const PdfInformation& information);

  private:
    void SetColour(Colour colour, double opacity = 1);
    void SetFont(const TextStyle& style);

    std::string bytes_;
    // Destroyed before bytes_, into which a surface still open writes its end.
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface_;
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> cairo_;
};

}  // namespace glu::summary
