#include <optional>

#include "common/dates.h"
#include "common/field_input.h"
#include "common/text.h"
#include "setup/setup_program.h"

namespace glu::setup {
namespace {

// The column left of this one, as Shift+Tab goes; the name has none.
EventColumn PreviousColumn(EventColumn column) {
    return static_cast<EventColumn>(static_cast<int>(column) - 1);
}

// Where a key leaves a field of the table for: the same column of the event
// above or below, the column left or right, or none (the key leaves the
// table). Event 0 and event 7 lie outside the table. A user who takes no
// insulin goes from the usual time straight to the next event's name.
std::optional<EventPlace> NextEventPlace(EventPlace place, const Key& key, bool skipInsulin) {
    using enum EventColumn;
    if (key == KeyUp) return EventPlace{place.event - 1, place.column};
    if (key == KeyDown) return EventPlace{place.event + 1, place.column};
    if (key == KeyShiftTab) {
        if (place.column == Name) return EventPlace{place.event - 1, Name};
        return EventPlace{place.event, PreviousColumn(place.column)};
    }
    if (key != KeyTab && key != KeyEnter) return std::nullopt;
    switch (place.column) {
        case Name:
            return EventPlace{place.event, UsualTime};
        case UsualTime:
            if (skipInsulin) return EventPlace{place.event + 1, Name};
            return EventPlace{place.event, UsualUnits};
        case UsualUnits:
            return EventPlace{place.event, InsulinType};
        case InsulinType:
            return EventPlace{place.event, UserCode};
        case UserCode:
            return EventPlace{place.event + 1, Name};
    }
    return std::nullopt;
}

bool IsInTable(const EventPlace& place) {
    return place.event >= 1 && place.event <= EventCount;
}

}  // namespace

SetupStep SetupProgram::EditEvents() {
    EditEventField(eventPlace_);
    const std::optional<EventPlace> next =
        NextEventPlace(eventPlace_, session_.field.LastKey, SkipsInsulinColumns());
    if (next && IsInTable(*next)) {
        eventPlace_ = *next;
        return SetupStep::EditEvents;
    }
    return LeaveEventTable(next && next->event < 1);
}

SetupStep SetupProgram::LeaveEventTable(bool upward) {
    if (const std::optional<SetupStep> step = DispatchedStep()) return *step;
    if (upward) {
        headerField_ =
            session_.field.LastKey == KeyUp ? HeaderField::BgUnit : HeaderField::TargetHigh;
        return SetupStep::EditFields;
    }
    return SetupStep::ConfirmSave;
}

void SetupProgram::EditEventField(EventPlace place) {
    const FieldPlace field = EventFieldPlace(place.event, place.column);
    EventSetup& event = users_.WorkingEvents()[static_cast<std::size_t>(place.event - 1)];
    const std::span<char> stored = StoredField(event, place.column);
    const bool time = place.column == EventColumn::UsualTime;
    std::string value = FieldValue(stored);
    // The editor is given what the field shows: a time in the user's form, and
    // of the units the last two of their three columns, where two typed digits stand.
    if (time) value = ShownTime(value);
    const std::size_t skipped = place.column == EventColumn::UsualUnits
                                    ? value.size() - static_cast<std::size_t>(field.width)
                                    : 0;
    session_.console.SetCursor(field.row, field.column + static_cast<int>(skipped));
    session_.work.WorkText = value.substr(skipped);
    session_.field.FieldLength = field.width;
    SetFieldKind(field.kind);
    InputField(session_);
    const bool entered = session_.field.EnteredCount > 0;
    if (time) {
        if (entered) StoreUsualTime(place, stored);
        return;
    }
    if (entered) {
        const std::string& typed = session_.work.WorkText;
        if (place.column == EventColumn::UsualUnits) {
            // Units are a right-aligned number, so blanks around the typed digits go.
            StoreNumber(stored, std::string(TrimBlanks(typed)));
        } else {
            StoreText(stored, typed);
        }
    }
    WriteAt(field.row, field.column, ShownText(FieldValue(stored)));
}

// A typed time is normalised, stored as four digits and shown in the user's
// format; typed blanks clear it.
void SetupProgram::StoreUsualTime(EventPlace place, std::span<char> stored) {
    WorkArea& work = session_.work;
    NormalizeTime(work);
    StoreText(stored, work.WorkText.substr(0, 2) + work.WorkText.substr(3, 2));
    work.TimeFormat = FieldValue(users_.CurrentRecord().timeFormat);
    FormatTime(work);
    WriteAt(FirstEventRow + place.event - 1, EventTimeColumn, ShownText(work.WorkText));
}

}  // namespace glu::setup
