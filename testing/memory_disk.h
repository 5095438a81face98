// A disk held in memory for the tests of the data files: files, their locks
// and renames behave as on a local file system, and any operation can be
// made to fail, or the disk made to stop dead at it as a killed program or a
// power cut would leave it.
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

class MemoryDisk final : public Disk {
  public:
    // Thrown by the operation at which the disk stops, and by every one after it.
    struct Stopped {};

    int OpenFile(const std::string& name, FileAccess access, FileLock lock,
                 std::unique_ptr<DiskFile>& file) override;
    DiskEntry Examine(const std::string& name) override;
    int Rename(const std::string& from, const std::string& to) override;
    std::optional<std::string> ReplaceFile(const std::string& name,
                                           std::string_view bytes) override;
    // A memory disk holds no links, and its replace leaves no temporary file.
    std::optional<std::string> WriteOutput(const std::string& name,
                                           std::string_view bytes) override {
        return ReplaceFile(name, bytes);
    }
    std::optional<FileOpenFailure> RemoveStaleTemporaries(const std::string&) override {
        return std::nullopt;
    }
    std::optional<FileOpenFailure> NamesStartingWith(const std::string& prefix,
                                                     std::vector<std::string>& names) override;

    // The operations that change the disk (an open that creates a file, a
    // write, a rename, a replace) are counted from 1.
    int ChangeCount() const { return changeCount_; }
    // Operation number `number` fails: an open, rename or replace with error
    // 57, a write with FatalError, and nothing is changed.
    void FailChange(int number) { failAt_ = number; }
    // The disk stops at operation `number`: a write lands only its first
    // tornBytes bytes, any other change does not happen, and every operation
    // from then on throws Stopped. Restart() brings the disk back as it was
    // left, with no file open and no lock held.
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

    // The tests' own view of the files, outside the counted operations.
    void PutFile(const std::string& name, std::string bytes, int modificationYear = 2026);
    void PutOther(const std::string& name);  // a directory or a device of that name
    std::optional<std::string> FileBytes(const std::string& name) const;
    std::vector<std::string> Names() const;

    struct Node {
        std::string bytes;
        int modificationYear = 2026;
        bool regular = true;
        int lockHolders = 0;
    };

  private:
    // Counts a change; false when it must fail, throws when the disk stops.
    bool BeginChange();
    void CheckRunning() const;

    std::map<std::string, std::shared_ptr<Node>> names_;
    int changeCount_ = 0;
    int failAt_ = 0;
    int stopAt_ = 0;
    std::size_t tornBytes_ = 0;
    bool stopped_ = false;
    int listingError_ = 0;
    std::function<void()> beforeListing_;
    int generation_ = 0;  // files opened before a restart are dead

    friend class MemoryDiskFile;
};

}  // namespace glu::testing
