// How a run of the summary fails: one line for standard error and the exit
// status, 1 when the call itself was wrong, 2 when a file let it down.
#pragma once

#include <stdexcept>
#include <string>

namespace glu {

inline constexpr int SummaryUsageError = 1;
inline constexpr int SummaryFileError = 2;

class SummaryFailure : public std::runtime_error {
  public:
    SummaryFailure(int exitStatus, const std::string& message)
        : std::runtime_error(message), exitStatus_(exitStatus) {}
    int ExitStatus() const { return exitStatus_; }

  private:
    int exitStatus_;
};

}  // namespace glu
