/*
 * Turns a user's diary days into CSV text held in memory. DiaryCsv works out the user's columns
 * once, then loads each day, skips it if no event is recorded, and passes each recorded event to
 * AppendEventRow. There the stored fields become text: times and readings that parse are
 * formatted, others are kept as stored and counted as damaged. A file failure throws, so no
 * partial text is returned.
 */
#include "export/diary_csv.h"

#include <algorithm>
#include <array>

#include "common/dates.h"
#include "common/text.h"
#include "common/utf8_text.h"
#include "data/command_line_diary.h"
#include "data/diary_csv_format.h"
#include "data/entry_fields.h"
#include "export/csv_row.h"

namespace glu::exporting {

namespace {

constexpr std::size_t ColumnCount = 11;
// A row is rarely longer, so the text grows seldom.
constexpr std::size_t TypicalRowLength = 64;

// A value as stored: without its blank padding and control characters.
template <std::size_t N>
std::string StoredValue(const Field<N>& field) {
    return std::string(TrimBlanks(RecordTextToUtf8(FieldView(field))));
}

// A text field without its right padding: a leading blank is part of a code.
template <std::size_t N>
std::string StoredText(const Field<N>& field) {
    return std::string(TrimTrailingBlanks(RecordTextToUtf8(FieldView(field))));
}

// A stored "hhmm" as "hh:mm"; anything but a time of day stays as stored.
std::string TimeValue(const Field<4>& time) {
    // The test is whether a value was read, not whether it is zero, so midnight counts as a time.
    const EntryValue minute = ReadEntryTime(FieldView(time));
    return minute.value ? TimeOfDayText(*minute.value) : StoredValue(time);
}

// A reading in the user's unit: mmol/l are stored as tenths. Anything but a
// clean reading stays as stored.
std::string BgValue(const Field<3>& bg, BgUnit unit) {
    const EntryValue reading = ReadEntryBg(FieldView(bg));
    return reading.value ? BgText(*reading.value, unit) : StoredValue(bg);
}

// The columns that depend on the user alone, worked out once and repeated in every row.
struct UserColumns {
    BgUnit unit = BgUnit::MgPerDl;
    std::array<std::string, EventCount> eventNames;
};

UserColumns ColumnsOf(const UserSetupRecord& user) {
    UserColumns columns;
    columns.unit = BgUnitOf(user);
    for (std::size_t event = 0; event < columns.eventNames.size(); ++event) {
        columns.eventNames[event] = StoredValue(user.events[event].name);
    }
    return columns;
}

struct DayColumns {
    std::string date;  // yyyy-mm-dd
    std::string weekday;
};

DayColumns ColumnsOf(DiaryDay day) {
    return {.date = IsoDate(day), .weekday = std::string(WeekdayOf(day))};
}

void AppendEventRow(std::string& csv, const DayColumns& day, const UserColumns& user,
                    const CodeList& codes, std::size_t event, const EventEntry& entry) {
    // Events are indexed from 0 but numbered from 1 in the file.
    const std::string eventNumber = std::to_string(event + 1);
    const std::string time = TimeValue(entry.time);
    const std::string bg = BgValue(entry.bg, user.unit);
    const std::string units = StoredValue(entry.units);
    const std::string insulinType = StoredValue(entry.insulinType);
    const std::string code = StoredText(entry.userCode);
    // The look-up gets the code as stored, with its padding, not the trimmed text of the code
    // column.
    const std::string description =
        std::string(TrimTrailingBlanks(TextToUtf8(codes.DescribeCode(FieldView(entry.userCode)))));
    // These are views, so the strings behind them must be named locals or parameters that live
    // until AppendCsvRow returns. Their order is the column order and must agree with
    // DiaryCsvHeader.
    const std::array<std::string_view, ColumnCount> fields{day.date,
                                                           day.weekday,
                                                           eventNumber,
                                                           user.eventNames[event],
                                                           time,
                                                           bg,
                                                           CsvUnitName(user.unit),
                                                           units,
                                                           insulinType,
                                                           code,
                                                           description};
    AppendCsvRow(csv, fields);
}

}  // namespace

DiaryCsvText DiaryCsv(const UserSetupRecord& user, Diary& diary, const CodeList& codes,
                      const std::vector<DiaryDay>& days) {
    const UserColumns userColumns = ColumnsOf(user);
    DiaryCsvText text;
    std::string& csv = text.csv;
    // Room for the most rows possible, every event of every day plus the header; longer rows only
    // make the string grow.
    csv.reserve((days.size() * EventCount + 1) * TypicalRowLength);
    csv += DiaryCsvHeader;
    csv += "\r\n";
    for (const DiaryDay& day : days) {
        // Made afresh for each day, so nothing of the previous day can carry over.
        DayRecord record = BlankDayRecord();
        ThrowOnFileFailure(diary.LoadDay(day, record));
        const EventEntries& entries = record.entries;
        // Leaves before the date and weekday are worked out, so an empty day costs no more than
        // its load.
        if (std::none_of(entries.begin(), entries.end(), IsRecordedEvent)) continue;
        const DayColumns dayColumns = ColumnsOf(day);
        for (std::size_t event = 0; event < entries.size(); ++event) {
            if (IsRecordedEvent(entries[event])) {
                AppendEventRow(csv, dayColumns, userColumns, codes, event, entries[event]);
                // Counted only for events that get a row, so the total matches what a reader can
                // find in the CSV.
                text.damagedFields += DamagedFieldCount(entries[event]);
            }
        }
    }
    return text;
}

}  // namespace glu::exporting
