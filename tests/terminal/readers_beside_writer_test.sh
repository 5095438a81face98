#!/bin/sh
# glu-export and glu-summary run again and again while glu-import stores 61
# days across the year's end, 11-15-28 to 01-14-29, one at a time (strace
# holds it 20 ms after each flush, so that the readers meet it at every
# step): every export parses and holds each day either whole, as stored, or
# not at all, and every summary is a whole page.
set -u
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
. "$(dirname "$0")/tmux_lib.sh"
. "$(dirname "$0")/crash_lib.sh"
tmux_require_faketime

data="$TMUX_WORK/data"
mkdir -p "$data"
setup_record -d 12-01-28 JD "Jane Doe" "$(setup_event Breakfast 0730 8 R 01)" \
    "$(setup_event Lunch 1200 4 R 02)" >"$data/GLU-USU.DAT"
python3 - "$TMUX_WORK/readings.csv" <<'PYTHON'
import datetime, sys
with open(sys.argv[1], "w", newline="") as csv:
    csv.write("timestamp,glucose mg/dL\r\n")
    day = datetime.date(2028, 11, 15)
    for n in range(61):
        csv.write(f"{day} 07:35,{100 + n}\r\n{day} 12:10,{200 + n}\r\n")
        day += datetime.timedelta(days=1)
PYTHON

# Every program runs on a clock after the last day: none takes a diary of a
# year later than its clock's.
now='2029-01-20 10:30:00'
GLUPATH="$data/" ASAN_OPTIONS="$FAKETIME_ASAN_OPTIONS" strace -o /dev/null -e trace=fsync \
    -e inject=fsync:delay_exit=20ms faketime "$now" \
    "$GLU_BIN/glu-import" --user jd "$TMUX_WORK/readings.csv" >/dev/null 2>"$TMUX_WORK/import.err" &
writer=$!

# A day of the export: its two readings as the file gives them, nothing else.
check_export() {
    awk -F, '
        NR == 1 { if ($1 != "date") { print "no header: " $0; exit 1 } next }
        { rows[$1]++; bg[$1, $3] = $6 }
        END {
            for (day in rows) {
                if (rows[day] != 2) { print day ": " rows[day] " rows"; exit 1 }
                split(day, d, "-")
                n = (d[1] == 2028 ? (d[2] == 11 ? d[3] - 15 : d[3] + 15) : d[3] + 46)
                if (bg[day, 1] != 100 + n || bg[day, 2] != 200 + n) {
                    print day ": " bg[day, 1] " " bg[day, 2]; exit 1
                }
            }
        }' "$1"
}

exports=0
summaries=0
while kill -0 "$writer" 2>/dev/null; do
    if GLUPATH="$data/" ASAN_OPTIONS="$FAKETIME_ASAN_OPTIONS" faketime "$now" \
        "$GLU_BIN/glu-export" --user jd --all >"$TMUX_WORK/export.csv" 2>"$TMUX_WORK/export.err"; then
        problem=$(check_export "$TMUX_WORK/export.csv") || tmux_fail "an export beside the import: $problem"
        exports=$((exports + 1))
    elif ls "$data"/GLUP-JD*.DAT >/dev/null 2>&1 && ! grep -q 'error 53' "$TMUX_WORK/export.err"; then
        tmux_fail "an export beside the import failed: $(cat "$TMUX_WORK/export.err")"
    fi
    # The summary's period ends today at the latest: it runs after the days.
    if GLUPATH="$data/" ASAN_OPTIONS="$FAKETIME_ASAN_OPTIONS" faketime "$now" \
        "$GLU_BIN/glu-summary" --user jd --from 11-15-28 --to 01-14-29 \
        --output - >"$TMUX_WORK/page" 2>"$TMUX_WORK/summary.err"; then
        grep -q '^ *Blood Glucose Summary' "$TMUX_WORK/page" &&
            grep -q '^Period: 11-15-2028 to 01-14-2029, 61 days' "$TMUX_WORK/page" ||
            tmux_fail "a summary beside the import: $(head -n 3 "$TMUX_WORK/page")"
        summaries=$((summaries + 1))
    elif ls "$data"/GLUP-JD*.DAT >/dev/null 2>&1 && ! grep -q 'error 53' "$TMUX_WORK/summary.err"; then
        tmux_fail "a summary beside the import failed: $(cat "$TMUX_WORK/summary.err")"
    fi
done
wait "$writer" || tmux_fail "the import failed: $(cat "$TMUX_WORK/import.err")"
[ "$exports" -ge 5 ] && [ "$summaries" -ge 5 ] ||
    tmux_fail "only $exports exports and $summaries summaries ran beside the import"
GLUPATH="$data/" ASAN_OPTIONS="$FAKETIME_ASAN_OPTIONS" faketime "$now" \
    "$GLU_BIN/glu-export" --user jd --all >"$TMUX_WORK/export.csv"
[ "$(grep -c '^20' "$TMUX_WORK/export.csv")" = 122 ] || tmux_fail "the import stored: $(wc -l <"$TMUX_WORK/export.csv") rows"
check_export "$TMUX_WORK/export.csv" || tmux_fail "the diary after the import"
echo "PASS: $exports exports and $summaries summaries beside the import"
