#include "export/diary_csv.h"

#include <algorithm>
#include <array>

#include "common/dates.h"
#include "common/session.h"
#include "common/text.h"
#include "export/csv_row.h"
#include "export/export_text.h"

namespace glu {

namespace {

constexpr std::size_t ColumnCount = 11;
// A row is rarely longer, so the text grows seldom.
constexpr std::size_t TypicalRowLength = 64;

template <std::size_t N>
std::string_view FieldView(const Field<N>& field) {
    return {field.data(), N};
}

template <std::size_t N>
bool IsBlankField(const Field<N>& field) {
    return std::all_of(field.begin(), field.end(), [](char c) { return c == ' '; });
}

bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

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

// Years 92 to 99 are 1992 to 1999, years 00 to 91 are 2000 to 2091.
int CalendarYear(int twoDigitYear) {
    return twoDigitYear >= 92 ? 1900 + twoDigitYear : 2000 + twoDigitYear;
}

// "mm-dd-yy" as yyyy-mm-dd.
std::string IsoDate(const std::string& date, int twoDigitYear) {
    return std::to_string(CalendarYear(twoDigitYear)) + "-" + date.substr(0, 2) + "-" +
           date.substr(3, 2);
}

// A stored "hhmm" as "hh:mm"; anything but a time of day stays as stored.
std::string TimeValue(const Field<4>& time) {
    std::string stored = StoredValue(time);
    if (stored.size() != 4 || !IsDigits(stored)) return stored;
    if (stored.substr(0, 2) > "23" || stored.substr(2, 2) > "59") return stored;
    return stored.substr(0, 2) + ":" + stored.substr(2, 2);
}

// A reading in the user's unit: mmol/l are stored as tenths. Anything but
// digits stays as stored.
std::string BgValue(const Field<3>& bg, bool mmol) {
    std::string stored = StoredValue(bg);
    if (!IsDigits(stored)) return stored;
    const int value = std::stoi(stored);
    if (!mmol || value == 0) return std::to_string(value);
    return std::to_string(value / 10) + "." + std::to_string(value % 10);
}

struct UserColumns {
    bool mmol = false;
    std::array<std::string, EventCount> eventNames;
};

UserColumns ColumnsOf(const UserSetupRecord& user) {
    UserColumns columns;
    columns.mmol = user.bgUnit[0] == 'Y';
    for (std::size_t event = 0; event < columns.eventNames.size(); ++event) {
        columns.eventNames[event] = StoredValue(user.events[event].name);
    }
    return columns;
}

struct DayColumns {
    std::string date;  // yyyy-mm-dd
    std::string weekday;
};

DayColumns ColumnsOf(YearDay day) {
    WorkArea work;
    work.WorkYear = day.year;
    work.WorkDayNumber = day.dayNumber;
    DayNumberToDate(work);
    DayColumns columns;
    columns.date = IsoDate(work.WorkText, work.WorkYear);
    WeekdayName(work);
    columns.weekday = work.WorkText;
    return columns;
}

void AppendEventRow(std::string& csv, const DayColumns& day, const UserColumns& user,
                    const CodeList& codes, std::size_t event, const EventEntry& entry) {
    const std::string eventNumber = std::to_string(event + 1);
    const std::string time = TimeValue(entry.time);
    const std::string bg = BgValue(entry.bg, user.mmol);
    const std::string units = StoredValue(entry.units);
    const std::string insulinType = StoredValue(entry.insulinType);
    const std::string code = StoredText(entry.userCode);
    const std::string description = std::string(
        TrimTrailingBlanks(EditedTextToUtf8(codes.DescribeCode(FieldView(entry.userCode)))));
    const std::array<std::string_view, ColumnCount> fields{day.date,
                                                           day.weekday,
                                                           eventNumber,
                                                           user.eventNames[event],
                                                           time,
                                                           bg,
                                                           user.mmol ? "mmol/L" : "mg/dL",
                                                           units,
                                                           insulinType,
                                                           code,
                                                           description};
    AppendCsvRow(csv, fields);
}

bool IsRecordedEvent(const EventEntry& entry) {
    return !IsBlankField(entry.bg) || !IsBlankField(entry.units) || !IsBlankField(entry.userCode);
}

}  // namespace

std::string DiaryCsv(const DiaryReader& diary, const CodeList& codes, const DaySequence& days) {
    const UserColumns userColumns = ColumnsOf(diary.UserSetup());
    std::string csv;
    csv.reserve((static_cast<std::size_t>(days.NumberOfDays()) * EventCount + 1) *
                TypicalRowLength);
    csv += DiaryCsvHeader;
    csv += "\r\n";
    YearDay day = days.First();
    for (int index = 0; index < days.NumberOfDays(); ++index, day = days.Next(day)) {
        const DayRecord record = diary.LoadDay(day.dayNumber);
        const EventEntries& entries = record.entries;
        if (std::none_of(entries.begin(), entries.end(), IsRecordedEvent)) continue;
        const DayColumns dayColumns = ColumnsOf(day);
        for (std::size_t event = 0; event < entries.size(); ++event) {
            if (IsRecordedEvent(entries[event])) {
                AppendEventRow(csv, dayColumns, userColumns, codes, event, entries[event]);
            }
        }
    }
    return csv;
}

}  // namespace glu
