// The files of the platform layer: the data files opened for random access or
// for reading, read and written at byte offsets, and text files read line by
// line. Every operation that can fail gives back a FileFailure with the error
// number of the system's error, which the file-open error screen shows.
//
// A data directory may be one that others can write to (a family's shared
// diary), so a file of it is never opened through a symbolic link and must be
// a regular file: a link, FIFO, device or directory in its place is refused
// with 75, a dangling link at once, and a file to be written must have no
// other name (no hard link). Only an input the user names himself is read
// through a link, as a shell's "<" would read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/file_failure.h"

namespace glu {

class Disk;
class DiskFile;

// A data file is named by the data path as a plain prefix, so its directory
// is whatever comes before the last separator.
std::string DirectoryOf(const std::string& name);

// The error number of a failed operation on name, from the system's error.
int ErrorNumberOf(const std::string& name, int systemError);

// Flushes the directory that holds name, so that names made or changed in it
// survive a power cut.
[[nodiscard]] FileResult SyncDirectoryOf(const std::string& name);

enum class FileAccess {
    Read,          // an existing file, read only
    RandomAccess,  // read and written; created empty when missing
    // Read and written; made by this open, which any file of the name fails. It
    // is a temporary that a rename puts in place, and the rename flushes the
    // directory, so its own name is not flushed.
    NewFile,
};

// A program that writes a data file holds it locked, so that a second writer
// is refused while readers go on.
enum class FileLock { None, Exclusive };

// An open regular file; closed when the object goes.
class File {
  public:
    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    ~File();

    // Closes the file held, then opens name. On a failure the object holds no file.
    [[nodiscard]] FileResult Open(const std::string& name, FileAccess access,
                                  FileLock lock = FileLock::None);
    // Opens for reading a file the user named, through a symbolic link as a
    // shell's "<" would; it must still lead to a regular file.
    [[nodiscard]] FileResult OpenNamedInput(const std::string& name);
    void Close();

    bool IsOpen() const { return descriptor_ >= 0; }
    const std::string& Name() const { return name_; }

    [[nodiscard]] FileResult Length(std::int64_t& length) const;
    // Reads buffer.size() bytes at offset, fewer only at the end of the file,
    // and sets count to the count read.
    [[nodiscard]] FileResult ReadAt(std::int64_t offset, std::span<char> buffer,
                                    std::size_t& count) const;
    // Writes the bytes at offset and flushes them to the disk before it
    // returns. A write that fails may have landed part of its bytes (a full
    // disk takes what it has room for).
    [[nodiscard]] FileResult WriteAt(std::int64_t offset, std::string_view bytes);
    // Makes the file length bytes long and flushes it to the disk.
    [[nodiscard]] FileResult Truncate(std::int64_t length);
    // Gives the open file these permission bits (a replaced file's, kept).
    [[nodiscard]] FileResult SetMode(unsigned mode);
    // Gives the open file this time of last change (a replaced file's, kept),
    // in seconds and nanoseconds since the epoch, and flushes it to the disk.
    [[nodiscard]] FileResult SetChangeTime(std::int64_t seconds, long nanoseconds);

  private:
    enum class Links { Refused, Followed };

    [[nodiscard]] FileResult OpenFile(const std::string& name, FileAccess access, FileLock lock,
                                      Links links);
    [[nodiscard]] FileResult Flush();
    FileFailure Failed(int systemError) const;

    int descriptor_ = -1;
    std::string name_;
};

// The permissions a file is created with: its owner's only, as health data
// should be, or its group's as well when the directory it is made in is
// writable by its group (a directory a family shares) and not by everyone.
// The umask may take more away; a file that exists keeps its own.
unsigned NewFileMode(const std::string& name);

// Reads a text file of a Disk line by line without holding more than a block
// of it and the part of the line asked for.
class TextLineReader {
  public:
    TextLineReader();
    ~TextLineReader();

    [[nodiscard]] FileResult Open(Disk& disk, const std::string& name);
    // The next line without its line end (LF, or CR LF), cut to maxLength
    // characters; `read` is false at the end of the file.
    [[nodiscard]] FileResult ReadLine(std::string& line, std::size_t maxLength, bool& read);
    // The next line as text that people write (DecodeText, each line read on
    // its own), cut to maxCharacters characters.
    [[nodiscard]] FileResult ReadTextLine(std::u32string& line, std::size_t maxCharacters,
                                          bool& read);

  private:
    [[nodiscard]] FileResult FillBuffer(bool& filled);

    std::unique_ptr<DiskFile> file_;
    std::int64_t fileOffset_ = 0;
    std::vector<char> buffer_;
    std::size_t position_ = 0;
};

}  // namespace glu
