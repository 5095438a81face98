// A file of fixed-length records numbered from 1, without a header, read and
// written a whole record at a time. The count is the file length divided by
// the record length, so a partial record at the end is not counted and the
// next record written after the last overwrites it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/disk.h"

namespace glu {

class RecordFile {
  public:
    RecordFile(std::int64_t recordLength, Disk& disk) : recordLength_(recordLength), disk_(&disk) {}

    [[nodiscard]] FileResult OpenForRandomAccess(const std::string& name, FileLock lock);
    [[nodiscard]] FileResult OpenForReading(const std::string& name);
    void Close();

    bool IsOpen() const { return file_ != nullptr; }
    const std::string& Name() const { return name_; }
    [[nodiscard]] FileResult CountRecords(std::int64_t& count) const;

    // Reads the records from number first on into records (a whole number of
    // records long) and sets count to how many whole records it read, fewer
    // only at the end of the file.
    [[nodiscard]] FileResult ReadRecords(std::int64_t first, std::span<char> records,
                                         std::int64_t& count) const;
    // Reads one record; `read` is false beyond the end of the file.
    [[nodiscard]] FileResult ReadRecord(std::int64_t number, std::span<char> record,
                                        bool& read) const;

    // Writes one or more whole records from number first on, in one write,
    // flushed to the disk before it returns. A write that fails leaves the
    // file at its length before it.
    [[nodiscard]] FileResult WriteRecords(std::int64_t first, std::string_view records);

  private:
    bool IsValidRange(std::int64_t first, std::size_t byteCount) const;
    void CutBack(std::int64_t lengthBefore);

    [[nodiscard]] FileResult Open(const std::string& name, FileAccess access, FileLock lock);

    std::int64_t recordLength_;
    Disk* disk_;
    std::unique_ptr<DiskFile> file_;
    std::string name_;
};

// The bytes of a record layout, to read it whole and to write it whole.
template <typename Record>
std::span<char> WritableRecordBytes(Record& record) {
    static_assert(std::is_trivially_copyable_v<Record>);
    return {reinterpret_cast<char*>(&record), sizeof record};
}

template <typename Record>
std::string_view RecordBytes(const Record& record) {
    static_assert(std::is_trivially_copyable_v<Record>);
    return {reinterpret_cast<const char*>(&record), sizeof record};
}

}  // namespace glu
