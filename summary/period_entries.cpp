#include "summary/period_entries.h"

#include <algorithm>

#include "common/text.h"
#include "data/record_fields.h"

namespace glu {

namespace {

constexpr int MinutesPerHour = 60;
constexpr int HoursPerDay = 24;
constexpr char UncountedInsulinType = 'X';

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int DigitsValue(std::string_view digits) {
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

template <std::size_t N>
std::string_view FieldView(const Field<N>& field) {
    return {field.data(), N};
}

void CollectEntry(const EventEntry& entry, int event, int day, PeriodEntries& period) {
    bool timeUnreadable = false;
    const std::optional<int> minute = ReadStoredTime(FieldView(entry.time), timeUnreadable);
    const StoredNumber bg = ReadStoredNumber(FieldView(entry.bg));
    const StoredNumber units = ReadStoredUnitTenths(FieldView(entry.units));
    period.unreadableFields += (timeUnreadable ? 1 : 0) + (bg.blank || bg.value ? 0 : 1) +
                               (units.blank || units.value ? 0 : 1);
    if (bg.value && *bg.value > 0) period.readings.push_back({*bg.value, event, minute, day});
    if (units.value && *units.value > 0 && entry.insulinType[0] != UncountedInsulinType) {
        period.doses.push_back({*units.value, entry.insulinType[0], event, day});
    }
}

}  // namespace

StoredNumber ReadStoredNumber(std::string_view field) {
    const std::size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return {.blank = true, .value = std::nullopt};
    const std::string_view digits = field.substr(first);
    if (!std::all_of(digits.begin(), digits.end(), IsDigit)) return {};
    return {.blank = false, .value = DigitsValue(digits)};
}

StoredNumber ReadStoredUnitTenths(std::string_view field) {
    const std::size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return {.blank = true, .value = std::nullopt};
    const std::string_view text = field.substr(first);
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view tenths =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const bool readable = std::all_of(whole.begin(), whole.end(), IsDigit) &&
                          std::all_of(tenths.begin(), tenths.end(), IsDigit) &&
                          tenths.size() <= 1 && whole.size() + tenths.size() > 0;
    if (!readable) return {};
    return {.blank = false, .value = DigitsValue(whole) * 10 + DigitsValue(tenths)};
}

std::optional<int> ReadStoredTime(std::string_view field, bool& unreadable) {
    unreadable = false;
    if (IsBlank(field)) return std::nullopt;
    if (field.size() == 4 && std::all_of(field.begin(), field.end(), IsDigit)) {
        const int hours = DigitsValue(field.substr(0, 2));
        const int minutes = DigitsValue(field.substr(2, 2));
        if (hours < HoursPerDay && minutes < MinutesPerHour)
            return hours * MinutesPerHour + minutes;
    }
    unreadable = true;
    return std::nullopt;
}

PeriodEntries CollectPeriodEntries(const std::vector<DayRecord>& days) {
    PeriodEntries period;
    period.numberOfDays = static_cast<int>(days.size());
    for (int day = 0; day < period.numberOfDays; ++day) {
        const EventEntries& entries = days[static_cast<std::size_t>(day)].entries;
        for (int event = 0; event < EventCount; ++event) {
            CollectEntry(entries[static_cast<std::size_t>(event)], event, day, period);
        }
    }
    return period;
}

}  // namespace glu
