/*
 * Rewrites one terminal line in place and drops updates that come too early or too close together.
 * StandardErrorProgressLine chooses between the writing and the silent kind once, so callers use
 * Show and Finish alike for both. Show notes that it has drawn, and Finish wipes only on that
 * note.
 */
#include "common/progress_line.h"

#include <unistd.h>

#include <chrono>

namespace glu {

namespace {

constexpr double QuietSeconds = 1.0;
constexpr double SecondsBetweenShows = 0.1;
// Back to the start of the line, and the rest of it wiped.
constexpr std::string_view LineStart = "\r";
constexpr std::string_view WipeToEnd = "\x1b[K";

}  // namespace

TerminalProgressLine::TerminalProgressLine(std::ostream& terminal,
                                           std::function<double()> secondsSinceStart)
    : terminal_(terminal), secondsSinceStart_(std::move(secondsSinceStart)) {}

void TerminalProgressLine::Show(std::string_view state) {
    const double now = secondsSinceStart_();
    // A dropped state is not kept for later: after a show at 1.0, one at 1.05 is lost and one at
    // 1.1 is drawn.
    if (now < QuietSeconds || (shown_ && now - lastShown_ < SecondsBetweenShows)) return;
    // Wiping after the text removes the tail of a longer earlier state; the flush is needed
    // because no newline ends the line.
    terminal_ << LineStart << state << WipeToEnd << std::flush;
    lastShown_ = now;
    shown_ = true;
}

void TerminalProgressLine::Finish() {
    if (!shown_) return;
    terminal_ << LineStart << WipeToEnd << std::flush;
    shown_ = false;
}

std::unique_ptr<ProgressLine> StandardErrorProgressLine(std::ostream& err) {
    // The descriptor is tested, not err, so err has to be the stream that writes there.
    if (::isatty(STDERR_FILENO) == 0) return std::make_unique<NoProgressLine>();
    const auto start = std::chrono::steady_clock::now();
    // The start time is captured by value because the clock function outlives this call; err is
    // held by reference and must outlive the result.
    return std::make_unique<TerminalProgressLine>(err, [start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
}

}  // namespace glu
