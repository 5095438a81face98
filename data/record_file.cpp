#include "data/record_file.h"

#include <limits>

namespace glu {

FileResult RecordFile::OpenForRandomAccess(const std::string& name, FileLock lock) {
    return Open(name, FileAccess::RandomAccess, lock);
}

FileResult RecordFile::OpenForReading(const std::string& name) {
    return Open(name, FileAccess::Read, FileLock::None);
}

FileResult RecordFile::Open(const std::string& name, FileAccess access, FileLock lock) {
    Close();
    FileResult failure = disk_->OpenFile(name, access, lock, file_);
    if (!failure) name_ = name;
    return failure;
}

void RecordFile::Close() {
    file_.reset();
    name_.clear();
}

FileResult RecordFile::CountRecords(std::int64_t& count) const {
    std::int64_t length = 0;
    FileResult failure = file_->Length(length);
    count = length / recordLength_;
    return failure;
}

FileResult RecordFile::ReadRecords(std::int64_t first, std::span<char> records,
                                   std::int64_t& count) const {
    count = 0;
    if (!IsValidRange(first, records.size())) return std::nullopt;
    std::size_t bytes = 0;
    FileResult failure = file_->ReadAt((first - 1) * recordLength_, records, bytes);
    count = static_cast<std::int64_t>(bytes) / recordLength_;
    return failure;
}

FileResult RecordFile::ReadRecord(std::int64_t number, std::span<char> record, bool& read) const {
    std::int64_t count = 0;
    FileResult failure = ReadRecords(number, record, count);
    read = count == 1;
    return failure;
}

FileResult RecordFile::WriteRecords(std::int64_t first, std::string_view records) {
    if (!IsValidRange(first, records.size())) {
        return FileFailure{ErrorPathFileAccess, Name(), "bad record number or length"};
    }
    std::int64_t lengthBefore = 0;
    if (FileResult failure = file_->Length(lengthBefore)) return failure;
    FileResult failure = file_->WriteAt((first - 1) * recordLength_, records);
    if (failure) CutBack(lengthBefore);
    return failure;
}

// What a failed write added is cut off again, so that the file holds whole
// records only. The write's failure is what the caller is told: a cut-back
// that fails too leaves a part that the count of records passes over and the
// next record written overwrites.
void RecordFile::CutBack(std::int64_t lengthBefore) {
    std::int64_t length = 0;
    if (file_->Length(length) || length <= lengthBefore) return;
    static_cast<void>(file_->Truncate(lengthBefore));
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
