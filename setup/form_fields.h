// The fields of the set-up form: where each one sits on the screen, how wide it
// is edited, its kind, and the bytes of the record it is stored in.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "data/user_setup_file.h"

namespace glu::setup {

// The header fields, in screen order.
enum class HeaderField { FullName, InsulinDependent, TimeFormat, BgUnit, TargetLow, TargetHigh };

// The columns of the event table, left to right.
enum class EventColumn { Name, UsualTime, UsualUnits, InsulinType, UserCode };

// The field kind of the field editor: free text, upper case or numeric.
enum class FieldKind { Free, UpperCase, Numeric };

struct FieldPlace {
    int row = 0;
    int column = 0;
    int width = 0;  // the edit width
    FieldKind kind = FieldKind::Free;
};

inline constexpr int FirstEventRow = 16;  // event k is on row 15 + k
inline constexpr int EventTimeColumn = 35;

FieldPlace HeaderFieldPlace(HeaderField field);
FieldPlace EventFieldPlace(int event, EventColumn column);

std::span<char> StoredField(UserSetupRecord& record, HeaderField field);
std::span<char> StoredField(EventSetup& event, EventColumn column);

std::string FieldValue(std::span<const char> field);

// Left-aligned and padded with blanks; a longer text keeps its leftmost characters.
void StoreText(std::span<char> field, std::string_view text);
// Right-aligned and padded with blanks; a longer text keeps its leftmost characters.
void StoreNumber(std::span<char> field, std::string_view text);

// A stored value as the screen shows it: a control character (a
// never-written record holds NULs) shows as a blank, a Latin-1 letter as
// itself.
std::string ShownText(std::string_view text);

}  // namespace glu::setup
