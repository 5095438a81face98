// The summary as PDF for the doctor, from the same content as the printed
// page. The first page: a header, the readings in ranges as a bar with the
// consensus goals, the readings by time of day against the target band, and
// the readings' figures. The second: the period day by day with each day's
// insulin by type, the events, insulin, patterns and user codes, and the
// footer; figures that do not fit run onto a further page. The layout fits
// A4 and US Letter.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "summary/chart_scale.h"
#include "summary/pdf_canvas.h"
#include "summary/pdf_palette.h"
#include "summary/summary_page.h"

namespace glu::summary {

enum class Paper { A4, Letter };

// "a4" or "letter", in any case.
std::optional<Paper> PaperNamed(std::string_view name);

struct PaperSize {
    double width = 0;  // points
    double height = 0;
};

PaperSize SizeOf(Paper paper);

// Where the charts' plots lie on their pages of the paper: the meter's bar of
// readings in ranges and the time of day on the first page, the days and
// their insulin on the second.
struct PdfChartFrames {
    ChartFrame rangeBar;
    ChartFrame timeOfDay;
    ChartFrame dayByDay;
    ChartFrame insulinByDay;
};

PdfChartFrames ChartFramesOf(Paper paper);

// printedTime: the clock's "hh:mm:ss" when the page was made, beside the
// content's printed date. Throws FatalError when cairo fails.
std::string SummaryPdf(const SummaryContent& content, Paper paper, std::string_view printedTime);

}  // namespace glu::summary
