// The day being posted: the record of the day as the diary holds it, and the
// six working entries the screens edit, filled from that record or from the
// user's usual values as the entry mode asks, and stored back whole as the
// day. A working buffer of the posting program; the days themselves are read
// and written through the user's Diary.
#pragma once

#include <string_view>

#include "data/day_record.h"
#include "data/diary.h"
#include "data/user_setup_file.h"

namespace glu::posting {

// How a day's working entries are filled as it is loaded.
enum class EntryFill {
    Blank,        // every entry blank
    UsualValues,  // each event's usual time, units, type and code, BG blank
    Stored,       // the day as stored
};

// The fill of an entry mode as the posting screen takes it: "A" blank, "N"
// the usual values, any other mode the stored day.
EntryFill EntryFillOf(std::string_view entryMode);

class PostingDay {
  public:
    PostingDay();

    // Reads the day from the diary into the record buffer and fills the
    // working entries. A day with no record is an empty day.
    [[nodiscard]] FileResult Load(Diary& diary, DiaryDay day, EntryFill fill,
                                  const EventSetups& usualEvents);

    // Writes the working entries as the day, on the disk before it returns.
    [[nodiscard]] FileResult Store(Diary& diary, DiaryDay day);

    const DayRecord& RecordBuffer() const { return recordBuffer_; }
    EventEntries& WorkingEntries() { return workingEntries_; }
    const EventEntries& WorkingEntries() const { return workingEntries_; }

  private:
    DayRecord recordBuffer_;
    EventEntries workingEntries_;
};

}  // namespace glu::posting
