/*
 * Keeps a disk as a map from names to shared nodes, which hold the bytes, kind, date and lock
 * count. An open file holds its node directly, so it goes on working on the same bytes after its
 * name is renamed or replaced. Operations first check that the disk is running; those that change
 * it then pass through BeginChange, which counts them and decides whether they stop the disk or
 * meet the fault, before anything is altered. Restart starts a new generation, which cuts off
 * every file opened earlier.
 */
#include "testing/memory_disk.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace glu::testing {

class MemoryDiskFile final : public DiskFile {
  public:
    MemoryDiskFile(MemoryDisk& disk, std::shared_ptr<MemoryDisk::Node> node, std::string name,
                   bool writable, bool locked)
        : disk_(disk),
          node_(std::move(node)),
          name_(std::move(name)),
          writable_(writable),
          locked_(locked),
          generation_(disk.generation_) {
        // The lock is counted on the node, not the name, so it follows the file through a rename.
        if (locked_) ++node_->lockHolders;
    }

    ~MemoryDiskFile() override {
        // Restart has already zeroed the count, so a file from an earlier generation must not
        // lower it: that would make it negative or release a lock taken since.
        if (locked_ && generation_ == disk_.generation_) --node_->lockHolders;
    }

    FileResult Length(std::int64_t& length) const override {
        CheckAlive();
        length = static_cast<std::int64_t>(node_->bytes.size());
        return std::nullopt;
    }

    FileResult ReadAt(std::int64_t offset, std::span<char> buffer,
                      std::size_t& count) const override {
        CheckAlive();
        count = 0;
        if (FileResult failure = disk_.BeginRead(name_)) return failure;
        const std::string& bytes = node_->bytes;
        // Reading at or past the end succeeds with a count of 0. Near the end the read is short:
        // 100 bytes stored, offset 90 and a buffer of 32 give 10.
        if (offset >= static_cast<std::int64_t>(bytes.size())) return std::nullopt;
        count = std::min(buffer.size(), bytes.size() - static_cast<std::size_t>(offset));
        std::copy_n(bytes.begin() + offset, count, buffer.begin());
        return std::nullopt;
    }

    FileResult WriteAt(std::int64_t offset, std::string_view bytes) override {
        CheckAlive();
        // A file opened for reading refuses writes, as a descriptor opened
        // read-only does (EBADF, any other failure).
        if (!writable_) return FileFailure{ErrorPathFileAccess, name_};
        try {
            if (FileResult failure = disk_.BeginChange(name_)) {
                // BeginChange fails only through the fault, so fault_ is set here. With tornBytes
                // 4, a failing write of 10 bytes lands its first 4 and still reports the failure.
                const std::size_t torn = std::min(disk_.fault_->tornBytes, bytes.size());
                if (torn > 0) Put(offset, bytes.substr(0, torn));
                return failure;
            }
        } catch (const MemoryDisk::Stopped&) {
            // This is reached only by the write at which the disk stops, and its torn length is
            // the one given to StopAtChange, not the fault's. Later writes throw in CheckAlive,
            // outside the try, and land nothing.
            Put(offset, bytes.substr(0, std::min(disk_.tornBytes_, bytes.size())));
            throw;
        }
        Put(offset, bytes);
        return std::nullopt;
    }

    FileResult Truncate(std::int64_t length) override {
        CheckAlive();
        if (!writable_) return FileFailure{ErrorPathFileAccess, name_};
        // Only growth needs room: cutting 100 bytes to 40 passes a disk-full fault uncounted,
        // though it still counts as a change and can stop the disk.
        const bool needsRoom = length > static_cast<std::int64_t>(node_->bytes.size());
        if (FileResult failure = disk_.BeginChange(name_, needsRoom)) return failure;
        node_->bytes.resize(static_cast<std::size_t>(length), '\0');
        node_->lastChange = disk_.today_;
        return std::nullopt;
    }

  private:
    void CheckAlive() const {
        disk_.CheckRunning();
        // A file left open across a restart throws as if the disk were still stopped, even though
        // the disk itself runs again.
        if (generation_ != disk_.generation_) throw MemoryDisk::Stopped{};
    }

    // Bytes written make today the file's date of last change.
    void Put(std::int64_t offset, std::string_view bytes) {
        if (!bytes.empty()) node_->lastChange = disk_.today_;
        std::string& stored = node_->bytes;
        const auto start = static_cast<std::size_t>(offset);
        // A write past the end fills the gap with zero bytes: 3 bytes at offset 6 of a 4-byte file
        // make it 9 long, with zeros at 4 and 5.
        if (stored.size() < start + bytes.size()) stored.resize(start + bytes.size(), '\0');
        std::copy(bytes.begin(), bytes.end(), stored.begin() + offset);
    }

