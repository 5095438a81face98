// A disk held in memory for the tests: files, their locks and renames behave
// as on a local file system, a directory or a device in a file's place is
// answered as the real disk answers it, and any operation can be made to fail
// (as SQLite's test file system fails them: once or from then on, a read or a
// change, a full disk or an I/O error) or the disk made to stop dead at it as
// a killed program or a power cut would leave it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/disk.h"

namespace glu::testing {

// A fault put on the disk: the at-th operation of its kind from now on fails
// with errorNumber and changes nothing, but for a torn write; a persistent
// fault fails every one after it too. With a file name, only the operations
// on that file count.
struct DiskFault {
    enum class On {
        // An open that creates a file, a write, a cut, a rename, a replace;
        // a full disk fails no cut that shortens a file, which needs no room.
        Changes,
        Reads,  // a read of an open file's bytes
    };
    On on = On::Changes;
    int at = 1;
    int errorNumber = ErrorDeviceIo;  // or ErrorDiskFull
    bool persistent = false;
    std::string fileName = {};
    // A write that fails lands its first tornBytes bytes before it fails, as
    // a full disk takes what it has room for.
    std::size_t tornBytes = 0;
};

class MemoryDisk final : public Disk {
  public:
    // Thrown by the operation at which the disk stops, and by every one after it.
    struct Stopped {};

    FileResult OpenFile(const std::string& name, FileAccess access, FileLock lock,
                        std::unique_ptr<DiskFile>& file) override;
    DiskEntry Examine(const std::string& name) override;
    // A memory disk holds no links: a named input is a file like any other.
    FileResult OpenNamedInput(const std::string& name, std::unique_ptr<DiskFile>& file) override {
        return OpenFile(name, FileAccess::Read, FileLock::None, file);
    }
    FileResult Rename(const std::string& from, const std::string& to) override;
    FileResult ReplaceFile(const std::string& name, std::string_view bytes) override;
    FileResult ReplaceFileKeepingChangeTime(const std::string& name,
                                            std::string_view bytes) override;
    // Nor does its replace leave a temporary file.
    FileResult WriteOutput(const std::string& name, std::string_view bytes) override {
        return ReplaceFile(name, bytes);
    }
    FileResult RemoveStaleTemporaries(const std::string&) override { return std::nullopt; }
    FileResult NamesStartingWith(const std::string& prefix,
                                 std::vector<std::string>& names) override;

    // The operations that change the disk are counted from 1.
    int ChangeCount() const { return changeCount_; }
    // Replaces any fault set before; the count of operations it failed starts at 0.
    void SetFault(DiskFault fault);
    int FaultsHit() const { return faultsHit_; }
    // The disk stops at change `number`: a write lands only its first
    // tornBytes bytes, any other change does not happen, and every operation
    // from then on throws Stopped. Restart() brings the disk back as it was
    // left, with no file open, no lock held and no fault.
    void StopAtChange(int number, std::size_t tornBytes = 0) {
        stopAt_ = number;
        tornBytes_ = tornBytes;
    }
    void Restart();
    bool HasStopped() const { return stopped_; }

    // Every listing from now on fails with the error number (0: none fails),
    // as a directory its reader may not list, or one that gives an I/O error.
    void FailListings(int errorNumber) { listingError_ = errorNumber; }
    // The step runs once, as the next listing begins: another program's
    // change between a reader's steps.
    void BeforeNextListing(std::function<void()> step) { beforeListing_ = std::move(step); }

    // A date of last change by the local calendar: four-digit year, month, day.
    struct ChangeDate {
        int year = 2026;
        int month = 12;
        int day = 31;
    };
    // Every change from now on gives the file it changes this date of last
    // change, as the clock would; 12-31-2026 until it is set.
    void SetToday(ChangeDate today) { today_ = today; }

    // The tests' own view of the files, outside the counted operations. A
    // file put is last changed on 12-31 of its year, unless it is set.
    void PutFile(const std::string& name, std::string bytes, int modificationYear = 2026);
    void SetLastChange(const std::string& name, ChangeDate date);
    std::optional<ChangeDate> LastChange(const std::string& name) const;
    void PutDirectory(const std::string& name);
    void PutDevice(const std::string& name);  // such as a terminal or /dev/null
    // The regular files of a real directory (its path ends in "/"), each under
    // its full name, as a program's data files were laid out for a test.
    void PutFilesOf(const std::string& directory);
    std::optional<std::string> FileBytes(const std::string& name) const;
    std::vector<std::string> Names() const;

    struct Node {
        enum class Kind { RegularFile, Directory, Device };
        std::string bytes;
        ChangeDate lastChange;
        Kind kind = Kind::RegularFile;
        int lockHolders = 0;
    };

  private:
    // A new file of the name, last changed today.
    std::shared_ptr<Node> NewNode() const;
    // Counts a change of name; the fault's failure when it must fail; throws
    // when the disk stops. A change that needs no room, a cut that shortens
    // a file, is one that a full disk does not fail nor count.
    FileResult BeginChange(const std::string& name, bool needsRoom = true);
    // The fault's failure when this read of name must fail.
    FileResult BeginRead(const std::string& name);
    FileResult Faulted(DiskFault::On on, const std::string& name, bool needsRoom);
    void CheckRunning() const;

    std::map<std::string, std::shared_ptr<Node>> names_;
    int changeCount_ = 0;
    std::optional<DiskFault> fault_;
    int faultCount_ = 0;  // the operations the fault has counted
    int faultsHit_ = 0;
    int stopAt_ = 0;
    std::size_t tornBytes_ = 0;
    bool stopped_ = false;
    int listingError_ = 0;
    std::function<void()> beforeListing_;
    int generation_ = 0;  // files opened before a restart are dead
    ChangeDate today_;

    friend class MemoryDiskFile;
};

}  // namespace glu::testing
