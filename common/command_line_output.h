// Where a command-line program's output goes: standard output, or a file put
// in place whole. The bytes go to a new file in the same directory, reach the
// disk, and are then renamed over the name, so no reader ever sees half an
// output and a failure leaves nothing behind; what a killed run left of such a
// file is removed by the next. The new file keeps the old one's permissions,
// and a device, FIFO or directory of that name is refused. A name that is a
// symbolic link is written through as the shell's ">" would write it: the
// file it leads to, a regular one, is emptied and written in place, and the
// system's protection of links holds as it does for the shell.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "common/disk.h"

namespace glu {

// The FILE of an --output that names standard output, as the shell's tools take it.
inline constexpr std::string_view StandardOutputName = "-";

// Each throws CommandLineFailure, a file error, naming the destination and
// the reason.
void WriteStandardOutput(std::ostream& out, std::string_view bytes);
void WriteOutputFile(Disk& disk, const std::string& name, std::string_view bytes);

}  // namespace glu