    MemoryDisk& disk_;
    std::shared_ptr<MemoryDisk::Node> node_;
    std::string name_;
    bool writable_;
    bool locked_;
    int generation_;
};

void MemoryDisk::CheckRunning() const {
    if (stopped_) throw Stopped{};
}

void MemoryDisk::SetFault(DiskFault fault) {
    fault_ = std::move(fault);
    faultCount_ = 0;
    faultsHit_ = 0;
}

// Operations of another kind, on another file, or needing no room on a full disk return before the
// count and so don't use up the fault's position. With at = 3, the first two matching operations
// pass and the third fails; the fourth passes too unless the fault is persistent.
FileResult MemoryDisk::Faulted(DiskFault::On on, const std::string& name, bool needsRoom) {
    if (!fault_ || fault_->on != on) return std::nullopt;
    if (!fault_->fileName.empty() && fault_->fileName != name) return std::nullopt;
    if (!needsRoom && fault_->errorNumber == ErrorDiskFull) return std::nullopt;
    ++faultCount_;
    const bool fails =
        faultCount_ == fault_->at || (fault_->persistent && faultCount_ > fault_->at);
    if (!fails) return std::nullopt;
    ++faultsHit_;
    return FileFailure{fault_->errorNumber, name};
}

FileResult MemoryDisk::BeginChange(const std::string& name, bool needsRoom) {
    CheckRunning();
    ++changeCount_;
    // The count runs from the disk's creation and is not reset by Restart, so stopAt_ is an
    // absolute number; 0 never matches, as the count is at least 1 here. A stop takes precedence
    // over a fault on the same change.
    if (changeCount_ == stopAt_) {
        stopped_ = true;
        throw Stopped{};
    }
    return Faulted(DiskFault::On::Changes, name, needsRoom);
}

FileResult MemoryDisk::BeginRead(const std::string& name) {
    return Faulted(DiskFault::On::Reads, name, true);
}

FileResult MemoryDisk::OpenFile(const std::string& name, FileAccess access, FileLock lock,
                                std::unique_ptr<DiskFile>& file) {
    CheckRunning();
    auto found = names_.find(name);
    if (found != names_.end() && access == FileAccess::NewFile) {
        return FileFailure{ErrorPathFileAccess, name};
    }
    if (found == names_.end()) {
        if (access == FileAccess::Read) return FileFailure{ErrorFileNotFound, name};
        // Only creating the file is a change; opening an existing one, even for writing, is not
        // counted.
        if (FileResult failure = BeginChange(name)) return failure;
        found = names_.emplace(name, NewNode()).first;
    }
    const std::shared_ptr<Node>& node = found->second;
    // A directory or a device opens, but is no file of records.
    if (node->kind != Node::Kind::RegularFile) return FileFailure{ErrorPathFileAccess, name};
    const bool locked = lock == FileLock::Exclusive;
    // Locks exclude only each other: an open that asks for no lock succeeds while another holds
    // the file.
    if (locked && node->lockHolders > 0) return FileFailure{ErrorFileAlreadyOpen, name};
    file = std::make_unique<MemoryDiskFile>(*this, node, name, access != FileAccess::Read, locked);
    return std::nullopt;
}

DiskEntry MemoryDisk::Examine(const std::string& name) {
    CheckRunning();
    const auto found = names_.find(name);
    if (found == names_.end()) return {};
    const Node& node = *found->second;
    DiskEntry entry;
    entry.kind = node.kind == Node::Kind::RegularFile ? DiskEntry::Kind::RegularFile
                                                      : DiskEntry::Kind::Other;
    entry.modificationYear = node.lastChange.year;
    entry.modificationMonth = node.lastChange.month;
    entry.modificationDay = node.lastChange.day;
    return entry;
}

std::shared_ptr<MemoryDisk::Node> MemoryDisk::NewNode() const {
    auto node = std::make_shared<Node>();
    node->lastChange = today_;
    return node;
}

