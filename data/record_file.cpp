/*
 * Maps record numbers to byte offsets, (number - 1) * record length, in a file obtained from the
 * Disk. One of the open calls must succeed before records are counted, read or written, as these
 * use the open file directly. A failed open comes back as an error number, a bad range reads as 0
 * records, and a bad write throws.
 */
#include "data/record_file.h"

#include <limits>

#include "common/console.h"

namespace glu {

int RecordFile::OpenForRandomAccess(const std::string& name, FileLock lock) {
    return Open(name, FileAccess::RandomAccess, lock);
}

int RecordFile::OpenForReading(const std::string& name) {
    return Open(name, FileAccess::Read, FileLock::None);
}

int RecordFile::Open(const std::string& name, FileAccess access, FileLock lock) {
    Close();
    const int error = disk_->OpenFile(name, access, lock, file_);
    // Set only on success, so after a failed open the name stays empty.
    if (error == 0) name_ = name;
    return error;
}

void RecordFile::Close() {
    file_.reset();
    name_.clear();
}

std::int64_t RecordFile::RecordCount() const {
    return file_->Length() / recordLength_;
}

std::int64_t RecordFile::ReadRecords(std::int64_t first, std::span<char> records) const {
    if (!IsValidRange(first, records.size())) return 0;
    const std::size_t count = file_->ReadAt((first - 1) * recordLength_, records);
    // The division drops the bytes of a partial last record.
    return static_cast<std::int64_t>(count) / recordLength_;
}

void RecordFile::WriteRecords(std::int64_t first, std::string_view records) {
    if (!IsValidRange(first, records.size())) {
        throw FatalError("Cannot write " + Name() + ": bad record number or length");
    }
    file_->WriteAt((first - 1) * recordLength_, records);
}

// Records are whole, numbered from 1, and lie where a file offset can reach.
bool RecordFile::IsValidRange(std::int64_t first, std::size_t byteCount) const {
    const auto length = static_cast<std::size_t>(recordLength_);
    if (first < 1 || byteCount == 0 || byteCount % length != 0) return false;
    const std::int64_t limit = std::numeric_limits<std::int64_t>::max();
    // The end offset is tested by dividing the limit, as multiplying first could itself overflow.
    return first - 1 <= (limit - static_cast<std::int64_t>(byteCount)) / recordLength_;
}

}  // namespace glu
