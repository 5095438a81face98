#include <iostream>
#include <memory>

#include "common/system_disk.h"
#include "common/time_zone.h"
#include "import/import_program.h"

int main(int argc, char** argv) {
    // The CSV is read in blocks; stdio's own buffering would only copy it again.
    std::ios::sync_with_stdio(false);
    const glu::ProcessEnvironment environment;
    const glu::SystemClock clock;
    const glu::SystemTimeZone timeZone;
    const std::unique_ptr<glu::ProgressLine> progress = glu::StandardErrorProgressLine(std::cerr);
    return glu::import::RunImportProgram(argc, argv,
                                         {environment, clock, timeZone, glu::SystemDisk(), std::cin,
                                          std::cout, std::cerr, *progress});
}
