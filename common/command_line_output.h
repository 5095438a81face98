// Where a command-line program's output goes: standard output, or a file put
// in place whole. The bytes go to a new file in the same directory, reach the
// disk, and are then renamed over the name, so no reader ever sees half an
// output and a failure leaves nothing behind. The new file keeps the old
// one's permissions; through a symbolic link the file it names is replaced,
// and a device or FIFO of that name is refused.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace glu {

// Each throws CommandLineFailure, a file error, naming the destination and
// the reason.
void WriteStandardOutput(std::ostream& out, std::string_view bytes);
void WriteOutputFile(const std::string& name, std::string_view bytes);

}  // namespace glu
