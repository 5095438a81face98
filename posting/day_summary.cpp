/*
 * Turns a day's entries into the rows shown below the grid. ComputeDaySummary adds up readings,
 * tenths of units and damaged fields without rounding, and DaySummaryText rounds those sums and
 * lays them out. StoredEventsText needs no summary and works from the entries alone.
 */
#include "posting/day_summary.h"

#include "common/print_format.h"
#include "data/entry_fields.h"
#include "posting/entry_forms.h"

namespace glu::posting {
namespace {

constexpr std::size_t SummaryColumn = 15;
constexpr std::size_t UnitsColumn = 46;

}  // namespace

DaySummary ComputeDaySummary(const EventEntries& entries) {
    DaySummary summary;
    for (const EventEntry& entry : entries) {
        summary.damagedFields += DamagedFieldCount(entry);
        // A BG that can't be read becomes 0 here, and so stays out of both the sum and the count.
        const int bg = ReadEntryBg(FieldView(entry.bg)).value.value_or(0);
        if (bg > 0) {
            summary.bgSum += bg;
            ++summary.bgCount;
        }
        if (FieldText(entry.insulinType) != "X") {
            summary.totalUnitTenths +=
                ReadEntryUnitTenths(FieldView(entry.units)).value.value_or(0);
        }
    }
    return summary;
}

std::string DaySummaryText(const DaySummary& summary, bool mmol) {
    std::string text = "Average BG This Day = ";
    if (summary.bgCount == 0) {
        text += "   -";
    } else {
        // mmol/l readings are held in tenths: 55 and 60 average 57.5, which rounds to 58 and shows
        // as 5.8.
        const long long average =
            RoundHalfEven(static_cast<double>(summary.bgSum) / summary.bgCount);
        text += mmol ? FormatPicture(static_cast<double>(average) / 10.0, "##.#")
                     : FormatPicture(static_cast<double>(average), " ###");
    }
    // Pads the 26 characters so far to 31, so the total starts at the same column with or without
    // a reading.
    text.resize(UnitsColumn - SummaryColumn, ' ');
    return text + FormatNumber(RoundHalfEven(UnitsOfTenths(summary.totalUnitTenths))) +
           "  <--Total Units";
}

std::string StoredEventsText(const EventEntries& entries) {
    std::string events;
    for (std::size_t event = 0; event < entries.size(); ++event) {
        if (IsRecordedEvent(entries[event])) events += " " + std::to_string(event + 1);
    }
    return events.empty() ? "Stores no event" : "Stores events" + events;
}

}  // namespace glu::posting
