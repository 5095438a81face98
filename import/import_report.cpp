/*
 * Sums up an import and words the result. AddMergedDay folds one merged day at a time into an
 * ImportReport: it raises counters and appends the stored entries, the readings kept out and the
 * differing values, with their file lines. ImportReportText then reads the finished report,
 * without changing it, and writes the text, so it belongs after the last day is added. Layout
 * name, row and sensor counts and date notes are not set here; the caller fills them in. Wording
 * helpers turn fields, events and skip reasons into text for both the lists and the counts.
 */
#include "import/import_report.h"

#include <algorithm>

#include "common/text.h"
#include "common/text_encoding.h"
#include "data/entry_fields.h"

namespace glu::import {

namespace {

// Record bytes are Latin-1; the report is UTF-8, a control character "?".
std::string ShownRecordText(std::string_view bytes) {
    // Replacing works on whole characters, so it comes before the encoding: byte E9 is one
    // character here but two bytes, C3 A9, in UTF-8.
    std::u32string text = Latin1Text(bytes);
    std::replace_if(text.begin(), text.end(), IsControlCharacter, U'?');
    return Utf8Bytes(text);
}

std::string_view FieldName(EntryField field) {
    switch (field) {
        case EntryField::Time:
            return "time";
        case EntryField::Bg:
            return "BG";
        case EntryField::Units:
            return "units";
        case EntryField::InsulinType:
            return "insulin type";
        case EntryField::Code:
            return "code";
    }
    // Reached only by a value outside the enumerators above; a new field without a case would
    // print with no name.
    return {};
}

// Time and BG are parsed and reworded, BG in the user's unit. One that does not parse falls
// through to its trimmed raw text, so an unreadable value still shows up in the report.
std::string ShownValue(EntryField field, std::string_view stored, BgUnit unit) {
    if (field == EntryField::Time) {
        const EntryValue time = ReadEntryTime(stored);
        if (time.value) return TimeOfDayText(*time.value);
    }
    if (field == EntryField::Bg) {
        const EntryValue bg = ReadEntryBg(stored);
        if (bg.value) return BgText(*bg.value, unit);
    }
    // Only the trailing blanks go: a code stored as blank and "A" stays distinct from "A" and
    // blank.
    if (field == EntryField::Code) {
        return ShownRecordText(TrimTrailingBlanks(stored));
    }
    return ShownRecordText(TrimBlanks(stored));
}

// The event is a 0-based index and must lie within user.events, as nothing checks it here; index 0
// is shown as "event 1". A blank name leaves just the number.
std::string EventText(const UserSetupRecord& user, DiaryDay day, int event) {
    std::string text = IsoDate(day) + " event " + std::to_string(event + 1);
    const std::string_view name =
        TrimBlanks(FieldView(user.events[static_cast<std::size_t>(event)].name));
    if (!name.empty()) text += " " + ShownRecordText(name);
    return text;
}

std::string LineText(std::int64_t line) {
    return " (line " + std::to_string(line) + ")";
}

std::string StoredEntryText(const ImportReport::StoredEntry& stored, const UserSetupRecord& user) {
    const EventEntry& entry = stored.entry;
    const BgUnit unit = BgUnitOf(user);
    std::string text = "  " + EventText(user, stored.day, stored.event) + ":";
    const std::pair<EntryField, std::string_view> fields[] = {
        {EntryField::Time, FieldView(entry.time)},
        {EntryField::Bg, FieldView(entry.bg)},
        {EntryField::Units, FieldView(entry.units)},
        {EntryField::InsulinType, FieldView(entry.insulinType)},
        {EntryField::Code, FieldView(entry.userCode)},
    };
    // Cleared only once a field is printed, so skipped blank fields leave no stray comma: with
    // only units 5 and code A filled, the line reads " units 5, code A" after the colon.
    bool first = true;
    for (const auto& [field, value] : fields) {
        if (IsBlank(value)) continue;
        text += std::string(first ? " " : ", ") + std::string(FieldName(field)) + " " +
                ShownValue(field, value, unit);
        first = false;
    }
    return text + LineText(stored.line) + "\n";
}

// The window, in minutes, matters to NoEventNear alone; MeterTimeAway names the fixed
// MeterReadingReach, which the setting does not change.
std::string SkipReasonText(SkipReason reason, int window) {
    switch (reason) {
        case SkipReason::EmptyRow:
            return "empty row";
        case SkipReason::NoBgValue:
            return "no BG value";
        case SkipReason::OutOfRangeMark:
            return "HI or LO mark";
        case SkipReason::OutOfRange:
            return "BG out of range";
        case SkipReason::NoEventNear:
            return "no event within " + std::to_string(window) + " minutes";
        case SkipReason::NearerReading:
            return "another reading nearer the event's usual time";
        case SkipReason::NoValue:
            return "no value to store";
        case SkipReason::Carbs:
            return "carbohydrates, which the diary does not keep";
        case SkipReason::Basal:
            return "basal rates, which the diary does not keep";
        case SkipReason::OtherKind:
            return "rows of another kind (notes, alerts, ketones, device rows)";
        case SkipReason::SensorSameSlot:
            return "a sensor reading in the same five minutes as one kept";
        case SkipReason::MeterTimeAway:
            return "a meter reading more than " + std::to_string(MeterReadingReach) +
                   " minutes from its event's stored time";
    }
    return {};
}

std::string Count(std::string_view label, std::int64_t count) {
    return std::string(label) + ": " + std::to_string(count) + "\n";
}

}  // namespace

// Call once per day, as the counters only add up. The stored record must be the day as it was
// before the merge. Every event named in the merge's lists must have an entry in imported, because
// its line is read without a check.
void AddMergedDay(ImportReport& report, DiaryDay day, const DayRecord& stored,
                  const ImportedDay& imported, const MergedDay& merged) {
    if (merged.Changed()) ++report.daysChanged;
    // Counts entries, not values: one entry given both a BG and units adds 1 here, and 1 each to
    // the meter readings and the doses below.
    report.readingsStored += static_cast<std::int64_t>(merged.eventsWritten.size());
    report.alreadyStored += merged.entriesAlreadyStored;
    for (const ReadingTooFar& reading : merged.readingsTooFar) {
        report.readingsTooFar.push_back(
            {day, reading, imported[static_cast<std::size_t>(reading.event)]->line});
        // A reading too far off is both listed and counted as a skip, so the skipped total
        // includes it. It gets no entry in skippedRows; its own list gives the line.
        ++report.skipped[static_cast<std::size_t>(SkipReason::MeterTimeAway)];
    }
    for (const int event : merged.eventsWritten) {
        const EventEntry& before = stored.entries[static_cast<std::size_t>(event)];
        const EventEntry& after = merged.record.entries[static_cast<std::size_t>(event)];
        // Comparing before with after tells what was written: an entry that gained only a time or
        // a code counts as neither reading nor dose, while a replaced BG counts as a reading.
        if (before.bg != after.bg) ++report.meterReadingsStored;
        if (before.units != after.units) ++report.dosesStored;
        report.stored.push_back({day, event, merged.record.entries[static_cast<std::size_t>(event)],
                                 imported[static_cast<std::size_t>(event)]->line});
    }
    for (const FieldDifference& difference : merged.differences) {
        report.differences.push_back(
            {day, difference, imported[static_cast<std::size_t>(difference.event)]->line});
    }
}

// A dry run changes the wording, not the numbers, which come from the same report fields either
// way.
std::string ImportReportText(const ImportReport& report, const UserSetupRecord& user,
                             const ReportSettings& settings) {
    const bool dryRun = settings.dryRun;
    const bool list = report.readingList;
    std::string text;
    if (dryRun) text += "Dry run: nothing was written.\n";
    // A dry run lists the entries even without verbose.
    if ((dryRun || settings.verbose) && !report.stored.empty()) {
        text += dryRun ? "Would store:\n" : "Stored:\n";
        for (const ImportReport::StoredEntry& stored : report.stored) {
            text += StoredEntryText(stored, user);
        }
    }
    if (list) {
        text += "Layout: " +
                (report.layoutName.empty() ? std::string("a list read by its column names")
                                           : report.layoutName) +
                "\n";
        text += Count("Rows read", report.rows);
        text += Count(dryRun ? "Sensor readings that would be stored" : "Sensor readings stored",
                      report.sensors.added);
        text += Count("Sensor readings already in the store", report.sensors.alreadyStored);
        text += Count(dryRun ? "Meter readings that would be stored" : "Meter readings stored",
                      report.meterReadingsStored);
        text += Count(dryRun ? "Doses that would be stored" : "Doses stored", report.dosesStored);
    }
    text += Count(dryRun ? "Days that would change" : "Days changed", report.daysChanged);
    // The diary's own CSV gets one count of entries where a list has separate sensor, meter and
    // dose counts above.
    if (!list) {
        text += Count(dryRun ? "Readings that would be stored" : "Readings stored",
                      report.readingsStored);
    }
    text += Count("Already in the diary", report.alreadyStored);
    // The total is summed from the reasons, so it matches the lines below it: 2 empty rows and 1
    // meter reading too far off give 3.
    std::int64_t skipped = 0;
    for (const std::int64_t count : report.skipped) skipped += count;
    text += Count(list ? "Not kept" : "Rows skipped", skipped);
    // The index is cast to SkipReason, so the enumerators must run from 0 without gaps and
    // SkipReasonCount must match them. A new reason needs the count raised and a text in
    // SkipReasonText.
    for (std::size_t reason = 0; reason < SkipReasonCount; ++reason) {
        if (report.skipped[reason] == 0) continue;
        text += Count("  " + SkipReasonText(static_cast<SkipReason>(reason), settings.window),
                      report.skipped[reason]);
        // A sensor's readings in a list whose columns do not say whose they
        // are were read as a meter's: most of them lose to a nearer one.
        if (list && report.layoutName.empty() &&
            static_cast<SkipReason>(reason) == SkipReason::NearerReading) {
            text += "    (a sensor's readings? --bg-kind sensor keeps every one of them)\n";
        }
    }
    if (settings.verbose) {
        for (const SkippedRow& row : report.skippedRows) {
            text += "    line " + std::to_string(row.line) + ": " +
                    SkipReasonText(row.reason, settings.window) + "\n";
        }
    }
    for (const ImportReport::TooFar& tooFar : report.readingsTooFar) {
        text += "  " + EventText(user, tooFar.day, tooFar.reading.event) + ": the reading at " +
                TimeOfDayText(tooFar.reading.readingMinute) + " kept out, the event's time is " +
                TimeOfDayText(tooFar.reading.storedMinute) + " (--replace sets it)" +
                LineText(tooFar.line) + "\n";
    }
    const BgUnit unit = BgUnitOf(user);
    // One list serves both outcomes, and replace picks the label: 3 differences read "Values kept:
    // 3" without it, in a dry run too.
    text += Count(settings.replace ? (dryRun ? "Values that would be replaced" : "Values replaced")
                                   : "Values kept",
                  static_cast<std::int64_t>(report.differences.size()));
    for (const ImportReport::Difference& difference : report.differences) {
        const FieldDifference& field = difference.field;
        text += "  " + EventText(user, difference.day, field.event) + ": " +
                std::string(FieldName(field.field)) + " " +
                ShownValue(field.field, field.stored, unit) +
                (settings.replace ? " replaced by " : " kept, the file has ") +
                ShownValue(field.field, field.imported, unit) + LineText(difference.line) + "\n";
    }
    if (!report.dateOrder.empty()) text += "Date order: " + report.dateOrder + "\n";
    if (!report.times.empty()) text += "Times: " + report.times + "\n";
    return text;
}

}  // namespace glu::import
