/*
 * Adds up a day's entries and lays the result out as the text of the summary row.
 * ComputeDaySummary gathers the sums; DaySummaryText divides and formats them, and gives no text
 * when there is no reading.
 */
#include "posting/day_summary.h"

#include "common/print_format.h"
#include "data/entry_fields.h"

namespace glu {
namespace {

constexpr std::size_t SummaryColumn = 15;
constexpr std::size_t UnitsColumn = 46;

}  // namespace

DaySummary ComputeDaySummary(const EventEntries& entries) {
    DaySummary summary;
    for (const EventEntry& entry : entries) {
        const long bg = EntryWholeValue(FieldView(entry.bg));
        if (bg > 0) {
            summary.bgSum += static_cast<int>(bg);
            ++summary.bgCount;
        }
        // The total is a whole number, rounded after each dose is added.
        if (FieldText(entry.insulinType) != "X") {
            // Two doses of 2.5 make 4, not 5: 2.5 rounds to 2, then 4.5 to 4.
            summary.totalUnits = static_cast<int>(
                RoundHalfEven(summary.totalUnits + EntryDecimalValue(FieldView(entry.units))));
        }
    }
    return summary;
}

std::string DaySummaryText(const DaySummary& summary, bool mmol) {
    if (summary.bgCount == 0) return "";
    const long long average = RoundHalfEven(static_cast<double>(summary.bgSum) / summary.bgCount);
    std::string text = "Average BG This Day = ";
    text += mmol ? FormatPicture(static_cast<double>(average) / 10.0, "##.#")
                 : FormatPicture(static_cast<double>(average), " ###");
    // Padding to 46 - 15 = 31 characters puts the total at its column.
    text.resize(UnitsColumn - SummaryColumn, ' ');
    return text + FormatNumber(summary.totalUnits) + "  <--Total Units";
}

}  // namespace glu
