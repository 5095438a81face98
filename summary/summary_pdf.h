// The summary as one page of PDF for the doctor, from the same content as the
// printed page: a header, the time in ranges as a bar, the readings by time of
// day against the target band, the period day by day, the printed page's
// statistics and its footer. The layout fits A4 and US Letter.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "summary/chart_scale.h"
#include "summary/pdf_canvas.h"
#include "summary/summary_page.h"

namespace glu {

enum class Paper { A4, Letter };

// "a4" or "letter", in any case.
std::optional<Paper> PaperNamed(std::string_view name);

struct PaperSize {
    double width = 0;  // points
    double height = 0;
};

PaperSize SizeOf(Paper paper);

// The colours the page is read by.
namespace pdf_colours {
inline constexpr Colour VeryLow{0.55, 0.07, 0.07};
inline constexpr Colour Low{0.90, 0.22, 0.21};
inline constexpr Colour InRange{0.26, 0.63, 0.28};
inline constexpr Colour High{0.99, 0.85, 0.21};
inline constexpr Colour VeryHigh{0.98, 0.55, 0.0};
inline constexpr Colour TargetBand{0.87, 0.95, 0.88};
inline constexpr Colour Reading{0.35, 0.43, 0.58};
inline constexpr Colour Median{0.05, 0.17, 0.42};
inline constexpr Colour MiddleHalf{0.45, 0.60, 0.85};
inline constexpr Colour DayRange{0.58, 0.67, 0.82};
}  // namespace pdf_colours

// Where the two charts' plots lie on a page of the paper.
struct PdfChartFrames {
    ChartFrame timeOfDay;
    ChartFrame dayByDay;
};

PdfChartFrames ChartFramesOf(Paper paper);

// printedTime: the clock's "hh:mm:ss" when the page was made, beside the
// content's printed date. Throws FatalError when cairo fails.
std::string SummaryPdf(const SummaryContent& content, Paper paper, std::string_view printedTime);

}  // namespace glu
