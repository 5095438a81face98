#include "summary/reading_patterns.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace glu::summary {

namespace {

bool IsOfKind(Band band, PatternKind kind) {
    if (kind == PatternKind::Lows) return band == Band::VeryLow || band == Band::Low;
    return band == Band::VeryHigh;
}

// The readings of one place: how many, and the days of those of the kind,
// each as often as it holds one.
struct PlaceReadings {
    int readings = 0;
    std::vector<int> foundDays;
};

// The places of one kind: the user's events, then the windows of the day.
struct KindPlaces {
    std::array<PlaceReadings, EventCount> events;
    std::array<PlaceReadings, DayBlockCount> windows;
};

bool ClusterInSpan(const std::vector<int>& sortedDays) {
    constexpr auto Later = static_cast<std::size_t>(PatternLeastInSpan - 1);
    for (std::size_t first = 0; first + Later < sortedDays.size(); ++first) {
        if (sortedDays[first + Later] - sortedDays[first] < PatternSpanDays) return true;
    }
    return false;
}

// place.foundDays in order.
bool IsPattern(const PlaceReadings& place) {
    const auto found = static_cast<long long>(place.foundDays.size());
    if (found == 0) return false;
    if (ClusterInSpan(place.foundDays)) return true;
    return place.readings >= PatternLeastReadings &&
           found * 100 >= static_cast<long long>(PatternLeastPercent) * place.readings;
}

template <std::size_t Count>
void AddPatterns(std::array<PlaceReadings, Count>& places, PatternKind kind, PatternPlace placeKind,
                 std::vector<ReadingPattern>& patterns) {
    for (std::size_t where = 0; where < places.size(); ++where) {
        PlaceReadings& place = places[where];
        std::sort(place.foundDays.begin(), place.foundDays.end());
        if (!IsPattern(place)) continue;
        std::vector<int> days;
        std::unique_copy(place.foundDays.begin(), place.foundDays.end(), std::back_inserter(days));
        patterns.push_back({kind, placeKind, static_cast<int>(where),
                            static_cast<int>(place.foundDays.size()), place.readings,
                            std::move(days)});
    }
}

void AddReading(PlaceReadings& place, bool found, int day) {
    ++place.readings;
    if (found) place.foundDays.push_back(day);
}

}  // namespace

std::vector<ReadingPattern> FindReadingPatterns(const std::vector<Reading>& readings, BgUnit unit) {
    constexpr std::array<PatternKind, 2> Kinds{PatternKind::Lows, PatternKind::Highs};
    std::array<KindPlaces, Kinds.size()> places;
    for (const Reading& reading : readings) {
        const Band band = BandOf(reading.value, unit);
        for (std::size_t kind = 0; kind < Kinds.size(); ++kind) {
            const bool found = IsOfKind(band, Kinds[kind]);
            AddReading(places[kind].events[static_cast<std::size_t>(reading.event)], found,
                       reading.day);
            if (reading.minuteOfDay) {
                AddReading(places[kind].windows[DayBlockOf(*reading.minuteOfDay)], found,
                           reading.day);
            }
        }
    }
    std::vector<ReadingPattern> patterns;
    for (std::size_t kind = 0; kind < Kinds.size(); ++kind) {
        AddPatterns(places[kind].events, Kinds[kind], PatternPlace::Event, patterns);
        AddPatterns(places[kind].windows, Kinds[kind], PatternPlace::Window, patterns);
    }
    return patterns;
}

}  // namespace glu::summary
