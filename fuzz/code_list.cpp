// The user code list read from any bytes: at most 100 entries, each a code of
// one or two characters and a description of at most 20 without TABs or
// trailing blanks. Any code describes as one of the descriptions or as
// itself, and an entry's own code finds a description.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/code_list.h"
#include "fuzz/fuzz_support.h"

namespace {

bool IsDescription(const glu::CodeList& list, const std::string& text) {
    return std::any_of(list.Entries().begin(), list.Entries().end(),
                       [&](const glu::CodeListEntry& entry) { return entry.description == text; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string code = input.ConsumeBytesAsString(2);
    glu::fuzz::WriteDataFile(glu::CodeListFileName, input.ConsumeRemainingBytesAsString());

    glu::CodeList list;
    list.LoadCodeList(glu::fuzz::DataPath());
    FUZZ_CHECK(list.Entries().size() <= glu::MaxCodeListEntries);
    for (const glu::CodeListEntry& entry : list.Entries()) {
        FUZZ_CHECK(entry.code.size() >= 1 && entry.code.size() <= 2);
        FUZZ_CHECK(entry.description.size() <= 20);
        FUZZ_CHECK(entry.description.find('\t') == std::string::npos);
        FUZZ_CHECK(entry.description.empty() || entry.description.back() != ' ');
        FUZZ_CHECK(IsDescription(list, list.DescribeCode(entry.code)));
    }
    const std::string described = list.DescribeCode(code);
    if (list.Entries().empty()) {
        FUZZ_CHECK(described.empty());
    } else {
        FUZZ_CHECK(described == code || IsDescription(list, described));
    }
    return 0;
}
