#include "posting/sample_diary.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/console.h"
#include "common/dates.h"
#include "common/session.h"
#include "data/diary.h"
#include "data/user_setup_file.h"
#include "posting/entry_forms.h"
#include "posting/posting_day.h"
#include "posting/sample_dice.h"
#include "posting/sample_sensor_days.h"

namespace glu::posting {
namespace {

constexpr std::uint32_t SampleSeed = 19960105;

// The user codes of the sample: 01 a meal as planned, 02 a large meal, 03 a
// small meal, 04 a snack before the test, 05 a meal skipped, EX exercise
// before the test, SK a sick day, HY a low treated.
constexpr std::string_view PlannedMeal = "01";
constexpr std::array<std::string_view, 4> MealVariations{"02", "03", "04", "05"};
constexpr std::string_view Exercise = "EX";
constexpr std::string_view SickDay = "SK";
constexpr std::string_view LowTreated = "HY";

// The usual BG of each event in mg/dl.
constexpr std::array<int, EventCount> UsualBg{115, 130, 135, 145, 120, 125};

std::string TwoDigits(int value) {
    return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

// The event's usual time moved by a few minutes; no time when none is usual.
Field<4> SampleTime(const EventSetup& event, SampleDice& dice) {
    Field<4> time;
    BlankField(time);
    if (IsEmptyField(event.usualTime)) return time;
    const std::string usual = NormalizedTime(event.usualTime);  // "hh:mm"
    const long minutes = ReadNumber(usual.substr(0, 2)) * 60 + ReadNumber(usual.substr(3, 2));
    const int moved =
        std::clamp(static_cast<int>(minutes) + dice.Between(-20, 25), 0, 23 * 60 + 59);
    SetFieldText(time, TwoDigits(moved / 60) + TwoDigits(moved % 60));
    return time;
}

// The event's usual code, a meal as planned now and then changed: a large or
// small meal, a snack, a skipped meal or exercise.
std::string_view SampleCode(const EventSetup& event, bool sickDay, SampleDice& dice) {
    if (sickDay) return SickDay;
    const std::string_view usual(event.usualCode.data(), event.usualCode.size());
    if (usual != PlannedMeal) return usual;
    if (dice.OneIn(12)) return Exercise;
    if (dice.OneIn(4)) return MealVariations[static_cast<std::size_t>(dice.Below(4))];
    return PlannedMeal;
}

// The BG in mg/dl that the code makes likely.
int SampleBg(int usual, std::string_view code, SampleDice& dice) {
    int bg = usual + dice.Between(-40, 45);
    if (code == "02") bg += 45;
    if (code == "03") bg -= 15;
    if (code == "05") bg -= 30;
    if (code == Exercise) bg -= 35;
    if (code == SickDay) bg += 60;
    if (dice.OneIn(25)) bg = dice.Between(52, 68);
    return std::clamp(bg, 40, 400);
}

Field<3> SampleUnits(const EventSetup& event, bool sickDay, SampleDice& dice) {
    Field<3> units;
    BlankField(units);
    if (IsEmptyField(event.usualUnits)) return units;
    int dose = static_cast<int>(ReadNumber(FieldText(event.usualUnits))) + dice.Between(-1, 1);
    if (sickDay) dose += 2;
    SetFieldRightAligned(units, std::to_string(std::max(dose, 0)));
    return units;
}

EventEntry SampleEntry(const UserSetupRecord& user, std::size_t event, bool sickDay,
                       SampleDice& dice) {
    EventEntry entry = BlankDayRecord().entries[event];
    const EventSetup& setup = user.events[event];
    if (IsEmptyField(setup.name)) return entry;
    entry.time = SampleTime(setup, dice);
    if (IsInsulinDependent(user)) {
        entry.units = SampleUnits(setup, sickDay, dice);
        entry.insulinType = setup.usualType;
    }
    // Now and then a test is skipped; the dose is still taken.
    if (dice.OneIn(12)) return entry;
    std::string_view code = SampleCode(setup, sickDay, dice);
    const int bg = SampleBg(UsualBg[event], code, dice);
    if (bg < 70) code = LowTreated;
    SetFieldText(entry.userCode, code);
    const bool mmol = FieldText(user.bgUnit) == "Y";
    // mmol/l is stored in tenths: 18 mg/dl make 1 mmol/l.
    SetFieldRightAligned(entry.bg, std::to_string(mmol ? (bg * 10 + 9) / 18 : bg));
    return entry;
}

}  // namespace

FileResult WriteSampleDiary(Disk& disk, const std::string& dataPath, std::string_view userId,
                            std::string_view systemDate, int days, int sensorDays,
                            SampleDiaryResult& result) {
    result = SampleDiaryResult::NoUser;
    UserSetupFile users(disk);
    users.InitDefaultUserSetup();
    if (users.OpenUserSetupFile(dataPath, true, FileLock::None)) return std::nullopt;
    bool found = false;
    if (FileResult failure = users.FindUserSetup(userId, found)) return failure;
    if (!found) return std::nullopt;
    const UserSetupRecord& user = users.CurrentRecord();

    // The sample is written through the posting program's own store, so it
    // crosses a year's end as a user's postings do.
    WorkArea today;
    today.WorkText = TwoDigitYearDate(systemDate);
    DateToDayNumber(today);
    Diary diary(disk);
    PostingDay posted;
    const std::string id = FieldText(user.userId);
    if (FileResult failure = diary.Open(dataPath, id, DiaryAccess::Write, DiaryDayOf(today))) {
        return failure;
    }
    result = SampleDiaryResult::AlreadyThere;
    if (diary.HasFiles()) return std::nullopt;

    SampleDice dice(SampleSeed);
    for (int back = days; back >= 1; --back) {
        WorkArea day;
        day.WorkYear = today.WorkYear;
        day.WorkDayNumber = today.WorkDayNumber - back;
        DayNumberToDate(day);
        // A day now and then was never posted, as in a real diary.
        if (back > 1 && dice.OneIn(14)) continue;
        const bool sickDay = dice.OneIn(20);
        for (std::size_t event = 0; event < posted.WorkingEntries().size(); ++event) {
            posted.WorkingEntries()[event] = SampleEntry(user, event, sickDay, dice);
        }
        if (FileResult failure = posted.Store(diary, DiaryDayOf(day))) return failure;
    }
    if (FileResult failure =
            WriteSampleSensorDays(diary, user, DaysBefore(DiaryDayOf(today), 1), sensorDays)) {
        return failure;
    }
    result = SampleDiaryResult::Written;
    return std::nullopt;
}

}  // namespace glu::posting
