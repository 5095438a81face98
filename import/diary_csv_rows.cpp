/*
 * Turns each row of the diary's CSV into a stored entry under its day and event. AddRow checks the
 * row's shape, date, event and unit first, then the file-local helpers turn the value columns into
 * fixed-width fields. A helper that cannot do its part throws CsvRowError with the line number, so
 * a refused row stores no entry. Entries and counts gather in one ImportedFile, which Finish moves
 * out, so it belongs after the last AddRow.
 */
#include "import/diary_csv_rows.h"

#include "common/text.h"
#include "data/diary_csv_format.h"
#include "import/csv_reader.h"
#include "import/csv_text.h"
#include "import/reading_time.h"

namespace glu::import {

namespace {

// The largest whole number the three characters of the BG field hold.
constexpr long long LargestStoredBg = 999;

// The bytes a text field stores, or none for an empty field; a text too long
// for the field, or with a character no record holds, cannot be stored.
template <std::size_t N>
std::optional<std::string> StoredText(std::int64_t line, std::string_view name,
                                      std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::optional<std::string> bytes = RecordBytesOf(text);
    if (!bytes) {
        throw CsvRowError(line, std::string(name) + " " + ShownField(text) +
                                    " holds a character the diary cannot store");
    }
    // The size counts record bytes, not the UTF-8 bytes of the CSV: an accented letter takes two
    // bytes in the file but one in the record, so it still fits the insulin type's single
    // character.
    if (bytes->size() > N) {
        throw CsvRowError(line, std::string(name) + " " + ShownField(text) +
                                    " does not fit the diary's field of " + std::to_string(N) +
                                    (N == 1 ? " character" : " characters"));
    }
    return bytes;
}

// Short text is padded behind, so the code "Z" is stored as "Z ".
template <std::size_t N>
std::optional<Field<N>> LeftAligned(std::int64_t line, std::string_view name,
                                    std::string_view text) {
    const std::optional<std::string> bytes = StoredText<N>(line, name, text);
    if (!bytes) return std::nullopt;
    Field<N> field;
    SetFieldText(field, *bytes);
    return field;
}

// Short text is padded in front, so 10 units are stored as " 10".
template <std::size_t N>
std::optional<Field<N>> RightAligned(std::int64_t line, std::string_view name,
                                     std::string_view text) {
    const std::optional<std::string> bytes = StoredText<N>(line, name, text);
    if (!bytes) return std::nullopt;
    Field<N> field;
    SetFieldRightAligned(field, *bytes);
    return field;
}

DiaryDay DayOfRow(std::int64_t line, const std::string& text) {
    const std::string_view date = TrimBlanksAndTabs(text);
    const Parsed<WrittenDateTime> parsed = ParseDateTime(date);
    // ParseDateTime also reads other ways of writing a date. 01/05/2026 is as long as 2026-01-05,
    // so the length alone would let it through; the year-first form refuses it.
    const bool isoDate = parsed.value && date.size() == CsvDateLength &&
                         parsed.value->date.form == WrittenDate::Form::YearFirst &&
                         !parsed.value->minuteOfDay;
    if (!isoDate) throw CsvRowError(line, ShownField(date) + " is not a date such as 2026-01-05");
    // A date can have the right form and still name no day, as 2026-02-30 does, and gets an error
    // of its own.
    const std::optional<DiaryDay> day = DiaryDayOf(parsed.value->date, false);
    if (!day)
        throw CsvRowError(line, UnstorableDateProblem(ShownField(date), parsed.value->date.year));
    return *day;
}

// The CSV counts events from 1 and the day's slots from 0, so "1" gives 0. The size is tested
// first because front() needs a character to look at.
std::size_t EventOfRow(std::int64_t line, const std::string& text) {
    const std::string_view event = TrimBlanksAndTabs(text);
    if (event.size() != 1 || event.front() < '1' || event.front() > '0' + EventCount) {
        throw CsvRowError(
            line, "event " + ShownField(event) + " is not 1 to " + std::to_string(EventCount));
    }
    return static_cast<std::size_t>(event.front() - '1');
}

// 07:30 is read as minute 450 and stored as 0730. Text that is no time of day, such as 2500, is
// kept as it stands if it fits four characters; 7:30:00 does not and is refused.
std::optional<Field<4>> TimeOfRow(std::int64_t line, const std::string& text) {
    const std::string_view time = TrimBlanksAndTabs(text);
    const std::optional<int> minute = ReadTimeOfDayText(time);
    if (minute) return StoredTimeOfDay(*minute);
    return LeftAligned<4>(line, "time", time);
}

std::optional<Field<3>> BgOfRow(std::int64_t line, const std::string& text, BgUnit unit,
                                BgUnit userUnit) {
    const std::string_view bg = TrimBlanksAndTabs(text);
    const std::optional<int> value = ReadBgText(bg, unit);
    // Text that is not a number has nothing to convert, so x5 is stored as " x5" whichever unit
    // the row names.
    if (!value) return RightAligned<3>(line, "BG", bg);
    // A mmol/L value counts tenths: 5.5 is read as 55 with one decimal. It is stored as 55 for a
    // mmol/L user and as 99 for an mg/dL user.
    const DecimalNumber reading{*value, unit == BgUnit::MmolPerL ? 1 : 0};
    const long long stored = StoredBgOf(reading, unit, userUnit);
    // The limit applies after conversion: 99.9 mmol/L is below it as written but far above it in
    // mg/dL.
    if (stored > LargestStoredBg) {
        throw CsvRowError(line, "BG " + ShownField(bg) + " is too large for the diary in " +
                                    std::string(CsvUnitName(userUnit)));
    }
    return StoredWholeNumber(stored);
}

}  // namespace

// The layout must be one with diary columns, as layout.diary is dereferenced unchecked.
DiaryCsvRows::DiaryCsvRows(const CsvLayout& layout, const UserSetupRecord& user,
                           bool keepSkippedLines)
    : columns_(*layout.diary),
      columnCount_(layout.columnCount),
      userUnit_(BgUnitOf(user)),
      keepSkippedLines_(keepSkippedLines) {}

// The count is kept for each reason in any case; the line itself is listed only when the caller
// asked for it.
void DiaryCsvRows::Skip(std::int64_t line, SkipReason reason) {
    ++file_.skipped[static_cast<std::size_t>(reason)];
    if (keepSkippedLines_) file_.skippedRows.push_back({line, reason});
}

void DiaryCsvRows::AddRow(std::int64_t line, const std::vector<std::string>& fields) {
    ++file_.rows;
    // A blank line arrives as one empty field. It has to be caught before CheckRowLength, which
    // would refuse it for its number of fields.
    if (fields.size() == 1 && TrimBlanksAndTabs(fields.front()).empty()) {
        Skip(line, SkipReason::EmptyRow);
        return;
    }
    // The column lookups below are not bounds-checked and rely on this check.
    CheckRowLength(line, fields, columnCount_);
    const DiaryDay day = DayOfRow(line, fields[columns_.date]);
    const std::size_t event = EventOfRow(line, fields[columns_.event]);
    const std::optional<BgUnit> unit = UnitNamed(fields[columns_.bgUnit]);
    // An unknown unit refuses the row even when its BG is empty.
    if (!unit) {
        throw CsvRowError(line, "bg_unit " + ShownField(fields[columns_.bgUnit]) +
                                    " is neither mg/dL nor mmol/L");
    }
    ImportedEntry imported;
    imported.line = line;
    imported.time = TimeOfRow(line, fields[columns_.time]);
    imported.bg = BgOfRow(line, fields[columns_.bg], *unit, userUnit_);
    imported.units = RightAligned<3>(line, "units", TrimBlanksAndTabs(fields[columns_.units]));
    imported.insulinType =
        LeftAligned<1>(line, "insulin type", TrimBlanksAndTabs(fields[columns_.insulinType]));
    // A code's leading blank is part of it (" 7"), as the export keeps it.
    imported.userCode =
        LeftAligned<2>(line, "code", TrimTrailingBlanksAndTabs(fields[columns_.code]));
    // An event whose stored bytes the export could not write (NUL bytes of a
    // damaged record) comes as a row without values: nothing to store.
    if (!imported.time && !imported.bg && !imported.units && !imported.insulinType &&
        !imported.userCode) {
        // Leaving before the day is looked up means a row without values neither creates a day nor
        // clashes with another row of the same event.
        Skip(line, SkipReason::NoValue);
        return;
    }
    // The lookup creates the day at its first row; an event already filled means a second row
    // names it, and the error points to the first.
    std::optional<ImportedEntry>& entry = file_.days[day][event];
    if (entry) {
        throw CsvRowError(line, "the day " + IsoDate(day) + " and event " +
                                    std::to_string(event + 1) + " are on line " +
                                    std::to_string(entry->line) + " already");
    }
    entry = imported;
}

}  // namespace glu::import
