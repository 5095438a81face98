#!/bin/sh
# The command-line writers killed at their file operations under strace, and
# given a full disk or an I/O error at each write and flush: glu-import
# storing seven days across the year's end, three days of a sensor's
# readings across another, and two days into a daily log file from before
# years were recorded, which it divides first, and glu-demo-diary laying out
# the demo's sample diary and its sensor's days. After each kill every day stored
# before it is intact and the files hold whole records; after an error the
# program ends with a message naming the file (glu-import with status 2); the
# next run ends normally, glu-import's with every day stored and no temporary
# file of a killed run left.
set -u
# Every store is flushed: in memory that costs nothing.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
. "$(dirname "$0")/tmux_lib.sh"
. "$(dirname "$0")/crash_lib.sh"
tmux_require_faketime

# The import's days and its exports run on a clock after the last of its
# days: no program takes a diary of a year later than its clock's.
now='2029-01-10 10:30:00'

demo=$(cd "$(dirname "$0")/../../demo" && pwd)

# exported DIR ID: the diary as glu-export --all reads it.
exported() {
    GLUPATH="$1/" ASAN_OPTIONS="$FAKETIME_ASAN_OPTIONS" faketime "$now" \
        "$GLU_BIN/glu-export" --user "$2" --all 2>&1
}

# rows_of_days COUNT: the rows of the reference export for its first COUNT days.
rows_of_days() {
    awk -F, -v count="$1" 'NR > 1 { if ($1 != last) { days++; last = $1 } if (days <= count) print }' \
        "$TMUX_WORK/reference.csv"
}

# check_days DIR ID CONFIRMED: the diary holds the first CONFIRMED days of
# the reference export, or those and the next one, each whole, and no other.
check_days() {
    crash_whole_records "$1" "GLUP-$2*.DAT" 80
    crash_year_record "$1/GLUP-$2.YR"
    csv=$(exported "$1" "$2")
    if ls "$1/GLUP-$2"*.DAT >/dev/null 2>&1; then
        [ "$(echo "$csv" | head -n 1)" = "$(head -n 1 "$TMUX_WORK/reference.csv")" ] ||
            tmux_fail "glu-export cannot read the diary: $csv"
    fi
    rows=$(echo "$csv" | tail -n +2)
    [ "$rows" = "$(rows_of_days "$3")" ] || [ "$rows" = "$(rows_of_days $(($3 + 1)))" ] ||
        tmux_fail "after $3 days stored the diary holds: $rows"
}

# keep_reference DIR ID: what the traced run left, for the runs tampered with
# to be checked against: its export and its sensor files.
keep_reference() {
    exported "$1" "$2" >"$TMUX_WORK/reference.csv"
    rm -rf "$TMUX_WORK/reference"
    mkdir "$TMUX_WORK/reference"
    for sensor_file in "$1/GLUS-$2-"*.DAT; do
        [ -e "$sensor_file" ] && cp "$sensor_file" "$TMUX_WORK/reference/"
    done
}

# check_sensor_days DIR ID CONFIRMED: each sensor file of the traced run,
# where it is there, begins as it does there, in whole records, and the
# store holds CONFIRMED days of readings, or those and the next one. A
# record of readings holds a minute digit; the others are blank.
check_sensor_days() {
    crash_whole_records "$1" "GLUS-$2-*.DAT" 1154
    for sensor_file in "$1/GLUS-$2-"*.DAT; do
        [ -e "$sensor_file" ] || continue
        reference_file="$TMUX_WORK/reference/$(basename "$sensor_file")"
        [ -e "$reference_file" ] || tmux_fail "$sensor_file was never made by the traced run"
        cmp -s -n "$(wc -c <"$sensor_file")" "$sensor_file" "$reference_file" ||
            tmux_fail "$sensor_file is not as the traced run wrote it"
    done
    sensor_days=$(cat "$1/GLUS-$2-"*.DAT 2>/dev/null | grep -c '[0-9]')
    [ "$sensor_days" -eq "$3" ] || [ "$sensor_days" -eq $(($3 + 1)) ] ||
        tmux_fail "after $3 sensor days stored the store holds $sensor_days"
}

