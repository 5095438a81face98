#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string_view>
#include <system_error>

#include "common/system_disk.h"
#include "common/text.h"

namespace glu {

namespace {

// A name no other file has: a random one needs no retries in practice, and an
// existing file of that name is never touched.
constexpr int NameAttempts = 16;

constexpr const char* NoOutputFile = "leads to no file, FIFO or character device";

class SystemDiskFile final : public DiskFile {
  public:
    explicit SystemDiskFile(File file) : file_(std::move(file)) {}

    FileResult Length(std::int64_t& length) const override { return file_.Length(length); }
    FileResult ReadAt(std::int64_t offset, std::span<char> buffer,
                      std::size_t& count) const override {
        return file_.ReadAt(offset, buffer, count);
    }
    FileResult WriteAt(std::int64_t offset, std::string_view bytes) override {
        return file_.WriteAt(offset, bytes);
    }
    FileResult Truncate(std::int64_t length) override { return file_.Truncate(length); }

  private:
    File file_;
};

// The temporary file of a replace is named for the file it will become:
// ".GLUP-DEM.YR.tmp-" and a number, in the same directory, so that the rename
// never leaves it and a later run knows a leftover by its name.
std::string TemporaryPrefix(const std::string& name) {
    const std::size_t separator = name.rfind('/');
    const std::size_t start = separator == std::string::npos ? 0 : separator + 1;
    return name.substr(0, start) + "." + name.substr(start) + ".tmp-";
}

bool IsTemporaryOf(std::string_view candidate, std::string_view prefix) {
    if (!candidate.starts_with(prefix) || candidate.size() == prefix.size()) return false;
    candidate.remove_prefix(prefix.size());
    return IsDigits(candidate);
}

// A failure of the temporary file beside name is told of name, the file the
// user asked for.
FileFailure FailureOf(const std::string& name, FileFailure failure) {
    failure.fileName = name;
    return failure;
}

// A failure in the system's own words, which say more than its number here.
FileFailure SystemFailure(const std::string& name, int error) {
    return FileFailure{ErrorNumberOf(name, error), name, std::generic_category().message(error)};
}

// The entry of a regular file or another kind, with its date of last change
// by the local calendar (none when the calendar cannot give one).
DiskEntry EntryOf(const struct stat& status) {
    DiskEntry entry;
    entry.kind = S_ISREG(status.st_mode) ? DiskEntry::Kind::RegularFile : DiskEntry::Kind::Other;
    struct tm local {};
    if (::localtime_r(&status.st_mtime, &local) != nullptr) {
        entry.modificationYear = local.tm_year + 1900;
        entry.modificationMonth = local.tm_mon + 1;
        entry.modificationDay = local.tm_mday;
    }
    return entry;
}

timespec Now() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

bool ChangedBefore(const struct stat& status, const timespec& moment) {
    const timespec& changed = status.st_mtim;
    return changed.tv_sec < moment.tv_sec ||
           (changed.tv_sec == moment.tv_sec && changed.tv_nsec < moment.tv_nsec);
}

bool IsSymbolicLink(const std::string& name) {
    struct stat status {};
    return ::lstat(name.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// Whether the output the user named is a FIFO or a character device (a
// terminal, /dev/null): written directly, as the shell's ">" writes it, since
// no file can be put in its place.
bool IsStreamOutput(const std::string& name) {
    struct stat status {};
    return ::lstat(name.c_str(), &status) == 0 &&
           (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode));
}

// Opens an output as a shell's ">" opens it, following a link with the checks
// the system makes of every link it follows (a link in a sticky directory made
// by another user is refused), then writes it: a regular file emptied and
// written in place, a FIFO or a character device written as it stands (a FIFO
// waits for its reader, as the shell does). Nothing else is written.
FileResult WriteAsTheShellWould(const std::string& name, std::string_view bytes) {
    int descriptor;
    do {
        descriptor =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) return SystemFailure(name, errno);
    struct stat status {};
    FileResult failure;
    bool regular = false;
    if (::fstat(descriptor, &status) != 0) {
        failure = SystemFailure(name, errno);
    } else if (S_ISREG(status.st_mode)) {
        regular = true;
        if (::ftruncate(descriptor, 0) != 0) failure = SystemFailure(name, errno);
    } else if (!S_ISFIFO(status.st_mode) && !S_ISCHR(status.st_mode)) {
        failure = FileFailure{ErrorPathFileAccess, name, NoOutputFile};
    }
    for (std::size_t done = 0; !failure && done < bytes.size();) {
        const ssize_t count = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            failure = SystemFailure(name, count < 0 ? errno : ENOSPC);
        } else {
            done += static_cast<std::size_t>(count);
        }
    }
    // A pipe or a device has nothing to flush to a disk.
    if (!failure && regular && ::fsync(descriptor) != 0) failure = SystemFailure(name, errno);
    ::close(descriptor);
    return failure;
}

}  // namespace

OperatingSystemDisk::OperatingSystemDisk() : started_(Now()) {}

FileResult OperatingSystemDisk::OpenFile(const std::string& name, FileAccess access, FileLock lock,
                                         std::unique_ptr<DiskFile>& file) {
    File opened;
    if (FileResult failure = opened.Open(name, access, lock)) return failure;
    file = std::make_unique<SystemDiskFile>(std::move(opened));
    return std::nullopt;
}

FileResult OperatingSystemDisk::OpenNamedInput(const std::string& name,
                                               std::unique_ptr<DiskFile>& file) {
    File opened;
    if (FileResult failure = opened.OpenNamedInput(name)) return failure;
    file = std::make_unique<SystemDiskFile>(std::move(opened));
    return std::nullopt;
}

DiskEntry OperatingSystemDisk::Examine(const std::string& name) {
    struct stat status {};
    if (::lstat(name.c_str(), &status) != 0) {
        if (errno == ENOENT) return {};
        DiskEntry failed;
        failed.kind = DiskEntry::Kind::Failed;
        failed.errorNumber = ErrorNumberOf(name, errno);
        return failed;
    }
    return EntryOf(status);
}

FileResult OperatingSystemDisk::Rename(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        return FileFailure{ErrorNumberOf(to, errno), to};
    }
    return SyncDirectoryOf(to);
}

