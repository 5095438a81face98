#!/bin/sh
# A daily log file from before years were recorded, last changed on 01-06-96:
# a ring holding 01-01-96 and 01-06-96 and, as records 364 and 365, 12-30-95
# and 12-31-95 from the year before. glu-export reads each day under its own
# year and changes nothing; glu-import, the first writer, moves 1995's days to
# GLUP-JD-1995.DAT, where it stores a day of 1995, leaves GLUP-JD.DAT 1996's
# days alone with the modification time it had, and records 1996. Every file
# is checked byte for byte, and the export read again.
#
# The programs run on the system's clock, after every day here: faketime's
# library shifts the modification times a program sees, the very times that
# divide the file.
#
#   daily_log_from_before_test.sh   (GLU_BIN names the folder of the executables)
set -u
. "$(dirname "$0")/tmux_lib.sh"

data="$TMUX_WORK/data"
mkdir -p "$data"
setup_record -d 12-01-95 JD "Jane Doe" "$(setup_event Breakfast 0730 8 R 01)" \
    "$(setup_event Lunch 1200 4 R 02)" >"$data/GLU-USU.DAT"
{
    day_record "$(day_entry 0730 101 8 R 01)"
    day_record -n 4
    day_record "$(day_entry 0730 106 8 R 01)" "$(day_entry 1200 160 4 R 02)"
} >"$TMUX_WORK/1996.dat"
{
    day_record "$(day_entry 0740 94 8 R 01)"
    day_record "$(day_entry 0745 95 8 R 01)" "$(day_entry 1215 195 4 R 02)"
} >"$TMUX_WORK/1995-end.dat"
{
    cat "$TMUX_WORK/1996.dat"
    day_record -n 357
    cat "$TMUX_WORK/1995-end.dat"
} >"$data/GLUP-JD.DAT"
touch -d '1996-01-06 18:00' "$data/GLUP-JD.DAT"
changed=$(stat -c %Y "$data/GLUP-JD.DAT")
cp "$data/GLUP-JD.DAT" "$TMUX_WORK/ring.dat"

header=date,weekday,event,event_name,time,bg,bg_unit,units,insulin_type,code,code_description

# exported FROM TO: glu-export's CSV of the days from FROM to TO.
exported() {
    GLUPATH="$data/" "$GLU_BIN/glu-export" --user jd --from "$1" --to "$2" ||
        tmux_fail "glu-export ended with status $?"
}

exported 12-30-95 12-31-96 >"$TMUX_WORK/before.csv"
printf '%s\r\n' "$header" \
    1995-12-30,SAT,1,Breakfast,07:40,94,mg/dL,8,R,01, \
    1995-12-31,SUN,1,Breakfast,07:45,95,mg/dL,8,R,01, \
    1995-12-31,SUN,2,Lunch,12:15,195,mg/dL,4,R,02, \
    1996-01-01,MON,1,Breakfast,07:30,101,mg/dL,8,R,01, \
    1996-01-06,SAT,1,Breakfast,07:30,106,mg/dL,8,R,01, \
    1996-01-06,SAT,2,Lunch,12:00,160,mg/dL,4,R,02, >"$TMUX_WORK/expected.csv"
cmp "$TMUX_WORK/expected.csv" "$TMUX_WORK/before.csv" ||
    tmux_fail "glu-export read the file from before as $(cat "$TMUX_WORK/before.csv")"
cmp -s "$TMUX_WORK/ring.dat" "$data/GLUP-JD.DAT" || tmux_fail "glu-export changed GLUP-JD.DAT"
[ "$(ls "$data" | tr '\n' ' ')" = "GLU-USU.DAT GLUP-JD.DAT " ] ||
    tmux_fail "glu-export left $(ls "$data")"

printf '%s\r\n' "$header" 1995-12-20,WED,1,Breakfast,07:35,112,mg/dL,8,R,01, \
    >"$TMUX_WORK/import.csv"
GLUPATH="$data/" "$GLU_BIN/glu-import" --user jd "$TMUX_WORK/import.csv" >"$TMUX_WORK/import.out" 2>&1 ||
    tmux_fail "glu-import ended with status $?: $(cat "$TMUX_WORK/import.out")"

{
    day_record -n 353
    day_record "$(day_entry 0735 112 8 R 01)"
    day_record -n 9
    cat "$TMUX_WORK/1995-end.dat"
} >"$TMUX_WORK/expected-1995.dat"
cmp "$TMUX_WORK/expected-1995.dat" "$data/GLUP-JD-1995.DAT" ||
    tmux_fail "GLUP-JD-1995.DAT does not hold 12-20-95, 12-30-95 and 12-31-95 alone"
cmp "$TMUX_WORK/1996.dat" "$data/GLUP-JD.DAT" ||
    tmux_fail "GLUP-JD.DAT does not hold 01-01-96 to 01-06-96 alone"
[ "$(stat -c %Y "$data/GLUP-JD.DAT")" = "$changed" ] ||
    tmux_fail "GLUP-JD.DAT was given a new modification time"
[ "$(cat "$data/GLUP-JD.YR")" = "$(printf '1996\r')" ] ||
    tmux_fail "GLUP-JD.YR holds $(cat "$data/GLUP-JD.YR")"
files=$(ls -A "$data" | tr '\n' ' ')
[ "$files" = "GLU-USU.DAT GLUP-JD-1995.DAT GLUP-JD.DAT GLUP-JD.LCK GLUP-JD.YR " ] ||
    tmux_fail "the data directory holds $files"

exported 12-20-95 12-31-96 >"$TMUX_WORK/after.csv"
{
    printf '%s\r\n' "$header" 1995-12-20,WED,1,Breakfast,07:35,112,mg/dL,8,R,01,
    tail -n +2 "$TMUX_WORK/expected.csv"
} >"$TMUX_WORK/expected-after.csv"
cmp "$TMUX_WORK/expected-after.csv" "$TMUX_WORK/after.csv" ||
    tmux_fail "after the division glu-export wrote $(cat "$TMUX_WORK/after.csv")"
echo "PASS"
