#include <iostream>
#include <memory>

#include "common/progress_line.h"
#include "common/time_zone.h"
#include "import/import_program.h"

int main(int argc, char** argv) {
    // The CSV is read in blocks; stdio's own buffering would only copy it again.
    std::ios::sync_with_stdio(false);
    const std::unique_ptr<glu::ProgressLine> progress = glu::StandardErrorProgressLine(std::cerr);
    return glu::RunImportProgram(argc, argv, glu::ProcessEnvironment(), glu::SystemTimeZone(),
                                 glu::SystemDisk(), std::cin, std::cout, std::cerr, *progress);
}