FileResult MemoryDisk::Rename(const std::string& from, const std::string& to) {
    CheckRunning();
    const auto found = names_.find(from);
    if (found == names_.end()) return FileFailure{ErrorFileNotFound, to};
    if (names_.count(to) != 0) return FileFailure{ErrorPathFileAccess, to};
    // The change is counted, and matched against a fault's file name, under the new name. The
    // refusals above come first and count nothing.
    if (FileResult failure = BeginChange(to)) return failure;
    std::shared_ptr<Node> node = found->second;
    names_.erase(found);
    names_[to] = std::move(node);
    return std::nullopt;
}

FileResult MemoryDisk::ReplaceFile(const std::string& name, std::string_view bytes) {
    CheckRunning();
    const auto found = names_.find(name);
    if (found != names_.end()) {
        if (found->second->kind == Node::Kind::Directory) {
            return FileFailure{ErrorPathFileAccess, name, "is a directory"};
        }
        if (found->second->kind == Node::Kind::Device) {
            return FileFailure{ErrorPathFileAccess, name};
        }
    }
    if (FileResult failure = BeginChange(name)) return failure;
    // A fresh node is put under the name instead of overwriting the old one, so files already open
    // keep the former bytes and their lock, and the new node starts unlocked.
    auto node = NewNode();
    node->bytes = std::string(bytes);
    names_[name] = std::move(node);
    return std::nullopt;
}

FileResult MemoryDisk::ReplaceFileKeepingChangeTime(const std::string& name,
                                                    std::string_view bytes) {
    CheckRunning();
    const auto found = names_.find(name);
    // The date is copied before the replace, which swaps in a node dated today. A name that did
    // not exist has no date to keep and stays dated today.
    const std::optional<ChangeDate> kept =
        found == names_.end() ? std::nullopt : std::optional(found->second->lastChange);
    if (FileResult failure = ReplaceFile(name, bytes)) return failure;
    if (kept) names_[name]->lastChange = *kept;
    return std::nullopt;
}

FileResult MemoryDisk::NamesStartingWith(const std::string& prefix,
                                         std::vector<std::string>& names) {
    CheckRunning();
    // The step is cleared before it runs, so a listing made inside it does not run it again. It
    // runs ahead of the error check and the scan, so this listing sees what it changed.
    if (beforeListing_) std::exchange(beforeListing_, nullptr)();
    names.clear();
    if (listingError_ != 0) return FileFailure{listingError_, DirectoryOf(prefix)};
    for (const auto& [name, node] : names_) {
        if (name.starts_with(prefix)) names.push_back(name);
    }
    return std::nullopt;
}

void MemoryDisk::Restart() {
    stopped_ = false;
    stopAt_ = 0;
    fault_.reset();
    // Raising the generation makes the files still open unusable and keeps their destructors away
    // from the lock counts zeroed below.
    ++generation_;
    for (auto& [name, node] : names_) node->lockHolders = 0;
}

void MemoryDisk::PutFile(const std::string& name, std::string bytes, int modificationYear) {
    auto node = std::make_shared<Node>();
    node->bytes = std::move(bytes);
    node->lastChange = ChangeDate{modificationYear, 12, 31};
    // Putting a file swaps the node without BeginChange, so it is not counted, meets no fault and
    // works even while the disk is stopped.
    names_[name] = std::move(node);
}

void MemoryDisk::SetLastChange(const std::string& name, ChangeDate date) {
    // The name must exist: at throws std::out_of_range otherwise, where LastChange returns
    // nullopt.
    names_.at(name)->lastChange = date;
}

std::optional<MemoryDisk::ChangeDate> MemoryDisk::LastChange(const std::string& name) const {
    const auto found = names_.find(name);
    if (found == names_.end()) return std::nullopt;
    return found->second->lastChange;
}

void MemoryDisk::PutFilesOf(const std::string& directory) {
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        // The directory's text is joined to the file name as it stands. The real modification time
        // is not carried over; PutFile's default year applies.
        PutFile(directory + entry.path().filename().string(), bytes.str());
    }
}

void MemoryDisk::PutDirectory(const std::string& name) {
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Directory;
    names_[name] = std::move(node);
}

void MemoryDisk::PutDevice(const std::string& name) {
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Device;
    names_[name] = std::move(node);
}

std::optional<std::string> MemoryDisk::FileBytes(const std::string& name) const {
    const auto found = names_.find(name);
    if (found == names_.end()) return std::nullopt;
    // This does not check that the disk is running, so a test can inspect what a stop left behind
    // before calling Restart. A directory or device gives an empty string, not nullopt.
    return found->second->bytes;
}

std::vector<std::string> MemoryDisk::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, node] : names_) names.push_back(name);
    return names;
}

}  // namespace glu::testing
