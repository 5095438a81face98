// Test support for the record file tests: a fresh data directory under the
// test's temporary directory, removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace glu {

// Owns one directory for its lifetime: the constructor creates it, the destructor deletes it, and
// the methods between take file names relative to it.
class ScratchDirectory {
  public:
    ScratchDirectory() {
        std::string pattern = testing::TempDir() + "glu-data-XXXXXX";
        // mkdtemp replaces the X characters in place with a unique suffix, so it needs the
        // writable buffer and path_ is set only afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create " << pattern;
        path_ = pattern + "/";
    }
    // Not copyable, since the first copy destroyed would delete the directory the other still
    // uses.
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    ~ScratchDirectory() {
        // With an error code a failed removal does not throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    // The data path: the directory with its trailing separator.
    const std::string& DataPath() const { return path_; }
    std::string FileName(std::string_view name) const { return path_ + std::string(name); }

    std::string ReadFile(std::string_view name) const {
        // Binary, so CR LF record ends arrive unchanged. A missing file reads as empty.
        std::ifstream in(FileName(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void WriteFile(std::string_view name, std::string_view bytes) const {
        std::ofstream out(FileName(name), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    bool Exists(std::string_view name) const {
        // The link itself is examined, so a dangling symbolic link counts as existing.
        return std::filesystem::exists(std::filesystem::symlink_status(FileName(name)));
    }

    std::uintmax_t FileSize(std::string_view name) const {
        return std::filesystem::file_size(FileName(name));
    }

    // Cuts the file or extends it with zero bytes; the file must exist, or this throws.
    void ResizeFile(std::string_view name, std::uintmax_t size) const {
        std::filesystem::resize_file(FileName(name), size);
    }

  private:
    std::string path_;
};

}  // namespace glu
