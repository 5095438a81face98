// MakeRealDate on any typed text gives a real date of the programs' calendar:
// "mm-dd-yy" with a month of 1 to 12 and a day within the month, and a
// (year, day number) pair that names the same day. Moving it by any number of
// days gives a real date again, and moving back returns to it.
#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/dates.h"
#include "common/text.h"
#include "fuzz/fuzz_support.h"

namespace {

int TwoDigitsAt(const std::string& text, std::size_t at) {
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

int MonthLength(int month, int year) {
    if (month == 2 && glu::IsLeapYear(year)) return 29;
    return TwoDigitsAt(std::string(glu::MonthLengths), static_cast<std::size_t>(month - 1) * 2);
}

// The work area holds a real date and the pair that names it.
void CheckRealDate(const glu::WorkArea& work) {
    const std::string& date = work.WorkText;
    FUZZ_CHECK(date.size() == 8 && date[2] == '-' && date[5] == '-');
    const std::string_view text = date;
    FUZZ_CHECK(glu::IsDigits(text.substr(0, 2)) && glu::IsDigits(text.substr(3, 2)) &&
               glu::IsDigits(text.substr(6, 2)));
    const int month = TwoDigitsAt(date, 0);
    const int day = TwoDigitsAt(date, 3);
    const int year = TwoDigitsAt(date, 6);
    FUZZ_CHECK(month >= 1 && month <= 12);
    FUZZ_CHECK(day >= 1 && day <= MonthLength(month, year));
    FUZZ_CHECK(work.WorkYear == year);
    FUZZ_CHECK(work.WorkDayNumber >= 1 && work.WorkDayNumber <= glu::YearLength(year));

    glu::WorkArea again;
    again.WorkText = date;
    glu::DateToDayNumber(again);
    FUZZ_CHECK(again.WorkYear == work.WorkYear && again.WorkDayNumber == work.WorkDayNumber);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // Callers add days freely to a normalised day number before they
    // normalise it again.
    const int days = input.ConsumeIntegralInRange<int>(INT_MIN + 400, INT_MAX - 400);
    glu::WorkArea work;
    work.WorkText = input.ConsumeRemainingBytesAsString();
    glu::MakeRealDate(work);
    CheckRealDate(work);
    const glu::WorkArea real = work;

    work.WorkDayNumber += days;
    glu::DayNumberToDate(work);
    CheckRealDate(work);
    glu::WeekdayName(work);
    const std::size_t weekday = std::string_view("WEDTHUFRISATSUNMONTUE").find(work.WorkText);
    FUZZ_CHECK(work.WorkText.size() == 3 && weekday != std::string_view::npos && weekday % 3 == 0);

    glu::DayNumberToDate(work);
    work.WorkDayNumber -= days;
    glu::DayNumberToDate(work);
    FUZZ_CHECK(work.WorkText == real.WorkText);
    return 0;
}
