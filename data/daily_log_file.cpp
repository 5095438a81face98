/*
 * Keeps two forms of a day on top of Diary: the record as last loaded or stored, and the working
 * entries that callers change. LoadDay sets both, though its fill mode can make them differ.
 * StoreDay rebuilds the record from the working entries and hands it to the diary.
 */
#include "data/daily_log_file.h"

#include <algorithm>

namespace glu {

namespace {

EventEntry UsualEntry(const EventSetup& event) {
    EventEntry entry;
    entry.time = event.usualTime;
    BlankField(entry.bg);
    entry.units = event.usualUnits;
    entry.insulinType = event.usualType;
    entry.userCode = event.usualCode;
    return entry;
}

}  // namespace

DailyLogFile::DailyLogFile(Disk& disk)
    : diary_(disk), recordBuffer_(BlankDayRecord()), workingEntries_(BlankDayRecord().entries) {}

FileResult DailyLogFile::OpenDailyLogFile(const std::string& dataPath, std::string_view userId,
                                          bool mustExist, DiaryAccess access) {
    if (auto failure = diary_.Open(dataPath, userId, access)) return failure;
    if (mustExist && !diary_.HasFiles()) {
        // Closed again, so that a refused open does not leave the diary open.
        diary_.Close();
        return FileFailure{ErrorFileNotFound, DailyLogFileName(dataPath, userId)};
    }
    return std::nullopt;
}

FileResult DailyLogFile::LoadDay(DiaryDay day, std::string_view fillMode,
                                 const EventSetups& usualEvents) {
    // A failure is held back until the working entries are set, so they never stay those of an
    // earlier day.
    auto failure = diary_.LoadDay(day, recordBuffer_);
    if (fillMode == "A") {
        workingEntries_ = BlankDayRecord().entries;
    } else if (fillMode == "N") {
        std::transform(usualEvents.begin(), usualEvents.end(), workingEntries_.begin(), UsualEntry);
    } else {
        workingEntries_ = recordBuffer_.entries;
    }
    return failure;
}

FileResult DailyLogFile::StoreDay(DiaryDay day) {
    // Starting from a blank record drops whatever the loaded one held outside its entries.
    recordBuffer_ = BlankDayRecord();
    recordBuffer_.entries = workingEntries_;
    return diary_.StoreDay(day, recordBuffer_);
}

}  // namespace glu
