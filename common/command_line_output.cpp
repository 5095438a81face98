#include "common/command_line_output.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <system_error>

#include "common/command_line.h"
#include "common/console.h"
#include "common/file_system.h"
#include "common/open_failure_text.h"

namespace glu {

namespace {

// A name no other file has: a random one needs no retries in practice, and an
// existing file of that name is never touched.
constexpr int NameAttempts = 16;

std::string TemporaryNameBeside(const std::filesystem::path& path, std::uint64_t suffix) {
    std::string temporary = "." + path.filename().string() + ".tmp-" + std::to_string(suffix);
    return (path.parent_path() / temporary).string();
}

// The file a symbolic link names is the one replaced, so that the link stays.
std::filesystem::path ReplacedPath(const std::string& name) {
    std::error_code error;
    std::filesystem::path target = std::filesystem::canonical(name, error);
    return error ? std::filesystem::path(name) : target;
}

// The file system's reason from a write failure's message, which names the
// temporary file the user never asked for.
std::string WriteFailureReason(const std::string& message, const std::string& temporary) {
    const std::string prefix = "Cannot write " + temporary + ": ";
    return message.starts_with(prefix) ? message.substr(prefix.size()) : message;
}

// Returns the reason of a failure, or nothing once the file is in place.
std::optional<std::string> ReplaceFile(const std::string& name, std::string_view bytes) {
    const std::filesystem::path target = ReplacedPath(name);
    std::error_code ignored;
    const std::filesystem::file_status existing = std::filesystem::status(target, ignored);
    if (std::filesystem::is_directory(existing)) return "is a directory";
    // A device or a FIFO is no file to put in place: it would be replaced by
    // one, so it is refused as every open of a data file refuses it.
    const bool exists = std::filesystem::exists(existing);
    if (exists && !std::filesystem::is_regular_file(existing)) {
        return OpenFailureReason(ErrorPathFileAccess);
    }
    std::random_device device;
    std::mt19937_64 random((static_cast<std::uint64_t>(device()) << 32) ^ device());
    File file;
    std::string temporary;
    for (int attempt = 0; attempt < NameAttempts && !file.IsOpen(); ++attempt) {
        temporary = TemporaryNameBeside(target, random());
        const int error = file.Open(temporary, FileAccess::RandomAccess);
        if (error != 0) return OpenFailureReason(error);
        if (file.Length() != 0) file.Close();
    }
    if (!file.IsOpen()) return "no free temporary name";
    try {
        file.WriteAt(0, bytes);
    } catch (const FatalError& failure) {
        file.Close();
        std::filesystem::remove(temporary, ignored);
        return WriteFailureReason(failure.what(), temporary);
    }
    file.Close();
    // Whoever could not read the file before cannot read it now.
    if (exists) std::filesystem::permissions(temporary, existing.permissions(), ignored);
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (!error) return std::nullopt;
    std::filesystem::remove(temporary, ignored);
    return error.message();
}

}  // namespace

void WriteStandardOutput(std::ostream& out, std::string_view bytes) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) throw CommandLineFailure(FileErrorStatus, "standard output: write failed");
}

void WriteOutputFile(const std::string& name, std::string_view bytes) {
    const std::optional<std::string> failure = ReplaceFile(name, bytes);
    if (failure) throw CommandLineFailure(FileErrorStatus, name + ": " + *failure);
}

}  // namespace glu
