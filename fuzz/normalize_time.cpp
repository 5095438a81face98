// NormalizeTime on any typed text: a blank text gives five blanks, any other
// a 24-hour "hh:mm" of a real time, which normalises to itself; shown in the
// 12- or 24-hour form it takes seven characters and reads back as the same time.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/dates.h"
#include "common/text.h"
#include "fuzz/fuzz_support.h"

namespace {

bool IsTime(const std::string& time) {
    auto digit = [&](std::size_t at, char highest) {
        return time[at] >= '0' && time[at] <= highest;
    };
    if (time.size() != 5 || time[2] != ':' || !digit(0, '2') || !digit(1, '9') || !digit(3, '5') ||
        !digit(4, '9')) {
        return false;
    }
    return time.compare(0, 2, "24") < 0;
}

std::string Normalized(std::string text) {
    glu::WorkArea work;
    work.WorkText = std::move(text);
    glu::NormalizeTime(work);
    return work.WorkText;
}

std::string Shown(const std::string& time, const char* timeFormat) {
    glu::WorkArea work;
    work.WorkText = time;
    work.TimeFormat = timeFormat;
    glu::FormatTime(work);
    return work.WorkText;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view typed = glu::fuzz::BytesOf(data, size);
    const std::string time = Normalized(std::string(typed));
    if (glu::IsBlank(typed)) {
        FUZZ_CHECK(time == "     ");
        return 0;
    }
    FUZZ_CHECK(IsTime(time));
    FUZZ_CHECK(Normalized(time) == time);
    for (const char* timeFormat : {"12", "24"}) {
        const std::string shown = Shown(time, timeFormat);
        FUZZ_CHECK(shown.size() == 7);
        FUZZ_CHECK(Normalized(shown) == time);
    }
    return 0;
}
