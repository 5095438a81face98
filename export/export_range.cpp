/*
 * Works out the first and last day of an export from two optional typed dates and today's date. A
 * single WorkArea carries the current date through the steps as text, year and day number. The To
 * date is therefore settled first, and its values are copied into the range before the From step
 * overwrites them; a default From date counts back from what the To step left there.
 */
#include "export/export_range.h"

#include <algorithm>

#include "common/dates.h"
#include "common/session.h"
#include "export/export_failure.h"
#include "export/export_text.h"

namespace glu {

namespace {

// The shortest typed date the date routines read in full, such as 1595.
constexpr std::size_t ShortestTypedDate = 4;

// The programs' date fields take digits and separators only.
bool IsTypedDate(const std::string& text) {
    const std::string_view trimmed = TrimBlanks(text);
    const bool allowed = std::all_of(trimmed.begin(), trimmed.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '/' || c == ' ';
    });
    return allowed && trimmed.size() >= ShortestTypedDate;
}

void TakeTypedDate(WorkArea& work, const std::string& text, const char* option) {
    if (!IsTypedDate(text)) {
        throw ExportFailure(UsageErrorStatus, std::string(option) + " '" + RecordTextToUtf8(text) +
                                                  "' is not a date");
    }
    // The text goes on as typed; trimming served the check only.
    work.WorkText = text;
    MakeRealDate(work);
}

// The sum may fall below 1: 29 days before day 4 is -25, and DayNumberToDate has to turn that into
// a day of the year before.
void MoveDays(WorkArea& work, int days) {
    work.WorkDayNumber += days;
    DayNumberToDate(work);
}

}  // namespace

ExportRange ResolveExportRange(const std::optional<std::string>& fromText,
                               const std::optional<std::string>& toText,
                               const std::string& todayDate) {
    ExportRange range;
    WorkArea work;
    if (!toText) {
        work.WorkText = todayDate;
        DateToDayNumber(work);
        MoveDays(work, -1);
    } else {
        TakeTypedDate(work, *toText, "--to");
    }
    range.toDate = work.WorkText;
    range.toDay = work.WorkDayNumber;
    if (!fromText) {
        MoveDays(work, -29);
    } else {
        TakeTypedDate(work, *fromText, "--from");
    }
    range.fromDate = work.WorkText;
    range.fromYear = work.WorkYear;
    range.fromDay = work.WorkDayNumber;
    return range;
}

}  // namespace glu
