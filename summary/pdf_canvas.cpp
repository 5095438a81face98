/*
 * Draws shapes and text through one cairo context onto a PDF surface whose output is gathered in a
 * string. Colour, line width, dash and font stay set in the context between calls, so each drawing
 * method sets what it needs and undoes what would leak into the next. Drawing calls check no
 * errors: cairo keeps the first one in the context, and Finish throws it. Finish comes last and
 * hands the bytes over.
 */
#include "summary/pdf_canvas.h"

#include <cairo-pdf.h>

#include <numbers>

#include "common/console.h"
#include "common/utf8_text.h"

namespace glu::summary {

namespace {

constexpr const char* SansFamily = "DejaVu Sans";
constexpr const char* MonoFamily = "DejaVu Sans Mono";
constexpr double DashLength = 2.5;

// cairo calls this whenever it has output ready; bytes is the pointer given to the surface, here
// the canvas's bytes_.
cairo_status_t AppendBytes(void* bytes, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void ThrowOnFailure(cairo_status_t status) {
    if (status != CAIRO_STATUS_SUCCESS) {
        throw FatalError(std::string("Cannot draw the PDF page: ") +
                         cairo_status_to_string(status));
    }
}

}  // namespace

// The surface keeps the address of bytes_, so the canvas must stay where it is. A context made on
// a failed surface carries that surface's error, so one check covers both.
PdfCanvas::PdfCanvas(double width, double height)
    : surface_(cairo_pdf_surface_create_for_stream(AppendBytes, &bytes_, width, height),
               cairo_surface_destroy),
      cairo_(cairo_create(surface_.get()), cairo_destroy) {
    ThrowOnFailure(cairo_status(cairo_.get()));
}

PdfCanvas::~PdfCanvas() = default;

void PdfCanvas::SetColour(Colour colour, double opacity) {
    cairo_set_source_rgba(cairo_.get(), colour.red, colour.green, colour.blue, opacity);
}

void PdfCanvas::SetFont(const TextStyle& style) {
    cairo_select_font_face(
        cairo_.get(), style.font == Font::Mono ? MonoFamily : SansFamily, CAIRO_FONT_SLANT_NORMAL,
        style.font == Font::Bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cairo_.get(), style.size);
}

void PdfCanvas::FillRectangle(const ChartFrame& area, Colour colour, double opacity) {
    SetColour(colour, opacity);
    cairo_rectangle(cairo_.get(), area.left, area.top, area.width, area.height);
    cairo_fill(cairo_.get());
}

void PdfCanvas::StrokeRectangle(const ChartFrame& area, Colour colour, double lineWidth) {
    SetColour(colour);
    cairo_set_line_width(cairo_.get(), lineWidth);
    cairo_rectangle(cairo_.get(), area.left, area.top, area.width, area.height);
    cairo_stroke(cairo_.get());
}

void PdfCanvas::Line(PagePoint from, PagePoint to, Colour colour, double lineWidth, bool dashed) {
    SetColour(colour);
    cairo_set_line_width(cairo_.get(), lineWidth);
    // One length serves for dash and gap alike; a count of 0 means a solid line.
    cairo_set_dash(cairo_.get(), &DashLength, dashed ? 1 : 0, 0);
    cairo_move_to(cairo_.get(), from.x, from.y);
    cairo_line_to(cairo_.get(), to.x, to.y);
    cairo_stroke(cairo_.get());
    // Back to solid, or the next rectangle or hatching would be stroked in dashes.
    cairo_set_dash(cairo_.get(), nullptr, 0, 0);
}

void PdfCanvas::Polyline(std::span<const PagePoint> points, Colour colour, double lineWidth) {
    // front() and subspan(1) need at least one point. A single point passes but draws nothing, as
    // no line leaves it.
    if (points.empty()) return;
    cairo_t* cairo = cairo_.get();
    // Saved so that the round joins and caps end with this line.
    cairo_save(cairo);
    SetColour(colour);
    cairo_set_line_width(cairo, lineWidth);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cairo, points.front().x, points.front().y);
    for (const PagePoint& point : points.subspan(1)) cairo_line_to(cairo, point.x, point.y);
    cairo_stroke(cairo);
    cairo_restore(cairo);
}

void PdfCanvas::Dot(PagePoint centre, double radius, Colour colour) {
    SetColour(colour);
    // Without a new sub-path, the arc would be joined by a straight line to any current point.
    cairo_new_sub_path(cairo_.get());
    cairo_arc(cairo_.get(), centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
    cairo_fill(cairo_.get());
}

void PdfCanvas::HatchRectangle(const ChartFrame& area, Colour colour, double spacing,
                               double lineWidth) {
    cairo_t* cairo = cairo_.get();
    // A clip can only be narrowed, so restoring the saved state is what lets later drawing reach
    // the rest of the page.
    cairo_save(cairo);
    cairo_rectangle(cairo, area.left, area.top, area.width, area.height);
    cairo_clip(cairo);
    SetColour(colour);
    cairo_set_line_width(cairo, lineWidth);
    // Each line climbs as far as it runs to the right, so the first starts a full height left of
    // the area to reach its top left corner: left 100 and height 20 start at 80. The clip cuts off
    // what lies outside. The spacing must be above 0, or the loop does not end.
    for (double x = area.left - area.height; x < area.Right(); x += spacing) {
        cairo_move_to(cairo, x, area.Bottom());
        cairo_line_to(cairo, x + area.height, area.top);
    }
    cairo_stroke(cairo);
    cairo_restore(cairo);
}

void PdfCanvas::Triangle(PagePoint tip, double width, double height, bool pointsUp, Colour colour) {
    cairo_t* cairo = cairo_.get();
    SetColour(colour);
    // y grows down the page: a tip at 50 pointing up with height 6 has its base at 56.
    const double base = pointsUp ? tip.y + height : tip.y - height;
    cairo_move_to(cairo, tip.x, tip.y);
    cairo_line_to(cairo, tip.x + width / 2, base);
    cairo_line_to(cairo, tip.x - width / 2, base);
    cairo_close_path(cairo);
    cairo_fill(cairo);
}

void PdfCanvas::NextPage() {
    cairo_show_page(cairo_.get());
}

void PdfCanvas::Text(double x, double baseline, std::string_view text, const TextStyle& style,
                     Align align) {
    const std::string utf8 = RecordTextToUtf8(text);
    SetFont(style);
    double start = x;
    if (align != Align::Left) {
        cairo_text_extents_t extents;
        cairo_text_extents(cairo_.get(), utf8.c_str(), &extents);
        // With x 300 and an advance of 40, centred text starts at 280 and right-aligned text at
        // 260.
        start -= align == Align::Centre ? extents.x_advance / 2 : extents.x_advance;
    }
    SetColour(style.colour);
    cairo_move_to(cairo_.get(), start, baseline);
    cairo_show_text(cairo_.get(), utf8.c_str());
}

double PdfCanvas::TextWidth(std::string_view text, const TextStyle& style) {
    const std::string utf8 = RecordTextToUtf8(text);
    SetFont(style);
    cairo_text_extents_t extents;
    cairo_text_extents(cairo_.get(), utf8.c_str(), &extents);
    // The advance, not the inked width, so blanks at the ends count and the result agrees with how
    // Text aligns.
    return extents.x_advance;
}

std::string PdfCanvas::Finish(const PdfInformation& information) {
    cairo_surface_t* surface = surface_.get();
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE,
                                   RecordTextToUtf8(information.title).c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR,
                                   information.creator.c_str());
    // cairo would take the computer's clock; the program's own is the one it was run with.
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE,
                                   information.creationDate.c_str());
    // Ends the last page, so NextPage belongs only between pages.
    cairo_show_page(cairo_.get());
    ThrowOnFailure(cairo_status(cairo_.get()));
    // Writes the rest of the PDF through AppendBytes; bytes_ is complete only after this, and may
    // be moved out only then.
    cairo_surface_finish(surface);
    ThrowOnFailure(cairo_surface_status(surface));
    return std::move(bytes_);
}

}  // namespace glu::summary
