/*
 * Turns a day's event entries into counts, sums and high or low marks. ComputeDayFigures puts each
 * entry through the event selection, then the code selection, and adds what is left to the figures
 * the caller passes in, so the same object carries the totals from day to day. Targets are held
 * both as text and as numbers, because readings are compared in their stored form and averages as
 * values.
 */
#include "report/report_statistics.h"

#include "common/dates.h"
#include "common/print_format.h"
#include "data/code_list.h"
#include "data/entry_fields.h"

namespace glu::report {

using namespace std::string_view_literals;

bool IsEventSelectionInForce(const ReportSelection& selection) {
    // This compares text, so an empty or blank selection sorts below "0" and lets every event
    // through as "0" does.
    return selection.eventSelection > "0"sv;
}

bool IsEventSelected(const ReportSelection& selection, int event) {
    return !IsEventSelectionInForce(selection) || ReadNumber(selection.eventSelection) == event;
}

bool IsCodeSelectionInForce(const ReportSelection& selection) {
    return selection.codeSelection > "  "sv;
}

bool MatchCodeSelection(const ReportSelection& selection, std::string_view code) {
    return !IsEmptyField(code) && CodeMatches<char>(selection.codeSelection, code);
}

TargetRange ReadTargetRange(const UserSetupRecord& user) {
    TargetRange targets;
    targets.lowText = FieldText(user.targetLow);
    targets.highText = FieldText(user.targetHigh);
    const UserTargets values = UserTargetsOf(user);
    targets.lowValue = values.low;
    targets.highValue = values.high;
    return targets;
}

BgMark MarkReading(const TargetRange& targets, std::string_view bg) {
    // Blank and damaged readings come out as 0 and stop here; as text a blank would sort below the
    // low target and be marked Low.
    if (ReadEntryBg(bg).value.value_or(0) <= 0) return BgMark::None;
    if (bg > targets.highText) return BgMark::High;
    if (bg < targets.lowText) return BgMark::Low;
    return BgMark::None;
}

BgMark MarkAverage(const TargetRange& targets, std::int64_t average) {
    if (average <= 0) return BgMark::None;
    if (average > targets.highValue) return BgMark::High;
    if (average < targets.lowValue) return BgMark::Low;
    return BgMark::None;
}

void ComputeDayFigures(const EventEntries& entries, const ReportSelection& selection,
                       const TargetRange& targets, ReportFigures& figures) {
    DayFigures& day = figures.day;
    ReportCounters& report = figures.report;
    // Only the day is cleared, so a new report has to start with new ReportFigures.
    day = {};
    const bool codeSelected = IsCodeSelectionInForce(selection);
    for (int event = 1; event <= EventCount; ++event) {
        const EventEntry& entry = entries[static_cast<std::size_t>(event - 1)];
        if (!IsEventSelected(selection, event)) continue;
        if (codeSelected && !MatchCodeSelection(selection, FieldView(entry.userCode))) continue;
        EventCounter& counter = figures.events[static_cast<std::size_t>(event - 1)];

        // Damage is counted after both selections, so an entry they leave out adds none.
        day.damagedFields += DamagedFieldCount(entry);
        const std::string_view bg = FieldView(entry.bg);
        const long value = ReadEntryBg(bg).value.value_or(0);
        // A blank or damaged reading sorts below the low text but is no test,
        // so only a reading above 0 is counted high or low.
        if (value > 0) {
            ++day.tests;
            day.bgAverage += value;
            counter.bgSum += value;
            ++counter.bgCount;
            if (bg > targets.highText) ++report.highCount;
            if (bg < targets.lowText) ++report.lowCount;
        }

        const long unitTenths = ReadEntryUnitTenths(FieldView(entry.units)).value.value_or(0);
        // The entry's reading is already counted here, so a missing dose does not cost the test.
        if (unitTenths <= 0) continue;
        if (entry.insulinType[0] != 'X') {
            ++day.insulinEntries;
            day.unitTenths += unitTenths;
            counter.unitTenthsSum += unitTenths;
            ++counter.unitsCount;
        } else if (codeSelected) {
            // Units marked "X" are kept out of the insulin figures unless the
            // report asks for a user code.
            ++day.insulinEntries;
            day.unitTenths += unitTenths;
        }
    }
    if (day.insulinEntries > 0) ++report.insulinDays;
    report.insulinEntries += day.insulinEntries;
    report.unitTenths += day.unitTenths;
    report.damagedFields += day.damagedFields;
    report.tests += day.tests;
    // This must come before the division below, while bgAverage still holds the sum: readings 95
    // and 140 add 235 here, not their average 118.
    report.bgSum += day.bgAverage;
    if (day.tests > 0) {
        day.bgAverage =
            RoundHalfEven(static_cast<double>(day.bgAverage) / static_cast<double>(day.tests));
    }
}

}  // namespace glu::report
