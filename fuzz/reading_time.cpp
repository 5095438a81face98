// glu-import's reading of a date and time, a time alone and a BG value from
// any text. A time is a minute of the day; a date read either way round is a
// day of the diary or none, and that day written as an ISO date reads back as
// itself; a time of day written as the export writes it reads back as itself.
// A BG value is empty, a number, a meter's mark or no number, and a number
// is never negative in its digits.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/dates.h"
#include "data/entry_fields.h"
#include "fuzz/fuzz_support.h"
#include "import/reading_time.h"
#include "import/reading_value.h"

namespace {

bool IsMinuteOfDay(int minute) {
    return minute >= 0 && minute < 24 * 60;
}

void CheckDay(const glu::import::WrittenDate& date, bool dayFirst) {
    const std::optional<glu::DiaryDay> day = glu::import::DiaryDayOf(date, dayFirst);
    if (!day) return;
    FUZZ_CHECK(glu::IsCalendarDay(*day));
    const glu::import::Parsed<glu::import::WrittenDateTime> iso =
        glu::import::ParseDateTime(glu::IsoDate(*day));
    FUZZ_CHECK(iso.value && !iso.value->minuteOfDay);
    FUZZ_CHECK(iso.value->date.form == glu::import::WrittenDate::Form::YearFirst);
    FUZZ_CHECK(glu::import::DiaryDayOf(iso.value->date, false) == day);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int minute = input.ConsumeIntegralInRange(0, 24 * 60 - 1);
    const glu::import::Parsed<glu::import::WrittenTime> written =
        glu::import::ParseTimeOfDay(glu::TimeOfDayText(minute));
    FUZZ_CHECK(written.value && written.value->minuteOfDay == minute && !written.value->utcOffset);
    const std::string text = input.ConsumeRemainingBytesAsString();

    const glu::import::Parsed<glu::import::WrittenDateTime> dateTime =
        glu::import::ParseDateTime(text);
    FUZZ_CHECK(dateTime.value.has_value() == dateTime.problem.empty());
    if (dateTime.value) {
        if (dateTime.value->minuteOfDay) FUZZ_CHECK(IsMinuteOfDay(*dateTime.value->minuteOfDay));
        CheckDay(dateTime.value->date, false);
        CheckDay(dateTime.value->date, true);
    }
    const glu::import::Parsed<glu::import::WrittenTime> time = glu::import::ParseTimeOfDay(text);
    FUZZ_CHECK(time.value.has_value() == time.problem.empty());
    if (time.value) FUZZ_CHECK(IsMinuteOfDay(time.value->minuteOfDay));

    const glu::import::ReadingValue value = glu::import::ParseReadingValue(text);
    if (value.kind == glu::import::ReadingValue::Kind::Number) {
        FUZZ_CHECK(value.number.digits >= 0 && value.number.decimals >= 0);
    }
    return 0;
}
