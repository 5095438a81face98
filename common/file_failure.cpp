/*
 * Turns a failure into the words a user reads: FailureMessage puts the file name before
 * FailureReason, which falls back on ErrorNumberReason and its table.
 */
#include "common/file_failure.h"

#include <array>
#include <string_view>

namespace glu {

namespace {

struct ErrorNumberText {
    int errorNumber;
    std::string_view reason;
};

// The size is fixed, so an eleventh entry does not compile until it is raised.
constexpr std::array<ErrorNumberText, 10> ErrorNumberTexts{{
    {ErrorFileNotFound, "file not found"},
    {ErrorFileAlreadyOpen, "open in another program"},
    {ErrorDeviceIo, "device input/output error"},
    {ErrorDiskFull, "disk full"},
    {ErrorBadFileName, "bad file name"},
    {ErrorTooManyFiles, "too many files open"},
    {ErrorDeviceUnavailable, "device unavailable"},
    {ErrorPermissionDenied, "permission denied"},
    {ErrorPathFileAccess, "path or file access error"},
    {ErrorPathNotFound, "path not found"},
}};

}  // namespace

bool IsNoSuchFile(const FileFailure& failure) {
    return failure.errorNumber == ErrorFileNotFound || failure.errorNumber == ErrorPathNotFound;
}

std::string ErrorNumberReason(int errorNumber) {
    // Stays for a number the table does not hold: 99 gives "open failed (error 99)".
    std::string reason = "open failed";
    for (const ErrorNumberText& text : ErrorNumberTexts) {
        if (text.errorNumber == errorNumber) reason = text.reason;
    }
    return reason + " (error " + std::to_string(errorNumber) + ")";
}

std::string FailureReason(const FileFailure& failure) {
    // A failure's own reason is given as it stands, without the error number that
    // ErrorNumberReason adds.
    return failure.reason.empty() ? ErrorNumberReason(failure.errorNumber) : failure.reason;
}

std::string FailureMessage(const FileFailure& failure) {
    return failure.fileName + ": " + FailureReason(failure);
}

}  // namespace glu
