// The figures every report prints: which of a day's six events are selected
// (by event number and by user code), the day's tests, BG average and insulin
// units, the per-event sums of the averages line and the report's totals.
// Sums are 64-bit, so a whole year of any file's readings cannot overflow.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/day_record.h"
#include "data/user_setup_file.h"

namespace glu::report {

// The selections of the parameter screen: an event number ("0" all events, "1"
// to "6" one event) and a user code, where "#" stands for any digit (two
// blanks: no code selection).
struct ReportSelection {
    std::string eventSelection = "0";
    std::string codeSelection = "  ";
};

// Event k (1 to 6) is selected unless an event selection above "0" names another event.
bool IsEventSelected(const ReportSelection& selection, int event);
bool IsEventSelectionInForce(const ReportSelection& selection);
// A code selection is in force when it compares above two blanks.
bool IsCodeSelectionInForce(const ReportSelection& selection);
// Whether a two-character user code satisfies the code selection, "#" for a
// digit as in the code list (CodeMatches); an empty code never does.
bool MatchCodeSelection(const ReportSelection& selection, std::string_view code);

// The user's target range as stored (mg/dl, or tenths of mmol/l), for the
// marks: readings compare with the texts, day averages with the values.
struct TargetRange {
    std::string lowText;  // 3 characters
    std::string highText;
    long lowValue = 0;
    long highValue = 0;
};

TargetRange ReadTargetRange(const UserSetupRecord& user);

enum class BgMark { None, High, Low };

// A clean reading (3 stored characters) above 0 is high when its text compares above
// the high text, else low when it compares below the low text; right-aligned
// numbers sort as text in their numeric order.
BgMark MarkReading(const TargetRange& targets, std::string_view bg);
// A day average above 0 against the values of the target range.
BgMark MarkAverage(const TargetRange& targets, std::int64_t average);

struct DayFigures {
    std::int64_t tests = 0;
    // The sum of the day's readings while the day is counted, then their
    // average rounded half to even (0 without a test).
    std::int64_t bgAverage = 0;
    // Doses are added as stored, in tenths, and the sum rounded once where it
    // is printed, so half units count.
    std::int64_t unitTenths = 0;
    std::int64_t insulinEntries = 0;
    std::int64_t damagedFields = 0;  // time, BG or units fields left out
};

struct EventCounter {
    std::int64_t bgSum = 0;
    std::int64_t bgCount = 0;
    std::int64_t unitTenthsSum = 0;  // units whose insulin type is not "X"
    std::int64_t unitsCount = 0;
};

using EventCounters = std::array<EventCounter, EventCount>;

struct ReportCounters {
    std::int64_t tests = 0;
    std::int64_t bgSum = 0;
    std::int64_t highCount = 0;
    std::int64_t lowCount = 0;
    std::int64_t insulinDays = 0;
    std::int64_t insulinEntries = 0;
    std::int64_t unitTenths = 0;
    std::int64_t damagedFields = 0;
};

struct ReportFigures {
    DayFigures day;
    EventCounters events;
    ReportCounters report;
};

// Counts one day's working entries into the figures: the day's afresh, the
// events' and the report's on top of what they hold.
void ComputeDayFigures(const EventEntries& entries, const ReportSelection& selection,
                       const TargetRange& targets, ReportFigures& figures);

}  // namespace glu::report
