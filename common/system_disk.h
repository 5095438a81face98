// The disk of the operating system. A program's main makes it (SystemDisk) and
// passes it down; the tests that need real files, as a terminal or another
// process sees them, make one of their own.
#pragma once

#include <time.h>

#include "common/disk.h"

namespace glu {

class OperatingSystemDisk final : public Disk {
  public:
    OperatingSystemDisk();

    FileResult OpenFile(const std::string& name, FileAccess access, FileLock lock,
                        std::unique_ptr<DiskFile>& file) override;
    FileResult OpenNamedInput(const std::string& name, std::unique_ptr<DiskFile>& file) override;
    DiskEntry Examine(const std::string& name) override;
    FileResult Rename(const std::string& from, const std::string& to) override;
    FileResult ReplaceFile(const std::string& name, std::string_view bytes) override;
    FileResult ReplaceFileKeepingChangeTime(const std::string& name,
                                            std::string_view bytes) override;
    FileResult WriteOutput(const std::string& name, std::string_view bytes) override;
    FileResult RemoveStaleTemporaries(const std::string& name) override;
    FileResult NamesStartingWith(const std::string& prefix,
                                 std::vector<std::string>& names) override;

  private:
    enum class ChangeTime { New, Kept };
    FileResult PutInPlace(const std::string& name, std::string_view bytes, ChangeTime changeTime);

    // A temporary file last changed before this is no replace of this run's.
    timespec started_{};
};

// The one real disk of a program run, made by main() and passed down.
Disk& SystemDisk();

}  // namespace glu
