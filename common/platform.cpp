/*
 * Backs the clock and environment interfaces with the C library and joins the program's arguments
 * into one text.
 */
#include "common/platform.h"

#include <cstdlib>
#include <ctime>

namespace glu {
namespace {

// Reads the time anew on each call, so a date and a time fetched around midnight can belong to
// different days.
std::string FormatNow(const char* format) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

}  // namespace

std::string SystemClock::SystemDate() const {
    return FormatNow("%m-%d-%Y");
}

std::string SystemClock::SystemTime() const {
    return FormatNow("%H:%M:%S");
}

std::string ProcessEnvironment::Value(std::string_view name) const {
    const char* value = std::getenv(std::string(name).c_str());
    // getenv returns null for an unset name, and a std::string cannot be built from null.
    return value ? value : "";
}

std::string JoinArguments(int argc, const char* const* argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += argv[i];
    }
    return text;
}

}  // namespace glu
