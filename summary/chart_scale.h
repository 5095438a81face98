// Where a reading lands on a chart of the PDF page. Both charts share the BG
// scale: 0 at the bottom edge up to at least 400 mg/dl (22.2 mmol/l) at the
// top, higher where the period's highest reading lies above that, so that no
// reading is drawn anywhere but at its value. Only a value beyond what any
// meter shows (600 mg/dl, 33.3 mmol/l) lands on the top edge, where the chart
// marks it. The width covers a span: the minutes of a day, or the days of
// the period.
#pragma once

#include "summary/summary_statistics.h"

namespace glu::summary {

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

// The top of the BG scale in the stored unit for a period whose highest
// reading is highestStored: 400 mg/dl (222 tenths of mmol/l), or the highest
// reading rounded up to the next 50 mg/dl (25 tenths), at most 600 mg/dl
// (333 tenths).
int ScaleTop(BgUnit unit, int highestStored);

class ChartScale {
  public:
    // span: what the width covers, in the unit of Place's along; scaleTop in
    // the stored unit.
    ChartScale(ChartFrame frame, int scaleTop, double span);

    // along: from 0 at the left edge to span at the right; storedValue in
    // the stored unit. Either beyond its range lands on the edge it passed.
    PagePoint Place(double along, double storedValue) const;
    // Whether a value lies above the top, drawn on the edge.
    bool IsBeyond(double storedValue) const { return storedValue > scaleTop_; }

    const ChartFrame& Frame() const { return frame_; }
    int Top() const { return scaleTop_; }

  private:
    ChartFrame frame_;
    int scaleTop_;
    double span_;
};

// The chart of the readings by time of day: along is the minute of the day.
ChartScale TimeOfDayScale(ChartFrame frame, int scaleTop);
// The chart of the period: day d (from 0) of n fills the width's d-th n-th,
// so its middle is along d + 0.5.
ChartScale DayByDayScale(ChartFrame frame, int scaleTop, int numberOfDays);

}  // namespace glu::summary
