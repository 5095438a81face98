/*
 * Runs the export on the real environment, clock and standard streams.
 */
#include <iostream>

#include "export/export_program.h"

int main(int argc, char** argv) {
    return glu::RunExportProgram(argc, argv, glu::ProcessEnvironment(), glu::SystemClock(),
                                 std::cout, std::cerr);
}
