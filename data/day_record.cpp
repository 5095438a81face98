#include "data/day_record.h"

namespace glu {

namespace {

std::string_view WithoutTrailingBlanks(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

}  // namespace

std::string DailyLogShortName(std::string_view userId) {
    return "GLUP-" + std::string(WithoutTrailingBlanks(userId));
}

std::string DailyLogFileName(const std::string& dataPath, std::string_view userId) {
    return dataPath + DailyLogShortName(userId) + ".DAT";
}

DayRecord BlankDayRecord() {
    return BlankRecord<DayRecord>();
}

}  // namespace glu
