#!/usr/bin/env python3
"""Writes the fixture data directory of the export tests (run it here, after a
build: its records come from glu-records in build/bin, or in $GLU_BIN).

Two users: ANN keeps mg/dl, a full 1995 diary in GLUP-ANN-1995.DAT and the
first two days of 1996 in GLUP-ANN.DAT; BOB keeps mmol/l and has posted only
the first 200 days of 1997, his only year. GLUP-<ID>.YR records the year each
GLUP-<ID>.DAT holds. The days that matter:

ANN 12-30-95  readings, a zero reading, insulin only, codes with and without
              a description, an event name with a comma and a quote, a Latin-1
              name
ANN 12-31-95  a time alone: nothing recorded
ANN 01-01-96  (record 1) a code with a leading blank, an unnamed event
ANN 01-02-96  (record 2) a damaged record: NUL bytes, letters in numbers
BOB 01-01-97 to 01-03-97  mmol/l readings; 12-30-96 and 12-31-96 are of a
              year he has no file for

Both wear a glucose sensor, whose readings are in GLUS-<ID>-<YYYY>.DAT:

ANN 12-30-95  the first and last minute of a slot, HI and LO, 399
ANN 12-31-95  40, the sensor's lowest
ANN 01-01-96  the day's first minutes
ANN 01-02-96  999, beside a damaged slot
BOB 01-01-97  values that round to the tenths above and below, HI
BOB 01-03-97  the smallest and largest values, the day's last minute
"""

import os
import sys

# The records come from the tests' one builder for scripts, which leaves no
# cache beside itself.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "testing"))
from glu_records import daily_log, day, entry, event, sensor_day, sensor_file, user  # noqa: E402


def write(name, data):
    with open(name, "wb") as out:
        out.write(data)


write("GLU-USU.DAT",
      user(b"ANN", b"Ann Example", [
          event(b"AM-Fasting", b"0730", b"10", b"R", b"01"),
          event(b'Lunch, "big"', b"1215"),
          event(b"Supper", b"1800", b"8", b"N"),
          event(b"Bedtime", b"2200"),
          event(b"Caf\xe9"),
      ], low=b"70", high=b"140", date=b"11-20-95") +
      user(b"BOB", b"Bob Example", [
          event(b"Fr\xfchst\xfcck", b"0645"),
          event(b"Mittag"),
          event(b"Abend"),
          event(b"Nacht"),
      ], time_format=b"24", low=b"40", high=b"80", bg_unit=b"Y", date=b"11-20-95"))

write("GLUP-ANN-1995.DAT", daily_log({
    364: day(entry(b"0730", b"120", b"10", b"R", b"01"),
             entry(b"1215", b"0", code=b"AB"),
             entry(b"1800", units=b"8", type=b"N"),
             entry(b"2200", code=b"03"),
             entry(b"1030", b"95", code=b"29"),
             entry(b"2330", b"210", code=b"02")),
    365: day(entry(), entry(), entry(), entry(b"2200")),
}))
write("GLUP-ANN.DAT", daily_log({
    1: day(entry(), entry(), entry(), entry(), entry(), entry(b"0300", b"140", code=b" 7")),
    2: day(entry(b"ab12", b"1\x002", b"x5 ", b"\x01", b"Z\x00"), entry(), b"\x00" * 13),
}))
write("GLUP-ANN.YR", b"1996\r\n")

write("GLUP-BOB.DAT", daily_log({
    1: day(entry(b"0645", b"55", b"12", b"R", b"01"),
           entry(b"1200", b"0"),
           entry(b"1800", b"100")),
    2: day(entry(b"0650", b"5", code=b"45")),
    3: day(entry(), entry(), entry(), entry(b"2359", b"72", b"4", b"L", b"02")),
    200: day(),
}))
write("GLUP-BOB.YR", b"1997\r\n")

write("GLUS-ANN-1995.DAT", sensor_file({
    364: sensor_day({0: 120, 7 * 60 + 34: 85, 12 * 60: b"HI", 12 * 60 + 9: 399, 23 * 60 + 59: b"LO"}),
    365: sensor_day({8 * 60 + 2: 40}),
}))
write("GLUS-ANN-1996.DAT", sensor_file({
    1: sensor_day({3: 140}),
    2: sensor_day({13 * 60 + 13: 999}, slots={100: b"7 12"}),
}))
write("GLUS-BOB-1997.DAT", sensor_file({
    1: sensor_day({6 * 60 + 45: 99, 12 * 60: 100, 18 * 60: 180, 22 * 60 + 22: b"HI"}),
    3: sensor_day({23 * 60 + 40: 1, 23 * 60 + 59: 999}),
}))

write("GLU-CODE.DAT",
      b"~ codes used in my diary\r\n"
      b"01   before exercise\r\n"
      b'02   after run, "hard"\r\n'
      b"03   Entra\xc3\xaenement\r\n"
      b"#9   day off work\r\n"
      b"##   other\r\n")
