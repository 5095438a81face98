#include "common/system_disk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <iterator>
#include <string>
#include <tuple>

#include "testing/program_runner.h"

namespace glu {
namespace {

using testing::ReadWholeFile;
using testing::TempDirectory;
using testing::WriteWholeFile;

// Noon of a local date, a few nanoseconds past, as the file's last change.
timespec LocalNoon(int year, int month, int day) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    return {std::mktime(&local), 123456789};
}

timespec ChangeTimeOf(const std::string& name) {
    struct stat status {};
    EXPECT_EQ(::stat(name.c_str(), &status), 0);
    return status.st_mtim;
}

// A file whose last change tells what it holds is replaced keeping that time
// to the nanosecond, and its mode; a plain replace gives it a time of now.
TEST(SystemDiskTest, AReplaceKeepsTheTimeOfTheLastChangeOnlyWhenAsked) {
    const TempDirectory directory;
    const std::string name = directory.Path() + "GLUP-AB.DAT";
    WriteWholeFile(name, "the ring");
    ASSERT_EQ(::chmod(name.c_str(), 0640), 0);
    const timespec times[2] = {LocalNoon(1996, 1, 6), LocalNoon(1996, 1, 6)};
    ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), times, 0), 0);
    OperatingSystemDisk disk;

    const DiskEntry before = disk.Examine(name);
    EXPECT_EQ(std::tie(before.modificationYear, before.modificationMonth, before.modificationDay),
              std::tuple(1996, 1, 6));

    ASSERT_EQ(disk.ReplaceFileKeepingChangeTime(name, "its own year"), std::nullopt);
    EXPECT_EQ(ReadWholeFile(name), "its own year");
    const timespec kept = ChangeTimeOf(name);
    EXPECT_EQ(std::tie(kept.tv_sec, kept.tv_nsec), std::tie(times[1].tv_sec, times[1].tv_nsec));
    struct stat status {};
    ASSERT_EQ(::stat(name.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);

    ASSERT_EQ(disk.ReplaceFile(name, "new"), std::nullopt);
    EXPECT_GT(ChangeTimeOf(name).tv_sec, times[1].tv_sec);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
}  // namespace glu
