/*
 * Turns the rows of a CSV download into diary entries and sensor days, in two phases. AddRow takes
 * one row at a time, works out from its type column and value columns what it gives, and gathers
 * sensor readings, meter readings and doses under their dates as written, because a later row may
 * be the one that shows whether 01/02 is in January or February. Finish, called once after the
 * last row, settles that order, turns the written dates into diary days and merges what then falls
 * on the same day and event. Rows left out are counted by reason in file_ along the way, while a
 * row that cannot be read throws CsvRowError with its line.
 */
#include "import/reading_list_rows.h"

#include <algorithm>
#include <cstdlib>

#include "common/text.h"
#include "import/csv_reader.h"
#include "import/csv_text.h"
#include "import/reading_value.h"

namespace glu::import {

namespace {

constexpr long long LargestSensorMgdl = 999;
// One tenth more, 9995, would be rounded by StoredUnits to 1000, which no longer fits three
// characters. AddDose and Finish also use this limit plus one to stand for any larger amount.
constexpr long long LargestUnitTenths = 9994;  // 999 units, the field's widest whole number
constexpr int LastMonth = 12;
constexpr int SecondsPerMinute = 60;
constexpr std::string_view NoUnit =
    "no BG unit: neither a unit column nor the BG column's name gives one; give --unit mg or "
    "--unit mmol";

// Only a line with a single blank field counts as empty; one made of separators alone has several
// fields and goes on to the other checks.
bool IsEmptyRow(const std::vector<std::string>& fields) {
    return fields.size() == 1 && TrimBlanksAndTabs(fields.front()).empty();
}

// Undoes KeyOf, so both must name the parts in the same order.
WrittenDate DateOf(const std::tuple<WrittenDate::Form, int, int, int>& key) {
    return {std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<3>(key)};
}

// The maps are keyed by the date as written, form included, since its day may not be known until
// Finish. As a result 2026-01-02 and 01/02/2026 are separate keys here even when they turn out to
// be the same day.
std::tuple<WrittenDate::Form, int, int, int> KeyOf(const WrittenDate& date) {
    return {date.form, date.year, date.first, date.second};
}

[[noreturn]] void FailNoRealDate(std::int64_t line, std::string_view text, int year) {
    throw CsvRowError(line, UnstorableDateProblem(ShownField(text), year));
}

// Tenths of a unit of insulin, a half to the even neighbour.
long long TenthsOf(DecimalNumber number) {
    long long scale = 1;
    for (int decimal = 1; decimal < number.decimals; ++decimal) scale *= 10;
    // Without decimals there is nothing to round, and the division below would take the last whole
    // digit for tenths.
    if (number.decimals == 0) return number.digits * 10;
    const long long quotient = number.digits / scale;
    // Doubling the remainder compares it with a half in whole numbers, so no floating point can
    // upset a tie.
    const long long twiceRemainder = 2 * (number.digits % scale);
    const bool up = twiceRemainder > scale || (twiceRemainder == scale && quotient % 2 == 1);
    return quotient + (up ? 1 : 0);
}

// A dose as the units field holds it: tenths below 10 units, whole units
// from 10 on, as the field's three characters allow.
Field<3> StoredUnits(long long tenths) {
    if (tenths % 10 == 0) return StoredWholeNumber(tenths / 10);
    if (tenths < 100) {
        Field<3> units;
        SetFieldRightAligned(units,
                             std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
        return units;
    }
    const long long whole = tenths / 10;
    const long long rest = tenths % 10;
    return StoredWholeNumber(whole + (rest > 5 || (rest == 5 && whole % 2 == 1) ? 1 : 0));
}

// Takes the whole text, already trimmed by the caller. Any other word gives None, which Gives
// reads as no sensor value.
SensorMark MarkNamed(std::string_view text) {
    if (EqualsWithoutCase(text, "high")) return SensorMark::High;
    if (EqualsWithoutCase(text, "low")) return SensorMark::Low;
    return SensorMark::None;
}

}  // namespace

// Follows one reading of the open dates, month first or day first, row by row in file order.
// rising stays true while no row goes back in time, falling while none goes forward, and rows of
// the same minute disturb neither. NoteDateOrder sets day before calling this.
void ReadingListRows::Sequence::Note(int minuteOfDay) {
    if (!day) {
        // One date that is no day under this order rules the order out for the whole file.
        possible = false;
        return;
    }
    const long long now = MinutesSince1970(*day, minuteOfDay);
    if (last) {
        if (now < *last) rising = false;
        if (now > *last) falling = false;
        if (*lastDay != *day) {
            // Both days are taken at minute 0, so the step is a whole number of days whatever the
            // times of the two rows. A step of more than one day, in either direction, ends daily.
            const long long step = MinutesSince1970(*day, 0) - MinutesSince1970(*lastDay, 0);
            if (std::abs(step) > MinutesPerDay) daily = false;
        }
    }
    last = now;
    lastDay = day;
}

ReadingListRows::ReadingListRows(const CsvLayout& layout, const UserSetupRecord& user,
                                 ReadingListSettings settings)
    : layout_(layout),
      userUnit_(BgUnitOf(user)),
      settings_(settings),
      events_(MatchableEvents(user.events)),
      setups_(user.events) {
    // The kind given in the settings applies only where the file says nothing itself: a known
    // layout or a type column takes precedence over it.
    if (settings_.bgKind && layout_.readings.layoutName.empty() && !layout_.readings.kind) {
        for (ValueColumn& column : layout_.readings.values) column.kind = settings_.bgKind;
    }
    const std::vector<ValueColumn>& values = layout_.readings.values;
    // A column without a kind counts as BG here, because its rows may turn out to hold readings.
    const bool anyBg = std::any_of(values.begin(), values.end(), [](const ValueColumn& column) {
        return !column.kind || *column.kind == RowKind::Sensor || *column.kind == RowKind::Meter;
    });
    const bool anyUnit = layout_.readings.unit || settings_.unit ||
                         std::any_of(values.begin(), values.end(), [](const ValueColumn& column) {
                             return column.unit.has_value();
                         });
    if (anyBg && !anyUnit) throw CsvRowError(0, std::string(NoUnit));
}

// Counts reasons rather than rows: a row with both carbohydrates and a basal rate is counted under
// each, and may still give a dose. The counts therefore need not add up with the kept rows to
// file_.rows.
void ReadingListRows::Skip(std::int64_t line, SkipReason reason) {
    ++file_.skipped[static_cast<std::size_t>(reason)];
    if (settings_.keepSkippedLines) file_.skippedRows.push_back({line, reason});
}

// An empty result means that the columns decide, either because there is no type column or because
// its value is listed without a kind. A value that is not listed gives Other, which AddRow skips.
// The first matching name wins.
std::optional<RowKind> ReadingListRows::KindOf(const std::vector<std::string>& fields) const {
    if (!layout_.readings.kind) return std::nullopt;
    const std::string_view text = TrimBlanksAndTabs(fields[*layout_.readings.kind]);
    for (const KindName& name : layout_.readings.kindNames) {
        if (EqualsWithoutCase(text, name.value)) return name.kind;
    }
    return RowKind::Other;
}

// With a row kind, a column counts if it has no kind of its own or the same one. Without a row
// kind, the column's own kind decides, and a column that has none is taken as a meter reading.
bool ReadingListRows::Gives(const std::vector<std::string>& fields, const ValueColumn& column,
                            RowKind kind, std::optional<RowKind> rowKind) const {
    const bool ofKind = rowKind ? *rowKind == kind && (!column.kind || *column.kind == kind)
                                : column.kind.value_or(RowKind::Meter) == kind;
    if (!ofKind) return false;
    const std::string_view text = TrimBlanksAndTabs(fields[column.index]);
    if (kind == RowKind::Carbs) {
        // A bolus calculator used without a meal writes its carbohydrates as 0.
        const ReadingValue value = ParseReadingValue(text);
        return value.kind != ReadingValue::Kind::Empty &&
               !(value.kind == ReadingValue::Kind::Number && value.number.digits == 0);
    }
    if (!text.empty()) return true;
    // A reading beyond the sensor's range may have its mark in a column of its own.
    return kind == RowKind::Sensor && layout_.readings.mark &&
           MarkNamed(TrimBlanksAndTabs(fields[*layout_.readings.mark])) != SensorMark::None;
}

// A row can give several things at once, for example a sensor reading and a dose, and each is
// stored separately. The order of the checks matters, as the early ones let through rows that the
// later ones would refuse with an error.
void ReadingListRows::AddRow(std::int64_t line, const std::vector<std::string>& fields) {
    ++file_.rows;
    if (IsEmptyRow(fields)) {
        Skip(line, SkipReason::EmptyRow);
        return;
    }
    // A download of several sections opens each with a line of its own and
    // repeats the header row above its rows: neither holds a value.
    const std::string_view mark = layout_.readings.sectionMark;
    if ((!mark.empty() && TrimBlanksAndTabs(fields.front()).starts_with(mark)) ||
        fields == layout_.names) {
        Skip(line, SkipReason::OtherKind);
        return;
    }
    // Comes after the tests for empty, section and header rows, because an empty row or a section
    // line need not have as many fields as the table. From here on, fields can be indexed by the
    // layout's columns.
    CheckRowLength(line, fields, layout_.columnCount);
    // A row the diary keeps nothing of is counted before its date is read:
    // a download's information rows carry none.
    const std::optional<RowKind> rowKind = KindOf(fields);
    if (rowKind == RowKind::Carbs) return Skip(line, SkipReason::Carbs);
    if (rowKind == RowKind::Basal) return Skip(line, SkipReason::Basal);
    if (rowKind == RowKind::Other) return Skip(line, SkipReason::OtherKind);
    const auto gives = [&](RowKind kind) {
        return std::any_of(
            layout_.readings.values.begin(), layout_.readings.values.end(),
            [&](const ValueColumn& column) { return Gives(fields, column, kind, rowKind); });
    };
    const bool kept = gives(RowKind::Sensor) || gives(RowKind::Meter) || gives(RowKind::Dose);
    // Carbohydrates or a basal rate beside a kept value are still counted: a row with a bolus of
    // 4.5 and 45 g of carbohydrates adds one to Carbs and also stores the dose.
    if (gives(RowKind::Carbs)) Skip(line, SkipReason::Carbs);
    if (gives(RowKind::Basal)) Skip(line, SkipReason::Basal);
    if (!kept) {
        if (!gives(RowKind::Carbs) && !gives(RowKind::Basal)) Skip(line, SkipReason::NoBgValue);
        return;
    }
    // The date is read only once the row is known to be kept, so an unreadable date in a skipped
    // row does not stop the import. Reading it also records evidence for the order of day and
    // month, so this must be called once for each kept row.
    const LocalTime when = ReadTime(line, fields);
    for (const RowKind kind : {RowKind::Sensor, RowKind::Meter, RowKind::Dose}) {
        for (const ValueColumn& column : layout_.readings.values) {
            if (!Gives(fields, column, kind, rowKind)) continue;
            if (kind == RowKind::Sensor) {
                AddSensor(line, fields, column, when);
                // Leaves only the loop over columns: the first column that gives a sensor reading
                // is used, and the row is then tried for a meter reading and doses. Doses have no
                // such break, so a meal dose of 4 and a correction of 1.5 add up to 5.5 units.
                break;
            }
            if (kind == RowKind::Meter) {
                AddMeter(line, fields, column, when);
                break;
            }
            // A meal dose and its correction in one row are one dose.
            AddDose(line, fields[column.index], when);
        }
    }
}

void ReadingListRows::AddSensor(std::int64_t line, const std::vector<std::string>& fields,
                                const ValueColumn& column, const LocalTime& when) {
    const std::string& text = fields[column.index];
    // mgdl stays 0 for a reading that has only a mark; a reading with a number has 1 to 999 and no
    // mark.
    Sensor sensor{line, when.minuteOfDay, 0, SensorMark::None};
    const ReadingValue value = ParseReadingValue(text);
    switch (value.kind) {
        case ReadingValue::Kind::OutOfRangeMark:
            sensor.mark = value.high ? SensorMark::High : SensorMark::Low;
            break;
        case ReadingValue::Kind::NotANumber:
            throw CsvRowError(line, ShownField(text) + " is not a BG value");
        case ReadingValue::Kind::Empty:
            // The mark column surely exists here, because Gives lets an empty value through only
            // when that column holds high or low.
            sensor.mark = MarkNamed(TrimBlanksAndTabs(fields[*layout_.readings.mark]));
            break;
        case ReadingValue::Kind::Number: {
            // The unit is looked up only for a number, so a high or low mark needs none.
            const BgUnit unit = UnitOf(line, fields, column);
            const long long mgdl = StoredBgOf(value.number, unit, BgUnit::MgPerDl);
            if (value.negative || value.tooLarge || mgdl < 1 || mgdl > LargestSensorMgdl) {
                Skip(line, SkipReason::OutOfRange);
                return;
            }
            sensor.mgdl = static_cast<int>(mgdl);
            break;
        }
    }
    ++file_.sensorReadings;
    // A sensor's rows come a day at a time: the day's list is kept at hand.
    if (!lastSensorDay_ || lastSensorDay_->first != when.date) {
        lastSensorDay_ = &*sensors_.try_emplace(when.date).first;
    }
    lastSensorDay_->second.push_back(sensor);
}

void ReadingListRows::AddMeter(std::int64_t line, const std::vector<std::string>& fields,
                               const ValueColumn& column, const LocalTime& when) {
    const std::string& valueText = fields[column.index];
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
    // Read before the range tests, so an unknown unit is reported even where the value itself
    // would be skipped.
    const BgUnit unit = UnitOf(line, fields, column);
    if (value.negative || value.tooLarge || value.number.digits == 0) {
        Skip(line, SkipReason::OutOfRange);
        return;
    }
    // Converted to the user's unit first, since the range test and the stored entry both work in
    // that unit.
    const long long storedBg = StoredBgOf(value.number, unit, userUnit_);
    if (!IsMeterBg(storedBg, userUnit_)) {
        Skip(line, SkipReason::OutOfRange);
        return;
    }
    const std::optional<EventMatch> match =
        NearestEvent(events_, when.minuteOfDay, settings_.window);
    if (!match) {
        Skip(line, SkipReason::NoEventNear);
        return;
    }
    // The key is the written date and the event, so at most one reading is held for each pair, and
    // Keep counts the other as skipped.
    Keep(meters_, {when.date, match->event},
         {line, when.minuteOfDay, match->minutesAway, storedBg});
}

void ReadingListRows::AddDose(std::int64_t line, const std::string& text, const LocalTime& when) {
    const ReadingValue value = ParseReadingValue(text);
    if (value.kind != ReadingValue::Kind::Number) {
        throw CsvRowError(line, ShownField(text) + " is not a number of insulin units");
    }
    // A number marked too large is not rounded at all; it is set just past the limit so that the
    // range test below rejects it.
    const long long tenths = value.tooLarge ? LargestUnitTenths + 1 : TenthsOf(value.number);
    // The test is on the rounded amount, so 0.04 units, which round to 0 tenths, are skipped as
    // out of range.
    if (value.negative || tenths == 0 || tenths > LargestUnitTenths) {
        Skip(line, SkipReason::OutOfRange);
        return;
    }
    const std::optional<EventMatch> match =
        NearestEvent(events_, when.minuteOfDay, settings_.window);
    if (!match) {
        Skip(line, SkipReason::NoEventNear);
        return;
    }
    // A new dose starts at 0 tenths and gets its amount below, so the first and later doses of an
    // event take the same path.
    auto [dose, added] =
        doses_.try_emplace({when.date, match->event}, Dose{line, when.minuteOfDay, 0});
    // The event's time is its first dose's, whichever order the rows come in.
    if (when.minuteOfDay < dose->second.minuteOfDay) {
        dose->second.line = line;
        dose->second.minuteOfDay = when.minuteOfDay;
    }
    // The sum stops at one tenth past the limit: it cannot overflow however many rows add to it,
    // and Finish can still tell that it was too large.
    dose->second.tenths = std::min(dose->second.tenths + tenths, LargestUnitTenths + 1);
}

ReadingListRows::LocalTime ReadingListRows::ReadTime(std::int64_t line,
                                                     const std::vector<std::string>& fields) {
    const std::string& dateText = fields[layout_.readings.date];
    const Parsed<WrittenDateTime> date = dates_.Read(dateText);
    if (!date.value) throw CsvRowError(line, date.problem);
    WrittenDateTime when = *date.value;
    if (layout_.readings.time) {
        // The time column's time holds, whatever a date column adds to its date.
        const Parsed<WrittenTime> time = ParseTimeOfDay(fields[*layout_.readings.time]);
        if (!time.value) throw CsvRowError(line, time.problem);
        when.minuteOfDay = time.value->minuteOfDay;
        // Replaces the offset along with the time, even by none: an offset in the date field does
        // not apply to a time from another column.
        when.utcOffset = time.value->utcOffset;
    } else if (!when.minuteOfDay) {
        throw CsvRowError(line, ShownField(dateText) + " holds no time of day, and no column does");
    }
    const std::string_view text = TrimBlanksAndTabs(dateText);
    // A UTC time goes past NoteDateOrder, because its date must already be unambiguous and may
    // change when made local.
    if (when.utcOffset) return LocalFromUtc(line, fields, when, text);
    NoteDateOrder(line, when.date, *when.minuteOfDay, text);
    return {KeyOf(when.date), *when.minuteOfDay};
}

// Goes from the written time to UTC and from there to local time. 2026-01-05 01:00 with offset 0
// and -300 in the offset column becomes 20:00 on 2026-01-04, so the date has to be worked out
// again too.
ReadingListRows::LocalTime ReadingListRows::LocalFromUtc(std::int64_t line,
                                                         const std::vector<std::string>& fields,
                                                         const WrittenDateTime& when,
                                                         std::string_view text) {
    if (when.date.form == WrittenDate::Form::MonthOrDayFirst) {
        throw CsvRowError(line, ShownField(text) +
                                    " gives its offset from UTC after a date whose order of day "
                                    "and month is open: write the date as 2026-01-05");
    }
    const std::optional<DiaryDay> day = DiaryDayOf(when.date, false);
    if (!day) FailNoRealDate(line, text, when.date.year);
    // The written offset is what the time is ahead of UTC, so it is subtracted: 08:00 at +02:00 is
    // 06:00 UTC.
    const long long utc = MinutesSince1970(*day, *when.minuteOfDay) - *when.utcOffset;
    utcTimes_ = true;
    int offset = 0;
    const std::string_view offsetText =
        layout_.readings.utcOffset ? TrimBlanksAndTabs(fields[*layout_.readings.utcOffset]) : "";
    // A filled offset field comes before the time zone of the settings. With neither, offset stays
    // 0 and the time remains UTC.
    if (!offsetText.empty()) {
        const ReadingValue value = ParseReadingValue(offsetText);
        if (value.kind != ReadingValue::Kind::Number || value.tooLarge ||
            value.number.decimals != 0 || value.number.digits > MinutesPerDay) {
            throw CsvRowError(line,
                              ShownField(offsetText) + " is not an offset from UTC in minutes");
        }
        offset = static_cast<int>(value.negative ? -value.number.digits : value.number.digits);
        offsetColumnUsed_ = true;
    } else if (settings_.timeZone) {
        // The zone is asked about this very moment, in seconds, so rows on either side of a clock
        // change get different offsets.
        offset = settings_.timeZone->UtcOffsetMinutes(utc * SecondsPerMinute);
    }
    const std::optional<DayAndMinute> local = DayAndMinuteOf(utc + offset);
    if (!local) FailNoRealDate(line, text, when.date.year);
    // The month and day are cut from the ISO text: "2026-01-04" gives 1 and 4. The form is
    // YearFirst, so the order settled in Finish has no effect on this date.
    const std::string iso = IsoDate(local->day);
    return {{WrittenDate::Form::YearFirst, local->day.year, std::stoi(iso.substr(5, 2)),
             std::stoi(iso.substr(8, 2))},
            local->minuteOfDay};
}

void ReadingListRows::NoteDateOrder(std::int64_t line, const WrittenDate& date, int minuteOfDay,
                                    std::string_view text) {
    // The checks and both candidate days are worked out only when the date differs from the row
    // before; rows of the same date reuse the days held in monthFirst_ and dayFirst_.
    if (date != lastDate_) {
        lastDate_ = date;
        if (date.form != WrittenDate::Form::MonthOrDayFirst) {
            if (!DiaryDayOf(date, false)) FailNoRealDate(line, text, date.year);
            return;
        }
        anyOpenOrder_ = true;
        // A number above 12 cannot be a month: 13/02/2026 can only be day first and 02/13/2026
        // only month first, while 01/02/2026 proves neither.
        const bool dayFirstOnly = date.first > LastMonth;
        const bool monthFirstOnly = date.second > LastMonth;
        monthFirst_.day = DiaryDayOf(date, false);
        dayFirst_.day = DiaryDayOf(date, true);
        // The order in the settings takes precedence over the layout's. Under either, a date that
        // does not fit is refused at its own row, so Finish does not meet it later.
        const DateOrder given = settings_.dateOrder != DateOrder::Open ? settings_.dateOrder
                                                                       : layout_.readings.dateOrder;
        if (given == DateOrder::MonthFirst && !monthFirst_.day) {
            throw CsvRowError(line, ShownField(text) + " is no date read month first");
        }
        if (given == DateOrder::DayFirst && !dayFirst_.day) {
            throw CsvRowError(line, ShownField(text) + " is no date read day first");
        }
        if (!monthFirst_.day && !dayFirst_.day) FailNoRealDate(line, text, date.year);
        if (dayFirstOnly && firstDayFirstLine_ == 0) {
            firstDayFirstLine_ = line;
            firstDayFirstDate_ = text;
        }
        if (monthFirstOnly && firstMonthFirstLine_ == 0) {
            firstMonthFirstLine_ = line;
            firstMonthFirstDate_ = text;
        }
        // Only an open order can conflict here, since a given one has already refused the date
        // that contradicts it. After this test at most one of the two lines is set, which DayFirst
        // relies on.
        if (given == DateOrder::Open && firstDayFirstLine_ != 0 && firstMonthFirstLine_ != 0) {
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
    // Tested again because a repeated year-first date skips the block above. Each row with an open
    // date is noted, repeated or not, as its time of day counts towards the sequence.
    if (date.form == WrittenDate::Form::MonthOrDayFirst) {
        monthFirst_.Note(minuteOfDay);
        dayFirst_.Note(minuteOfDay);
    }
}

// The row's own unit field comes first, then the column's unit, then the one in the settings. A
// blank field falls through to the next source, but an unknown word is an error, as guessing could
// misread the value.
BgUnit ReadingListRows::UnitOf(std::int64_t line, const std::vector<std::string>& fields,
                               const ValueColumn& column) const {
    if (layout_.readings.unit) {
        const std::string& text = fields[*layout_.readings.unit];
        if (!TrimBlanksAndTabs(text).empty()) {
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
void ReadingListRows::Keep(std::map<Key, Meter>& kept, const Key& key, const Meter& reading) {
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

// Settles the order of day and month, and says how for the report.
bool ReadingListRows::DayFirst() {
    const auto settled = [&](bool dayFirst, const std::string& how) {
        file_.dateOrder = std::string(dayFirst ? "day" : "month") + " first (" + how + ")";
        return dayFirst;
    };
    if (!anyOpenOrder_) {
        file_.dateOrder = "no date of the file leaves it open";
        // The value has no effect here, since no stored date has an open order.
        return false;
    }
    if (settings_.dateOrder != DateOrder::Open) {
        return settled(settings_.dateOrder == DateOrder::DayFirst, "as --date-order gives it");
    }
    if (layout_.readings.dateOrder != DateOrder::Open) {
        return settled(layout_.readings.dateOrder == DateOrder::DayFirst,
                       "the order of " + std::string(layout_.readings.layoutName) + " files");
    }
    if (firstDayFirstLine_ != 0) {
        return settled(true, ShownField(firstDayFirstDate_) + " on line " +
                                 std::to_string(firstDayFirstLine_));
    }
    if (firstMonthFirstLine_ != 0) {
        return settled(false, ShownField(firstMonthFirstDate_) + " on line " +
                                  std::to_string(firstMonthFirstLine_));
    }
    const bool monthFirstFits = monthFirst_.InSequence();
    const bool dayFirstFits = dayFirst_.InSequence();
    // With 05/01, 06/01 and 01/02, day first gives January 5, January 6 and February 1, in order;
    // month first gives May 1, June 1 and January 2, which is not. Day first is chosen.
    if (monthFirstFits != dayFirstFits) return settled(dayFirstFits, "the rows' time order");
    // Both orders fit here. 01/02, 02/02 and 03/02 rise either way, but only day first moves a day
    // at a time, from February 1 to 3, while month first jumps by months.
    if (monthFirstFits && monthFirst_.daily != dayFirst_.daily) {
        return settled(dayFirst_.daily, "the rows' time order, day after day");
    }
    throw CsvRowError(0,
                      "no date of the file says whether its dates are month first or day first "
                      "(01/02/2026 is January 2 or February 1); give --date-order mdy or "
                      "--date-order dmy");
}

// May be called only once, because it moves file_ out.
ImportedFile ReadingListRows::Finish() {
    const bool dayFirst = DayFirst();
    file_.times = !utcTimes_          ? "the device's clock, as the file gives them"
                  : offsetColumnUsed_ ? "UTC in the file, made local by its offset column"
                  : settings_.timeZone
                      ? "UTC in the file, made local by " + settings_.timeZone->Name()
                      : "UTC";
    // Two written forms of one date can now meet on the same day and event, so the readings go
    // through Keep again and the nearer one wins across both.
    std::map<std::pair<DiaryDay, int>, Meter> meters;
    for (const auto& [key, reading] : meters_) {
        Keep(meters, {*DiaryDayOf(DateOf(key.first), dayFirst), key.second}, reading);
    }
    // Must come after DayFirst and the second round of Keep, which still write the date order and
    // skipped rows to file_. From here on, only the local file is changed.
    ImportedFile file = std::move(file_);
    file.readingList = true;
    for (const auto& [key, reading] : meters) {
        ImportedEntry entry;
        entry.line = reading.line;
        entry.meterReading = true;
        entry.time = StoredTimeOfDay(reading.minuteOfDay);
        entry.bg = StoredWholeNumber(reading.storedBg);
        file.days[key.first][static_cast<std::size_t>(key.second)] = entry;
    }
    std::map<std::pair<DiaryDay, int>, Dose> doses;
    for (const auto& [key, dose] : doses_) {
        auto [held, added] =
            doses.try_emplace({*DiaryDayOf(DateOf(key.first), dayFirst), key.second}, dose);
        // Doses from two written forms of one date add up. Each sum is at most one tenth past the
        // limit, so this cannot overflow.
        if (!added) held->second.tenths += dose.tenths;
    }
    for (const auto& [key, dose] : doses) {
        if (dose.tenths > LargestUnitTenths) {
            // Counted on file directly, because Skip would write to file_, which has been moved
            // from.
            ++file.skipped[static_cast<std::size_t>(SkipReason::OutOfRange)];
            continue;
        }
        std::optional<ImportedEntry>& entry =
            file.days[key.first][static_cast<std::size_t>(key.second)];
        // A meter reading already stored for the event keeps its line and time, and the dose adds
        // only its units and insulin type. Without a reading, the entry takes the dose's time and
        // says so in doseTime.
        if (!entry) {
            entry = ImportedEntry{};
            entry->line = dose.line;
            entry->time = StoredTimeOfDay(dose.minuteOfDay);
            entry->doseTime = true;
        }
        entry->units = StoredUnits(dose.tenths);
        entry->insulinType = setups_[static_cast<std::size_t>(key.second)].usualType;
    }
    for (auto& [date, readings] : sensors_) {
        const DiaryDay day = *DiaryDayOf(DateOf(date), dayFirst);
        // Readings from two written forms of one date end up in the same list, which is one reason
        // it may need sorting below.
        std::vector<SensorReading>& stored = file.sensorDays[day];
        for (const Sensor& sensor : readings) {
            stored.push_back({day, sensor.minuteOfDay, sensor.mgdl, sensor.mark});
        }
    }
    const auto earlier = [](const SensorReading& a, const SensorReading& b) {
        return a.minuteOfDay < b.minuteOfDay;
    };
    // A sensor's download is mostly in time order already.
    for (auto& [day, readings] : file.sensorDays) {
        if (!std::is_sorted(readings.begin(), readings.end(), earlier)) {
            // Stable, so readings of the same minute keep the order in which they were added. A
            // download that runs from newest to oldest is put in time order here.
            std::stable_sort(readings.begin(), readings.end(), earlier);
        }
    }
    // Keep can skip an earlier line after later ones have been listed, so the list is not yet in
    // line order.
    std::sort(file.skippedRows.begin(), file.skippedRows.end(),
              [](const SkippedRow& a, const SkippedRow& b) { return a.line < b.line; });
    return file;
}

}  // namespace glu::import
