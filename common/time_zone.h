// The local time of the machine's time zone: how far a UTC instant's local
// clock lies ahead of UTC, by the zone's own rules for that instant
// (summer time included), and the zone's name as a report gives it.
#pragma once

#include <cstdint>
#include <string>

namespace glu {

class TimeZone {
  public:
    virtual ~TimeZone() = default;
    // Minutes the local clock lies ahead of UTC at the instant given in
    // seconds since 1970-01-01 00:00 UTC.
    virtual int UtcOffsetMinutes(std::int64_t utcSeconds) const = 0;
    // "TZ=Europe/Berlin", or what the zone is when TZ is not set.
    virtual std::string Name() const = 0;
};

// The zone TZ names, or the system's own when TZ is not set.
class SystemTimeZone final : public TimeZone {
  public:
    SystemTimeZone();  // reads TZ as it is now
    int UtcOffsetMinutes(std::int64_t utcSeconds) const override;
    std::string Name() const override;
};

}  // namespace glu