# check_stored DIR ID POSITION: what a run tampered with at the traced line
# POSITION must leave: the days and the sensor days stored before it.
check_stored() {
    check_days "$1" "$2" \
        "$(crash_count "$TMUX_WORK/$name.trace" "$3" "^fsync\\([0-9]+<[^>]*/GLUP-$2[-0-9]*\\.DAT>")"
    check_sensor_days "$1" "$2" \
        "$(crash_count "$TMUX_WORK/$name.trace" "$3" "^fsync\\([0-9]+<[^>]*/GLUS-$2-[0-9]*\\.DAT>")"
}

# tamper NAME START ID FAILED PREFIX COMMAND [CHECK]: COMMAND run from a copy
# of START (its modification times kept), as in NAME's traced run, at each of
# its file operations: killed there, or at a write or flush given ENOSPC or
# EIO. PREFIX (an environment) goes before strace, as in the traced run; DATA
# in either stands for the data directory. After an error it ends with status
# FAILED. Calls `CHECK DIR ID POSITION` (check_stored unless given) and
# `next_run DIR` after each.
tamper() {
    name=$1
    from=$2
    id=$3
    failed=$4
    prefix=$5
    command=$6
    check=${7:-check_stored}
    while read -r position syscall count; do
        error=$(crash_error "$syscall")
        for fault in signal=SIGKILL ${error:+error=$error}; do
            dir="$TMUX_WORK/run"
            rm -rf "$dir"
            cp -rp "$from" "$dir"
            sh -c "$(echo "$prefix $(crash_command "$syscall" "$count" "$fault" "$command")" |
                sed "s|DATA|$dir|g")" >"$TMUX_WORK/out" 2>&1
            status=$?
            if [ "$fault" = signal=SIGKILL ]; then
                [ "$status" = 137 ] || tmux_fail "$name not killed at $syscall $count: $status"
            else
                [ "$status" = "$failed" ] ||
                    tmux_fail "$name ended $status after $fault at $syscall $count"
                grep -q "/run/GLU[PS]-$id" "$TMUX_WORK/out" ||
                    tmux_fail "no message names the file: $(cat "$TMUX_WORK/out")"
            fi
            "$check" "$dir" "$id" "$position"
            next_run "$dir"
        done
    done <"$TMUX_WORK/$name.points"
}

# glu-import: JD's readings of 12-28-28 to 01-03-29 as the diary's own CSV.
start="$TMUX_WORK/import"
mkdir -p "$start"
setup_record -d 12-01-28 JD "Jane Doe" "$(setup_event Breakfast 0730 8 R 01)" \
    "$(setup_event Lunch 1200 4 R 02)" >"$start/GLU-USU.DAT"
{
    printf 'date,weekday,event,event_name,time,bg,bg_unit,units,insulin_type,code,code_description\r\n'
    for day in 2028-12-28,THU 2028-12-29,FRI 2028-12-30,SAT 2028-12-31,SUN 2029-01-01,MON \
        2029-01-02,TUE 2029-01-03,WED; do
        printf '%s,1,Breakfast,07:35,112,mg/dL,8,R,01,\r\n' "$day"
        printf '%s,2,Lunch,12:10,140,mg/dL,4,R,02,\r\n' "$day"
    done
} >"$TMUX_WORK/readings.csv"
import="env ASAN_OPTIONS='$FAKETIME_ASAN_OPTIONS' faketime '$now' '$GLU_BIN/glu-import' --user jd '$TMUX_WORK/readings.csv'"

traced="$TMUX_WORK/import-traced"
cp -r "$start" "$traced"
env GLUPATH="$traced/" strace -y -o "$TMUX_WORK/import.trace" -e trace="$CRASH_TRACED" \
    env ASAN_OPTIONS="$FAKETIME_ASAN_OPTIONS" faketime "$now" \
    "$GLU_BIN/glu-import" --user jd "$TMUX_WORK/readings.csv" 2>/dev/null ||
    tmux_fail "the traced import failed"
keep_reference "$traced" JD
[ "$(grep -c '^20' "$TMUX_WORK/reference.csv")" = 14 ] ||
    tmux_fail "the traced import stored: $(cat "$TMUX_WORK/reference.csv")"
crash_points "$TMUX_WORK/import.trace" "$traced" >"$TMUX_WORK/import.points"

next_run() {
    GLUPATH="$1/" sh -c "$import" >/dev/null 2>&1 || tmux_fail "the import after failed"
    crash_no_leftovers "$1"
    [ "$(exported "$1" JD)" = "$(cat "$TMUX_WORK/reference.csv")" ] ||
        tmux_fail "the import after left: $(exported "$1" JD)"
}
tamper import "$start" JD 2 "env GLUPATH=DATA/" "$import"
echo "glu-import: $(wc -l <"$TMUX_WORK/import.points") file operations"

# glu-import: JD's sensor of 12-31-28 to 01-02-29, a reading every five
# minutes, as a download lists them: each day goes to the sensor file of its
# year.
start="$TMUX_WORK/sensor-import"
mkdir -p "$start"
cp "$TMUX_WORK/import/GLU-USU.DAT" "$start/"
awk 'BEGIN {
    printf "Device Timestamp,Historic Glucose mg/dL\r\n"
    split("12-31-2028 01-01-2029 01-02-2029", days, " ")
    for (day = 1; day <= 3; ++day)
        for (minute = 2; minute < 1440; minute += 5)
            printf "%s %02d:%02d,%d\r\n", days[day], minute / 60, minute % 60,
                70 + (day * 37 + minute) % 180
}' >"$TMUX_WORK/sensor.csv"
import="env ASAN_OPTIONS='$FAKETIME_ASAN_OPTIONS' faketime '$now' '$GLU_BIN/glu-import' --user jd '$TMUX_WORK/sensor.csv'"

