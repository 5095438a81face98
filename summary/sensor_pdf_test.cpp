// The sensor's small chart of a day as a reader sees it: drawn, rendered by
// poppler and looked at pixel by pixel.
#include "summary/sensor_pdf.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "summary/pdf_palette.h"
#include "summary/pdf_pixel_colours.h"
#include "summary/sensor_test_readings.h"
#include "testing/program_runner.h"

namespace glu::summary {
namespace {

using namespace testing_readings;
using pdf_pixels::Bytes;
using pdf_pixels::SameColour;

constexpr int PixelsPerPoint = 4;

// A page as pdftoppm renders it, read back from its PPM.
class RenderedPage {
  public:
    explicit RenderedPage(const std::string& pdf) {
        const std::string prefix = directory_.Path() + "page";
        glu::testing::WriteWholeFile(prefix + ".pdf", pdf);
        const std::string command = "pdftoppm -r " + std::to_string(72 * PixelsPerPoint) +
                                    " -singlefile " + prefix + ".pdf " + prefix;
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        const std::string ppm = glu::testing::ReadWholeFile(prefix + ".ppm");
        int maximum = 0;
        int read = 0;
        EXPECT_EQ(std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &width_, &height_, &maximum, &read), 3);
        // One white-space byte ends the header.
        pixels_ = ppm.substr(static_cast<std::size_t>(read) + 1);
        EXPECT_EQ(pixels_.size(), static_cast<std::size_t>(width_) * height_ * 3);
    }

    // The colour of the pixel that holds the point, each part 0 to 255.
    std::array<int, 3> At(double x, double y) const {
        const auto column = static_cast<std::size_t>(std::floor(x * PixelsPerPoint));
        const auto row = static_cast<std::size_t>(std::floor(y * PixelsPerPoint));
        const std::size_t at = (row * static_cast<std::size_t>(width_) + column) * 3;
        return {static_cast<unsigned char>(pixels_[at]),
                static_cast<unsigned char>(pixels_[at + 1]),
                static_cast<unsigned char>(pixels_[at + 2])};
    }

  private:
    glu::testing::TempDirectory directory_;
    int width_ = 0;
    int height_ = 0;
    std::string pixels_;
};

// Whether a pixel of the colour lies on the column x from y - reach to y + reach.
bool ColourNear(const RenderedPage& page, double x, double y, double reach, Colour colour) {
    for (double at = y - reach; at <= y + reach; at += 1.0 / PixelsPerPoint) {
        if (SameColour(page.At(x, at), Bytes(colour))) return true;
    }
    return false;
}

// Ink, not the white paper, the target band or the grid behind the readings.
bool InkBetween(const RenderedPage& page, double left, double right, double top, double bottom) {
    for (double x = left; x <= right; x += 1.0 / PixelsPerPoint) {
        for (double y = top; y <= bottom; y += 1.0 / PixelsPerPoint) {
            const std::array<int, 3> seen = page.At(x, y);
            if (seen[0] + seen[1] + seen[2] < 600) return true;
        }
    }
    return false;
}

// One day of a 15-minute sensor, four hours at each value: 50 (very low),
// 60 (low), 180 (in range, its edge), 181 (high), 251 (very high) and 70 (in
// range, its edge), on a chart of 320 points for 400 mg/dl, the scale's least
// top, so 0.8 points a mg/dl.
class SensorDayChartTest : public ::testing::Test {
  protected:
    SensorDayChartTest()
        : sensor(ComputeSensorSummary(
              SensorTimelineOf(ReadingsEvery(15, Joined({Repeated(50, 16), Repeated(60, 16),
                                                         Repeated(180, 16), Repeated(181, 16),
                                                         Repeated(251, 16), Repeated(70, 16)})),
                               WholeDaysPeriod(FirstDay, 1)),
              {}, SensorDrawings::Made)),
          plot(SensorDayFrame(Area, 0)),
          page(Drawn()) {}

    std::string Drawn() const {
        PdfCanvas canvas(600, 800);
        DrawSensorDays(canvas, Area, sensor, BgUnit::MgPerDl);
        return canvas.Finish({"day", "test", "2026-04-10T12:00:00"});
    }

    double X(double hour) const { return plot.left + plot.width * hour / 24; }
    double Y(int mgdl) const { return plot.Bottom() - plot.height * mgdl / 400; }

    static constexpr ChartFrame Area{20, 20, 560, 700};
    const SensorSummary sensor;
    const ChartFrame plot;
    const RenderedPage page;
};

TEST_F(SensorDayChartTest, EachReadingIsDrawnInItsRangesColour) {
    ASSERT_DOUBLE_EQ(plot.height, 320);
    const struct {
        const char* name;
        double hour;
        int mgdl;
        Colour colour;
        Colour notColour;  // the neighbouring range's
    } cases[] = {
        {"50, very low", 2, 50, pdf_palette::VeryLow, pdf_palette::Low},
        {"60, low", 5, 60, pdf_palette::Low, pdf_palette::VeryLow},
        {"180, in range", 10, 180, pdf_palette::InRange, pdf_palette::High},
        {"181, high", 14, 181, pdf_palette::High, pdf_palette::InRange},
        {"251, very high", 17, 251, pdf_palette::VeryHigh, pdf_palette::High},
        {"70, in range", 22, 70, pdf_palette::InRange, pdf_palette::Low},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(ColourNear(page, X(c.hour), Y(c.mgdl), 0.5, c.colour));
        EXPECT_FALSE(ColourNear(page, X(c.hour), Y(c.mgdl), 0.5, c.notColour));
    }
}

// A low reading is the main chart's triangle pointing down, whose base stands
// out above the line's edge, where a reading of another range leaves the
// paper clear (below the line of 181 and 251 lie the range lines).
TEST_F(SensorDayChartTest, LowReadingsStandApartAsTriangles) {
    const struct {
        const char* name;
        double hour;
        int mgdl;
        bool marked;
    } cases[] = {
        {"50, very low", 2, 50, true},      {"60, low", 5, 60, true},
        {"180, in range", 10, 180, false},  {"181, high", 14, 181, false},
        {"251, very high", 17, 251, false}, {"70, in range", 22, 70, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InkBetween(page, X(c.hour) - 1, X(c.hour) + 1, Y(c.mgdl) - 1.2, Y(c.mgdl) - 0.95),
                  c.marked);
    }
}

}  // namespace
}  // namespace glu::summary
