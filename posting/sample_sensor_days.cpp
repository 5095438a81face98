#include "posting/sample_sensor_days.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"
#include "common/file_failure.h"
#include "data/sensor_store.h"
#include "posting/entry_forms.h"
#include "posting/sample_dice.h"

namespace glu::posting {
namespace {

constexpr std::uint32_t SensorSeed = 20260102;
constexpr int MinutesPerDay = 24 * 60;
// The sensor's range; beyond it the sensor shows HI or LO.
constexpr double LowestReading = 40;
constexpr double HighestReading = 400;
// A sensor is worn ten days; the new one reads nothing while it warms up.
constexpr int DaysPerSensor = 10;
constexpr int WarmUpMinutes = 120;
// The rise after a meal peaks at about an hour and a half and is gone after
// three and a half.
constexpr int MealRiseMinutes = 210;
constexpr int NightLowMinutes = 100;
// One afternoon goes above the sensor's range for half an hour or so: a
// lunch dose forgotten, the rise slower and longer than a meal's, over by
// the late afternoon's readings.
constexpr int DaysBeforeTheEndOfTheHighDay = 8;
constexpr double HighDayPeak = 420;
constexpr int HighDayRiseStart = 12 * 60 + 40;
constexpr int HighDayRiseMinutes = 260;

struct Point {
    int minute = 0;
    double bg = 0;
};

// A bump of height over `length` minutes from `start`: 0 at both ends.
struct Bump {
    int start = 0;
    int length = 0;
    double height = 0;

    double At(int minute) const {
        const int x = minute - start;
        if (x <= 0 || x >= length) return 0;
        const double s = std::sin(std::numbers::pi * x / length);
        return height * s * s;
    }
};

int MinuteOf(const Field<4>& time) {
    const std::string text = NormalizedTime(time);  // "hh:mm"
    return static_cast<int>(ReadNumber(text.substr(0, 2)) * 60 + ReadNumber(text.substr(3, 2)));
}

double MgdlOf(const Field<3>& bg, bool mmol) {
    const long value = ReadNumber(FieldText(bg));
    return mmol ? MgdlOfMmol(static_cast<double>(value) / 10) : static_cast<double>(value);
}

// The rise, or the fall, that the code of an event makes likely after it.
Bump EffectOf(std::string_view code, int minute, SampleDice& dice) {
    if (code == "01") return {minute, MealRiseMinutes, static_cast<double>(dice.Between(45, 75))};
    if (code == "02") return {minute, MealRiseMinutes, static_cast<double>(dice.Between(90, 120))};
    if (code == "03") return {minute, MealRiseMinutes, static_cast<double>(dice.Between(25, 40))};
    if (code == "04") return {minute, MealRiseMinutes, static_cast<double>(dice.Between(20, 35))};
    if (code == "SK") return {minute, MealRiseMinutes, static_cast<double>(dice.Between(60, 90))};
    if (code == "HY") return {minute, MealRiseMinutes, static_cast<double>(dice.Between(30, 50))};
    // Exercise before the test (EX) and a skipped meal leave the reading to say it all.
    return {};
}

// A day's glucose by the minute: through the readings posted at their times,
// the day's start taken from the day before, with the rises after the day's
// meals on top.
class DayCurve {
  public:
    DayCurve(const DayRecord& record, const UserSetupRecord& user, double start, bool highDay,
             SampleDice& dice) {
        const bool mmol = FieldText(user.bgUnit) == "Y";
        points_.push_back({0, start});
        for (std::size_t event = 0; event < EventCount; ++event) {
            const EventEntry& entry = record.entries[event];
            const EventSetup& setup = user.events[event];
            if (IsEmptyField(setup.name)) continue;
            // A day never posted still has its meals at their usual times.
            const bool posted = !IsEmptyField(entry.time);
            const Field<4>& time = posted ? entry.time : setup.usualTime;
            if (IsEmptyField(time)) continue;
            const int minute = MinuteOf(time);
            if (posted && !IsEmptyField(entry.bg))
                points_.push_back({minute, MgdlOf(entry.bg, mmol)});
            const Field<2>& code = posted ? entry.userCode : setup.usualCode;
            effects_.push_back(EffectOf(FieldView(code), minute, dice));
        }
        if (highDay)
            effects_.push_back({HighDayRiseStart, HighDayRiseMinutes, HighDayPeak - start});
        std::sort(points_.begin(), points_.end(),
                  [](const Point& a, const Point& b) { return a.minute < b.minute; });
        if (points_.size() == 1 || points_[1].minute > 6 * 60) {
            points_.push_back({dice.Between(150, 330), static_cast<double>(dice.Between(95, 135))});
        }
        const double last = points_.back().bg;
        points_.push_back({MinutesPerDay, 115 + (last - 115) / 2});
        std::sort(points_.begin(), points_.end(),
                  [](const Point& a, const Point& b) { return a.minute < b.minute; });
        if (highDay) {
            const double peak = At(HighDayRiseStart + HighDayRiseMinutes / 2);
            effects_.push_back({HighDayRiseStart, HighDayRiseMinutes, HighDayPeak - peak});
        }
        if (dice.OneIn(8)) {
            const int minute = dice.Between(90, 240);
            const double depth = Base(minute + NightLowMinutes / 2) - dice.Between(50, 62);
            effects_.push_back({minute, NightLowMinutes, -depth});
        }
        // The points are what the meter read; the curve under the effects
        // goes through them less the effects, so that it meets them.
        for (Point& point : points_) point.bg -= Effects(point.minute);
    }

