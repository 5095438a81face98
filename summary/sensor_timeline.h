// A period's sensor readings laid on one line of minutes. Each reading stands
// for the time to the next one, at most 15 minutes: a 5- or 15-minute sensor's
// readings then cover the day without a hole, and a gap in the data counts as
// time the sensor did not see rather than as more of the reading before it.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "common/dates.h"
#include "data/sensor_day_record.h"
#include "data/sensor_reading.h"

namespace glu::summary {

inline constexpr int MinutesInADay = 24 * 60;
inline constexpr int LongestMinutesPerReading = 15;

// From the first day's midnight for the given minutes: the period's days, or
// fewer minutes where the period reaches past the present and so ends now.
struct SensorPeriod {
    DiaryDay firstDay;
    int days = 0;
    long long minutes = 0;
};

// The period of whole days.
SensorPeriod WholeDaysPeriod(DiaryDay firstDay, int days);

// The period of the days, in order, ending now where it reaches today or past
// it: the minutes still to come hold no readings yet and would count as time
// the sensor was off.
SensorPeriod SensorPeriodOf(const std::vector<DiaryDay>& days, DiaryDay today, int minuteNow);

// The days from first to day: 0 for the same day, negative before it.
long long DaysFrom(DiaryDay first, DiaryDay day);

// A reading laid on the period's minutes: its day and its minute of the day
// follow from its start (see DayOfStart), so they are not kept beside it.
// The members have no initializers of their own: room for a day's readings
// is left unwritten until each is made, always whole.
struct TimedReading {
    long long start;  // minutes from the period's first midnight
    int minutes;      // the time the reading stands for
    int mgdl;         // 1 to MostSensorMgPerDl, HI and LO counted as below
};

// The day of the period at a start on its timeline, and the minute of that day.
DiaryDay DayOfStart(const SensorPeriod& period, long long start);
inline int MinuteOfDayOfStart(long long start) {
    return static_cast<int>(start % MinutesInADay);
}

// Every sensor marks HI above at least 400 mg/dl and LO below at least 40, so
// a HI counts as 400 or as the period's highest reading where that is higher,
// a LO as 40 or the lowest: a mark never counts on the near side of a reading
// it lies beyond.
inline constexpr int HighMarkAtLeast = 400;
inline constexpr int LowMarkAtMost = 40;
// A reading's value is 1 to 999, a counted HI or LO's too.
inline constexpr int MostSensorMgPerDl = 999;

// The period's readings laid on its minutes, made once for all its figures.
struct SensorTimeline {
    SensorPeriod period;
    std::vector<TimedReading> readings;
};

// The readings inside the period, in time order as the store keeps them (one
// a minute at most), each with the time it stands for: to the next reading,
// at most 15 minutes, and never past the period's end.
SensorTimeline SensorTimelineOf(std::span<const SensorReading> readings,
                                const SensorPeriod& period);

// Lays readings on the period's minutes as they come, in time order: the
// store's day records are read straight onto the timeline, with no list of
// readings made between. Finish gives the timeline SensorTimelineOf gives.
class SensorTimelineBuilder {
  public:
    explicit SensorTimelineBuilder(const SensorPeriod& period);

    void Add(const SensorReading& reading);
    // The records of the days from firstDay on, a day each; damaged slots
    // hold no reading.
    void AddDays(DiaryDay firstDay, std::span<const SensorDayRecord> records);

    // Whether any reading was given, inside the period or not.
    bool AnyGiven() const { return given_; }

    SensorTimeline Finish();

  private:
    // A HI or LO is held on the timeline as a value no reading has until
    // Finish knows the period's highest and lowest readings, which are then
    // looked for only where a mark waits for them.
    static constexpr int HighMarkHeld = MostSensorMgPerDl + 1;
    static constexpr int LowMarkHeld = 0;

    // The value a reading is laid on the timeline with.
    [[gnu::always_inline]] int HeldValue(int mgdl, SensorMark mark) {
        if (mark == SensorMark::None) return mgdl;
        marked_ = true;
        return mark == SensorMark::High ? HighMarkHeld : LowMarkHeld;
    }

    // The time a reading at start stands for when the next comes at next.
    static int MinutesStoodFor(long long start, long long next) {
        return static_cast<int>(std::min<long long>(next - start, LongestMinutesPerReading));
    }

    // The counted values of the held HI and LO readings.
    void SettleMarks();

    // The readings of the day that begins dayOffset minutes into the period.
    void AddDay(long long dayOffset, const SensorDayRecord& record);

    SensorTimeline timeline_;
    bool given_ = false;
    // The readings come a day at a time, so a day's offset is worked out once.
    DiaryDay offsetDay_;
    long long dayOffset_ = 0;
    bool marked_ = false;  // whether a HI or LO is held
};

}  // namespace glu::summary
