// The rows of a reading list turned into readings of the user's events: each
// reading goes to the nearest event within the window, on the reading's own
// date, with its own time and its BG in the user's unit; of two readings for
// one event and day the one nearer the usual time is taken. Only the best
// reading of each event and written date is kept, so a file of any length
// needs no more memory than the days it covers.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "data/entry_fields.h"
#include "data/user_setup_file.h"
#include "import/csv_layout.h"
#include "import/event_matching.h"
#include "import/imported_days.h"

namespace glu {

struct ReadingListSettings {
    int window = 90;             // minutes either side of an event's usual time
    std::optional<BgUnit> unit;  // for a file that names none
    bool keepSkippedLines = false;
};

class ReadingListRows {
  public:
    // Throws CsvRowError, with line 0, when no reading of the file could have
    // a unit, or no event of the user can take a reading.
    ReadingListRows(const CsvLayout& layout, const UserSetupRecord& user,
                    ReadingListSettings settings);

    // Throws CsvRowError for a row that cannot be read.
    void AddRow(std::int64_t line, const std::vector<std::string>& fields);

    // The readings by day, once every row has been added.
    ImportedFile Finish();

  private:
    struct Reading {
        std::int64_t line = 0;
        int minuteOfDay = 0;
        int minutesAway = 0;
        long long storedBg = 0;
    };
    // A written date and an event; the date's day is known only at the end.
    using DateKey = std::tuple<WrittenDate::Form, int, int, int>;
    using ReadingKey = std::pair<DateKey, int>;

    void Skip(std::int64_t line, SkipReason reason);
    WrittenDateTime ReadDateTime(std::int64_t line, const std::vector<std::string>& fields);
    void NoteDateOrder(std::int64_t line, const WrittenDate& date, const std::string& text);
    BgUnit UnitOf(std::int64_t line, const std::vector<std::string>& fields,
                  const BgColumn& column) const;
    // Keeps the nearer of the reading and the one already kept; of two as
    // near, the earlier row's.
    template <typename Key>
    void Keep(std::map<Key, Reading>& kept, const Key& key, const Reading& reading);

    CsvLayout layout_;
    BgUnit userUnit_;
    ReadingListSettings settings_;
    std::vector<MatchableEvent> events_;
    ImportedFile file_;
    std::map<ReadingKey, Reading> readings_;
    // The first line of a date that can only be day first, and of one that
    // can only be month first; a file may hold one kind only.
    std::int64_t firstDayFirstLine_ = 0;
    std::int64_t firstMonthFirstLine_ = 0;
    std::string firstDayFirstDate_;
    std::string firstMonthFirstDate_;
    // A list holds many readings a day: a date like the row before's is known good.
    std::optional<WrittenDate> lastDate_;
};

}  // namespace glu