# sensor_exported DIR ID: the sensor's readings as glu-export --sensor --all reads them.
sensor_exported() {
    GLUPATH="$1/" ASAN_OPTIONS="$FAKETIME_ASAN_OPTIONS" faketime "$now" \
        "$GLU_BIN/glu-export" --user "$2" --sensor --all 2>&1
}

traced="$TMUX_WORK/sensor-import-traced"
cp -r "$start" "$traced"
env GLUPATH="$traced/" strace -y -o "$TMUX_WORK/sensor-import.trace" -e trace="$CRASH_TRACED" \
    env ASAN_OPTIONS="$FAKETIME_ASAN_OPTIONS" faketime "$now" \
    "$GLU_BIN/glu-import" --user jd "$TMUX_WORK/sensor.csv" 2>/dev/null ||
    tmux_fail "the traced sensor import failed"
keep_reference "$traced" JD
sensor_exported "$traced" JD >"$TMUX_WORK/reference-sensor.csv"
[ "$(grep -c '^20' "$TMUX_WORK/reference-sensor.csv")" = 864 ] &&
    [ "$(ls "$TMUX_WORK/reference" | tr '\n' ' ')" = "GLUS-JD-2028.DAT GLUS-JD-2029.DAT " ] ||
    tmux_fail "the traced sensor import stored: $(ls "$TMUX_WORK/reference")"
crash_points "$TMUX_WORK/sensor-import.trace" "$traced" >"$TMUX_WORK/sensor-import.points"

