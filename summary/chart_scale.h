// Where a reading lands on a chart of the PDF page. Both charts share the BG
// scale: 0 at the bottom edge up to 350 mg/dl (19.4 mmol/l) at the top, so
// two pages read alike; a reading beyond the scale is drawn on its edge. The
// width covers a span: the minutes of a day, or the days of the period.
#pragma once

#include "summary/summary_statistics.h"

namespace glu {

// A rectangle of the page in points, y going down the page as cairo draws.
struct ChartFrame {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    double Right() const { return left + width; }
    double Bottom() const { return top + height; }
};

struct PagePoint {
    double x = 0;
    double y = 0;

    bool operator==(const PagePoint&) const = default;
};

inline constexpr double MinutesPerDay = 24 * 60;

// The top of the BG scale in the stored unit: 350 mg/dl, or 194 tenths of
// mmol/l (350 / 18.0 is 19.44).
int ScaleTop(BgUnit unit);

class ChartScale {
  public:
    // span: what the width covers, in the unit of Place's along.
    ChartScale(ChartFrame frame, BgUnit unit, double span);

    // along: from 0 at the left edge to span at the right; storedValue in
    // the stored unit. Either beyond its range lands on the edge it passed.
    PagePoint Place(double along, double storedValue) const;

    const ChartFrame& Frame() const { return frame_; }

  private:
    ChartFrame frame_;
    double scaleTop_;
    double span_;
};

// The chart of the readings by time of day: along is the minute of the day.
ChartScale TimeOfDayScale(ChartFrame frame, BgUnit unit);
// The chart of the period: day d (from 0) of n fills the width's d-th n-th,
// so its middle is along d + 0.5.
ChartScale DayByDayScale(ChartFrame frame, BgUnit unit, int numberOfDays);

}  // namespace glu
