#include "common/file_system.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <system_error>
#include <utility>

#include "common/disk.h"
#include "common/text_encoding.h"

namespace glu {

namespace {

// The offsets are cast to off_t before each read and write; a narrower type would cut large ones
// and address the wrong place.
static_assert(sizeof(off_t) >= sizeof(std::int64_t), "record offsets need a 64-bit off_t");

constexpr std::size_t LineBlockSize = 64 * 1024;

// A file that appears and goes between the open and the exclusive create, as
// a file others remove from a shared directory might, is tried again this
// many times at most.
constexpr int CreateAttempts = 8;

// False also when the name does not exist or cannot be examined. A symbolic link to a directory
// counts as one.
bool IsDirectory(const std::string& name) {
    struct stat status {};
    return ::stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsSymbolicLink(const std::string& name) {
    struct stat status {};
    return ::lstat(name.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

}  // namespace

// "/data/GLU-USU.DAT" gives "/data", "/GLU-USU.DAT" gives "/" and a bare "GLU-USU.DAT" gives ".",
// so the result can be passed to a system call in each case.
std::string DirectoryOf(const std::string& name) {
    const std::size_t separator = name.rfind('/');
    if (separator == std::string::npos) return ".";
    if (separator == 0) return "/";
    return name.substr(0, separator);
}

int ErrorNumberOf(const std::string& name, int error) {
    switch (error) {
        case ENOENT:
            return IsDirectory(DirectoryOf(name)) ? ErrorFileNotFound : ErrorPathNotFound;
        case ELOOP:
            // The name itself is a link, which a data file never is.
            return IsSymbolicLink(name) ? ErrorPathFileAccess : ErrorPathNotFound;
        case ENOTDIR:
            return ErrorPathNotFound;
        case EACCES:
        case EPERM:
            return ErrorPermissionDenied;
        case EMFILE:
        case ENFILE:
            return ErrorTooManyFiles;
        case ENOSPC:
        case EDQUOT:
            return ErrorDiskFull;
        case EIO:
            return ErrorDeviceIo;
        case ENAMETOOLONG:
        case EINVAL:
            return ErrorBadFileName;
        case ENXIO:
        case ENODEV:
            return ErrorDeviceUnavailable;
        default:
            return ErrorPathFileAccess;
    }
}

// The mode matters only with O_CREAT. On failure errno still holds the reason, and callers read it
// right after the call.
int OpenWithFlags(const std::string& name, int flags, mode_t mode = 0) {
    int descriptor;
    do {
        descriptor = ::open(name.c_str(), flags, mode);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

namespace {

// Opens the file; random access creates it when it is missing, and `created`
// tells whether this open made it. A name that is a link fails with ELOOP
// unless links are followed; a dangling one too, as the exclusive create
// never follows one.
int OpenDescriptor(const std::string& name, FileAccess access, bool followLinks, bool& created) {
    // O_NONBLOCK keeps a FIFO in place of a data file from hanging the open;
    // it is cleared again once the file is known to be a regular one.
    const int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (followLinks ? 0 : O_NOFOLLOW);
    const int create = flags | O_RDWR | O_CREAT | O_EXCL;
    created = false;
    switch (access) {
        case FileAccess::Read:
            return OpenWithFlags(name, flags | O_RDONLY);
        case FileAccess::NewFile: {
            const int made = OpenWithFlags(name, create, NewFileMode(name));
            created = made >= 0;
            return made;
        }
        case FileAccess::RandomAccess:
            break;
    }
    for (int attempt = 0; attempt < CreateAttempts; ++attempt) {
        const int descriptor = OpenWithFlags(name, flags | O_RDWR);
        if (descriptor >= 0 || errno != ENOENT) return descriptor;
        const int made = OpenWithFlags(name, create, NewFileMode(name));
        if (made >= 0 || errno != EEXIST) {
            created = made >= 0;
            return made;
        }
    }
    return -1;  // errno is EEXIST: the name never stayed a file or stayed missing
}

}  // namespace

FileResult SyncDirectoryOf(const std::string& name) {
    const int descriptor = OpenWithFlags(DirectoryOf(name), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return FileFailure{ErrorNumberOf(name, errno), name};
    int result;
    do {
        result = ::fsync(descriptor);
    } while (result != 0 && errno == EINTR);
    const int error = result == 0 ? 0 : ErrorNumberOf(name, errno);
    ::close(descriptor);
    if (error != 0) return FileFailure{error, name};
    return std::nullopt;
}

namespace {

// Returns 0 when the open file is a regular file, made blocking and locked as
// asked, else the error number. A file to be written must have no other name:
// a hard link that another user made in the directory to a file of the
// user's outside it would be written as surely as a symbolic link.
int PrepareDescriptor(int descriptor, const std::string& name, FileAccess access, FileLock lock) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return ErrorNumberOf(name, errno);
    if (!S_ISREG(status.st_mode)) return ErrorPathFileAccess;
    if (access != FileAccess::Read && status.st_nlink > 1) return ErrorPathFileAccess;
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return ErrorNumberOf(name, errno);
    }
    if (lock == FileLock::None) return 0;
    int result;
    do {
        result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return 0;
    return errno == EWOULDBLOCK ? ErrorFileAlreadyOpen : ErrorNumberOf(name, errno);
}

}  // namespace

// Group access is given only when the directory is writable for its group but not for everyone:
// 0770 leads to 0660, while 0755 and 0777 lead to 0600. A directory that cannot be examined also
// gives 0600.
unsigned NewFileMode(const std::string& name) {
    struct stat directory {};
    if (::stat(DirectoryOf(name).c_str(), &directory) != 0) return S_IRUSR | S_IWUSR;
    const bool shared = (directory.st_mode & S_IWGRP) != 0 && (directory.st_mode & S_IWOTH) == 0;
    return shared ? S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP : S_IRUSR | S_IWUSR;
}

// The source is left with -1, so its destructor closes nothing and the descriptor keeps a single
// owner.
File::File(File&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), name_(std::move(other.name_)) {}

File& File::operator=(File&& other) noexcept {
    // Moving a file onto itself would otherwise close the very descriptor it is meant to keep.
    if (this != &other) {
        Close();
        descriptor_ = std::exchange(other.descriptor_, -1);
        name_ = std::move(other.name_);
    }
    return *this;
}

File::~File() {
    Close();
}

FileResult File::Open(const std::string& name, FileAccess access, FileLock lock) {
    return OpenFile(name, access, lock, Links::Refused);
}

FileResult File::OpenNamedInput(const std::string& name) {
    return OpenFile(name, FileAccess::Read, FileLock::None, Links::Followed);
}

FileResult File::OpenFile(const std::string& name, FileAccess access, FileLock lock, Links links) {
    Close();
    // A NUL would end the name early and open some other file.
    if (name.empty() || name.find('\0') != std::string::npos) {
        return FileFailure{ErrorBadFileName, name};
    }
    bool created = false;
    const int descriptor = OpenDescriptor(name, access, links == Links::Followed, created);
    if (descriptor < 0) return FileFailure{ErrorNumberOf(name, errno), name};
    const int error = PrepareDescriptor(descriptor, name, access, lock);
    if (error != 0) {
        ::close(descriptor);
        return FileFailure{error, name};
    }
    // A data file's name is flushed with its directory when this open made
    // it, so the days written into it survive a power cut as the days of a
    // file that was there before do. A directory that cannot be flushed fails
    // the open, as a record that cannot be flushed fails its write, and the
    // new file goes again.
    if (created && access == FileAccess::RandomAccess) {
        if (FileResult flushFailure = SyncDirectoryOf(name)) {
            ::close(descriptor);
            ::unlink(name.c_str());
            return flushFailure;
        }
    }
    descriptor_ = descriptor;
    name_ = name;
    return std::nullopt;
}

// Can be called repeatedly: the descriptor is set to -1, and a second call finds nothing to close.
void File::Close() {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
    name_.clear();
}

FileResult File::Length(std::int64_t& length) const {
    length = 0;
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0) return Failed(errno);
    length = status.st_size;
    return std::nullopt;
}

FileResult File::ReadAt(std::int64_t offset, std::span<char> buffer, std::size_t& count) const {
    count = 0;
    while (count < buffer.size()) {
        const ssize_t read = ::pread(descriptor_, buffer.data() + count, buffer.size() - count,
                                     static_cast<off_t>(offset + count));
        if (read < 0) {
            if (errno == EINTR) continue;
            return Failed(errno);
        }
        if (read == 0) break;
        count += static_cast<std::size_t>(read);
    }
    return std::nullopt;
}

FileResult File::WriteAt(std::int64_t offset, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::pwrite(descriptor_, bytes.data() + done, bytes.size() - done,
                                       static_cast<off_t>(offset + done));
        if (count < 0) {
            if (errno == EINTR) continue;
            return Failed(errno);
        }
        if (count == 0) return Failed(ENOSPC);
        done += static_cast<std::size_t>(count);
    }
    return Flush();
}

FileResult File::Truncate(std::int64_t length) {
    int result;
    do {
        result = ::ftruncate(descriptor_, static_cast<off_t>(length));
    } while (result != 0 && errno == EINTR);
    if (result != 0) return Failed(errno);
    return Flush();
}

FileResult File::Flush() {
    int result;
    do {
        result = ::fsync(descriptor_);
    } while (result != 0 && errno == EINTR);
    if (result != 0) return Failed(errno);
    return std::nullopt;
}

FileResult File::SetMode(unsigned mode) {
    if (::fchmod(descriptor_, static_cast<mode_t>(mode)) != 0) return Failed(errno);
    return std::nullopt;
}

FileResult File::SetChangeTime(std::int64_t seconds, long nanoseconds) {
    // The time of last access is left as it is.
    const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), nanoseconds}};
    if (::futimens(descriptor_, times) != 0 || ::fsync(descriptor_) != 0) return Failed(errno);
    return std::nullopt;
}

FileFailure File::Failed(int systemError) const {
    // "Any other failure" says little: the system's own words say more.
    const int number = ErrorNumberOf(name_, systemError);
    return FileFailure{
        number, name_,
        number == ErrorPathFileAccess ? std::generic_category().message(systemError) : ""};
}

TextLineReader::TextLineReader() = default;

TextLineReader::~TextLineReader() = default;

FileResult TextLineReader::Open(Disk& disk, const std::string& name) {
    file_.reset();
    fileOffset_ = 0;
    buffer_.clear();
    position_ = 0;
    return disk.OpenFile(name, FileAccess::Read, FileLock::None, file_);
}

FileResult TextLineReader::FillBuffer(bool& filled) {
    buffer_.resize(LineBlockSize);
    std::size_t count = 0;
    FileResult failure = file_->ReadAt(fileOffset_, buffer_, count);
    buffer_.resize(count);
    fileOffset_ += static_cast<std::int64_t>(count);
    position_ = 0;
    filled = count > 0;
    return failure;
}

FileResult TextLineReader::ReadLine(std::string& line, std::size_t maxLength, bool& read) {
    line.clear();
    read = false;
    if (file_ == nullptr) return std::nullopt;
    // One character more than asked is kept, to see the CR of a CR LF.
    const std::size_t kept =
        maxLength < std::numeric_limits<std::size_t>::max() ? maxLength + 1 : maxLength;
    std::size_t length = 0;
    bool started = false;
    bool ended = false;
    while (!ended) {
        if (position_ == buffer_.size()) {
            bool filled = false;
            if (FileResult failure = FillBuffer(filled)) return failure;
            if (!filled) break;
        }
        started = true;
        const auto begin = buffer_.begin() + static_cast<std::ptrdiff_t>(position_);
        const auto newline = std::find(begin, buffer_.end(), '\n');
        const auto count = static_cast<std::size_t>(newline - begin);
        if (length < kept)
            line.append(begin, begin + static_cast<std::ptrdiff_t>(std::min(count, kept - length)));
        length += count;
        position_ += count;
        ended = newline != buffer_.end();
        if (ended) ++position_;
    }
    if (!started) return std::nullopt;
    if (line.size() == length && !line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > maxLength) line.resize(maxLength);
    read = true;
    return std::nullopt;
}

FileResult TextLineReader::ReadTextLine(std::u32string& line, std::size_t maxCharacters,
                                        bool& read) {
    line.clear();
    constexpr std::size_t unbounded = std::numeric_limits<std::size_t>::max();
    const std::size_t maxBytes = maxCharacters < unbounded / MaxUtf8CharacterBytes
                                     ? maxCharacters * MaxUtf8CharacterBytes
                                     : unbounded;
    std::string bytes;
    if (FileResult failure = ReadLine(bytes, maxBytes, read)) return failure;
    if (!read) return std::nullopt;
    // Enough bytes for the characters asked for are read; a character the
    // cut went through is no sign of another encoding.
    std::string_view kept = bytes;
    if (bytes.size() == maxBytes) kept.remove_suffix(CutUtf8CharacterLength(kept));
    line = DecodeText(IsValidUtf8(kept) ? kept : std::string_view(bytes));
    if (line.size() > maxCharacters) line.resize(maxCharacters);
    return std::nullopt;
}

}  // namespace glu
