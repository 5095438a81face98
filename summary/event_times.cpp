/*
 * Collects, event by event, one time for each day that has one, in the order of the days. The
 * usual time is read once for each event and stands in on days whose entry has no time.
 */
#include "summary/event_times.h"

#include "data/entry_fields.h"
#include "data/record_fields.h"

namespace glu::summary {

std::array<std::vector<EventTime>, EventCount> EventTimesOf(const std::vector<DiaryDay>& days,
                                                            const std::vector<DayRecord>& records,
                                                            const EventSetups& events) {
    std::array<std::vector<EventTime>, EventCount> times;
    for (std::size_t event = 0; event < times.size(); ++event) {
        const std::optional<int> usual = ReadEntryTime(FieldView(events[event].usualTime)).value;
        times[event].reserve(days.size());
        // Stops at the end of the shorter list, so a day without a record is left out.
        for (std::size_t day = 0; day < days.size() && day < records.size(); ++day) {
            const std::optional<int> posted =
                ReadEntryTime(FieldView(records[day].entries[event].time)).value;
            // Tests whether there is a time, not its value, so midnight, minute 0, still counts.
            if (const std::optional<int> minute = posted ? posted : usual) {
                times[event].push_back({days[day], *minute});
            }
        }
    }
    return times;
}

}  // namespace glu::summary
