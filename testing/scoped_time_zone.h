// TZ set for a test, as a user's shell sets it, and set back after it.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace glu::testing {

// The system's time zone read from it is the zone named.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* zone) {
        const char* before = std::getenv("TZ");
        if (before) before_ = before;
        setenv("TZ", zone, 1);
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;
    ~ScopedTimeZone() {
        if (before_) {
            setenv("TZ", before_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    std::optional<std::string> before_;
};

}  // namespace glu::testing