    double At(int minute) const { return Base(minute) + Effects(minute); }

    // Where the next day starts.
    double End() const { return At(MinutesPerDay - 1); }

  private:
    double Effects(int minute) const {
        double sum = 0;
        for (const Bump& effect : effects_) sum += effect.At(minute);
        return sum;
    }

    // The posted readings joined smoothly.
    double Base(int minute) const {
        const auto next = std::find_if(points_.begin(), points_.end(),
                                       [&](const Point& p) { return p.minute >= minute; });
        if (next == points_.begin()) return next->bg;
        if (next == points_.end()) return points_.back().bg;
        const Point& before = *(next - 1);
        const double span = next->minute - before.minute;
        if (span == 0) return next->bg;
        const double x = (minute - before.minute) / span;
        const double blend = (1 - std::cos(std::numbers::pi * x)) / 2;
        return before.bg + (next->bg - before.bg) * blend;
    }

    std::vector<Point> points_;
    std::vector<Bump> effects_;
};

SensorReading ReadingOf(DiaryDay day, int minute, double bg) {
    if (bg > HighestReading) return {day, minute, 0, SensorMark::High};
    if (bg < LowestReading) return {day, minute, 0, SensorMark::Low};
    return {day, minute, static_cast<int>(std::lround(bg)), SensorMark::None};
}

}  // namespace

FileResult WriteSampleSensorDays(Diary& diary, const UserSetupRecord& user, DiaryDay lastDay,
                                 int days) {
    SampleDice dice(SensorSeed);
    std::vector<SensorReading> readings;
    double start = 120;
    double noise = 0;
    for (int index = 0; index < days; ++index) {
        const DiaryDay day = DaysBefore(lastDay, days - 1 - index);
        DayRecord record;
        if (FileResult failure = diary.LoadDay(day, record)) return failure;
        const DayCurve curve(record, user, start, index == days - DaysBeforeTheEndOfTheHighDay,
                             dice);
        start = curve.End();
        // Each sensor reads at its own minute of every five; a new one starts
        // after its warm-up, and now and then the signal is lost a while.
        const int oldOffset = (1 + 2 * (index / DaysPerSensor)) % MinutesPerSensorSlot;
        const int newOffset = (1 + 2 * (index / DaysPerSensor + 1)) % MinutesPerSensorSlot;
        const bool changeDay = index % DaysPerSensor == DaysPerSensor - 1;
        const int change = changeDay ? dice.Between(480, 600) : MinutesPerDay;
        const int lossStart = dice.OneIn(10) ? dice.Between(0, 1380) : MinutesPerDay;
        const int lossEnd = lossStart + 5 * dice.Between(4, 9);
        for (int slot = 0; slot < SensorSlotsPerDay; ++slot) {
            noise = 0.8 * noise + dice.Between(-4, 4);
            const int first = slot * MinutesPerSensorSlot;
            const int minute = first + (first < change ? oldOffset : newOffset);
            if (minute >= change && minute < change + WarmUpMinutes) continue;
            if (minute >= lossStart && minute < lossEnd) continue;
            readings.push_back(ReadingOf(day, minute, curve.At(minute) + noise));
        }
    }
    SensorStore store = diary.Sensors();
    SensorMergeCount count;
    return store.Merge(readings, count);
}

}  // namespace glu::posting
