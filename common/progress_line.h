// How far a long run of a command-line program has come, on one line of the
// terminal: nothing in its first second, then the latest state at most ten
// times a second, wiped when the run ends. Where the stream is no terminal
// nothing is written at all, so a log or a pipe holds the report alone.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string_view>

namespace glu {

class ProgressLine {
  public:
    virtual ~ProgressLine() = default;
    virtual void Show(std::string_view state) = 0;
    // Wipes the line, if one was shown.
    virtual void Finish() = 0;
};

// The progress line of a terminal; secondsSinceStart is the run's clock.
class TerminalProgressLine final : public ProgressLine {
  public:
    TerminalProgressLine(std::ostream& terminal, std::function<double()> secondsSinceStart);
    void Show(std::string_view state) override;
    void Finish() override;

  private:
    std::ostream& terminal_;
    std::function<double()> secondsSinceStart_;
    double lastShown_ = 0;
    bool shown_ = false;
};

class NoProgressLine final : public ProgressLine {
  public:
    void Show(std::string_view) override {}
    void Finish() override {}
};

// The progress line for standard error, written to err: a terminal's, or none.
std::unique_ptr<ProgressLine> StandardErrorProgressLine(std::ostream& err);

}  // namespace glu
