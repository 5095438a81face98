// The diary as CSV: a header row, then one row for every recorded event of the
// range's days, in day and event order, holding every value the daily log
// file holds for it. An event is recorded when its BG, units or code is not
// blank, as the daily event list has it: a time alone is no recorded event.
#pragma once

#include <string>
#include <string_view>

#include <vector>

#include "common/dates.h"
#include "data/code_list.h"
#include "data/diary.h"
#include "data/entry_fields.h"

namespace glu::exporting {

struct DiaryCsvText {
    std::string csv;
    // Time, BG and units fields of the rows that hold no value of their kind,
    // written as stored: the run says how many there are.
    int damagedFields = 0;
};

// The days of user's diary as CSV. A year's file that cannot be read throws
// CommandLineFailure, a file error naming it.
DiaryCsvText DiaryCsv(const UserSetupRecord& user, Diary& diary, const CodeList& codes,
                      const std::vector<DiaryDay>& days);

}  // namespace glu::exporting