FileResult OperatingSystemDisk::WriteOutput(const std::string& name, std::string_view bytes) {
    if (IsSymbolicLink(name) || IsStreamOutput(name)) return WriteAsTheShellWould(name, bytes);
    if (FileResult failure = RemoveStaleTemporaries(name)) {
        // The output is named already; a leftover that stays is named too.
        if (failure->fileName == DirectoryOf(name)) return FileFailure{failure->errorNumber, name};
        return FileFailure{failure->errorNumber, name, FailureMessage(*failure)};
    }
    return ReplaceFile(name, bytes);
}

FileResult OperatingSystemDisk::NamesStartingWith(const std::string& prefix,
                                                  std::vector<std::string>& names) {
    names.clear();
    const std::size_t separator = prefix.rfind('/');
    const std::string directoryPart =
        separator == std::string::npos ? "" : prefix.substr(0, separator + 1);
    const std::string namePart = prefix.substr(directoryPart.size());
    const std::string directoryName = DirectoryOf(prefix);
    DIR* directory = ::opendir(directoryName.c_str());
    if (directory == nullptr) return FileFailure{ErrorNumberOf(prefix, errno), directoryName};
    // The end of the listing and a failure of it look alike but for errno.
    errno = 0;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string_view fileName = entry->d_name;
        if (fileName.starts_with(namePart)) names.push_back(directoryPart + std::string(fileName));
        errno = 0;
    }
    const int error = errno;
    ::closedir(directory);
    if (error != 0) {
        names.clear();
        return FileFailure{ErrorNumberOf(prefix, error), directoryName};
    }
    return std::nullopt;
}

