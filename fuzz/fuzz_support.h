// What the fuzz targets share: a check that stops the fuzzer with the rule an
// input broke (libFuzzer then keeps the input as a crash), and a data
// directory of the process's own for the targets that read files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/system_disk.h"
#include "testing/program_runner.h"

#define FUZZ_CHECK(condition)                                                            \
    do {                                                                                 \
        if (!(condition)) {                                                              \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                \
        }                                                                                \
    } while (false)

namespace glu::fuzz {

inline std::string_view BytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The directory with its trailing "/", removed when the process ends.
inline const std::string& DataPath() {
    static const testing::TempDirectory directory;
    return directory.Path();
}

// The real disk of that directory.
inline Disk& DataDisk() {
    static OperatingSystemDisk disk;
    return disk;
}

inline void WriteDataFile(std::string_view name, std::string_view bytes) {
    testing::WriteWholeFile(DataPath() + std::string(name), bytes);
}

inline std::string ReadDataFile(std::string_view name) {
    return testing::ReadWholeFile(DataPath() + std::string(name));
}

// What glu-export says on standard error besides the CSV: nothing, or the
// one line that counts the damaged fields it wrote as stored.
inline bool IsExportNote(std::string_view err) {
    return err.empty() ||
           (err.starts_with("glu-export: ") && err.ends_with(" written as stored\n") &&
            err.find('\n') == err.size() - 1);
}

}  // namespace glu::fuzz
