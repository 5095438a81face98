// Test support: the error number a file operation gave back, 0 when it
// succeeded, so that a table of cases can name the outcome it expects.
#pragma once

#include "common/file_failure.h"

namespace glu::testing {

inline int ErrorNumber(const FileResult& result) {
    return result ? result->errorNumber : 0;
}

}  // namespace glu::testing
