#include "testing/memory_disk.h"

#include <algorithm>
#include <utility>

#include "common/console.h"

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
        if (locked_) ++node_->lockHolders;
    }

    ~MemoryDiskFile() override {
        if (locked_ && generation_ == disk_.generation_) --node_->lockHolders;
    }

    std::int64_t Length() const override {
        CheckAlive();
        return static_cast<std::int64_t>(node_->bytes.size());
    }

    std::size_t ReadAt(std::int64_t offset, std::span<char> buffer) const override {
        CheckAlive();
        const std::string& bytes = node_->bytes;
        if (offset >= static_cast<std::int64_t>(bytes.size())) return 0;
        const std::size_t count =
            std::min(buffer.size(), bytes.size() - static_cast<std::size_t>(offset));
        std::copy_n(bytes.begin() + offset, count, buffer.begin());
        return count;
    }

    void WriteAt(std::int64_t offset, std::string_view bytes) override {
        CheckAlive();
        if (!writable_) throw FatalError("Cannot write " + name_ + ": Bad file descriptor");
        std::size_t count = bytes.size();
        try {
            if (!disk_.BeginChange()) {
                throw FatalError("Cannot write " + name_ + ": Input/output error");
            }
        } catch (const MemoryDisk::Stopped&) {
            count = std::min(disk_.tornBytes_, bytes.size());
            Put(offset, bytes.substr(0, count));
            throw;
        }
        Put(offset, bytes.substr(0, count));
    }

  private:
    void CheckAlive() const {
        disk_.CheckRunning();
        if (generation_ != disk_.generation_) throw MemoryDisk::Stopped{};
    }

    void Put(std::int64_t offset, std::string_view bytes) {
        std::string& stored = node_->bytes;
        const auto start = static_cast<std::size_t>(offset);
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

bool MemoryDisk::BeginChange() {
    CheckRunning();
    ++changeCount_;
    if (changeCount_ == stopAt_) {
        stopped_ = true;
        throw Stopped{};
    }
    return changeCount_ != failAt_;
}

int MemoryDisk::OpenFile(const std::string& name, FileAccess access, FileLock lock,
                         std::unique_ptr<DiskFile>& file) {
    CheckRunning();
    auto found = names_.find(name);
    if (found != names_.end() && access == FileAccess::NewFile) return ErrorPathFileAccess;
    if (found == names_.end()) {
        if (access == FileAccess::Read) return ErrorFileNotFound;
        if (!BeginChange()) return ErrorDeviceIo;
        found = names_.emplace(name, std::make_shared<Node>()).first;
    }
    const std::shared_ptr<Node>& node = found->second;
    if (!node->regular) return ErrorPathFileAccess;
    const bool locked = lock == FileLock::Exclusive;
    if (locked && node->lockHolders > 0) return ErrorFileAlreadyOpen;
    file = std::make_unique<MemoryDiskFile>(*this, node, name, access != FileAccess::Read, locked);
    return 0;
}

DiskEntry MemoryDisk::Examine(const std::string& name) {
    CheckRunning();
    const auto found = names_.find(name);
    if (found == names_.end()) return {};
    const Node& node = *found->second;
    return {node.regular ? DiskEntry::Kind::RegularFile : DiskEntry::Kind::Other,
            node.modificationYear};
}

int MemoryDisk::Rename(const std::string& from, const std::string& to) {
    CheckRunning();
    const auto found = names_.find(from);
    if (found == names_.end()) return ErrorFileNotFound;
    if (names_.count(to) != 0) return ErrorPathFileAccess;
    if (!BeginChange()) return ErrorDeviceIo;
    std::shared_ptr<Node> node = found->second;
    names_.erase(found);
    names_[to] = std::move(node);
    return 0;
}

std::optional<std::string> MemoryDisk::ReplaceFile(const std::string& name,
                                                   std::string_view bytes) {
    CheckRunning();
    const auto found = names_.find(name);
    if (found != names_.end() && !found->second->regular) return "is a directory";
    if (!BeginChange()) return "Input/output error";
    auto node = std::make_shared<Node>();
    node->bytes = std::string(bytes);
    names_[name] = std::move(node);
    return std::nullopt;
}

std::optional<FileOpenFailure> MemoryDisk::NamesStartingWith(const std::string& prefix,
                                                             std::vector<std::string>& names) {
    CheckRunning();
    if (beforeListing_) std::exchange(beforeListing_, nullptr)();
    names.clear();
    if (listingError_ != 0) return FileOpenFailure{listingError_, DirectoryOf(prefix)};
    for (const auto& [name, node] : names_) {
        if (name.starts_with(prefix)) names.push_back(name);
    }
    return std::nullopt;
}

void MemoryDisk::Restart() {
    stopped_ = false;
    stopAt_ = 0;
    failAt_ = 0;
    ++generation_;
    for (auto& [name, node] : names_) node->lockHolders = 0;
}

void MemoryDisk::PutFile(const std::string& name, std::string bytes, int modificationYear) {
    auto node = std::make_shared<Node>();
    node->bytes = std::move(bytes);
    node->modificationYear = modificationYear;
    names_[name] = std::move(node);
}

void MemoryDisk::PutOther(const std::string& name) {
    auto node = std::make_shared<Node>();
    node->regular = false;
    names_[name] = std::move(node);
}

std::optional<std::string> MemoryDisk::FileBytes(const std::string& name) const {
    const auto found = names_.find(name);
    if (found == names_.end()) return std::nullopt;
    return found->second->bytes;
}

std::vector<std::string> MemoryDisk::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, node] : names_) names.push_back(name);
    return names;
}

}  // namespace glu::testing
