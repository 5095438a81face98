#!/usr/bin/env python3
"""The scripts' record builders held to the C++ one: each case builds the
same records with glu-records (the C++ builder on a command line), with the
Python builder (glu_records.py) and, for the user set-up and daily log, with
the shell builder (tests/terminal/record_lib.sh), and they must give the same
bytes; and the export tests' fixtures, which the Python builder writes, must
be the files checked in. CTest runs it with GLU_BIN naming the folder of
glu-records."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
RECORD_LIB = os.path.join(ROOT, "tests", "terminal", "record_lib.sh")
EXPORT_FIXTURES = os.path.join(ROOT, "export", "testdata")

sys.dont_write_bytecode = True
sys.path.insert(0, HERE)
from glu_records import daily_log, day, entry, event, sensor_day, sensor_file, user  # noqa: E402


def tool(*arguments):
    """The bytes glu-records prints for these arguments."""
    program = os.path.join(os.environ["GLU_BIN"], "glu-records")
    return subprocess.run([program, *arguments], check=True, stdout=subprocess.PIPE).stdout


def shell(command):
    """The bytes a shell command prints with record_lib.sh sourced."""
    return subprocess.run(["sh", "-c", '. "$0" && ' + command, RECORD_LIB], check=True,
                          stdout=subprocess.PIPE).stdout


BREAKFAST = ("Breakfast", "0730", "8", "R", "01")
MORNING = ("0730", "98", "10", "R", "01")

# name, the records from glu-records, from Python, from the shell (None where a
# shell argument cannot hold the bytes, or the shell builds no such record)
CASES = [
    ("a new user",
     lambda: tool("user", "JD", "Jane Doe"),
     lambda: user(b"JD", b"Jane Doe"),
     'setup_record JD "Jane Doe"'),
    ("each setting",
     lambda: tool("user", "-i", "N", "-t", "24", "-l", "4", "-h", "9", "-u", "Y", "-d", "01-02-03",
                  "JD", "Jo"),
     lambda: user(b"JD", b"Jo", insulin_dependent=b"N", time_format=b"24", low=b"4", high=b"9",
                  bg_unit=b"Y", date=b"01-02-03"),
     "setup_record -i N -t 24 -l 4 -h 9 -u Y -d 01-02-03 JD Jo"),
    ("a setting given blank",
     lambda: tool("user", "-h", "", "JD"),
     lambda: user(b"JD", high=b""),
     'setup_record -h "" JD'),
    ("a user's events",
     lambda: tool("user", "-d", "12-01-95", "JD", "Jane Doe", tool("event", *BREAKFAST),
                  tool("event", "Lunch", "1200")),
     lambda: user(b"JD", b"Jane Doe", [event(*BREAKFAST), event(b"Lunch", b"1200")],
                  date=b"12-01-95"),
     'setup_record -d 12-01-95 JD "Jane Doe" "$(setup_event Breakfast 0730 8 R 01)" '
     '"$(setup_event Lunch 1200)"'),
    ("values longer than their fields",
     lambda: tool("user", "-l", "1234", "ABCD", "n" * 31, tool("event", "e" * 13, "07301")),
     lambda: user(b"ABCD", b"n" * 31, [event(b"e" * 13, b"07301")], low=b"1234"),
     "setup_record -l 1234 ABCD " + "n" * 31 + ' "$(setup_event ' + "e" * 13 + ' 07301)"'),
    ("Latin-1 bytes",
     lambda: tool(b"user", b"JM", b"J\xfcrgen M\xfcller"),
     lambda: user(b"JM", "J\u00fcrgen M\u00fcller"),
     "setup_record JM \"$(printf 'J\\374rgen M\\374ller')\""),
    ("a blank day",
     lambda: tool("day"),
     lambda: day(),
     "day_record"),
    ("days of entries",
     lambda: tool("day", "-n", "3", tool("entry", *MORNING), tool("entry"), tool("entry", "", "5")),
     lambda: day(entry(*MORNING), entry(), entry(bg=b"5")) * 3,
     'day_record -n 3 "$(day_entry 0730 98 10 R 01)" "$(day_entry)" "$(day_entry "" 5)"'),
    ("a daily log",
     lambda: tool("day") + tool("day", tool("entry", "0700")),
     lambda: daily_log({2: day(entry(b"0700"))}),
     '{ day_record; day_record "$(day_entry 0700)"; }'),
    ("bytes of code 0",
     lambda: tool("--hex", "day", (b"ab12 \x001" + b"\x00" * 6).hex()),
     lambda: day(entry(b"ab12", b"\x001", b"\x00" * 3, b"\x00", b"\x00\x00")),
     None),
    ("a sensor day",
     lambda: tool("sensor-day", "454", "85", "720", "HI", "1439", "LO", "0", "120"),
     lambda: sensor_day({7 * 60 + 34: 85, 12 * 60: b"HI", 23 * 60 + 59: b"LO", 0: 120}),
     None),
    ("a sensor day's slots as given",
     lambda: tool("--hex", "sensor-day", "-s", "100", b"7 12".hex(), "-s", "3", "00" * 4, "501",
                  "99"),
     lambda: sensor_day({501: 99}, slots={100: b"7 12", 3: b"\x00" * 4}),
     None),
    ("a sensor file",
     lambda: tool("sensor-day") + tool("sensor-day", "3", "140"),
     lambda: sensor_file({2: sensor_day({3: 140})}),
     None),
]


class ScriptBuildersTest(unittest.TestCase):
    def test_the_three_builders_give_the_same_bytes(self):
        for name, built_by_tool, built_by_python, shell_command in CASES:
            with self.subTest(name):
                expected = built_by_tool()
                self.assertEqual(built_by_python(), expected)
                if shell_command is not None:
                    self.assertEqual(shell(shell_command), expected)

    def test_the_export_fixtures_are_what_the_python_builder_writes(self):
        with tempfile.TemporaryDirectory() as folder:
            subprocess.run([sys.executable, os.path.join(EXPORT_FIXTURES, "make_fixtures.py")],
                           cwd=folder, check=True)
            written = sorted(os.listdir(folder))
            self.assertIn("GLU-USU.DAT", written)
            for name in written:
                with self.subTest(name):
                    with open(os.path.join(folder, name), "rb") as made, \
                            open(os.path.join(EXPORT_FIXTURES, name), "rb") as checked_in:
                        self.assertEqual(made.read(), checked_in.read())


if __name__ == "__main__":
    unittest.main()
