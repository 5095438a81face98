/*
 * Works out which column of a CSV file holds what, and returns it as a CsvLayout of column
 * indices. RecogniseHeader tries the diary's own header, then the known layouts, then the words of
 * the column names. RecogniseNamedHeader goes by names the user gave, and RecogniseHeaderlessRow
 * judges a first row of data by its shape. All of them return nothing when the row does not fit,
 * and leave it to the caller to try another row or way. Names are compared only after NormalName,
 * and mostly after NameWords too, so the word lists and layout tables must be in that same form.
 */
#include "import/csv_layout.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/text.h"
#include "data/diary_csv_format.h"
#include "import/csv_reader.h"
#include "import/csv_text.h"
#include "import/reading_time.h"

namespace glu::import {

namespace {

using namespace std::string_view_literals;
using Words = std::vector<std::string>;

// Words that say whose or which date, time or reading a column holds and
// change nothing about what it holds: "Device Timestamp", "Scan Glucose".
constexpr std::array TimeQualifiers{"device"sv, "sensor"sv, "meter"sv,  "reading"sv,    "test"sv,
                                    "local"sv,  "event"sv,  "record"sv, "measurement"sv};
// Compared after NormalName, so "Date_Time" is covered by "date time".
constexpr std::array DateAndTimeNames{"timestamp"sv,  "time stamp"sv, "datetime"sv,
                                      "date time"sv,  "date/time"sv,  "date and time"sv,
                                      "date & time"sv};
// KindOf strips any number of these from the front, but only one of BgEndings from the end.
constexpr std::array BgQualifiers{"historic"sv, "historical"sv, "scan"sv,   "strip"sv,
                                  "sensor"sv,   "meter"sv,      "blood"sv,  "manual"sv,
                                  "device"sv,   "cgm"sv,        "finger"sv, "fingerstick"sv};
// Qualifiers that say a sensor, not a person, took the reading.
constexpr std::array SensorQualifiers{"historic"sv, "historical"sv, "scan"sv, "sensor"sv, "cgm"sv};
constexpr std::array BgEndings{"value"sv, "reading"sv, "level"sv, "result"sv};
constexpr std::array BgNames{"glucose"sv, "bg"sv, "sugar"sv};
// Names that stand for the reading by themselves.
constexpr std::array ReadingNames{"reading"sv, "value"sv, "result"sv};
// "units" alone is left out: in a diary it counts insulin.
constexpr std::array UnitNames{
    "unit"sv,     "uom"sv,          "unit of measure"sv, "units of measure"sv, "bg unit"sv,
    "bg units"sv, "glucose unit"sv, "glucose units"sv,   "measurement unit"sv};
// Taken out of a name only as whole words. UnitInName finds the unit in the full name instead.
constexpr std::array UnitWords{"mg/dl"sv, "mmol/l"sv, "mmol"sv};

// Lower case, "_" as a blank, one blank between words and none around them.
std::string NormalName(std::string_view name) {
    // A blank is only remembered and is written before the next character. Blanks at the end are
    // thus dropped, and those at the start do not count because normal is still empty: "
    // Device__Timestamp " becomes "device timestamp".
    std::string normal;
    bool blank = false;
    for (char c : name) {
        if (c == ' ' || c == '\t' || c == '_') {
            blank = !normal.empty();
            continue;
        }
        if (blank) normal += ' ';
        blank = false;
        normal += LowerCase(c);
    }
    return normal;
}

template <std::size_t N>
bool IsOneOf(std::string_view word, const std::array<std::string_view, N>& words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

std::string Joined(const Words& words) {
    std::string joined;
    for (const std::string& word : words) {
        if (!joined.empty()) joined += ' ';
        joined += word;
    }
    return joined;
}

// The words of a normal name that say what the column holds: without what
// stands between parentheses or brackets ("BGValue[mg/dl]") and without a
// unit.
Words NameWords(std::string_view normal) {
    // Starts with one empty word so that back() is valid from the first character.
    Words words(1);
    int depth = 0;
    for (char c : normal) {
        // The depth goes up before the character is judged and down after it, so both brackets are
        // dropped with what they enclose. "glucose value (mg/dl)" leaves "glucose" and "value".
        if (c == '(' || c == '[') ++depth;
        if (depth == 0 && c == ' ') {
            if (!words.back().empty()) words.emplace_back();
        } else if (depth == 0) {
            words.back() += c;
        }
        // A closing bracket without an opening one must not take the depth below zero, or the rest
        // of the name would be lost.
        if ((c == ')' || c == ']') && depth > 0) --depth;
    }
    // A blank before a bracket leaves an empty last word, which goes here. The result can be
    // empty, as for "(mg/dl)", so callers may not count on a first word.
    std::erase_if(words, [](const std::string& word) {
        return word.empty() || IsOneOf(std::string_view(word), UnitWords);
    });
    return words;
}

// Needs the full normal name, since NameWords has already removed the unit. No unit is not an
// error here: a unit column or an option may still give it.
std::optional<BgUnit> UnitInName(std::string_view normal) {
    if (normal.find("mmol") != std::string_view::npos) return BgUnit::MmolPerL;
    if (normal.find("mg/dl") != std::string_view::npos) return BgUnit::MgPerDl;
    return std::nullopt;
}

enum class ColumnKind { Other, DateAndTime, Date, Time, Bg, Unit };

// Whole names are tried first, then date and time, then BG. The last two strip words from copies
// of their own, because "device", "sensor" and "meter" can stand before either kind: "Sensor Time"
// is a time and "Sensor Glucose" a BG.
ColumnKind KindOf(const Words& words) {
    const std::string whole = Joined(words);
    if (IsOneOf(std::string_view(whole), UnitNames)) return ColumnKind::Unit;
    if (IsOneOf(std::string_view(whole), ReadingNames)) return ColumnKind::Bg;

    Words timeWords = words;
    // One qualifier at most is removed, and not when it is the only word.
    if (timeWords.size() > 1 && IsOneOf(std::string_view(timeWords.front()), TimeQualifiers)) {
        timeWords.erase(timeWords.begin());
    }
    const std::string timeName = Joined(timeWords);
    if (IsOneOf(std::string_view(timeName), DateAndTimeNames)) return ColumnKind::DateAndTime;
    if (timeName == "date") return ColumnKind::Date;
    if (timeName == "time") return ColumnKind::Time;

    Words bgWords = words;
    // The size check keeps the last word and also guards front() against an empty list. "blood
    // sugar level" loses "blood" here and "level" below, which leaves "sugar", a BG.
    while (bgWords.size() > 1 && IsOneOf(std::string_view(bgWords.front()), BgQualifiers)) {
        bgWords.erase(bgWords.begin());
    }
    if (bgWords.size() > 1 && IsOneOf(std::string_view(bgWords.back()), BgEndings)) {
        bgWords.pop_back();
    }
    // Only a BG name may be left over. "scan value" ends as "value", which counts as a reading
    // only when it is the whole name, so the column is Other.
    if (bgWords.size() == 1 && IsOneOf(std::string_view(bgWords.front()), BgNames)) {
        return ColumnKind::Bg;
    }
    return ColumnKind::Other;
}

// Expects names in lower case with "_" kept, as RecogniseHeader passes them, because the diary's
// names contain it.
std::optional<DiaryCsvColumns> DiaryColumnsOf(const std::vector<std::string>& normalNames) {
    std::vector<std::string> header;
    std::string_view rest = DiaryCsvHeader;
    while (!rest.empty()) {
        // The last name has no comma after it, so both the find and the step past the comma are
        // held to the length that is left.
        const std::size_t comma = std::min(rest.find(','), rest.size());
        header.emplace_back(rest.substr(0, comma));
        rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
    // Number, spelling and order of the columns must all match.
    if (normalNames != header) return std::nullopt;
    // Looks positions up by name, so the diary's columns can be reordered in DiaryCsvHeader alone.
    // A name missing there would yield an index past the end.
    const auto column = [&](std::string_view name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) -
                                        header.begin());
    };
    return DiaryCsvColumns{.date = column("date"),
                           .event = column("event"),
                           .time = column("time"),
                           .bg = column("bg"),
                           .bgUnit = column("bg_unit"),
                           .units = column("units"),
                           .insulinType = column("insulin_type"),
                           .code = column("code")};
}

// The kind of reading a BG column's qualifier says it holds: a sensor's, a
// meter's, or, saying nothing, the reading a person took.
RowKind BgKindOf(const Words& words) {
    for (const std::string& word : words) {
        if (IsOneOf(std::string_view(word), SensorQualifiers)) return RowKind::Sensor;
    }
    return RowKind::Meter;
}

// The date and time columns found: one holding both, else a date and a time,
// else either alone holding both, as "Date" often does. False for none.
bool PlaceDate(ReadingListColumns& columns, std::optional<std::size_t> dateAndTime,
               std::optional<std::size_t> date, std::optional<std::size_t> time) {
    // A column with both wins over separate ones, which are then ignored. columns.time is set only
    // when date and time come from two columns.
    if (dateAndTime) {
        columns.date = *dateAndTime;
    } else if (date && time) {
        columns.date = *date;
        columns.time = time;
    } else if (date || time) {
        columns.date = date ? *date : *time;
    } else {
        return false;
    }
    return true;
}

// A header read by the names of its columns.
std::optional<ReadingListColumns> NamedColumns(const std::vector<std::string>& normalNames) {
    ReadingListColumns columns;
    std::optional<std::size_t> dateAndTime;
    std::optional<std::size_t> date;
    std::optional<std::size_t> time;
    for (std::size_t index = 0; index < normalNames.size(); ++index) {
        // For these roles the leftmost column wins and later ones are ignored. BG columns are all
        // kept.
        const auto first = [&](std::optional<std::size_t>& column) {
            if (!column) column = index;
        };
        const Words words = NameWords(normalNames[index]);
        switch (KindOf(words)) {
            case ColumnKind::DateAndTime:
                first(dateAndTime);
                break;
            case ColumnKind::Date:
                first(date);
                break;
            case ColumnKind::Time:
                first(time);
                break;
            case ColumnKind::Bg:
                columns.values.push_back({index, BgKindOf(words), UnitInName(normalNames[index])});
                break;
            case ColumnKind::Unit:
                first(columns.unit);
                break;
            case ColumnKind::Other:
                break;
        }
    }
    // A BG column and a date are the least a header must name. A missing unit does not stop it.
    if (columns.values.empty() || !PlaceDate(columns, dateAndTime, date, time)) {
        return std::nullopt;
    }
    return columns;
}

// The columns of a known layout that a header names, or none when it lacks
// a required one or any date; the count of the layout's columns named.
std::optional<ReadingListColumns> LayoutColumns(const KnownLayout& known,
                                                const std::vector<std::string>& normalNames,
                                                int* named = nullptr) {
    std::vector<std::string> shortNames;
    // Kept parallel to normalNames, so an index found in one is valid in the other.
    for (const std::string& name : normalNames) shortNames.push_back(Joined(NameWords(name)));
    ReadingListColumns columns;
    columns.kindNames = known.kinds;
    columns.dateOrder = known.dateOrder;
    columns.layoutName = known.name;
    columns.sectionMark = known.sectionMark;
    std::optional<std::size_t> dateAndTime;
    std::optional<std::size_t> date;
    std::optional<std::size_t> time;
    int count = 0;
    for (const KnownColumn& column : known.columns) {
        const auto found = std::find(shortNames.begin(), shortNames.end(), column.name);
        if (found == shortNames.end()) {
            // One missing required column rules the layout out, while a missing optional one only
            // lowers the count.
            if (column.required) return std::nullopt;
            continue;
        }
        ++count;
        const auto index = static_cast<std::size_t>(found - shortNames.begin());
        // The loop follows the layout's list, so of two columns with one role the one listed first
        // there wins, wherever it stands in the header.
        const auto first = [&](std::optional<std::size_t>& held) {
            if (!held) held = index;
        };
        switch (column.role) {
            case ColumnRole::DateAndTime:
                first(dateAndTime);
                break;
            case ColumnRole::Date:
                first(date);
                break;
            case ColumnRole::Time:
                first(time);
                break;
            case ColumnRole::UtcOffset:
                first(columns.utcOffset);
                break;
            case ColumnRole::Value:
                // One name may stand for several columns, as mySugr's bolus by
                // pen and by pump do.
                for (std::size_t at = index; at < shortNames.size(); ++at) {
                    // Names that differ only in their unit are equal here, so "Glucose mg/dL" and
                    // "Glucose mmol/L" both match "glucose". Each then gets its own unit from its
                    // full name, unless the layout fixes one.
                    if (shortNames[at] != column.name) continue;
                    columns.values.push_back(
                        {at, column.kind, column.unit ? column.unit : UnitInName(normalNames[at])});
                }
                break;
            case ColumnRole::Unit:
                first(columns.unit);
                break;
            case ColumnRole::Kind:
                first(columns.kind);
                break;
            case ColumnRole::Mark:
                first(columns.mark);
                break;
            // Helps to recognise the layout through the count, but gives no data.
            case ColumnRole::Present:
                break;
        }
    }
    if (columns.values.empty() || !PlaceDate(columns, dateAndTime, date, time)) {
        return std::nullopt;
    }
    // Without a kind column there is nothing to look these names up for.
    if (!columns.kind) columns.kindNames = {};
    // The values were gathered in the layout's order. Sorting puts them in the order of the file's
    // columns.
    std::sort(columns.values.begin(), columns.values.end(),
              [](const ValueColumn& a, const ValueColumn& b) { return a.index < b.index; });
    if (named) *named = count;
    return columns;
}

// The known layout a header names most columns of, of those whose required
// columns it names all.
std::optional<ReadingListColumns> KnownLayoutColumns(const std::vector<std::string>& normalNames) {
    std::optional<ReadingListColumns> best;
    int bestCount = 0;
    for (const KnownLayout& known : KnownLayouts()) {
        int count = 0;
        std::optional<ReadingListColumns> columns = LayoutColumns(known, normalNames, &count);
        // Strictly more is needed, so on a tie the layout listed first stays. A layout that fits
        // has counted at least its BG and date columns, so it always beats the initial 0.
        if (columns && count > bestCount) {
            best = std::move(columns);
            bestCount = count;
        }
    }
    return best;
}

}  // namespace

// Text for the message about an unknown header. It repeats the word lists above in prose and has
// to be kept in step with them by hand.
const std::string_view KnownColumnNames =
    "a date and time (timestamp, date time, date/time, device timestamp, ...) or a date and a "
    "time (date, time), a BG (bg, glucose, sugar, reading, value, with a qualifier such as "
    "historic, scan, sensor, cgm, strip, meter or blood before and value or reading after, and "
    "its unit: Glucose Value (mg/dL), Historic Glucose mmol/L) and a unit (unit, bg unit, uom)";

std::optional<CsvLayout> RecogniseHeader(const std::vector<std::string>& names, char separator) {
    CsvLayout layout;
    layout.separator = separator;
    layout.columnCount = names.size();
    std::vector<std::string> normalNames;
    for (const std::string& name : names) normalNames.push_back(NormalName(name));
    // The diary's own names hold "_", which the other names may write as a blank.
    std::vector<std::string> exactNames;
    for (const std::string& name : names) {
        exactNames.emplace_back(TrimBlanksAndTabs(LowerCase(name)));
    }
    layout.diary = DiaryColumnsOf(exactNames);
    // The diary's columns stand in layout.diary, and layout.readings keeps its defaults.
    if (layout.diary) return layout;

    // A known layout goes first because it also brings the row kinds, date order and section mark,
    // which column names alone cannot give.
    std::optional<ReadingListColumns> known = KnownLayoutColumns(normalNames);
    if (!known) known = NamedColumns(normalNames);
    if (!known) return std::nullopt;
    layout.readings = std::move(*known);
    layout.names = names;
    return layout;
}

std::string ColumnNames::Describe() const {
    std::string text;
    // Options not given are left out, so the text is empty when there are none.
    const auto add = [&](std::string_view option, const std::optional<std::string>& name) {
        if (!name) return;
        if (!text.empty()) text += ", ";
        text += std::string(option) + " " + ShownField(*name);
    };
    add("--date-column", date);
    add("--time-column", time);
    add("--bg-column", bg);
    add("--kind-column", kind);
    return text;
}

std::optional<CsvLayout> RecogniseNamedHeader(const std::vector<std::string>& names, char separator,
                                              const ColumnNames& given) {
    std::vector<std::string> normalNames;
    for (const std::string& name : names) normalNames.push_back(NormalName(name));
    const auto column = [&](const std::optional<std::string>& name) -> std::optional<std::size_t> {
        if (!name) return std::nullopt;
        // Case, "_" and extra blanks do not matter, but the name must be given in full with its
        // unit: "Glucose Value" does not find "Glucose Value (mg/dL)".
        const auto found = std::find(normalNames.begin(), normalNames.end(), NormalName(*name));
        if (found == normalNames.end()) return std::nullopt;
        return static_cast<std::size_t>(found - normalNames.begin());
    };
    const std::optional<std::size_t> date = column(given.date);
    const std::optional<std::size_t> time = column(given.time);
    const std::optional<std::size_t> bg = column(given.bg);
    const std::optional<std::size_t> kind = column(given.kind);
    // Time and kind are optional, but one that was given and not found rejects the row instead of
    // being dropped unnoticed.
    if (!date || !bg || (given.time && !time) || (given.kind && !kind)) return std::nullopt;
    CsvLayout layout;
    layout.separator = separator;
    layout.columnCount = names.size();
    ReadingListColumns& columns = layout.readings;
    columns.date = *date;
    columns.time = time;
    columns.kind = kind;
    if (kind) columns.kindNames = GeneralKindNames();
    const std::string& bgName = normalNames[*bg];
    // With a kind column the value's kind stays open, for each row to say. Otherwise the column's
    // own name decides.
    columns.values.push_back({*bg, kind ? std::nullopt : std::optional(BgKindOf(NameWords(bgName))),
                              UnitInName(bgName)});
    // No option names the unit column here, so it is found by its name, the leftmost one winning.
    for (std::size_t index = 0; index < normalNames.size(); ++index) {
        if (KindOf(NameWords(normalNames[index])) == ColumnKind::Unit) {
            columns.unit = index;
            break;
        }
    }
    return layout;
}

std::optional<CsvLayout> RecogniseHeaderlessRow(const std::vector<std::string>& fields,
                                                char separator) {
    for (const KnownLayout& known : KnownLayouts()) {
        // Only layouts with an implied header can match, and only on an equal number of fields.
        // That also keeps the indices used on fields below in range.
        if (known.impliedHeader.empty() || known.impliedHeader.size() != fields.size()) continue;
        std::vector<std::string> normalNames;
        for (const std::string_view name : known.impliedHeader) {
            normalNames.push_back(NormalName(name));
        }
        std::optional<ReadingListColumns> columns = LayoutColumns(known, normalNames);
        // The field where the layout expects its date must read as one, or rows of the right
        // length but other content would match.
        if (!columns || !ParseDateTime(fields[columns->date]).value) continue;
        // Where the layout's type column says each row's kind, the row says one it names.
        if (columns->kind && std::none_of(columns->kindNames.begin(), columns->kindNames.end(),
                                          [&](const KindName& name) {
                                              return NormalName(name.value) ==
                                                     NormalName(fields[*columns->kind]);
                                          })) {
            continue;
        }
        CsvLayout layout;
        layout.separator = separator;
        layout.columnCount = fields.size();
        layout.readings = std::move(*columns);
        return layout;
    }
    return std::nullopt;
}

void CheckRowLength(std::int64_t line, const std::vector<std::string>& fields,
                    std::size_t columnCount) {
    // Extra fields are allowed when blank, as trailing separators produce them: two columns accept
    // "a,b,," but not "a,b,5". For a row that is too short the start is held to its end, and the
    // size check below refuses it.
    const bool extraFieldsEmpty = std::all_of(
        fields.begin() + static_cast<std::ptrdiff_t>(std::min(columnCount, fields.size())),
        fields.end(), [](const std::string& field) { return TrimBlanksAndTabs(field).empty(); });
    if (fields.size() < columnCount || !extraFieldsEmpty) {
        throw CsvRowError(line, std::to_string(fields.size()) +
                                    (fields.size() == 1 ? " field" : " fields") +
                                    ", where the header row has " + std::to_string(columnCount));
    }
}

std::optional<BgUnit> UnitNamed(const std::string& value) {
    // The whole value must be a unit, unlike in UnitInName, which searches within a name.
    // "mmol/mol" therefore gives nothing.
    const std::string normal = NormalName(value);
    if (normal == "mg/dl" || normal == "mg") return BgUnit::MgPerDl;
    if (normal == "mmol/l" || normal == "mmol") return BgUnit::MmolPerL;
    return std::nullopt;
}

}  // namespace glu::import
