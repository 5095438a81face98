// The records of record_builder.h named on a command line, for glu-records,
// through which the shell tests (tests/terminal/record_lib.sh) and the Python
// scripts (testing/glu_records.py) build their records as the C++ tests do.
#pragma once

#include <string>
#include <vector>

namespace glu::testing {

// The bytes of the records the arguments name; the fields not given are
// those record_builder.h leaves (blank, or a new user's settings):
//
//   event [NAME [TIME [UNITS [TYPE [CODE]]]]]    one event of a set-up record
//   user [-i INSULIN] [-t TIMES] [-l LOW] [-h HIGH] [-u MMOL] [-d DATE]
//        ID [NAME [EVENT...]]                     a set-up record
//   entry [TIME [BG [UNITS [TYPE [CODE]]]]]      one entry of a day
//   day [-n COUNT] [ENTRY...]                     COUNT day records (1)
//   sensor-day [-s SLOT BYTES]... [MINUTE VALUE]...
//                                                 a day of the sensor store
//
// An EVENT or ENTRY is the bytes `event` or `entry` gives. A sensor day holds
// each reading (MINUTE of the day, VALUE in mg/dl or HI or LO) in its slot;
// a SLOT given (0 on) holds its four BYTES as given. Before the command, --hex
// takes every field and a slot's bytes as the hex digits of its bytes, so that
// they can hold what an argument cannot (code 0). Throws std::invalid_argument,
// saying why, for arguments that name no record.
std::string RecordsOfArguments(const std::vector<std::string>& arguments);

}  // namespace glu::testing
