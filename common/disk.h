// The disk as the data files see it: a few operations, each the unit that a
// crash can fall between. The record files, the diary and the output files
// reach the file system only through a Disk, so that tests can put an
// in-memory disk in its place, fail any operation and stop at any point.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_system.h"

namespace glu {

// An open file of a Disk. Each operation gives back the failure, naming its
// error number and the file, or nothing when it succeeded.
class DiskFile {
  public:
    virtual ~DiskFile() = default;

    [[nodiscard]] virtual FileResult Length(std::int64_t& length) const = 0;
    // Reads buffer.size() bytes at offset, fewer only at the end of the file,
    // and sets count to the count read.
    [[nodiscard]] virtual FileResult ReadAt(std::int64_t offset, std::span<char> buffer,
                                            std::size_t& count) const = 0;
    // Writes the bytes at offset; they are on the disk when it returns. A
    // write that fails may have landed part of its bytes, as a full disk
    // takes what it has room for: whoever needs whole records cuts the file
    // back (Truncate).
    [[nodiscard]] virtual FileResult WriteAt(std::int64_t offset, std::string_view bytes) = 0;
    // Makes the file length bytes long, on the disk when it returns.
    [[nodiscard]] virtual FileResult Truncate(std::int64_t length) = 0;
};

// What a name stands for on the disk. A symbolic link is Other, whatever it
// leads to.
struct DiskEntry {
    enum class Kind { Missing, RegularFile, Other, Failed };
    Kind kind = Kind::Missing;
    // The date of the last change, by the local calendar: the year in four
    // digits, the month and the day of the month from 1.
    int modificationYear = 0;
    int modificationMonth = 0;
    int modificationDay = 0;
    int errorNumber = 0;  // why the name could not be looked at, for Failed
};

class Disk {
  public:
    virtual ~Disk() = default;

    // Opens name as File::Open does: the open file in `file`.
    [[nodiscard]] virtual FileResult OpenFile(const std::string& name, FileAccess access,
                                              FileLock lock, std::unique_ptr<DiskFile>& file) = 0;
    // Opens for reading a file the user named, as File::OpenNamedInput does.
    [[nodiscard]] virtual FileResult OpenNamedInput(const std::string& name,
                                                    std::unique_ptr<DiskFile>& file) = 0;
    virtual DiskEntry Examine(const std::string& name) = 0;
    // Renames from to to and flushes the directory, so that the new name
    // survives a power cut. An existing file named to is never replaced: the
    // rename then fails.
    [[nodiscard]] virtual FileResult Rename(const std::string& from, const std::string& to) = 0;
    // Puts bytes in place as the whole of name: written to a new file beside
    // it in the same directory, flushed, renamed over it, the directory
    // flushed. A reader sees the old file or the new one, never a part, and a
    // failure leaves nothing behind. A link, device, FIFO or directory of
    // that name is refused. A failure names the file asked for, never the
    // temporary file beside it.
    [[nodiscard]] virtual FileResult ReplaceFile(const std::string& name,
                                                 std::string_view bytes) = 0;
    // Puts bytes in place as ReplaceFile does, the new file given the time of
    // the last change of the one it replaces before it takes the name: for a
    // file whose last change tells what it holds, which a crash at any point
    // must leave telling the same.
    [[nodiscard]] virtual FileResult ReplaceFileKeepingChangeTime(const std::string& name,
                                                                  std::string_view bytes) = 0;
    // Writes bytes as the whole of an output the user named. A name that is a
    // symbolic link, one the user made, or a FIFO or a character device
    // (/dev/null, a terminal) is written as a shell's ">" would write it: a
    // file is emptied and written in place, a FIFO or device written as it
    // stands, a link followed only as the system lets the user follow it. Any
    // other name is put in place as ReplaceFile puts it, after the stale
    // temporary files of the name are removed.
    [[nodiscard]] virtual FileResult WriteOutput(const std::string& name,
                                                 std::string_view bytes) = 0;
    // Removes the temporary files that a ReplaceFile of name ended before its
    // rename (a killed program) left beside it: those of its name pattern last
    // changed before this program started.
    [[nodiscard]] virtual FileResult RemoveStaleTemporaries(const std::string& name) = 0;
    // The names of the files whose names start with prefix (a data path and
    // the start of a file name), in no particular order. A directory that
    // cannot be read is a failure naming it, never a directory without files.
    [[nodiscard]] virtual FileResult NamesStartingWith(const std::string& prefix,
                                                       std::vector<std::string>& names) = 0;
};

}  // namespace glu
