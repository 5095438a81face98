/*
 * Turns a time or day and a stored BG value into a point of the page, by taking each as a share of
 * its range and applying that share to the frame.
 */
#include "summary/chart_scale.h"

#include <algorithm>

namespace glu {

namespace {

constexpr int MgPerDlScaleTop = 350;
constexpr int TenthsScaleTop = 194;

}  // namespace

int ScaleTop(BgUnit unit) {
    return unit == BgUnit::MmolPerL ? TenthsScaleTop : MgPerDlScaleTop;
}

ChartScale::ChartScale(ChartFrame frame, BgUnit unit, double span)
    : frame_(frame), scaleTop_(ScaleTop(unit)), span_(span) {}

PagePoint ChartScale::Place(double along, double storedValue) const {
    // span_ is the divisor and must be above 0.
    const double across = std::clamp(along, 0.0, span_) / span_;
    const double up = std::clamp(storedValue, 0.0, scaleTop_) / scaleTop_;
    // y grows downward, so the height is taken off the bottom edge.
    return {frame_.left + across * frame_.width, frame_.Bottom() - up * frame_.height};
}

ChartScale TimeOfDayScale(ChartFrame frame, BgUnit unit) {
    return ChartScale(frame, unit, MinutesPerDay);
}

ChartScale DayByDayScale(ChartFrame frame, BgUnit unit, int numberOfDays) {
    return ChartScale(frame, unit, numberOfDays);
}

}  // namespace glu