next_run() {
    GLUPATH="$1/" sh -c "$import" >/dev/null 2>&1 || tmux_fail "the sensor import after failed"
    crash_no_leftovers "$1"
    [ "$(sensor_exported "$1" JD)" = "$(cat "$TMUX_WORK/reference-sensor.csv")" ] ||
        tmux_fail "the sensor import after left: $(sensor_exported "$1" JD | head -n 3)"
}
tamper sensor-import "$start" JD 2 "env GLUPATH=DATA/" "$import"
echo "glu-import of a sensor: $(wc -l <"$TMUX_WORK/sensor-import.points") file operations"

# glu-import on a daily log file from before years were recorded, last
# changed on 01-06-96: 01-01-96 and 01-06-96, then 12-31-95 as record 365. Its
# first writer divides it before it stores 12-20-95 and 01-07-96. It runs on
# the system's clock: faketime's library shifts the modification times a
# program sees, the very times that divide the file.
start="$TMUX_WORK/ring"
mkdir -p "$start"
setup_record -d 12-01-95 JD "Jane Doe" "$(setup_event Breakfast 0730 8 R 01)" \
    "$(setup_event Lunch 1200 4 R 02)" >"$start/GLU-USU.DAT"
{
    day_record "$(day_entry 0730 101 8 R 01)"
    day_record -n 4
    day_record "$(day_entry 0730 106 8 R 01)"
    day_record -n 358
    day_record "$(day_entry 0745 95 8 R 01)"
} >"$start/GLUP-JD.DAT"
touch -d '1996-01-06 18:00' "$start/GLUP-JD.DAT"
ring_changed=$(stat -c %Y "$start/GLUP-JD.DAT")
{
    printf 'date,weekday,event,event_name,time,bg,bg_unit,units,insulin_type,code,code_description\r\n'
    printf '1995-12-20,WED,1,Breakfast,07:35,112,mg/dL,8,R,01,\r\n'
    printf '1996-01-07,SUN,1,Breakfast,07:35,107,mg/dL,8,R,01,\r\n'
} >"$TMUX_WORK/ring.csv"
import="'$GLU_BIN/glu-import' --user jd '$TMUX_WORK/ring.csv'"

# ring_exported DIR: the diary as glu-export --all reads it.
ring_exported() {
    GLUPATH="$1/" "$GLU_BIN/glu-export" --user jd --all 2>&1 | grep -v '^date,'
}
ring_exported "$start" >"$TMUX_WORK/ring-before.csv"
[ "$(cut -d, -f1 "$TMUX_WORK/ring-before.csv" | tr '\n' ' ')" = \
    "1995-12-31 1996-01-01 1996-01-06 " ] ||
    tmux_fail "the diary from before reads as: $(cat "$TMUX_WORK/ring-before.csv")"

traced="$TMUX_WORK/ring-traced"
cp -rp "$start" "$traced"
env GLUPATH="$traced/" strace -y -o "$TMUX_WORK/ring.trace" -e trace="$CRASH_TRACED" \
    "$GLU_BIN/glu-import" --user jd "$TMUX_WORK/ring.csv" 2>/dev/null ||
    tmux_fail "the traced import on the file from before failed"
ring_exported "$traced" >"$TMUX_WORK/ring-reference.csv"
[ "$(cut -d, -f1 "$TMUX_WORK/ring-reference.csv" | tr '\n' ' ')" = \
    "1995-12-20 1995-12-31 1996-01-01 1996-01-06 1996-01-07 " ] ||
    tmux_fail "the traced import on the file from before left: $(cat "$TMUX_WORK/ring-reference.csv")"
crash_points "$TMUX_WORK/ring.trace" "$traced" >"$TMUX_WORK/ring.points"

