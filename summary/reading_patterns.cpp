#include "summary/reading_patterns.h"

#include <algorithm>
#include <array>
#include <set>

namespace glu::summary {

namespace {

bool IsOfKind(int storedValue, BgUnit unit, PatternKind kind) {
    const Band band = BandOf(storedValue, unit);
    if (kind == PatternKind::Lows) return band == Band::VeryLow || band == Band::Low;
    return band == Band::VeryHigh;
}

// The readings of one place: how many, and the days of those of the kind,
// each as often as it holds one.
struct PlaceReadings {
    int readings = 0;
    std::vector<int> foundDays;
};

bool ClusterInSpan(std::vector<int> days) {
    std::sort(days.begin(), days.end());
    constexpr auto Later = static_cast<std::size_t>(PatternLeastInSpan - 1);
    for (std::size_t first = 0; first + Later < days.size(); ++first) {
        if (days[first + Later] - days[first] < PatternSpanDays) return true;
    }
    return false;
}

bool IsPattern(const PlaceReadings& place) {
    const auto found = static_cast<long long>(place.foundDays.size());
    if (found == 0) return false;
    if (ClusterInSpan(place.foundDays)) return true;
    return place.readings >= PatternLeastReadings &&
           found * 100 >= static_cast<long long>(PatternLeastPercent) * place.readings;
}

template <std::size_t Count>
void AddPatterns(const std::array<PlaceReadings, Count>& places, PatternKind kind,
                 PatternPlace placeKind, std::vector<ReadingPattern>& patterns) {
    for (std::size_t where = 0; where < places.size(); ++where) {
        const PlaceReadings& place = places[where];
        if (!IsPattern(place)) continue;
        const std::set<int> days(place.foundDays.begin(), place.foundDays.end());
        patterns.push_back({kind, placeKind, static_cast<int>(where),
                            static_cast<int>(place.foundDays.size()), place.readings,
                            std::vector<int>(days.begin(), days.end())});
    }
}

}  // namespace

std::vector<ReadingPattern> FindReadingPatterns(const std::vector<Reading>& readings, BgUnit unit) {
    std::vector<ReadingPattern> patterns;
    for (const PatternKind kind : {PatternKind::Lows, PatternKind::Highs}) {
        std::array<PlaceReadings, EventCount> events;
        std::array<PlaceReadings, DayBlockCount> windows;
        for (const Reading& reading : readings) {
            const bool found = IsOfKind(reading.value, unit, kind);
            PlaceReadings& event = events[static_cast<std::size_t>(reading.event)];
            ++event.readings;
            if (found) event.foundDays.push_back(reading.day);
            if (!reading.minuteOfDay) continue;
            PlaceReadings& window = windows[DayBlockOf(*reading.minuteOfDay)];
            ++window.readings;
            if (found) window.foundDays.push_back(reading.day);
        }
        AddPatterns(events, kind, PatternPlace::Event, patterns);
        AddPatterns(windows, kind, PatternPlace::Window, patterns);
    }
    return patterns;
}

}  // namespace glu::summary
