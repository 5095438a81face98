/*
 * Builds the real environment, clock, time zone, disk and streams, hands them to the summary
 * program and returns its result as the exit status.
 */
#include <iostream>
#include <memory>

#include "common/system_disk.h"
#include "common/time_zone.h"
#include "summary/summary_program.h"

int main(int argc, char** argv) {
    const glu::ProcessEnvironment environment;
    const glu::SystemClock clock;
    const glu::SystemTimeZone timeZone;
    // Owned here so that it lives until the run returns.
    const std::unique_ptr<glu::ProgressLine> progress = glu::StandardErrorProgressLine(std::cerr);
    return glu::summary::RunSummaryProgram(argc, argv,
                                           {environment, clock, timeZone, glu::SystemDisk(),
                                            std::cin, std::cout, std::cerr, *progress});
}
