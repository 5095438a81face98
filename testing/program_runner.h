// The whole-program runner: runs a program in-process on the in-memory console
// with a fixed date, time, environment and command line, in a data directory of
// its own, and gives the test its screen, its data files and its printed output.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "common/platform.h"
#include "common/system_disk.h"
#include "testing/memory_console.h"

namespace glu::testing {

class FixedClock final : public Clock {
  public:
    std::string SystemDate() const override { return date; }
    std::string SystemTime() const override { return time; }
    std::string date = "01-05-1996";
    std::string time = "10:30:00";
};

class MapEnvironment final : public Environment {
  public:
    std::string Value(std::string_view name) const override;
    std::map<std::string, std::string, std::less<>> values;
};

// A directory removed with everything in it when the object goes.
class TempDirectory {
  public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    // The directory with its trailing "/".
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, std::string_view bytes);
bool FileExists(const std::string& path);

// A user's daily log file as the programs leave it in dataPath: "GLUP-" + id +
// ".DAT" holding the days of year (four digits), and the record of that year,
// "GLUP-" + id + ".YR". A file without the record would hold the year of its
// last change, the year the test runs in.
void WriteDailyLog(const std::string& dataPath, std::string_view id, int year,
                   std::string_view bytes);
// The daily log file of a year before the one "GLUP-" + id + ".DAT" holds:
// "GLUP-" + id + "-" + year + ".DAT".
void WriteEarlierYearLog(const std::string& dataPath, std::string_view id, int year,
                         std::string_view bytes);
// A diary of several years, each year's daily log file by its year: the newest
// in "GLUP-" + id + ".DAT" with its record, each earlier one in its own file.
void WriteDiary(const std::string& dataPath, std::string_view id,
                const std::map<int, std::string>& years);

using ProgramEntry = std::function<RunOutcome(const Platform&)>;

class ProgramRunner {
  public:
    // GLUPATH names the runner's own data directory; the date is 01-05-1996.
    ProgramRunner();

    MemoryConsole& Console() { return console_; }
    FixedClock& Clock() { return clock_; }
    MapEnvironment& Environment() { return environment_; }
    void SetArguments(std::string text) { arguments_ = std::move(text); }
    // The disk the program runs on: the real one of the data directory unless
    // the test gives another, such as a MemoryDisk whose files are named by
    // DataFile.
    void UseDisk(Disk& disk) { disk_ = &disk; }

    // The data directory with its trailing "/", and files in it by name.
    const std::string& DataPath() const { return dataDirectory_.Path(); }
    std::string DataFile(const std::string& name) const { return DataPath() + name; }
    std::string ReadDataFile(const std::string& name) const;
    void WriteDataFile(const std::string& name, std::string_view bytes) const;
    bool HasDataFile(const std::string& name) const;
    // The user's daily log file in the data directory, as WriteDailyLog above.
    void WriteDailyLog(std::string_view id, int year, std::string_view bytes) const;
    // Removes every file of the user's diary: the daily log files of all its
    // years, the record of the year, the lock and the sensor store's files.
    void RemoveDiary(std::string_view id) const;

    RunOutcome Run(const ProgramEntry& program);

    std::string Row(int row) const { return console_.Row(row); }
    std::string Screen() const { return console_.Text(); }

  private:
    TempDirectory dataDirectory_;
    MemoryConsole console_;
    FixedClock clock_;
    MapEnvironment environment_;
    OperatingSystemDisk systemDisk_;
    Disk* disk_ = &systemDisk_;
    std::string arguments_;
};

}  // namespace glu::testing
