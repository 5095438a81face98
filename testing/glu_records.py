"""The records of the shared files built from their fields, for the Python
scripts of the tests (the fixture generators): the same records, and the same
settings of a new user, as testing/record_builder.h and
tests/terminal/record_lib.sh build. Fields are bytes (str is taken as
Latin-1); text is left-aligned and numbers right-aligned in their fields, and
a value longer than its field keeps its leftmost bytes."""

EVENT_COUNT = 6


def _bytes(value):
    return value.encode("latin-1") if isinstance(value, str) else value


def _text(value, width):
    return _bytes(value)[:width].ljust(width)


def _number(value, width):
    return _bytes(value)[:width].rjust(width)


def event(name=b"", time=b"", units=b"", type=b"", code=b""):
    """One of the user's daily events: 25 bytes of a set-up record."""
    return (_text(name, 12) + _text(time, 4) + _number(units, 3) + _text(type, 1) +
            _text(code, 2) + b"   ")


def user(id, name=b"", events=(), insulin_dependent=b"Y", time_format=b"12", low=b"60",
         high=b"140", bg_unit=b"N", date=b""):
    """A 222-byte record of the user set-up file: the events given (event())
    first, blank ones after them; the settings not given are a new user's."""
    events = list(events)
    assert len(events) <= EVENT_COUNT
    events += [event()] * (EVENT_COUNT - len(events))
    record = (_text(id, 3) + _text(name, 30) + b"".join(events) + _text(insulin_dependent, 1) +
              _text(time_format, 2) + _number(low, 3) + _number(high, 3) + _text(bg_unit, 1) +
              b" " * 19 + _text(date, 8) + b"\r\n")
    assert len(record) == 222
    return record


def entry(time=b"", bg=b"", units=b"", type=b"", code=b""):
    """One 13-byte entry of a day record."""
    return _text(time, 4) + _number(bg, 3) + _number(units, 3) + _text(type, 1) + _text(code, 2)


def day(*entries):
    """An 80-byte day record of the entries given (entry(), or any 13 bytes)
    for events 1 on, the rest blank."""
    assert len(entries) <= EVENT_COUNT and all(len(e) == 13 for e in entries)
    return b"".join(entries).ljust(78) + b"\r\n"


def daily_log(days):
    """A daily log file holding these days ({record number: day()}), blank
    days between, up to the last."""
    last = max(days, default=0)
    return b"".join(days.get(number, day()) for number in range(1, last + 1))


SENSOR_SLOTS = 288


def sensor_day(readings=None, slots=None):
    """A 1,154-byte day record of the sensor store: the readings given
    ({minute of the day: value}, the value a number or b"HI"/b"LO") in the
    slots of their five minutes, and any slots given as their 4 bytes
    ({slot number: bytes}), the rest blank."""
    record = [b"    "] * SENSOR_SLOTS
    for minute, value in (readings or {}).items():
        value = str(value).encode() if isinstance(value, int) else _bytes(value)
        text = value.ljust(3) if value in (b"HI", b"LO") else _number(value, 3)
        record[minute // 5] = str(minute % 5).encode() + text
    for number, raw in (slots or {}).items():
        assert len(raw) == 4
        record[number] = raw
    return b"".join(record) + b"\r\n"


def sensor_file(days):
    """A year's file of the sensor store holding these days ({day of the
    year: sensor_day()}), blank days between, up to the last."""
    last = max(days, default=0)
    return b"".join(days.get(number, sensor_day()) for number in range(1, last + 1))
