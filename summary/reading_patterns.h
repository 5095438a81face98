// Lows and highs that gather at one of the user's events or in one two-hour
// window of the day: what a doctor looks for first, found by rules the page
// prints. A low is a reading below 70 mg/dl (3.9 mmol/l), a high one above
// 250 mg/dl (13.9 mmol/l). A place shows a pattern when it holds
// PatternLeastInSpan of them within PatternSpanDays days, or when they are
// PatternLeastPercent % or more of its PatternLeastReadings or more readings.
#pragma once

#include <vector>

#include "summary/period_entries.h"
#include "summary/summary_statistics.h"

namespace glu::summary {

inline constexpr int PatternLeastInSpan = 2;
inline constexpr int PatternSpanDays = 7;
inline constexpr int PatternLeastPercent = 15;
inline constexpr int PatternLeastReadings = 10;

enum class PatternKind { Lows, Highs };
enum class PatternPlace { Event, Window };

struct ReadingPattern {
    PatternKind kind = PatternKind::Lows;
    PatternPlace place = PatternPlace::Event;
    int where = 0;          // the event (0 to 5) or the two-hour block of the day (0 to 11)
    int found = 0;          // the lows or highs there
    int readings = 0;       // all readings there
    std::vector<int> days;  // the days of the period that hold them, in order, each once
};

// Lows before highs; at each kind the events in order, then the windows in
// the order of the day. A reading without a time belongs to no window.
std::vector<ReadingPattern> FindReadingPatterns(const std::vector<Reading>& readings, BgUnit unit);

}  // namespace glu::summary
