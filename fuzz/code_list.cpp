// The user code list read from any bytes, in UTF-8 or Latin-1: at most 100
// entries, each a code of one or two characters and a description of at most
// 20 without TABs or trailing blanks. Any code of a record describes as one of
// the descriptions or as itself, and an entry's own code finds a description.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/text_encoding.h"
#include "data/code_list.h"
#include "fuzz/fuzz_support.h"

namespace {

bool IsDescription(const glu::CodeList& list, const std::u32string& text) {
    return std::any_of(list.Entries().begin(), list.Entries().end(),
                       [&](const glu::CodeListEntry& entry) { return entry.description == text; });
}

// Whether a code the record files can hold: their text is Latin-1.
bool IsLatin1(const std::u32string& code) {
    return std::all_of(code.begin(), code.end(), [](char32_t c) { return c < 256; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string code = input.ConsumeBytesAsString(2);
    glu::fuzz::WriteDataFile(glu::CodeListFileName, input.ConsumeRemainingBytesAsString());

    glu::CodeList list;
    FUZZ_CHECK(!list.LoadCodeList(glu::fuzz::DataDisk(), glu::fuzz::DataPath()));
    FUZZ_CHECK(list.Entries().size() <= glu::MaxCodeListEntries);
    for (const glu::CodeListEntry& entry : list.Entries()) {
        FUZZ_CHECK(entry.code.size() >= 1 && entry.code.size() <= 2);
        FUZZ_CHECK(entry.description.size() <= 20);
        FUZZ_CHECK(entry.description.find(U'\t') == std::u32string::npos);
        FUZZ_CHECK(entry.description.empty() || entry.description.back() != U' ');
        if (IsLatin1(entry.code)) {
            FUZZ_CHECK(IsDescription(list, list.DescribeCode(glu::Latin1Bytes(entry.code))));
        }
    }
    const std::u32string described = list.DescribeCode(code);
    if (list.Entries().empty()) {
        FUZZ_CHECK(described.empty());
    } else {
        FUZZ_CHECK(described == glu::Latin1Text(code) || IsDescription(list, described));
    }
    return 0;
}
