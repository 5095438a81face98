/*
 * Chooses the top of the BG scale for a period and maps a value and its place along the width to a
 * point in the frame. The two scale makers differ only in the span they give the width.
 */
#include "summary/chart_scale.h"

#include <algorithm>

namespace glu::summary {

namespace {

struct ScaleSteps {
    int least;
    int step;
    int most;
};

constexpr ScaleSteps MgPerDlSteps{400, 50, 600};
constexpr ScaleSteps TenthsSteps{222, 25, 333};

}  // namespace

int ScaleTop(BgUnit unit, int highestStored) {
    const ScaleSteps& steps = unit == BgUnit::MmolPerL ? TenthsSteps : MgPerDlSteps;
    if (highestStored <= steps.least) return steps.least;
    // Integer division rounds up to a whole step: 401 gives 450 / 50 * 50 = 450. The most need not
    // be a whole step: 333 tenths rounds to 350 and is cut back to 333.
    const int rounded = (highestStored + steps.step - 1) / steps.step * steps.step;
    return std::min(rounded, steps.most);
}

ChartScale::ChartScale(ChartFrame frame, int scaleTop, double span)
    : frame_(frame), scaleTop_(scaleTop), span_(span) {}

PagePoint ChartScale::Place(double along, double storedValue) const {
    const double top = scaleTop_;
    // The span must be above 0, as it is both the upper limit and the divisor.
    const double across = std::clamp(along, 0.0, span_) / span_;
    const double up = std::clamp(storedValue, 0.0, top) / top;
    return {frame_.left + across * frame_.width, frame_.Bottom() - up * frame_.height};
}

ChartScale TimeOfDayScale(ChartFrame frame, int scaleTop) {
    return ChartScale(frame, scaleTop, MinutesPerDay);
}

ChartScale DayByDayScale(ChartFrame frame, int scaleTop, int numberOfDays) {
    return ChartScale(frame, scaleTop, numberOfDays);
}

}  // namespace glu::summary
