/*
 * Answers from the C library's zone data, which the constructor loads with tzset because
 * localtime_r need not do so itself.
 */
#include "common/time_zone.h"

#include <cstdlib>
#include <ctime>

namespace glu {

SystemTimeZone::SystemTimeZone() {
    tzset();
}

int SystemTimeZone::UtcOffsetMinutes(std::int64_t utcSeconds) const {
    const std::time_t time = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) return 0;
    // tm_gmtoff counts seconds east of UTC: -18000 gives -300.
    return static_cast<int>(local.tm_gmtoff / 60);
}

std::string SystemTimeZone::Name() const {
    const char* zone = std::getenv("TZ");
    if (zone == nullptr || *zone == '\0') return "the system's time zone (TZ not set)";
    return std::string("TZ=") + zone;
}

}  // namespace glu
