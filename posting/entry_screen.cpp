// The daily entry screen: the six daily events of the user as a grid of
// time, BG, units, insulin type and user code, edited field by field in the
// working entries. Nothing is written to the file here.
#include "posting/entry_forms.h"
#include "posting/posting_program.h"

namespace glu::posting {
namespace {

constexpr int NameRow = 8;
constexpr int HeadingRow = 10;
constexpr int RuleRow = 11;
constexpr int GridColumn = 10;
constexpr std::string_view GridHelp =
    "Esc = Cancel - Home/End/Up.DnAr/Bk.Tab = Edit - Enter = No Change";

// Event i is shown on row 12 + i.
int ScreenRowOf(int event) {
    return 12 + event;
}

// The columns of a row's fields: the value starts one column after its "[".
struct FieldColumns {
    int open;
    int value;
    int close;
};

constexpr FieldColumns TimeColumns{25, 26, 33};
constexpr FieldColumns BgColumns{36, 37, 41};
constexpr FieldColumns UnitsColumns{45, 46, 49};
constexpr FieldColumns TypeColumns{55, 56, 57};
constexpr FieldColumns CodeColumns{62, 63, 65};

}  // namespace

void PostingProgram::DrawEntryScreen() {
    const UserSetupRecord& user = userSetup_.CurrentRecord();
    WriteAt(NameRow, 5, "Daily Test - Posting Data, for..:  " + FieldText(user.fullName));
    WriteAt(HeadingRow, GridColumn,
            IsMmolUser() ? "<Daily Event>    Time   BG-mmol/l  Units    Type    Code"
                         : "<Daily Event>    Time   BG-mg/dl   Units    Type    Code");
    WriteAt(RuleRow, GridColumn, std::string(15, ' ') + std::string(41, '-'));
    for (int event = FirstEventRow; event <= LastEventRow; ++event) {
        WriteAt(ScreenRowOf(event), GridColumn,
                FieldText(userSetup_.WorkingEvents()[static_cast<std::size_t>(event - 1)].name));
    }
}

void PostingProgram::ShowEntryRows() {
    for (int event = FirstEventRow; event <= LastEventRow; ++event) ShowEntryRow(event);
}

void PostingProgram::ShowEntryRow(int event) {
    const EventEntry& entry = postingDay_.WorkingEntries()[static_cast<std::size_t>(event - 1)];
    const int row = ScreenRowOf(event);
    auto show = [&](const FieldColumns& columns, const std::string& value) {
        WriteAt(row, columns.open, "[" + value);
        WriteAt(row, columns.close, "]");
    };
    show(TimeColumns, ShownTime(entry.time, session_.work.TimeFormat));
    show(BgColumns, ShownBg(entry.bg, IsMmolUser()));
    show(UnitsColumns, FieldText(entry.units));
    show(TypeColumns, FieldText(entry.insulinType));
    show(CodeColumns, FieldText(entry.userCode));
}

PostingStep PostingProgram::EditEntries() {
    session_.field.MessageText = std::string(GridHelp);
    ShowMessageLine(session_);
    GridPosition position;
    while (true) {
        EditEntryField(position);
        const Continuation continuation = DispatchFieldKey(session_);
        if (continuation != Continuation::None) {
            return ContinueAt(continuation, PostingStep::EditEntries);
        }
        const Key& key = session_.field.LastKey;
        const auto next = NextGridPosition(position, key, IsInsulinDependent());
        if (!next) {
            // Shift+Tab leaves only from a time field, Up only from the first row.
            if (key == KeyShiftTab) return PostingStep::EnterMode;
            if (key == KeyUp) return PostingStep::EnterDate;
            return PostingStep::ReviewDay;
        }
        position = *next;
    }
}

template <std::size_t N, typename Reading>
void PostingProgram::TakeTypedValue(int row, int column, int width, FieldKind kind, Field<N>& field,
                                    Reading read, std::string_view rule) {
    std::string pending = session_.work.WorkText;
    while (true) {
        if (const std::optional<Field<N>> value = read(pending)) {
            field = *value;
            break;
        }
        // Esc and Home leave the field as it was; any other key stays in it,
        // with the text typed, until it holds a value of its kind.
        if (session_.field.LastKey == KeyEsc || session_.field.LastKey == KeyHome) break;
        session_.field.MessageText = std::string(rule);
        ShowMessageLine(session_);
        pending.resize(static_cast<std::size_t>(width), ' ');
        WriteAt(row, column, pending);
        InputAt(row, column, pending, width, kind);
        if (session_.field.EnteredCount > 0) pending = session_.work.WorkText;
    }
    session_.field.MessageText = std::string(GridHelp);
    ShowMessageLine(session_);
}

void PostingProgram::EditEntryField(GridPosition position) {
    EventEntry& entry = postingDay_.WorkingEntries()[static_cast<std::size_t>(position.event - 1)];
    const int row = ScreenRowOf(position.event);
    const bool mmol = IsMmolUser();
    // Whatever key ended the field, Esc included, a typed value is kept. The
    // value held is written again after every visit, so that characters typed
    // and then stepped back over do not stay on the screen.
    auto typed = [this] { return session_.field.EnteredCount > 0; };
    const std::string& text = session_.work.WorkText;
    switch (position.field) {
        case EntryField::Time:
            InputAt(row, TimeColumns.value, ShownTime(entry.time, session_.work.TimeFormat), 7,
                    FieldKind::UpperCase);
            if (typed())
                TakeTypedValue(row, TimeColumns.value, 7, FieldKind::UpperCase, entry.time,
                               TypedTime, TimeFieldRule);
            WriteAt(row, TimeColumns.value, ShownTime(entry.time, session_.work.TimeFormat));
            return;
        case EntryField::Bg:
            InputAt(row, BgColumns.value + EditedBgOffset(mmol), EditedBg(entry.bg, mmol),
                    mmol ? 4 : 3, FieldKind::Numeric);
            if (typed()) {
                TakeTypedValue(
                    row, BgColumns.value + EditedBgOffset(mmol), mmol ? 4 : 3, FieldKind::Numeric,
                    entry.bg, [mmol](std::string_view value) { return TypedBg(value, mmol); },
                    BgFieldRule(mmol));
            }
            WriteAt(row, BgColumns.value, ShownBg(entry.bg, mmol));
            return;
        case EntryField::Units:
            InputAt(row, UnitsColumns.value, FieldText(entry.units), 3, FieldKind::Numeric);
            if (typed())
                TakeTypedValue(row, UnitsColumns.value, 3, FieldKind::Numeric, entry.units,
                               TypedUnits, UnitsFieldRule);
            WriteAt(row, UnitsColumns.value, FieldText(entry.units));
            return;
        case EntryField::InsulinType:
            InputAt(row, TypeColumns.value, FieldText(entry.insulinType), 1, FieldKind::UpperCase);
            if (typed()) SetFieldText(entry.insulinType, text);
            WriteAt(row, TypeColumns.value, FieldText(entry.insulinType));
            return;
        case EntryField::UserCode:
            InputAt(row, CodeColumns.value, FieldText(entry.userCode), 2, FieldKind::UpperCase);
            if (typed()) SetFieldText(entry.userCode, text);
            WriteAt(row, CodeColumns.value, FieldText(entry.userCode));
            return;
    }
}

}  // namespace glu::posting
