/*
 * Builds the blank day that fills gaps and stands for days not stored.
 */
#include "data/day_record.h"

namespace glu {

DayRecord BlankDayRecord() {
    return BlankRecord<DayRecord>();
}

}  // namespace glu
