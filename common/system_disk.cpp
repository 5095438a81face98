#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <system_error>

#include "common/console.h"
#include "common/disk.h"
#include "common/open_failure_text.h"

namespace glu {

namespace {

// A name no other file has: a random one needs no retries in practice, and an
// existing file of that name is never touched.
constexpr int NameAttempts = 16;

class SystemDiskFile final : public DiskFile {
  public:
    explicit SystemDiskFile(File file) : file_(std::move(file)) {}

    std::int64_t Length() const override { return file_.Length(); }
    std::size_t ReadAt(std::int64_t offset, std::span<char> buffer) const override {
        return file_.ReadAt(offset, buffer);
    }
    void WriteAt(std::int64_t offset, std::string_view bytes) override {
        file_.WriteAt(offset, bytes);
    }

  private:
    File file_;
};

std::string TemporaryNameBeside(const std::filesystem::path& path, std::uint64_t suffix) {
    std::string temporary = "." + path.filename().string() + ".tmp-" + std::to_string(suffix);
    return (path.parent_path() / temporary).string();
}

// The file a symbolic link names is the one replaced, so that the link stays.
std::filesystem::path ReplacedPath(const std::string& name) {
    std::error_code error;
    std::filesystem::path target = std::filesystem::canonical(name, error);
    return error ? std::filesystem::path(name) : target;
}

// The file system's reason from a write failure's message, which names the
// temporary file the user never asked for.
std::string WriteFailureReason(const std::string& message, const std::string& temporary) {
    const std::string prefix = "Cannot write " + temporary + ": ";
    return message.starts_with(prefix) ? message.substr(prefix.size()) : message;
}

int LocalYear(time_t seconds) {
    struct tm local {};
    if (::localtime_r(&seconds, &local) == nullptr) return 0;
    return local.tm_year + 1900;
}

class OperatingSystemDisk final : public Disk {
  public:
    int OpenFile(const std::string& name, FileAccess access, FileLock lock,
                 std::unique_ptr<DiskFile>& file) override {
        File opened;
        const int error = opened.Open(name, access, lock);
        if (error == 0) file = std::make_unique<SystemDiskFile>(std::move(opened));
        return error;
    }

    DiskEntry Examine(const std::string& name) override {
        struct stat status {};
        if (::stat(name.c_str(), &status) != 0) return {};
        const DiskEntry::Kind kind =
            S_ISREG(status.st_mode) ? DiskEntry::Kind::RegularFile : DiskEntry::Kind::Other;
        return {kind, LocalYear(status.st_mtime)};
    }

    int Rename(const std::string& from, const std::string& to) override {
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
            return OpenErrorNumber(to, errno);
        }
        return SyncDirectoryOf(to);
    }

    std::optional<std::string> ReplaceFile(const std::string& name,
                                           std::string_view bytes) override;

    std::vector<std::string> NamesStartingWith(const std::string& prefix) override {
        std::vector<std::string> names;
        const std::size_t separator = prefix.rfind('/');
        const std::string directoryPart =
            separator == std::string::npos ? "" : prefix.substr(0, separator + 1);
        const std::string namePart = prefix.substr(directoryPart.size());
        DIR* directory = ::opendir(directoryPart.empty() ? "." : directoryPart.c_str());
        if (directory == nullptr) return names;
        while (const dirent* entry = ::readdir(directory)) {
            const std::string_view fileName = entry->d_name;
            if (fileName.starts_with(namePart))
                names.push_back(directoryPart + std::string(fileName));
        }
        ::closedir(directory);
        return names;
    }
};

std::optional<std::string> OperatingSystemDisk::ReplaceFile(const std::string& name,
                                                            std::string_view bytes) {
    const std::filesystem::path target = ReplacedPath(name);
    std::error_code ignored;
    const std::filesystem::file_status existing = std::filesystem::status(target, ignored);
    if (std::filesystem::is_directory(existing)) return "is a directory";
    // A device or a FIFO is no file to put in place: it would be replaced by
    // one, so it is refused as every open of a data file refuses it.
    const bool exists = std::filesystem::exists(existing);
    if (exists && !std::filesystem::is_regular_file(existing)) {
        return OpenFailureReason(ErrorPathFileAccess);
    }
    std::random_device device;
    std::mt19937_64 random((static_cast<std::uint64_t>(device()) << 32) ^ device());
    File file;
    std::string temporary;
    for (int attempt = 0; attempt < NameAttempts && !file.IsOpen(); ++attempt) {
        temporary = TemporaryNameBeside(target, random());
        const int error = file.Open(temporary, FileAccess::RandomAccess);
        if (error != 0) return OpenFailureReason(error);
        if (file.Length() != 0) file.Close();
    }
    if (!file.IsOpen()) return "no free temporary name";
    try {
        file.WriteAt(0, bytes);
    } catch (const FatalError& failure) {
        file.Close();
        std::filesystem::remove(temporary, ignored);
        return WriteFailureReason(failure.what(), temporary);
    }
    file.Close();
    // Whoever could not read the file before cannot read it now.
    if (exists) std::filesystem::permissions(temporary, existing.permissions(), ignored);
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, ignored);
        return error.message();
    }
    // The new name is kept through a power cut once its directory is flushed.
    const int synced = SyncDirectoryOf(target.string());
    if (synced != 0) return OpenFailureReason(synced);
    return std::nullopt;
}

}  // namespace

Disk& SystemDisk() {
    // The operating system's disk holds no state of its own, so one serves every run.
    static OperatingSystemDisk disk;
    return disk;
}

}  // namespace glu