# check_divided DIR ID POSITION: whole records and a whole year record; until
# the year is recorded, GLUP-JD.DAT was last changed when it was, so the day
# that divides it stays; every day of the file from before is read under its
# own date, with no imported day, 12-20-95, or both.
check_divided() {
    crash_whole_records "$1" "GLUP-$2*.DAT" 80
    crash_year_record "$1/GLUP-$2.YR"
    if [ ! -e "$1/GLUP-$2.YR" ]; then
        [ "$(stat -c %Y "$1/GLUP-$2.DAT")" = "$ring_changed" ] ||
            tmux_fail "GLUP-$2.DAT was given a new modification time before the year was recorded"
    fi
    ring_exported "$1" >"$TMUX_WORK/ring-run.csv"
    grep -v '^1995-12-20\|^1996-01-07' "$TMUX_WORK/ring-run.csv" |
        cmp -s - "$TMUX_WORK/ring-before.csv" ||
        tmux_fail "after line $3 the days from before read as: $(cat "$TMUX_WORK/ring-run.csv")"
    if grep -q '^1996-01-07' "$TMUX_WORK/ring-run.csv"; then
        grep -q '^1995-12-20' "$TMUX_WORK/ring-run.csv" ||
            tmux_fail "after line $3 01-07-96 is stored without 12-20-95 before it"
    fi
}

next_run() {
    GLUPATH="$1/" sh -c "$import" >/dev/null 2>&1 ||
        tmux_fail "the import after on the file from before failed"
    crash_no_leftovers "$1"
    ring_exported "$1" | cmp -s - "$TMUX_WORK/ring-reference.csv" ||
        tmux_fail "the import after on the file from before left: $(ring_exported "$1")"
    for file in GLUP-JD-1995.DAT GLUP-JD.YR; do
        cmp -s "$traced/$file" "$1/$file" || tmux_fail "$file is not as the traced run left it"
    done
}
tamper ring "$start" JD 2 "env GLUPATH=DATA/" "$import" check_divided
echo "glu-import on a file from before: $(wc -l <"$TMUX_WORK/ring.points") file operations"

# glu-demo-diary: 120 days of DEM ending yesterday, a few never posted, and
# the sensor's readings of the last 30. The diary's operations repeat day
# after day: those of its first days, of a year's end and of its last days
# are enough. It runs on the system's clock: faketime's
# library would leave its shared memory behind in /dev/shm at every kill,
# for a later process of the same number to fail on.
start="$TMUX_WORK/demo"
mkdir -p "$start"
cp "$demo/GLU-USU.DAT" "$start/"
today=$(date +%F)
layout="'$GLU_BIN/glu-demo-diary'"
traced="$TMUX_WORK/demo-traced"
cp -r "$start" "$traced"
sh -c "strace -y -o '$TMUX_WORK/demo.trace' -e trace=$CRASH_TRACED $layout '$traced/'" ||
    tmux_fail "the traced demo diary failed"
keep_reference "$traced" DEM
ls "$TMUX_WORK/reference/GLUS-DEM-"*.DAT >/dev/null 2>&1 || tmux_fail "the demo has no sensor days"
# Every operation on the sensor's files is tried, as they are few.
crash_points "$TMUX_WORK/demo.trace" "$traced" | awk '
    NR == FNR { if ($0 ~ /GLUS-DEM-/) sensor[FNR] = 1; next }
    { line[FNR] = $0; syscall[FNR] = $2; position[FNR] = $1 }
    $2 ~ /^rename/ { for (near = FNR - 12; near <= FNR + 12; ++near) chosen[near] = 1 }
    END {
        for (n = 1; n <= FNR; ++n)
            if (n <= 20 || n > FNR - 10 || chosen[n] || sensor[position[n]]) print line[n]
    }
' "$TMUX_WORK/demo.trace" - >"$TMUX_WORK/demo.points"

# A sample stopped on its way stays as it was left: the next run finds a
# diary there and leaves it, as it leaves a person's own.
next_run() {
    sh -c "strace -o /dev/null $layout '$1/'" || tmux_fail "the demo diary after failed"
}
tamper demo "$start" DEM 1 "" "$layout DATA/"
if [ "$(date +%F)" != "$today" ]; then
    echo "SKIP: the date changed while the sample diary was laid out"
    exit 77
fi
echo "PASS: glu-demo-diary: $(wc -l <"$TMUX_WORK/demo.points") file operations"
