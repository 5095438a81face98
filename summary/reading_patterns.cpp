#include "summary/reading_patterns.h"

#include <algorithm>
#include <array>
#include <compare>
#include <span>

namespace glu::summary {

namespace {

bool IsOfKind(Band band, PatternKind kind) {
    if (kind == PatternKind::Lows) return band == Band::VeryLow || band == Band::Low;
    return band == Band::VeryHigh;
}

// A place is one of the user's events or, after them, a window of the day.
constexpr std::size_t PlaceCount = EventCount + DayBlockCount;

// A low or high at a place, on a day of the period.
struct FoundReading {
    std::size_t place = 0;
    int day = 0;

    auto operator<=>(const FoundReading&) const = default;
};

bool ClusterInSpan(std::span<const FoundReading> sortedDays) {
    constexpr auto Later = static_cast<std::size_t>(PatternLeastInSpan - 1);
    for (std::size_t first = 0; first + Later < sortedDays.size(); ++first) {
        if (sortedDays[first + Later].day - sortedDays[first].day < PatternSpanDays) return true;
    }
    return false;
}

// found: the place's lows or highs, in the order of their days.
bool IsPattern(std::span<const FoundReading> found, int readings) {
    const auto count = static_cast<long long>(found.size());
    if (count == 0) return false;
    if (ClusterInSpan(found)) return true;
    return readings >= PatternLeastReadings &&
           count * 100 >= static_cast<long long>(PatternLeastPercent) * readings;
}

// found: the kind's lows or highs, by place and, at each place, by day.
void AddPatterns(std::span<const FoundReading> found, const std::array<int, PlaceCount>& readingsAt,
                 PatternKind kind, std::vector<ReadingPattern>& patterns) {
    for (auto first = found.begin(); first != found.end();) {
        const std::size_t place = first->place;
        const auto last = std::find_if(first, found.end(), [place](const FoundReading& reading) {
            return reading.place != place;
        });
        const std::span<const FoundReading> atPlace(first, last);
        if (IsPattern(atPlace, readingsAt[place])) {
            std::vector<int> days;
            days.reserve(atPlace.size());
            for (const FoundReading& reading : atPlace) {
                if (days.empty() || days.back() != reading.day) days.push_back(reading.day);
            }
            const bool isEvent = place < EventCount;
            patterns.push_back({kind, isEvent ? PatternPlace::Event : PatternPlace::Window,
                                static_cast<int>(isEvent ? place : place - EventCount),
                                static_cast<int>(atPlace.size()), readingsAt[place],
                                std::move(days)});
        }
        first = last;
    }
}

}  // namespace

std::vector<ReadingPattern> FindReadingPatterns(const std::vector<Reading>& readings, BgUnit unit) {
    constexpr std::array<PatternKind, 2> Kinds{PatternKind::Lows, PatternKind::Highs};
    std::array<int, PlaceCount> readingsAt{};
    // A reading is found at most twice a kind: at its event and in its window.
    std::array<std::vector<FoundReading>, Kinds.size()> found;
    for (std::vector<FoundReading>& kind : found) kind.reserve(2 * readings.size());
    for (const Reading& reading : readings) {
        const auto event = static_cast<std::size_t>(reading.event);
        ++readingsAt[event];
        // A reading without a time belongs to no window.
        const bool timed = reading.minuteOfDay.has_value();
        const std::size_t window = timed ? EventCount + DayBlockOf(*reading.minuteOfDay) : 0;
        if (timed) ++readingsAt[window];
        const Band band = BandOf(reading.value, unit);
        for (std::size_t kind = 0; kind < Kinds.size(); ++kind) {
            if (!IsOfKind(band, Kinds[kind])) continue;
            found[kind].push_back({event, reading.day});
            if (timed) found[kind].push_back({window, reading.day});
        }
    }
    std::vector<ReadingPattern> patterns;
    for (std::size_t kind = 0; kind < Kinds.size(); ++kind) {
        std::sort(found[kind].begin(), found[kind].end());
        AddPatterns(found[kind], readingsAt, Kinds[kind], patterns);
    }
    return patterns;
}

}  // namespace glu::summary
