#include "common/command_line_output.h"

#include <optional>

#include "common/command_line.h"
#include "common/disk.h"

namespace glu {

void WriteStandardOutput(std::ostream& out, std::string_view bytes) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) throw CommandLineFailure(FileErrorStatus, "standard output: write failed");
}

void WriteOutputFile(const std::string& name, std::string_view bytes) {
    const std::optional<std::string> failure = SystemDisk().WriteOutput(name, bytes);
    if (failure) throw CommandLineFailure(FileErrorStatus, name + ": " + *failure);
}

}  // namespace glu
