// ReadNumber on any text: the value stays within its limits, reading stops
// where the number ends (nothing after the text, nor a leading blank, changes
// it), and a number as the programs print it reads back as itself.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "common/dates.h"
#include "common/print_format.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr long Limit = 999'999'999;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const long printed = input.ConsumeIntegralInRange<long>(-Limit, Limit);
    FUZZ_CHECK(glu::ReadNumber(glu::FormatNumber(printed)) == printed);
    FUZZ_CHECK(glu::ReadNumber(std::to_string(printed)) == printed);

    // The rest of the input in a buffer of its own length, so that
    // AddressSanitizer catches a read past its end.
    const std::string text = input.ConsumeRemainingBytesAsString();
    const std::unique_ptr<char[]> exact(new char[text.size()]);
    std::memcpy(exact.get(), text.data(), text.size());
    const long value = glu::ReadNumber(std::string_view(exact.get(), text.size()));
    FUZZ_CHECK(value >= -Limit && value <= Limit);
    FUZZ_CHECK(glu::ReadNumber(text + "x") == value);
    FUZZ_CHECK(glu::ReadNumber(" " + text) == value);
    return 0;
}
