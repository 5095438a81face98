// Test support for the tests of the data files: a fresh data directory, removed
// with everything in it afterwards, and the file operations the tests use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "testing/program_runner.h"

namespace glu {

class ScratchDirectory {
  public:
    // The data path: the directory with its trailing separator.
    const std::string& DataPath() const { return directory_.Path(); }
    std::string FileName(std::string_view name) const { return DataPath() + std::string(name); }

    std::string ReadFile(std::string_view name) const {
        return testing::ReadWholeFile(FileName(name));
    }

    void WriteFile(std::string_view name, std::string_view bytes) const {
        testing::WriteWholeFile(FileName(name), bytes);
    }

    bool Exists(std::string_view name) const {
        return std::filesystem::exists(std::filesystem::symlink_status(FileName(name)));
    }

    std::uintmax_t FileSize(std::string_view name) const {
        return std::filesystem::file_size(FileName(name));
    }

    void ResizeFile(std::string_view name, std::uintmax_t size) const {
        std::filesystem::resize_file(FileName(name), size);
    }

  private:
    testing::TempDirectory directory_;
};

}  // namespace glu
