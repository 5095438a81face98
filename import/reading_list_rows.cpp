#include "import/reading_list_rows.h"

#include <algorithm>

#include "import/csv_reader.h"
#include "import/csv_text.h"
#include "import/reading_value.h"

namespace glu {

namespace {

constexpr long long LargestStoredBg = 999;
constexpr int LastMonth = 12;
constexpr std::string_view NoUnit =
    "no BG unit: neither a unit column nor the BG column's name gives one; give --unit mg or "
    "--unit mmol";

bool IsEmptyRow(const std::vector<std::string>& fields) {
    return fields.size() == 1 && TrimmedField(fields.front()).empty();
}

WrittenDate DateOf(const std::tuple<WrittenDate::Form, int, int, int>& key) {
    return {std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<3>(key)};
}

[[noreturn]] void FailNoRealDate(std::int64_t line, const std::string& text, int year) {
    throw CsvRowError(line, UnstorableDateProblem(ShownField(text), year));
}

}  // namespace

ReadingListRows::ReadingListRows(const CsvLayout& layout, const UserSetupRecord& user,
                                 ReadingListSettings settings)
    : layout_(layout),
      userUnit_(BgUnitOf(user)),
      settings_(settings),
      events_(MatchableEvents(user.events)) {
    const std::vector<BgColumn>& bg = layout_.readings.bg;
    const bool anyUnit = layout_.readings.unit || settings_.unit ||
                         std::any_of(bg.begin(), bg.end(), [](const BgColumn& column) {
                             return column.unit.has_value();
                         });
    if (!anyUnit) throw CsvRowError(0, std::string(NoUnit));
    if (events_.empty()) {
        throw CsvRowError(0,
                          "a list of readings, and the user's set-up has no named event with a "
                          "usual time for a reading to go to");
    }
}

void ReadingListRows::Skip(std::int64_t line, SkipReason reason) {
    ++file_.skipped[static_cast<std::size_t>(reason)];
    if (settings_.keepSkippedLines) file_.skippedRows.push_back({line, reason});
}

void ReadingListRows::AddRow(std::int64_t line, const std::vector<std::string>& fields) {
    ++file_.rows;
    if (IsEmptyRow(fields)) {
        Skip(line, SkipReason::EmptyRow);
        return;
    }
    CheckRowLength(line, fields, layout_.columnCount);
    const auto column =
        std::find_if(layout_.readings.bg.begin(), layout_.readings.bg.end(),
                     [&](const BgColumn& bg) { return !TrimmedField(fields[bg.index]).empty(); });
    if (column == layout_.readings.bg.end()) {
        Skip(line, SkipReason::NoBgValue);
        return;
    }
    const WrittenDateTime when = ReadDateTime(line, fields);
    const std::string& valueText = fields[column->index];
    const ReadingValue value = ParseReadingValue(valueText);
    switch (value.kind) {
        case ReadingValue::Kind::OutOfRangeMark:
            Skip(line, SkipReason::OutOfRangeMark);
            return;
        case ReadingValue::Kind::NotANumber:
            throw CsvRowError(line, ShownField(valueText) + " is not a BG value");
        case ReadingValue::Kind::Empty:
        case ReadingValue::Kind::Number:
            break;
    }
    const BgUnit unit = UnitOf(line, fields, *column);
    if (value.negative || value.tooLarge || value.number.digits == 0) {
        Skip(line, SkipReason::OutOfRange);
        return;
    }
    const long long storedBg = StoredBgOf(value.number, unit, userUnit_);
    if (storedBg < 1 || storedBg > LargestStoredBg) {
        Skip(line, SkipReason::OutOfRange);
        return;
    }
    const std::optional<EventMatch> match =
        NearestEvent(events_, *when.minuteOfDay, settings_.window);
    if (!match) {
        Skip(line, SkipReason::NoEventNear);
        return;
    }
    const WrittenDate& date = when.date;
    Keep(readings_, {{date.form, date.year, date.first, date.second}, match->event},
         {line, *when.minuteOfDay, match->minutesAway, storedBg});
}

WrittenDateTime ReadingListRows::ReadDateTime(std::int64_t line,
                                              const std::vector<std::string>& fields) {
    const std::string& dateText = fields[layout_.readings.date];
    const Parsed<WrittenDateTime> date = ParseDateTime(dateText);
    if (!date.value) throw CsvRowError(line, date.problem);
    WrittenDateTime when = *date.value;
    if (layout_.readings.time) {
        // The time column's time holds, whatever a date column adds to its date.
        const Parsed<int> time = ParseTimeOfDay(fields[*layout_.readings.time]);
        if (!time.value) throw CsvRowError(line, time.problem);
        when.minuteOfDay = time.value;
    } else if (!when.minuteOfDay) {
        throw CsvRowError(line, ShownField(dateText) + " holds no time of day, and no column does");
    }
    NoteDateOrder(line, when.date, std::string(TrimmedField(dateText)));
    return when;
}

void ReadingListRows::NoteDateOrder(std::int64_t line, const WrittenDate& date,
                                    const std::string& text) {
    if (date == lastDate_) return;
    lastDate_ = date;
    if (date.form != WrittenDate::Form::MonthOrDayFirst) {
        if (!DiaryDayOf(date, false)) FailNoRealDate(line, text, date.year);
        return;
    }
    const bool dayFirstOnly = date.first > LastMonth;
    const bool monthFirstOnly = date.second > LastMonth;
    const bool real = (monthFirstOnly || DiaryDayOf(date, true)) &&
                      (dayFirstOnly || DiaryDayOf(date, false)) &&
                      !(dayFirstOnly && monthFirstOnly);
    if (!real) FailNoRealDate(line, text, date.year);
    if (dayFirstOnly && firstDayFirstLine_ == 0) {
        firstDayFirstLine_ = line;
        firstDayFirstDate_ = text;
    }
    if (monthFirstOnly && firstMonthFirstLine_ == 0) {
        firstMonthFirstLine_ = line;
        firstMonthFirstDate_ = text;
    }
    if (firstDayFirstLine_ != 0 && firstMonthFirstLine_ != 0) {
        const bool dayFirstCameFirst = firstDayFirstLine_ < firstMonthFirstLine_;
        const std::int64_t earlierLine =
            dayFirstCameFirst ? firstDayFirstLine_ : firstMonthFirstLine_;
        const std::string& earlierDate =
            dayFirstCameFirst ? firstDayFirstDate_ : firstMonthFirstDate_;
        throw CsvRowError(line, ShownField(text) + " can only be " +
                                    (dayFirstCameFirst ? "month" : "day") + " first, but " +
                                    ShownField(earlierDate) + " on line " +
                                    std::to_string(earlierLine) + " can only be " +
                                    (dayFirstCameFirst ? "day" : "month") +
                                    " first: the file mixes the two orders");
    }
}

BgUnit ReadingListRows::UnitOf(std::int64_t line, const std::vector<std::string>& fields,
                               const BgColumn& column) const {
    if (layout_.readings.unit) {
        const std::string& text = fields[*layout_.readings.unit];
        if (!TrimmedField(text).empty()) {
            const std::optional<BgUnit> named = UnitNamed(text);
            if (!named) throw CsvRowError(line, ShownField(text) + " is neither mg/dL nor mmol/L");
            return *named;
        }
    }
    if (column.unit) return *column.unit;
    if (settings_.unit) return *settings_.unit;
    throw CsvRowError(line, std::string(NoUnit));
}

template <typename Key>
void ReadingListRows::Keep(std::map<Key, Reading>& kept, const Key& key, const Reading& reading) {
    auto [held, added] = kept.try_emplace(key, reading);
    if (added) return;
    const bool nearer =
        reading.minutesAway < held->second.minutesAway ||
        (reading.minutesAway == held->second.minutesAway && reading.line < held->second.line);
    if (nearer) {
        Skip(held->second.line, SkipReason::NearerReading);
        held->second = reading;
    } else {
        Skip(reading.line, SkipReason::NearerReading);
    }
}

ImportedFile ReadingListRows::Finish() {
    const bool dayFirst = firstDayFirstLine_ != 0;
    std::map<std::pair<DiaryDay, int>, Reading> byDay;
    for (const auto& [key, reading] : readings_) {
        const std::optional<DiaryDay> day = DiaryDayOf(DateOf(key.first), dayFirst);
        Keep(byDay, {*day, key.second}, reading);
    }
    ImportedFile file = std::move(file_);
    for (const auto& [key, reading] : byDay) {
        ImportedEntry entry;
        entry.line = reading.line;
        entry.time = StoredTimeOfDay(reading.minuteOfDay);
        entry.bg = StoredWholeNumber(reading.storedBg);
        file.days[key.first][static_cast<std::size_t>(key.second)] = entry;
    }
    std::sort(file.skippedRows.begin(), file.skippedRows.end(),
              [](const SkippedRow& a, const SkippedRow& b) { return a.line < b.line; });
    return file;
}

}  // namespace glu
