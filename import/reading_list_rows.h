// The rows of a reading list turned into what the diary keeps. A row's kind
// comes from its layout's type column, or from each column's own kind: a
// sensor's reading goes to the sensor store, every one of them; a meter's
// reading goes to the user's nearest event within the window, on its own date
// with its own time and its BG in the user's unit, the one nearer the usual
// time of two for one event and day; insulin doses go to their nearest event
// too, summed per event and day; basal rates, carbohydrates and the other
// rows are counted. A row of one kind never gives a value of another.
//
// Times are the device's clock, or with "Z", an offset or as epoch
// milliseconds UTC, made local by the file's offset column else by the time
// zone. Dates whose order is open are read in the order the file settles: a
// day above 12, the layout's own order, or rows in time order that only one
// order keeps in sequence; else the one given, else the import is refused.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "common/time_zone.h"
#include "data/entry_fields.h"
#include "data/user_setup_file.h"
#include "import/csv_layout.h"
#include "import/event_matching.h"
#include "import/imported_days.h"
#include "import/reading_time.h"

namespace glu::import {

struct ReadingListSettings {
    int window = 90;                        // minutes either side of an event's usual time
    std::optional<BgUnit> unit = {};        // for a file that names none
    DateOrder dateOrder = DateOrder::Open;  // Open: the file settles it
    const TimeZone* timeZone = nullptr;     // for UTC times; none: they stay UTC
    ColumnNames columns{};                  // the columns a person names, if any
    // The kind of the readings of a list whose layout is not known and that
    // has no type column; none: the kind its BG column's name says, else a
    // meter's.
    std::optional<RowKind> bgKind = {};
    bool keepSkippedLines = false;
};

class ReadingListRows {
  public:
    // Throws CsvRowError, with line 0, when no reading of the file could have
    // a unit.
    ReadingListRows(const CsvLayout& layout, const UserSetupRecord& user,
                    ReadingListSettings settings);
    // A copy would keep its sensor day at hand in the other's readings.
    ReadingListRows(const ReadingListRows&) = delete;
    ReadingListRows& operator=(const ReadingListRows&) = delete;

    // Throws CsvRowError for a row that cannot be read.
    void AddRow(std::int64_t line, const std::vector<std::string>& fields);

    // The readings and doses by day, once every row has been added. Throws
    // CsvRowError, with line 0, when the file leaves its date order open.
    ImportedFile Finish();

  private:
    // A written date, whose day is known only once its order is.
    using DateKey = std::tuple<WrittenDate::Form, int, int, int>;
    struct LocalTime {
        DateKey date;
        int minuteOfDay = 0;
    };
    struct Meter {
        std::int64_t line = 0;
        int minuteOfDay = 0;
        int minutesAway = 0;
        long long storedBg = 0;
    };
    struct Dose {
        std::int64_t line = 0;  // the first dose's
        int minuteOfDay = 0;
        long long tenths = 0;
    };
    struct Sensor {
        std::int64_t line = 0;
        int minuteOfDay = 0;
        int mgdl = 0;
        SensorMark mark = SensorMark::None;
    };
    // How the rows keep in time under one order of day and month.
    struct Sequence {
        bool possible = true;  // every date a real one
        bool rising = true;
        bool falling = true;
        bool daily = true;            // every change of date a step of one day
        std::optional<DiaryDay> day;  // of the date being read
        std::optional<long long> last;
        std::optional<DiaryDay> lastDay;

        void Note(int minuteOfDay);
        bool InSequence() const { return possible && (rising || falling); }
    };
    using EventKey = std::pair<DateKey, int>;

    void Skip(std::int64_t line, SkipReason reason);
    std::optional<RowKind> KindOf(const std::vector<std::string>& fields) const;
    // Whether the column gives the row a value of the kind.
    bool Gives(const std::vector<std::string>& fields, const ValueColumn& column, RowKind kind,
               std::optional<RowKind> rowKind) const;
    void AddSensor(std::int64_t line, const std::vector<std::string>& fields,
                   const ValueColumn& column, const LocalTime& when);
    void AddMeter(std::int64_t line, const std::vector<std::string>& fields,
                  const ValueColumn& column, const LocalTime& when);
    void AddDose(std::int64_t line, const std::string& text, const LocalTime& when);
    LocalTime ReadTime(std::int64_t line, const std::vector<std::string>& fields);
    LocalTime LocalFromUtc(std::int64_t line, const std::vector<std::string>& fields,
                           const WrittenDateTime& when, std::string_view text);
    void NoteDateOrder(std::int64_t line, const WrittenDate& date, int minuteOfDay,
                       std::string_view text);
    BgUnit UnitOf(std::int64_t line, const std::vector<std::string>& fields,
                  const ValueColumn& column) const;
    bool DayFirst();
    // Keeps the nearer of the reading and the one already kept; of two as
    // near, the earlier row's.
    template <typename Key>
    void Keep(std::map<Key, Meter>& kept, const Key& key, const Meter& reading);

    CsvLayout layout_;
    BgUnit userUnit_;
    ReadingListSettings settings_;
    std::vector<MatchableEvent> events_;
    EventSetups setups_;
    ImportedFile file_;
    std::map<EventKey, Meter> meters_;
    std::map<EventKey, Dose> doses_;
    std::map<DateKey, std::vector<Sensor>> sensors_;
    std::pair<const DateKey, std::vector<Sensor>>* lastSensorDay_ = nullptr;  // of sensors_
    bool utcTimes_ = false;
    bool offsetColumnUsed_ = false;
    // The first line of a date that can only be day first, and of one that
    // can only be month first; a file may hold one kind only.
    std::int64_t firstDayFirstLine_ = 0;
    std::int64_t firstMonthFirstLine_ = 0;
    std::string firstDayFirstDate_;
    std::string firstMonthFirstDate_;
    bool anyOpenOrder_ = false;
    Sequence monthFirst_;
    Sequence dayFirst_;
    // A list holds many readings a day: a date like the row before's is known good.
    std::optional<WrittenDate> lastDate_;
    DateTimeReader dates_;
};

}  // namespace glu::import
