// NormalizeDate on any typed text: a text of four characters or more becomes
// "mm-dd-yy" in form, a shorter one is only trimmed, and a date of digits
// comes back unchanged when normalised again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/dates.h"
#include "common/text.h"
#include "fuzz/fuzz_support.h"

namespace {

bool IsDigitDate(const std::string& date) {
    for (std::size_t at : {0, 1, 3, 4, 6, 7}) {
        if (!glu::IsDigit(date[at])) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view typed = glu::fuzz::BytesOf(data, size);
    glu::WorkArea work;
    work.WorkText = typed;
    glu::NormalizeDate(work);
    const std::string date = work.WorkText;

    const std::string_view trimmed = glu::TrimBlanks(typed);
    if (trimmed.size() < 4) {
        FUZZ_CHECK(date == trimmed);
        return 0;
    }
    FUZZ_CHECK(date.size() == 8 && date[2] == '-' && date[5] == '-');
    if (IsDigitDate(date)) {
        glu::NormalizeDate(work);
        FUZZ_CHECK(work.WorkText == date);
    }
    return 0;
}
