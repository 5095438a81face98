// The sensor's part of the summary: its consensus figures computed once from
// the period's readings, and the blocks of the printed page that show them.
// The PDF draws the same figures. A block of lines ends with the empty line
// that follows it on the page.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "data/sensor_reading.h"
#include "data/user_setup_file.h"
#include "summary/sensor_episodes.h"
#include "summary/sensor_event_figures.h"
#include "summary/sensor_figures.h"
#include "summary/sensor_profile.h"

namespace glu::summary {

// The period's own figures, and what shows how its days went.
struct SensorSummary : SensorPeriodFigures {
    std::vector<SensorEpisode> lowEpisodes;
    std::vector<SensorEpisode> veryLowEpisodes;
    std::vector<SensorEpisode> highEpisodes;
    std::vector<ProfileWindow> drawnProfile;    // MinutesPerDrawnWindow; SensorDrawings::Made
    std::vector<ProfileWindow> printedProfile;  // MinutesPerPrintedWindow
    std::array<EventGlucose, EventCount> events;
    // The last days and their readings, for their small charts; SensorDrawings::Made.
    std::vector<DiaryDay> recentDays;
    std::vector<TimedReading> recentReadings;
};

// A window's percentiles are shown from this many readings on.
inline constexpr int ProfileLeastReadings = 3;
// The names of ProfilePercents as the pages print them.
inline constexpr std::array<std::string_view, 5> ProfilePercentNames{"5th", "25th", "Median",
                                                                     "75th", "95th"};

// The days the small charts show: the period's last ones, at most this many.
inline constexpr int RecentDayCount = 14;

// What is made only for the PDF, which draws it: the 30-minute profile and
// the readings of the last days.
enum class SensorDrawings { Left, Made };

// eventTimes: each event's times in the period (see event_times.h).
SensorSummary ComputeSensorSummary(const SensorTimeline& timeline,
                                   const std::array<std::vector<EventTime>, EventCount>& eventTimes,
                                   SensorDrawings drawings);

// The figure of a value in mg/dl in the user's unit, rounded once: whole
// mg/dl, or mmol/l (mg/dl / 18) with one decimal.
std::string SensorBgFigure(std::optional<Fraction> mgdl, BgUnit unit, int width);

// "16 h 51 min": minutes of a day, rounded once to the minute.
std::string HoursAndMinutes(Fraction minutes);

// The figures above the combined goals: time active, mean, SD, CV, GMI.
std::vector<std::string> SensorGlucoseLines(const SensorSummary& sensor, BgUnit unit);
// The five ranges by time, the combined goals, the tight range and the GRI.
std::vector<std::string> SensorRangeLines(const SensorSummary& sensor, BgUnit unit);
// The period's chief figures beside the previous period's, from the same
// store: compared only when the previous period is sufficient by the rule
// the period's own figures are held to, else a line says why not. previous:
// none where the diary does not reach back to the previous period.
std::vector<std::string> SensorComparisonLines(const SensorPeriodFigures& now,
                                               const std::optional<SensorPeriodFigures>& previous,
                                               BgUnit unit);
std::vector<std::string> SensorEpisodeLines(const SensorSummary& sensor, BgUnit unit);
// The profile's percentiles in 2-hour windows.
std::vector<std::string> SensorProfileLines(const SensorSummary& sensor, BgUnit unit);
// "6-8": the hours of a window of the printed profile, as both pages label it.
std::string ProfileWindowHours(std::size_t window);
// The medians of the glucose around each event.
std::vector<std::string> SensorEventLines(const SensorSummary& sensor, BgUnit unit,
                                          const EventSetups& events);
// How the sensor's figures are made.
std::vector<std::string> SensorFooterLines(BgUnit unit);

// "Time in tight range 70 to 140, %", in the user's unit.
std::string TightRangeLabel(BgUnit unit);

}  // namespace glu::summary
