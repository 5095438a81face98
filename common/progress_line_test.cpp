/*
 * Drives TerminalProgressLine with a clock set by hand and a string stream as the terminal, so
 * that the exact bytes can be compared without waiting.
 */
#include "common/progress_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace glu {
namespace {

TEST(ProgressLineTest, ShowsAfterASecondAtMostTenTimesASecondAndIsWipedAtTheEnd) {
    std::ostringstream terminal;
    double now = 0;
    TerminalProgressLine progress(terminal, [&now] { return now; });
    progress.Show("line 1");
    now = 0.99;
    progress.Show("line 2");
    EXPECT_EQ(terminal.str(), "");
    now = 1.0;
    progress.Show("line 3");
    now = 1.05;
    progress.Show("line 4");
    now = 1.1;
    progress.Show("storing day 1 of 2");
    progress.Finish();
    EXPECT_EQ(terminal.str(), "\rline 3\x1b[K\rstoring day 1 of 2\x1b[K\r\x1b[K");
}

TEST(ProgressLineTest, AShortRunLeavesNothing) {
    std::ostringstream terminal;
    TerminalProgressLine progress(terminal, [] { return 0.5; });
    // At 0.5 seconds Show returns before it sets shown_, so Finish does not write even the wipe.
    progress.Show("line 4096");
    progress.Finish();
    EXPECT_EQ(terminal.str(), "");
}

}  // namespace
}  // namespace glu
