/*
 * Turns the error number of a failed open into words by searching a small table, and appends the
 * number so that an unlisted one can still be told.
 */
#include "common/open_failure_text.h"

#include <array>
#include <string_view>

namespace glu {

namespace {

struct OpenFailureText {
    int errorNumber;
    std::string_view reason;
};

// The size is written out, so a new row needs it raised; a size larger than the rows would add a
// blank entry for error 0.
constexpr std::array<OpenFailureText, 10> OpenFailureTexts{{
    {ErrorFileNotFound, "file not found"},
    {ErrorFileAlreadyOpen, "file already open"},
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

std::string OpenFailureReason(int errorNumber) {
    std::string reason = "open failed";
    for (const OpenFailureText& text : OpenFailureTexts) {
        if (text.errorNumber == errorNumber) reason = text.reason;
    }
    return reason + " (error " + std::to_string(errorNumber) + ")";
}

std::string FailureReason(const FileOpenFailure& failure) {
    // A reason carried by the failure is returned as it stands, without the "(error n)" ending.
    return failure.reason.empty() ? OpenFailureReason(failure.errorNumber) : failure.reason;
}

}  // namespace glu
