/*
 * Keeps sensor readings in one file a year, where the record number is the day of the year.
 * Loading goes from LoadDays through VisitDays to VisitYearDays, and storing from Merge to
 * MergeDay; both get their file from OpenYearFile, which keeps it in openFiles_ for the next call.
 * A store opened for reading holds a year's records in memory, while a writing one goes to the
 * file each time, so that it sees its own writes. A year without a file is simply empty when
 * loading, and gets its file when a day is merged.
 */
#include "data/sensor_store.h"

#include <algorithm>
#include <utility>

#include "common/text.h"

namespace glu {

namespace {}  // namespace

FileResult SensorStore::YearsOnFile(std::vector<int>& years) const {
    return diary_->SensorYearsOnFile(years);
}

// Only the address of the diary is kept, so the diary must outlive the store.
SensorStore::SensorStore(const Diary& diary, DiaryAccess access)
    : diary_(&diary), access_(access) {}

// There are three outcomes: a failure, success with opened set to an entry that openFiles_ owns,
// or success with opened null where the diary gave no file. Callers that pass create as false must
// check for null.
FileResult SensorStore::OpenYearFile(int year, bool create, YearFile*& opened) {
    opened = nullptr;
    const auto found = openFiles_.find(year);
    if (found != openFiles_.end()) {
        opened = &found->second;
        return std::nullopt;
    }
    std::optional<RecordFile> file;
    if (FileResult failure = diary_->OpenSensorFile(year, create, file)) return failure;
    // The missing year is not remembered, so a later call asks the diary again and finds a file
    // made since.
    if (!file) return std::nullopt;
    const bool writer = access_ == DiaryAccess::Write;
    // Copied before the file is moved away on the next line, for the message below.
    const std::string name = file->Name();
    YearFile yearFile{std::move(*file), 0, {}};
    if (FileResult countFailure = yearFile.file.CountRecords(yearFile.recordCount)) {
        return countFailure;
    }
    // There is one record a day, so a longer file cannot be a year's. The check also bounds the
    // memory taken below.
    if (yearFile.recordCount > LongestYearDays) {
        return FileFailure{
            ErrorPathFileAccess, name,
            "holds " + std::to_string(yearFile.recordCount) + " days, more than a year has"};
    }
    // A writer skips this and leaves days empty, because MergeDay changes the file and not this
    // copy.
    if (!writer && yearFile.recordCount > 0) {
        yearFile.days.resize(static_cast<std::size_t>(yearFile.recordCount));
        const std::span<char> bytes(reinterpret_cast<char*>(yearFile.days.data()),
                                    yearFile.days.size() * sizeof(SensorDayRecord));
        std::int64_t count = 0;
        if (FileResult readFailure = yearFile.file.ReadRecords(1, bytes, count)) {
            return readFailure;
        }
        // The file may have become shorter since it was counted. Both sizes follow what was read,
        // as VisitYearDays cuts its span from days by recordCount.
        yearFile.days.resize(static_cast<std::size_t>(count));
        yearFile.recordCount = count;
    }
    // Entered only once it is counted and, for a reader, loaded, so a failure on the way leaves no
    // half-filled entry to be found next time.
    opened = &openFiles_.emplace(year, std::move(yearFile)).first->second;
    return std::nullopt;
}

// Expects firstDay to be at least 1, which VisitDays sees to. Days past the end of the file are
// left out, and visit is not called where the range starts beyond it.
FileResult SensorStore::VisitYearDays(int year, int firstDay, int lastDay,
                                      const DayRecordsVisit& visit) {
    YearFile* yearFile = nullptr;
    if (auto failure = OpenYearFile(year, false, yearFile)) return failure;
    if (yearFile == nullptr) return std::nullopt;
    // With 300 records on file and days 290 to 365 asked for, last is 300 and eleven records are
    // visited.
    const int last = static_cast<int>(std::min<std::int64_t>(lastDay, yearFile->recordCount));
    if (firstDay > last) return std::nullopt;
    if (access_ == DiaryAccess::Read) {
        // The span points into the loaded year without copying it; day 1 is at index 0.
        visit({year, firstDay}, std::span(yearFile->days)
                                    .subspan(static_cast<std::size_t>(firstDay - 1),
                                             static_cast<std::size_t>(last - firstDay + 1)));
        return std::nullopt;
    }
    std::vector<SensorDayRecord> read(static_cast<std::size_t>(last - firstDay + 1));
    const std::span<char> bytes(reinterpret_cast<char*>(read.data()),
                                read.size() * sizeof(SensorDayRecord));
    std::int64_t count = 0;
    if (FileResult failure = yearFile->file.ReadRecords(firstDay, bytes, count)) return failure;
    read.resize(static_cast<std::size_t>(count));
    visit({year, firstDay}, read);
    return std::nullopt;
}

FileResult SensorStore::LoadDay(DiaryDay day, StoredSensorReadings& stored) {
    return LoadDays(day, day, stored);
}

// Appends to what stored already holds, so several ranges can be gathered in one.
FileResult SensorStore::LoadDays(DiaryDay first, DiaryDay last, StoredSensorReadings& stored) {
    return VisitDays(first, last, [&](DiaryDay firstDay, std::span<const SensorDayRecord> days) {
        // A year of readings is many: room for them all is made once.
        stored.readings.reserve(stored.readings.size() + FilledSensorSlots(days));
        for (std::size_t index = 0; index < days.size(); ++index) {
            // Index 0 is firstDay itself: from day 32 on, index 2 is day 34.
            DecodeSensorDay({firstDay.year, firstDay.dayOfYear + static_cast<int>(index)},
                            days[index], stored);
        }
    });
}

// Calls visit at most once for each year, in order of the years. From day 360 of one year to day 5
// of the next, the first call starts at day 360 and the second at day 1. A failure ends the walk,
// with the years before it already visited.
FileResult SensorStore::VisitDays(DiaryDay first, DiaryDay last, const DayRecordsVisit& visit) {
    const int firstYear = std::max(first.year, FirstFourDigitYear);
    const int lastYear = std::min(last.year, LastFourDigitYear);
    for (int year = firstYear; year <= lastYear; ++year) {
        const int firstDay = year == first.year ? std::max(first.dayOfYear, 1) : 1;
        const int yearLength = YearLength(TwoDigitYear(year));
        const int lastDay = year == last.year ? std::min(last.dayOfYear, yearLength) : yearLength;
        if (auto failure = VisitYearDays(year, firstDay, lastDay, visit)) return failure;
    }
    return std::nullopt;
}

// Adds to count without resetting it, so one count can run over many days. A day that is not in
// the calendar is no failure: its readings are counted as refused and no file is opened or made
// for it.
FileResult SensorStore::MergeDay(DiaryDay day, std::span<const SensorReading> readings,
                                 SensorMergeCount& count) {
    if (access_ != DiaryAccess::Write) {
        return FileFailure{ErrorPathFileAccess, diary_->SensorFileName(day.year),
                           "is open for reading only"};
    }
    if (!IsCalendarDay(day)) {
        count.refused += static_cast<int>(readings.size());
        return std::nullopt;
    }
    YearFile* yearFile = nullptr;
    if (auto failure = OpenYearFile(day.year, true, yearFile)) return failure;
    SensorDayRecord record = BlankRecord<SensorDayRecord>();
    // A day beyond the end has no record to read and starts from the blank one.
    if (day.dayOfYear <= yearFile->recordCount) {
        bool read = false;
        if (FileResult failure =
                yearFile->file.ReadRecord(day.dayOfYear, WritableRecordBytes(record), read)) {
            return failure;
        }
        if (!read) record = BlankRecord<SensorDayRecord>();
    }
    const SensorMergeCount merged = MergeSensorDay(day, readings, record);
    count += merged;
    // With nothing added the file is not touched, so merging the same readings again writes
    // nothing.
    if (merged.added == 0) return std::nullopt;
    // A day after the end of the file is preceded by empty days, so that the
    // count stays the highest day written; gap and day go out in one write.
    const std::int64_t first = std::min<std::int64_t>(yearFile->recordCount + 1, day.dayOfYear);
    // With 10 records on file and day 13 to write, first is 11: days 11 and 12 go out blank before
    // it, 3 * 1154 = 3462 bytes in all. For day 7 first is 7 and the loop below adds no blanks.
    const SensorDayRecord blank = BlankRecord<SensorDayRecord>();
    std::string records;
    records.reserve(static_cast<std::size_t>((day.dayOfYear - first + 1) * SensorDayRecordLength));
    for (std::int64_t number = first; number < day.dayOfYear; ++number) {
        records += RecordBytes(blank);
    }
    // A record always ends in CR LF, whatever the one it came from held.
    record.recordEnd = RecordEnd;
    records += RecordBytes(record);
    if (FileResult failure = yearFile->file.WriteRecords(first, records)) return failure;
    // Raised only after the write succeeded, and never lowered by rewriting an earlier day.
    yearFile->recordCount = std::max<std::int64_t>(yearFile->recordCount, day.dayOfYear);
    return std::nullopt;
}

FileResult SensorStore::Merge(std::span<const SensorReading> readings, SensorMergeCount& count) {
    std::vector<SensorReading> ordered(readings.begin(), readings.end());
    // Sorted by day alone and stably: readings of a day keep the order given, by which
    // MergeSensorDay decides between two at the same minute.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const SensorReading& a, const SensorReading& b) { return a.day < b.day; });
    auto dayStart = ordered.begin();
    while (dayStart != ordered.end()) {
        // The reading at dayStart has its own day, so dayEnd lies past it and the loop moves on.
        // Each day is read and written once, however its readings were scattered.
        const auto dayEnd = std::find_if(dayStart, ordered.end(), [&](const SensorReading& r) {
            return r.day != dayStart->day;
        });
        // A failure stops here; the days merged before it stay in their files.
        if (auto failure = MergeDay(dayStart->day, {dayStart, dayEnd}, count)) return failure;
        dayStart = dayEnd;
    }
    return std::nullopt;
}

}  // namespace glu
