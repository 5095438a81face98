#!/bin/sh
# The year's end in a real terminal: on 01-01-2029 glu-pst posts 12-31-28,
# day 366 of a leap year, into GLUP-ABC.DAT, which holds 2028, then 01-01-29,
# which moves 2028's days to GLUP-ABC-2028.DAT and begins 2029 in
# GLUP-ABC.DAT; every file is checked byte for byte. glu-export --all and
# glu-summary then read the days of both years.
#
#   glu-pst_year_end_test.sh   (GLU_BIN names the folder of the executables)
set -u
. "$(dirname "$0")/glu-pst_lib.sh"

data="$TMUX_WORK/data"
mkdir -p "$data"
setup_record -d 12-01-95 ABC "Anne B. Carter" "$(setup_event Breakfast 0730 8 R 01)" \
    "$(setup_event Lunch 1200 4 R 02)" >"$data/GLU-USU.DAT"

# 2028 as posted before: 01-01-28 and 12-30-28, day 365.
{
    day_record "$(day_entry 0730 101 8 R 01)"
    day_record -n 363
    day_record "$(day_entry 0730 102 8 R 01)" "$(day_entry 1200 99 4 R 02)"
} >"$TMUX_WORK/2028.dat"
cp "$TMUX_WORK/2028.dat" "$data/GLUP-ABC.DAT"
daily_log_year "$data" ABC 2028

rm -f "$TMUX_WORK/pst.pid" "$TMUX_WORK/pst.pid.status"
tmux_start_reported pst 80 25 "env TERM=xterm-256color GLUPATH='$data/' \
ASAN_OPTIONS='$FAKETIME_ASAN_OPTIONS' faketime '2029-01-01 10:30:00' '$GLU_BIN/glu-pst' abc"
tmux_wait_for pst '^Date: 01-01-2029 +GLU Posting - GLUP-ABC +Time: 10:30'
tmux_wait_for pst '^Posting Date -------> \[12-31-28\] SUN$'
tmux_keys pst Enter Enter
tmux_wait_for pst '^ +Breakfast +\[ 7:30AM\]  \[    \]   \[  8\]     \[R\]    \[01\]$'
tmux_keys pst Enter
tmux_text pst 120
tmux_keys pst Enter End
tmux_wait_for pst '^ +Average BG This Day =  120      12   <--Total Units$'
tmux_keys pst Enter
tmux_wait_for pst '^Posting Date -------> \[01-01-29\] MON   New/Update/Scan Entries \(s/u/N\) -> \[N\]$'
tmux_wait_for pst '^ +Breakfast +\[ 7:30AM\]  \[    \]   \[  8\]     \[R\]    \[01\]$'
tmux_keys pst Enter
tmux_text pst 130
tmux_keys pst Enter End
tmux_wait_for pst '^ +Average BG This Day =  130      12   <--Total Units$'
tmux_keys pst Enter
# Today was stored: the date is asked for again, and no later day offered.
tmux_wait_for pst '^Posting Date -------> \[01-01-29\] MON   New/Update/Scan Entries \(s/u/N\) -> \[N\]$'
tmux_wait_for pst '^A day after today cannot be posted'
tmux_wait_for pst '^Date: 01-01-2029 +GLU Posting - GLUP-ABC +Time: 10:30'
tmux_keys pst Escape
tmux_wait_for pst '^User I\.D\.--> \[   \]$'
tmux_keys pst Escape
status=$(tmux_wait_status pst)
[ "$status" = 0 ] || tmux_fail "glu-pst ended with status $status"

{
    cat "$TMUX_WORK/2028.dat"
    day_record "$(day_entry 0730 120 8 R 01)" "$(day_entry 1200 "" 4 R 02)"
} >"$TMUX_WORK/expected-2028.dat"
day_record "$(day_entry 0730 130 8 R 01)" "$(day_entry 1200 "" 4 R 02)" >"$TMUX_WORK/expected.dat"
daily_log_year "$TMUX_WORK" EXPECTED 2029
cmp "$TMUX_WORK/expected-2028.dat" "$data/GLUP-ABC-2028.DAT" ||
    tmux_fail "GLUP-ABC-2028.DAT does not hold 2028 with 12-31-28 as day 366"
cmp "$TMUX_WORK/expected.dat" "$data/GLUP-ABC.DAT" ||
    tmux_fail "GLUP-ABC.DAT does not hold 2029's day 1 alone"
cmp "$TMUX_WORK/GLUP-EXPECTED.YR" "$data/GLUP-ABC.YR" || tmux_fail "GLUP-ABC.YR does not record 2029"
files=$(cd "$data" && ls | tr '\n' ' ')
[ "$files" = "GLU-USU.DAT GLUP-ABC-2028.DAT GLUP-ABC.DAT GLUP-ABC.LCK GLUP-ABC.YR " ] ||
    tmux_fail "the data directory holds $files"

# on_new_years_day PROGRAM ARGUMENT...: a command-line program on 01-02-2029.
on_new_years_day() {
    program=$1
    shift
    GLUPATH="$data/" GLUPRN= ASAN_OPTIONS="$FAKETIME_ASAN_OPTIONS" \
        faketime '2029-01-02 10:30:00' "$GLU_BIN/$program" "$@"
}

on_new_years_day glu-export --user abc --all >"$TMUX_WORK/all.csv" ||
    tmux_fail "glu-export --all ended with status $?"
printf '%s\r\n' \
    date,weekday,event,event_name,time,bg,bg_unit,units,insulin_type,code,code_description \
    2028-01-01,SAT,1,Breakfast,07:30,101,mg/dL,8,R,01, \
    2028-12-30,SAT,1,Breakfast,07:30,102,mg/dL,8,R,01, \
    2028-12-30,SAT,2,Lunch,12:00,99,mg/dL,4,R,02, \
    2028-12-31,SUN,1,Breakfast,07:30,120,mg/dL,8,R,01, \
    2028-12-31,SUN,2,Lunch,12:00,,mg/dL,4,R,02, \
    2029-01-01,MON,1,Breakfast,07:30,130,mg/dL,8,R,01, \
    2029-01-01,MON,2,Lunch,12:00,,mg/dL,4,R,02, >"$TMUX_WORK/expected.csv"
cmp "$TMUX_WORK/expected.csv" "$TMUX_WORK/all.csv" || tmux_fail "glu-export --all wrote $(cat "$TMUX_WORK/all.csv")"

on_new_years_day glu-summary --user abc --from 12-31-28 --to 01-01-29 --output - \
    >"$TMUX_WORK/summary.txt" || tmux_fail "glu-summary ended with status $?"
# This period from both years' files, the previous one from 2028's.
cat >"$TMUX_WORK/expected-summary.txt" <<'END'
Period: 12-31-2028 to 01-01-2029, 2 days
Previous period: 12-29-2028 to 12-30-2028, 2 days

READINGS, mg/dl            This period    Previous
  Days in period                     2           2    Lowest                 120
  Days with readings                 2           1    Highest                130
  Readings                           2           2    Days with 3+ readings    0
  Readings per day                 1.0         1.0
  Mean                             125           -
END
sed -n '3,11p' "$TMUX_WORK/summary.txt" | tr -d '\r' | cmp -s - "$TMUX_WORK/expected-summary.txt" ||
    tmux_fail "glu-summary printed $(cat "$TMUX_WORK/summary.txt")"
echo "PASS"
