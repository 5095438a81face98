#!/usr/bin/env python3
"""Writes the fixture data directory of the export tests (run it here).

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
"""

BLANK_DAY = b" " * 78 + b"\r\n"


def event_setup(name, time=b"    ", units=b"   ", kind=b" ", code=b"  "):
    return name.ljust(12)[:12] + time + units + kind + code + b"   "


def user_setup(user_id, full_name, events, time_format, low, high, mmol):
    events = [event_setup(*event) for event in events]
    events += [event_setup(b"")] * (6 - len(events))
    record = (user_id + full_name.ljust(30) + b"".join(events) + b"Y" + time_format + low + high +
              (b"Y" if mmol else b"N") + b" " * 19 + b"11-20-95" + b"\r\n")
    assert len(record) == 222
    return record


def entry(time=b"    ", bg=b"   ", units=b"   ", kind=b" ", code=b"  "):
    value = time + bg + units + kind + code
    assert len(value) == 13
    return value


def day(*entries):
    entries = list(entries) + [entry()] * (6 - len(entries))
    record = b"".join(entries) + b"\r\n"
    assert len(record) == 80
    return record


def write(name, data):
    with open(name, "wb") as out:
        out.write(data)


write("GLU-USU.DAT",
      user_setup(b"ANN", b"Ann Example", [
          (b"AM-Fasting", b"0730", b" 10", b"R", b"01"),
          (b'Lunch, "big"', b"1215"),
          (b"Supper", b"1800", b"  8", b"N"),
          (b"Bedtime", b"2200"),
          (b"Caf\xe9",),
      ], b"12", b" 70", b"140", False) +
      user_setup(b"BOB", b"Bob Example", [
          (b"Fr\xfchst\xfcck", b"0645"),
          (b"Mittag",),
          (b"Abend",),
          (b"Nacht",),
      ], b"24", b" 40", b" 80", True))

ann = [BLANK_DAY] * 365
ann[363] = day(entry(b"0730", b"120", b" 10", b"R", b"01"),
               entry(b"1215", b"  0", code=b"AB"),
               entry(b"1800", units=b"  8", kind=b"N"),
               entry(b"2200", code=b"03"),
               entry(b"1030", b" 95", code=b"29"),
               entry(b"2330", b"210", code=b"02"))
ann[364] = day(entry(), entry(), entry(), entry(b"2200"))
write("GLUP-ANN-1995.DAT", b"".join(ann))
write("GLUP-ANN.DAT",
      day(entry(), entry(), entry(), entry(), entry(), entry(b"0300", b"140", code=b" 7")) +
      day(entry(b"ab12", b"1\x002", b"x5 ", b"\x01", b"Z\x00"), entry(), b"\x00" * 13))
write("GLUP-ANN.YR", b"1996\r\n")

bob = [BLANK_DAY] * 200
bob[0] = day(entry(b"0645", b" 55", b" 12", b"R", b"01"),
             entry(b"1200", b"  0"),
             entry(b"1800", b"100"))
bob[1] = day(entry(b"0650", b"  5", code=b"45"))
bob[2] = day(entry(), entry(), entry(), entry(b"2359", b" 72", b"  4", b"L", b"02"))
write("GLUP-BOB.DAT", b"".join(bob))
write("GLUP-BOB.YR", b"1997\r\n")

write("GLU-CODE.DAT",
      b"~ codes used in my diary\r\n"
      b"01   before exercise\r\n"
      b'02   after run, "hard"\r\n'
      b"03   Entra\xc3\xaenement\r\n"
      b"#9   day off work\r\n"
      b"##   other\r\n")
