/*
 * Writes a program's output to a stream or a Disk and turns either's failure into a
 * CommandLineFailure.
 */
#include "common/command_line_output.h"

#include "common/command_line.h"
#include "common/disk.h"

namespace glu {

void WriteStandardOutput(std::ostream& out, std::string_view bytes) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushed before the test, since an error held back by buffering shows only now.
    out.flush();
    if (!out) throw CommandLineFailure(FileErrorStatus, "standard output: write failed");
}

void WriteOutputFile(Disk& disk, const std::string& name, std::string_view bytes) {
    if (FileResult failure = disk.WriteOutput(name, bytes)) {
        throw CommandLineFailure(FileErrorStatus, FailureMessage(*failure));
    }
}

}  // namespace glu
