/*
 * Builds the names of a user's daily log file and the blank day that loads and stores start from.
 */
#include "data/day_record.h"

#include "common/text.h"

namespace glu {

std::string DailyLogShortName(std::string_view userId) {
    return "GLUP-" + std::string(TrimTrailingBlanks(userId));
}

std::string DailyLogFileName(const std::string& dataPath, std::string_view userId) {
    return dataPath + DailyLogShortName(userId) + ".DAT";
}

DayRecord BlankDayRecord() {
    return BlankRecord<DayRecord>();
}

}  // namespace glu
