#!/usr/bin/env python3
"""Reads glu-export's CSV back with Python's csv module and compares it with
the expected table: glu-export EXECUTABLE FIXTURE_DIRECTORY.

Each case of expected.json exports a user of the fixture data directory over
a range (the diary, or with "sensor" the sensor's readings), once to a file
and once to standard output; both must be the same bytes, CR LF ended, valid
UTF-8, and read back as exactly the expected rows.
"""

import csv
import io
import json
import os
import subprocess
import sys
import tempfile

HEADER = ["date", "weekday", "event", "event_name", "time", "bg", "bg_unit", "units",
          "insulin_type", "code", "code_description"]
SENSOR_HEADER = ["date", "time", "bg", "bg_unit", "mark"]


def export(executable, data, case, output=None):
    environment = dict(os.environ, GLUPATH=os.path.join(data, ""))
    environment.pop("GLUID", None)
    command = [executable, "--user", case["user"], "--from", case["from"], "--to", case["to"]]
    if case.get("sensor"):
        command.append("--sensor")
    if output:
        command += ["--output", output]
    result = subprocess.run(command, env=environment, capture_output=True, check=False)
    if result.returncode != 0 or result.stderr.decode("utf-8") != case.get("stderr", ""):
        sys.exit(f"{command}: status {result.returncode}, {result.stderr!r}")
    return result.stdout


def check_case(executable, data, case):
    with tempfile.TemporaryDirectory() as directory:
        output = os.path.join(directory, "diary.csv")
        if export(executable, data, case, output) != b"":
            sys.exit("--output also wrote to standard output")
        with open(output, "rb") as file:
            raw = file.read()
        if os.listdir(directory) != ["diary.csv"]:
            sys.exit(f"files left beside the output: {os.listdir(directory)}")
    if export(executable, data, case) != raw:
        sys.exit("standard output and --output differ")
    if not raw.endswith(b"\r\n") or raw.count(b"\n") != raw.count(b"\r\n"):
        sys.exit("a row does not end in CR LF")
    rows = list(csv.reader(io.StringIO(raw.decode("utf-8"), newline=""), strict=True))
    expected = [SENSOR_HEADER if case.get("sensor") else HEADER] + case["rows"]
    if rows != expected:
        for number, (got, wanted) in enumerate(zip(rows, expected), 1):
            if got != wanted:
                print(f"row {number}: got {got}, expected {wanted}")
        sys.exit(f"user {case['user']}: {len(rows)} rows read, {len(expected)} expected")


def main():
    executable, data = sys.argv[1], sys.argv[2]
    with open(os.path.join(data, "expected.json"), encoding="utf-8") as file:
        cases = json.load(file)
    for case in cases:
        check_case(executable, data, case)
    print(f"{len(cases)} exports read back as expected")


if __name__ == "__main__":
    main()
