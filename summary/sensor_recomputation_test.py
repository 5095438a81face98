#!/usr/bin/env python3
"""glu-summary's sensor figures for the demo diary, recomputed here from the
stored files alone, read by the layouts the README documents, and checked
against the printed page: each figure as the international consensus defines
it, worked independently of the program's own code.
    sensor_recomputation_test.py GLU_SUMMARY GLU_DEMO_DIARY"""

import glob
import os
import re
import subprocess
import sys
import tempfile
from fractions import Fraction

SUMMARY, DEMO_DIARY = sys.argv[1], sys.argv[2]
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SHIM = os.path.join(SOURCE, "tests", "terminal", "faketime_shim", "faketime")
NOW = "2026-12-23 09:00:00"
YEAR, FIRST, DAYS = 2026, 327, 30  # 11-23-26 to 12-22-26, the default period then

failures = []


def check(what, seen, expected):
    if seen != expected:
        failures.append(f"{what}: the page says {seen!r}, recomputed {expected!r}")


def fixed(value, decimals):
    """A fraction rounded once, a half to the even neighbour, as the page prints it."""
    scaled = round(Fraction(value) * 10 ** decimals)
    sign, digits = ("-" if scaled < 0 else ""), str(abs(scaled)).rjust(decimals + 1, "0")
    return sign + (digits[:-decimals] + "." + digits[-decimals:] if decimals else digits)


def read_sensor_days(path, first=FIRST, days=DAYS):
    """(minute from the period's start, value or 'HI'/'LO', day index) in time order."""
    data = open(path, "rb").read()
    readings = []
    for index in range(days):
        record = data[(first + index - 1) * 1154:(first + index) * 1154]
        assert len(record) == 1154 and record[1152:] == b"\r\n"
        for slot in range(288):
            minute, value = record[4 * slot:4 * slot + 1], record[4 * slot + 1:4 * slot + 4]
            if minute == b" ":
                continue
            at = index * 1440 + slot * 5 + int(minute)
            text = value.decode("ascii")
            readings.append((at, text.strip() if text in ("HI ", "LO ") else int(text), index))
    return readings


