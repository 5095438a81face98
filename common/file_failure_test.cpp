/*
 * Checks the words that ErrorNumberReason gives, row by row from a table of named error numbers
 * and one bare number.
 */
#include "common/file_failure.h"

#include <gtest/gtest.h>

#include "common/file_system.h"

namespace glu {
namespace {

TEST(ErrorNumberReasonTest, NamesEveryErrorNumberOfAFailedOpen) {
    const struct {
        int errorNumber;
        // The number is spelt out here instead of formatted from errorNumber, so a row also checks
        // the figure shown.
        const char* reason;
    } cases[] = {
        {ErrorFileNotFound, "file not found (error 53)"},
        {ErrorFileAlreadyOpen, "open in another program (error 55)"},
        {ErrorDeviceIo, "device input/output error (error 57)"},
        {ErrorDiskFull, "disk full (error 61)"},
        {ErrorBadFileName, "bad file name (error 64)"},
        {ErrorTooManyFiles, "too many files open (error 67)"},
        {ErrorDeviceUnavailable, "device unavailable (error 68)"},
        {ErrorPermissionDenied, "permission denied (error 70)"},
        {ErrorPathFileAccess, "path or file access error (error 75)"},
        {ErrorPathNotFound, "path not found (error 76)"},
        // A number the platform does not give still shows.
        {99, "open failed (error 99)"},
    };
    for (const auto& c : cases) {
        // The rows share one EXPECT_EQ, whose line alone would not tell which number failed.
        SCOPED_TRACE(c.errorNumber);
        EXPECT_EQ(ErrorNumberReason(c.errorNumber), c.reason);
    }
}

}  // namespace
}  // namespace glu
