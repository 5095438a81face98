"""The records of the shared files built from their fields, for the Python
scripts of the tests (the fixture generators). They are the bytes glu-records
gives, the C++ tests' record builder on a command line, found in $GLU_BIN or
else in build/bin of this checkout: the same records, and the same settings
of a new user, as the C++ tests and tests/terminal/record_lib.sh build.
Fields are bytes (str is taken as Latin-1); text is left-aligned and numbers
right-aligned in their fields, and a value longer than its field keeps its
leftmost bytes."""

import os
import subprocess


def _bytes(value):
    return value.encode("latin-1") if isinstance(value, str) else value


def _records_tool():
    folder = os.environ.get("GLU_BIN") or os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "build", "bin")
    return os.path.join(folder, "glu-records")


def _hex(value):
    """A field for glu-records --hex: the hex digits of its bytes, so that it
    may hold any byte, code 0 among them."""
    return _bytes(value).hex()


def _records(command, *arguments):
    """The bytes glu-records --hex gives for the command and its arguments."""
    return subprocess.run([_records_tool(), "--hex", command, *arguments], check=True,
                          stdout=subprocess.PIPE).stdout


def event(name=b"", time=b"", units=b"", type=b"", code=b""):
    """One of the user's daily events: 25 bytes of a set-up record."""
    return _records("event", *map(_hex, (name, time, units, type, code)))


def user(id, name=b"", events=(), insulin_dependent=None, time_format=None, low=None, high=None,
         bg_unit=None, date=b""):
    """A 222-byte record of the user set-up file: the events given (event())
    first, blank ones after them; the settings not given are a new user's."""
    settings = (("-i", insulin_dependent), ("-t", time_format), ("-l", low), ("-h", high),
                ("-u", bg_unit), ("-d", date))
    options = [word for option, value in settings if value is not None
               for word in (option, _hex(value))]
    return _records("user", *options, *map(_hex, (id, name, *events)))


def entry(time=b"", bg=b"", units=b"", type=b"", code=b""):
    """One 13-byte entry of a day record."""
    return _records("entry", *map(_hex, (time, bg, units, type, code)))


def day(*entries):
    """An 80-byte day record of the entries given (entry(), or any 13 bytes)
    for events 1 on, the rest blank."""
    return _records("day", *map(_hex, entries))


def daily_log(days):
    """A daily log file holding these days ({record number: day()}), blank
    days between, up to the last."""
    last = max(days, default=0)
    blank = day()
    return b"".join(days.get(number, blank) for number in range(1, last + 1))


def sensor_day(readings=None, slots=None):
    """A 1,154-byte day record of the sensor store: the readings given
    ({minute of the day: value}, the value a number of mg/dl or b"HI"/b"LO")
    in the slots of their five minutes as the store writes them, and any
    slots given as their 4 bytes ({slot number: bytes}), the rest blank."""
    arguments = [word for number, raw in (slots or {}).items()
                 for word in ("-s", str(number), _hex(raw))]
    arguments += [word for minute, value in (readings or {}).items()
                  for word in (str(minute), _sensor_value(value))]
    return _records("sensor-day", *arguments)


def _sensor_value(value):
    """A reading's value as glu-records takes it: digits, HI or LO."""
    return str(value) if isinstance(value, int) else _bytes(value).decode("latin-1")


def sensor_file(days):
    """A year's file of the sensor store holding these days ({day of the
    year: sensor_day()}), blank days between, up to the last."""
    last = max(days, default=0)
    blank = sensor_day()
    return b"".join(days.get(number, blank) for number in range(1, last + 1))
