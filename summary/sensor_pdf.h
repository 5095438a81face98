// The sensor's parts of the PDF, drawn from the same figures as the printed
// page (sensor_page.h): the consensus summary with its bar of the five
// ranges, the profile by time of day as bands against the target range, a
// small chart of each of the last days, and the episodes by day and time.
// Each draws into the area it is given; the page decides where.
#pragma once

#include <string>
#include <vector>

#include "summary/chart_scale.h"
#include "summary/pdf_canvas.h"
#include "summary/sensor_page.h"

namespace glu::summary {

// How tall each part is drawn at the width of a page.
inline constexpr double SensorSummaryHeight = 232;
inline constexpr double SensorProfilePlotHeight = 190;
inline constexpr double SensorDaysHeight = 168;
// The episodes' columns at most: past that, a line says how many more are
// listed below them, in the lines of SensorEpisodeLinesBelow.
inline constexpr double SensorEpisodesHeight = 120;

// The figures on the left, the ranges' bar with its labels on the right, the
// combined goals below.
void DrawSensorSummary(PdfCanvas& canvas, const ChartFrame& area, const SensorSummary& sensor,
                       BgUnit unit);
// The area holds the heading, the plot and its hour labels.
void DrawSensorProfile(PdfCanvas& canvas, const ChartFrame& area, const SensorSummary& sensor,
                       BgUnit unit);
// The last days (at most 14), two rows of seven, each reading in its range's
// colour and mark.
void DrawSensorDays(PdfCanvas& canvas, const ChartFrame& area, const SensorSummary& sensor,
                    BgUnit unit);
// Where the small chart of the index-th of those days lies in their area.
ChartFrame SensorDayFrame(const ChartFrame& area, std::size_t index);
// The episodes with their day, time and length, in columns of an area
// SensorEpisodesHeight tall; returns where it ends.
double DrawSensorEpisodes(PdfCanvas& canvas, const ChartFrame& area, const SensorSummary& sensor,
                          BgUnit unit);
// The episodes that DrawSensorEpisodes's columns had no room for, as lines of
// text under a heading for each kind, so that every episode is on the PDF;
// none when all fit.
std::vector<std::string> SensorEpisodeLinesBelow(const SensorSummary& sensor, BgUnit unit);

}  // namespace glu::summary