FileResult OperatingSystemDisk::ReplaceFile(const std::string& name, std::string_view bytes) {
    return PutInPlace(name, bytes, ChangeTime::New);
}

FileResult OperatingSystemDisk::ReplaceFileKeepingChangeTime(const std::string& name,
                                                             std::string_view bytes) {
    return PutInPlace(name, bytes, ChangeTime::Kept);
}

FileResult OperatingSystemDisk::PutInPlace(const std::string& name, std::string_view bytes,
                                           ChangeTime changeTime) {
    struct stat existing {};
    const bool exists = ::lstat(name.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT) return SystemFailure(name, errno);
    if (exists && S_ISLNK(existing.st_mode)) {
        return FileFailure{ErrorPathFileAccess, name, "is a symbolic link"};
    }
    if (exists && S_ISDIR(existing.st_mode)) {
        return FileFailure{ErrorPathFileAccess, name, "is a directory"};
    }
    // A device or a FIFO is no file to put in place: it would be replaced by
    // one, so it is refused as every open of a data file refuses it.
    if (exists && !S_ISREG(existing.st_mode)) return FileFailure{ErrorPathFileAccess, name};
    std::random_device device;
    std::mt19937_64 random((static_cast<std::uint64_t>(device()) << 32) ^ device());
    const std::string prefix = TemporaryPrefix(name);
    File file;
    std::string temporary;
    for (int attempt = 0; attempt < NameAttempts && !file.IsOpen(); ++attempt) {
        temporary = prefix + std::to_string(random());
        FileResult failure = file.Open(temporary, FileAccess::NewFile);
        // Only a name that is taken is worth another.
        if (failure && Examine(temporary).kind == DiskEntry::Kind::Missing) {
            return FailureOf(name, *failure);
        }
    }
    if (!file.IsOpen()) return FileFailure{ErrorPathFileAccess, name, "no free temporary name"};
    std::error_code ignored;
    // Whoever could not read the file before cannot read it now; set before
    // the bytes, so that their flush takes the mode with them.
    FileResult failure = exists ? file.SetMode(existing.st_mode & 07777) : std::nullopt;
    if (!failure) failure = file.WriteAt(0, bytes);
    // Set last, as any write would set it again.
    if (!failure && exists && changeTime == ChangeTime::Kept) {
        failure = file.SetChangeTime(existing.st_mtim.tv_sec, existing.st_mtim.tv_nsec);
    }
    file.Close();
    if (failure) {
        std::filesystem::remove(temporary, ignored);
        return FailureOf(name, *failure);
    }
    if (::rename(temporary.c_str(), name.c_str()) != 0) {
        const int error = errno;
        std::filesystem::remove(temporary, ignored);
        return SystemFailure(name, error);
    }
    // The new name is kept through a power cut once its directory is flushed.
    if (FileResult synced = SyncDirectoryOf(name)) return FailureOf(name, *synced);
    return std::nullopt;
}

FileResult OperatingSystemDisk::RemoveStaleTemporaries(const std::string& name) {
    const std::string prefix = TemporaryPrefix(name);
    std::vector<std::string> names;
    if (auto failure = NamesStartingWith(prefix, names)) return failure;
    for (const std::string& candidate : names) {
        if (!IsTemporaryOf(candidate, prefix)) continue;
        struct stat status {};
        // One that went meanwhile is gone as well as removed.
        if (::lstat(candidate.c_str(), &status) != 0 || !ChangedBefore(status, started_)) continue;
        if (::unlink(candidate.c_str()) != 0 && errno != ENOENT) {
            return FileFailure{ErrorNumberOf(candidate, errno), candidate};
        }
    }
    return std::nullopt;
}

Disk& SystemDisk() {
    // The operating system's disk holds only the moment the program started,
    // so one serves the whole run.
    static OperatingSystemDisk disk;
    return disk;
}

}  // namespace glu
