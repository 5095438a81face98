// How every operation on the files fails: a FileFailure names the error
// number, the file and, where the system's number does not say it, what is
// wrong. The error numbers are those the file-open error screen shows; each is
// defined here once with the words the messages give it.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace glu {

inline constexpr int ErrorFileNotFound = 53;       // "file not found": the directory exists
inline constexpr int ErrorFileAlreadyOpen = 55;    // "file already open": another writer holds it
inline constexpr int ErrorDeviceIo = 57;           // "device input/output error"
inline constexpr int ErrorDiskFull = 61;           // "disk full", or the user's quota used up
inline constexpr int ErrorBadFileName = 64;        // "bad file name": too long, or not a name
inline constexpr int ErrorTooManyFiles = 67;       // "too many files open"
inline constexpr int ErrorDeviceUnavailable = 68;  // "device unavailable"
inline constexpr int ErrorPermissionDenied = 70;   // "permission denied"
// "path or file access error": a read-only disk, a directory or device where a
// file should be, a file that opened but cannot be used, and any other failure.
inline constexpr int ErrorPathFileAccess = 75;
inline constexpr int ErrorPathNotFound = 76;  // "path not found": no such directory

// A failed open, read, write, rename or listing of a file.
struct FileFailure {
    FileFailure() = default;
    FileFailure(int number, std::string name, std::string why = {})
        : errorNumber(number), fileName(std::move(name)), reason(std::move(why)) {}

    int errorNumber = 0;
    std::string fileName;  // the full name: the data path and the file's own name
    std::string reason;    // what is wrong, where the number alone does not say; else empty

    bool operator==(const FileFailure&) const = default;
};

// What a file operation gives back: nothing when it succeeded.
using FileResult = std::optional<FileFailure>;

// Whether the failure says only that there is no file of the name: none in
// its directory, or no such directory. Every other failure is one of a file
// that is there, or may be, and cannot be used.
bool IsNoSuchFile(const FileFailure& failure);

// The words for an error number with the number: "file not found (error 53)".
std::string ErrorNumberReason(int errorNumber);

// The failure's own reason when it has one, else the words for its number.
std::string FailureReason(const FileFailure& failure);

// "NAME: reason", as the command-line programs and the end of a run show a failure.
std::string FailureMessage(const FileFailure& failure);

}  // namespace glu
