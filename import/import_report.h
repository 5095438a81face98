// What an import did, or would do: the rows read, the sensor readings, meter
// readings and doses stored, the days changed, the rows not kept by reason,
// every meter reading kept out of an event by its time, and every value the
// diary held that differs from the file's, kept or replaced; then how the
// file's dates and times were read. With the lines when they are asked for.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/sensor_day_codec.h"
#include "data/user_setup_file.h"
#include "import/day_merge.h"
#include "import/imported_days.h"

namespace glu::import {

struct ImportReport {
    struct Difference {
        DiaryDay day;
        FieldDifference field;
        std::int64_t line = 0;
    };
    struct StoredEntry {
        DiaryDay day;
        int event = 0;
        EventEntry entry;  // as stored
        std::int64_t line = 0;
    };

    struct TooFar {
        DiaryDay day;
        ReadingTooFar reading;
        std::int64_t line = 0;
    };

    bool readingList = false;  // a meter's or a sensor's list, not the diary's own CSV
    std::int64_t rows = 0;
    SensorMergeCount sensors;
    std::int64_t meterReadingsStored = 0;
    std::int64_t dosesStored = 0;
    std::int64_t daysChanged = 0;
    std::int64_t readingsStored = 0;  // entries a value was written into
    std::int64_t alreadyStored = 0;
    std::vector<TooFar> readingsTooFar;
    std::string layoutName;
    std::string dateOrder;
    std::string times;
    std::array<std::int64_t, SkipReasonCount> skipped{};
    std::vector<SkippedRow> skippedRows;
    std::vector<Difference> differences;
    std::vector<StoredEntry> stored;
};

// Counts a merged day into the report.
void AddMergedDay(ImportReport& report, DiaryDay day, const DayRecord& stored,
                  const ImportedDay& imported, const MergedDay& merged);

struct ReportSettings {
    bool dryRun = false;
    bool verbose = false;  // the lines stored and skipped
    bool replace = false;
    int window = 90;
};

std::string ImportReportText(const ImportReport& report, const UserSetupRecord& user,
                             const ReportSettings& settings);

}  // namespace glu::import
