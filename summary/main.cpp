/*
 * Gives RunSummaryProgram the real environment, clock and streams; its result is the exit status.
 */
#include <iostream>

#include "summary/summary_program.h"

int main(int argc, char** argv) {
    return glu::RunSummaryProgram(argc, argv, glu::ProcessEnvironment(), glu::SystemClock(),
                                  std::cout, std::cerr);
}
