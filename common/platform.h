// The rest of the platform a program run sees besides its console: the clock,
// the environment, the disk and the command line.
#pragma once

#include <string>
#include <string_view>

#include "common/console.h"
#include "common/disk.h"

namespace glu {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::string SystemDate() const = 0;  // "mm-dd-yyyy"
    virtual std::string SystemTime() const = 0;  // "hh:mm:ss", 24-hour
};

class Environment {
  public:
    virtual ~Environment() = default;
    // The value of a setting, empty when it is not set.
    virtual std::string Value(std::string_view name) const = 0;
};

// The clock and environment of the operating system.
class SystemClock final : public Clock {
  public:
    std::string SystemDate() const override;
    std::string SystemTime() const override;
};

class ProcessEnvironment final : public Environment {
  public:
    std::string Value(std::string_view name) const override;
};

// The program's arguments joined by single blanks.
std::string JoinArguments(int argc, const char* const* argv);

struct Platform {
    Console& console;
    const Clock& clock;
    const Environment& environment;
    Disk& disk;
    std::string argumentText;
};

// How a run ended: its exit status and, for a failure, the message to show
// once the terminal has been restored.
struct RunOutcome {
    int exitStatus = 0;
    std::string failure;
};

}  // namespace glu
