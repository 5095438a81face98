/*
 * Gives a test a private data directory, helpers that read and write files in it, and a runner
 * that calls a program in-process against in-memory surroundings. The runner's constructor points
 * GLUPATH at its temporary directory, so the files a test writes through the runner lie where that
 * variable leads. Run then hands the console, clock, environment, disk and arguments as they stand
 * at that moment to the program. The directory goes with the runner, so results must be read
 * before then.
 */
#include "testing/program_runner.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace glu::testing {

// A name that was not set reads as an empty string, just like one set to nothing.
std::string MapEnvironment::Value(std::string_view name) const {
    auto found = values.find(name);
    return found == values.end() ? "" : found->second;
}

TempDirectory::TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "glu-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so pattern needs a writable buffer and holds the
    // real name only after this call.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
    path_ = pattern + "/";
}

TempDirectory::~TempDirectory() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// A path that cannot be opened gives an empty string, as an empty file does; FileExists tells them
// apart.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool FileExists(const std::string& path) {
    return std::filesystem::exists(path);
}

void WriteDailyLog(const std::string& dataPath, std::string_view id, int year,
                   std::string_view bytes) {
    const std::string name = dataPath + "GLUP-" + std::string(id);
    WriteWholeFile(name + ".DAT", bytes);
    WriteWholeFile(name + ".YR", std::to_string(year) + "\r\n");
}

void WriteEarlierYearLog(const std::string& dataPath, std::string_view id, int year,
                         std::string_view bytes) {
    WriteWholeFile(dataPath + "GLUP-" + std::string(id) + "-" + std::to_string(year) + ".DAT",
                   bytes);
}

void WriteDiary(const std::string& dataPath, std::string_view id,
                const std::map<int, std::string>& years) {
    for (const auto& [year, bytes] : years) {
        // The map runs in ascending years, so its last key is the newest: 1994 and 1995 for JD
        // give GLUP-JD-1994.DAT, and GLUP-JD.DAT with its .YR. An empty map writes nothing.
        if (year == years.rbegin()->first) {
            WriteDailyLog(dataPath, id, year, bytes);
        } else {
            WriteEarlierYearLog(dataPath, id, year, bytes);
        }
    }
}

ProgramRunner::ProgramRunner() {
    environment_.values["GLUPATH"] = dataDirectory_.Path();
}

std::string ProgramRunner::ReadDataFile(const std::string& name) const {
    return ReadWholeFile(DataFile(name));
}

void ProgramRunner::WriteDataFile(const std::string& name, std::string_view bytes) const {
    WriteWholeFile(DataFile(name), bytes);
}

bool ProgramRunner::HasDataFile(const std::string& name) const {
    return FileExists(DataFile(name));
}

void ProgramRunner::WriteDailyLog(std::string_view id, int year, std::string_view bytes) const {
    // The qualifier is needed because the member hides the free function of the same name.
    testing::WriteDailyLog(DataPath(), id, year, bytes);
}

void ProgramRunner::RemoveDiary(std::string_view id) const {
    // The mark after the id keeps other users' files: removing J leaves GLUP-JD.DAT alone.
    const std::string current = "GLUP-" + std::string(id) + ".";
    const std::string earlier = "GLUP-" + std::string(id) + "-";
    const std::string sensor = "GLUS-" + std::string(id) + "-";
    for (const auto& entry : std::filesystem::directory_iterator(DataPath())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(current) || name.starts_with(earlier) || name.starts_with(sensor)) {
            std::filesystem::remove(entry.path());
        }
    }
}

RunOutcome ProgramRunner::Run(const ProgramEntry& program) {
    // Built anew for each run, so a disk given by UseDisk must still exist here.
    Platform platform{console_, clock_, environment_, *disk_, arguments_};
    return program(platform);
}

}  // namespace glu::testing