def main():
    if not glob.glob("/usr/lib/*/faketime/libfaketime.so.1") + glob.glob("/usr/lib/faketime/libfaketime.so.1"):
        print("SKIP: faketime is not installed")
        return 77
    work = tempfile.mkdtemp(prefix="glu-recompute.")
    for name in os.listdir(os.path.join(SOURCE, "demo")):
        with open(os.path.join(SOURCE, "demo", name), "rb") as source:
            open(os.path.join(work, name), "wb").write(source.read())
    # faketime's library is loaded ahead of a sanitizer's run-time in a
    # sanitized build, which the sanitizer would refuse.
    options = os.environ.get("ASAN_OPTIONS", "")
    env = dict(os.environ, GLUPATH=work + "/",
               ASAN_OPTIONS=(options + ":" if options else "") + "verify_asan_link_order=0")
    subprocess.run([SHIM, NOW, DEMO_DIARY, work + "/"], check=True, stdout=subprocess.DEVNULL,
                   env=env)
    page = subprocess.run([SHIM, NOW, SUMMARY, "--user", "DEM", "--output", "-"], check=True,
                          capture_output=True, env=env)
    lines = page.stdout.decode("utf-8").split("\r\n")

    def line(label):
        found = [l for l in lines if l.startswith("  " + label) or l.startswith(label)]
        assert found, label
        return found[0]

    raw = read_sensor_days(os.path.join(work, "GLUS-DEM-2026.DAT"))
    numbers = [v for _, v, _ in raw if isinstance(v, int)]
    high_mark, low_mark = max([400] + numbers), min([40] + numbers)
    values = [high_mark if v == "HI" else low_mark if v == "LO" else v for _, v, _ in raw]
    starts = [at for at, _, _ in raw]
    period = DAYS * 1440
    stands = [min(15, (starts[k + 1] if k + 1 < len(starts) else period) - starts[k])
              for k in range(len(starts))]
    active = sum(stands)

    # Time active and the days it covers.
    check("Sensor active", line("Sensor active").split()[3], fixed(Fraction(100 * active, period), 1))
    covered = len({day for _, _, day in raw})
    check("days covered", line("Sensor active").split()[4:7], [str(covered), "of", str(DAYS)])

    # Time in the five ranges, by time.
    def band(v):
        return 0 if v < 54 else 1 if v < 70 else 2 if v <= 180 else 3 if v <= 250 else 4
    minutes = [0] * 5
    for v, m in zip(values, stands):
        minutes[band(v)] += m
    names = ["Very low", "Low  ", "In range  ", "High", "Very high"]
    for b, name in enumerate(names):
        row = line(name)
        share = Fraction(100 * minutes[b], active)
        per_day = round(Fraction(1440 * minutes[b], active))
        check(name.strip() + " %", re.findall(r"\d+\.\d", row)[0], fixed(share, 1))
        check(name.strip() + " a day", row.split("   ")[-1].strip(),
              f"{per_day // 60} h {per_day % 60} min")
    goals = [("Below 70, %", minutes[0] + minutes[1], "under", 4),
             ("Below 54, %", minutes[0], "under", 1),
             ("In range 70 to 180, %", minutes[2], "over", 70),
             ("Above 180, %", minutes[3] + minutes[4], "under", 25),
             ("Above 250, %", minutes[4], "under", 5)]
    for label, part, sense, goal in goals:
        share = Fraction(100 * part, active)
        met = share < goal if sense == "under" else share > goal
        row = line(label)
        check(label, row[len("  " + label):].split()[0].rstrip("*"), fixed(share, 1))
        check(label + " goal", row.rstrip().endswith(" not met"), not met)
    tight = sum(m for v, m in zip(values, stands) if 70 <= v <= 140)
    check("tight range", line("Time in tight range").split()[8].rstrip("*"),
          fixed(Fraction(100 * tight, active), 1))

    # GRI: 3.0 x (very low + 0.8 x low) + 1.6 x (very high + 0.5 x high), at most 100.
    pct = [Fraction(100 * m, active) for m in minutes]
    hypo = pct[0] + Fraction(8, 10) * pct[1]
    hyper = pct[4] + Fraction(5, 10) * pct[3]
    gri = min(Fraction(3) * hypo + Fraction(16, 10) * hyper, Fraction(100))
    zone = "ABCDE"[next(k for k, edge in enumerate([20, 40, 60, 80, 100]) if gri <= edge)]
    check("GRI", line("GRI").split()[1:7],
          [fixed(gri, 1), "zone", zone, "hypo", fixed(hypo, 1), "hyper"])
    check("GRI hyper", line("GRI").split()[7], fixed(hyper, 1))

    # Mean, SD (the sample's), CV and GMI over the readings, each once.
    n = len(values)
    mean = Fraction(sum(values), n)
    variance = Fraction(sum((v - mean) ** 2 for v in values), n - 1)
    sd = float(variance) ** 0.5
    check("mean", line("Mean").split()[1], fixed(mean, 0))
    check("GMI", line("Mean").split()[4].rstrip("*"), fixed(Fraction(331, 100) + Fraction(2392, 100000) * mean, 1))
    check("SD", line("Standard deviation").split()[2], f"{sd:.0f}")
    check("CV", line("Standard deviation").split()[5], f"{sd / float(mean) * 100:.1f}")

    # Episodes: 15 minutes beyond the limit begin one, 15 minutes back end it,
    # and time no reading stands for ends it too.
    def episodes(beyond):
        count, run, back, inside, covered_to = 0, 0, 0, False, 0
        for at, v, m in zip(starts, values, stands):
            if at > covered_to:
                run, back, inside = 0, 0, False
            covered_to = at + m
            if beyond(v):
                run += m
                back = 0
                if run >= 15 and not inside:
                    inside = True
                    count += 1
            elif inside:
                back += m
                if back >= 15:
                    run, back, inside = 0, 0, False
            else:
                run = 0
        return count
    row = line("Low episodes").split()
    check("low episodes", row[2], str(episodes(lambda v: v < 70)))
    check("very low episodes", row[6], str(episodes(lambda v: v < 54)))
    check("high episodes", row[9], str(episodes(lambda v: v > 250)))

    # The profile: percentiles of each 2-hour window of all days.
    def percentile(sorted_values, p):
        place = Fraction((len(sorted_values) - 1) * p, 100)
        below = int(place)
        share = place - below
        if share == 0:
            return Fraction(sorted_values[below])
        return sorted_values[below] + share * (sorted_values[below + 1] - sorted_values[below])
    windows = [sorted(v for at, v in zip(starts, values) if at % 1440 // 120 == w)
               for w in range(12)]
    for name, p in [("95th", 95), ("75th", 75), ("Median", 50), ("25th", 25), ("5th", 5)]:
        check("profile " + name, line(name).split()[1:],
              [fixed(percentile(w, p), 0) if len(w) >= 3 else "-" for w in windows])

    # Around each event: from its time posted that day, else its usual time,
    # the reading that stands for that minute, and the next 3 hours.
    setup = open(os.path.join(work, "GLU-USU.DAT"), "rb").read()
    user = next(setup[k:k + 222] for k in range(0, len(setup), 222) if setup[k:k + 3] == b"DEM")
    daily = open(os.path.join(work, "GLUP-DEM.DAT"), "rb").read()

    def minute_of(field):
        text = field.decode("latin-1")
        if not text.isdigit() or int(text[:2]) > 23 or int(text[2:]) > 59:
            return None
        return int(text[:2]) * 60 + int(text[2:])

    def median(items):
        items = sorted(items)
        middle = len(items) // 2
        return Fraction(items[middle]) if len(items) % 2 else Fraction(items[middle - 1] + items[middle], 2)
    for event in range(6):
        setup_event = user[33 + 25 * event:33 + 25 * (event + 1)]
        name = setup_event[:12].decode("latin-1").strip()
        if not name:
            continue
        usual = minute_of(setup_event[12:16])
        seen = []
        for index in range(DAYS):
            record = daily[(FIRST + index - 1) * 80:(FIRST + index) * 80]
            posted = minute_of(record[13 * event:13 * event + 4])
            at_minute = posted if posted is not None else usual
            if at_minute is None:
                continue
            at = index * 1440 + at_minute
            then = [k for k in range(len(starts)) if starts[k] <= at < starts[k] + stands[k]]
            after = [k for k in range(len(starts)) if at < starts[k] <= at + 180]
            if not then or not after:
                continue
            peak = max(after, key=lambda k: (values[k], -k))
            seen.append((values[then[0]], values[peak], values[peak] - values[then[0]],
                         starts[peak] - at, sum(1 for k in after if values[k] < 70)))
        row = [l for l in lines if l.startswith(name + " ")]
        # The sensor's table comes before the meter's.
        figures = row[0].split()[-6:]
        expected = [str(len(seen)), fixed(median(s[0] for s in seen), 0),
                    fixed(median(s[1] for s in seen), 0), fixed(median(s[2] for s in seen), 0),
                    fixed(median(s[3] for s in seen), 1), fixed(median(s[4] for s in seen), 1)]
        check("event " + name, figures, expected)

    # The comparison with the previous period: 12-08-26 to 12-22-26 beside
    # 11-23-26 to 12-07-26, both whole days of the demo's sensor.
    def compared(first, days):
        raw = read_sensor_days(os.path.join(work, "GLUS-DEM-2026.DAT"), first, days)
        numbers = [v for _, v, _ in raw if isinstance(v, int)]
        high, low = max([400] + numbers), min([40] + numbers)
        values = [high if v == "HI" else low if v == "LO" else v for _, v, _ in raw]
        starts = [at for at, _, _ in raw]
        stands = [min(15, (starts[k + 1] if k + 1 < len(starts) else days * 1440) - starts[k])
                  for k in range(len(starts))]
        active = sum(stands)
        minutes = [0] * 5
        for v, m in zip(values, stands):
            minutes[band(v)] += m
        pct = [Fraction(100 * m, active) for m in minutes]
        mean = Fraction(sum(values), len(values))
        sd = float(Fraction(sum((v - mean) ** 2 for v in values), len(values) - 1)) ** 0.5
        gri = min(3 * (pct[0] + Fraction(8, 10) * pct[1]) + Fraction(16, 10) * (pct[4] + pct[3] / 2),
                  Fraction(100))
        return [fixed(Fraction(100 * active, days * 1440), 1), fixed(pct[2], 1),
                fixed(pct[0] + pct[1], 1), fixed(pct[0], 1), fixed(pct[3] + pct[4], 1),
                fixed(pct[4], 1), fixed(mean, 0),
                fixed(Fraction(331, 100) + Fraction(2392, 100000) * mean, 1),
                f"{sd / float(mean) * 100:.1f}", fixed(gri, 1)]
    page = subprocess.run([SHIM, NOW, SUMMARY, "--user", "DEM", "--from", "12-08-26", "--to",
                           "12-22-26", "--output", "-"], check=True, capture_output=True, env=env)
    rows = page.stdout.decode("utf-8").split("\r\n")
    start = rows.index(next(r for r in rows if r.startswith("COMPARED WITH THE PREVIOUS PERIOD")))
    check("the period compared", rows[start + 3].split(), ["Period"] + compared(342, 15))
    check("the previous period", rows[start + 4].split(), ["Previous"] + compared(327, 15))

    if failures:
        print("\n".join(failures), file=sys.stderr)
        return 1
    print(f"{n} readings of {DAYS} days, and two periods compared: every sensor figure "
          "recomputed alike")
    return 0


sys.exit(main())
