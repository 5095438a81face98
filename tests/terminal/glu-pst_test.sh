#!/bin/sh
# glu-pst in a real terminal: a date typed past its field refused aloud and
# mended, a day posted in the grid, summed, confirmed with
# Enter and checked byte for byte in the daily log file; the next day shown;
# the run ended from the ID prompt.
#
#   glu-pst_test.sh GLU-PST
set -u
. "$(dirname "$0")/glu-pst_lib.sh"

program=$1
data="$TMUX_WORK/data"
pst_user "$data"
pst_start pst "$data" "$program"

tmux_wait_for pst '^Date: 01-05-1996 +GLU Posting - GLUP-JD +Time: 10:30'
tmux_wait_for pst '^Posting for Jane Doe$'
# A four-digit year does not fit the date field: its last digits are refused
# aloud, and the field is mended to the day offered.
tmux_text pst 01-04-1996
tmux_wait_for pst '^Posting Date -------> \[01-04-19\]'
tmux_wait_for pst '^The date field is full: it takes mm-dd-yy, such as 12-25-26 or 1/5/27$'
tmux_keys pst BSpace BSpace
tmux_text pst 96
tmux_keys pst Enter
tmux_wait_for pst 'New/Update/Scan Entries \(s/u/N\) -> \[N\]$'
tmux_keys pst Enter
tmux_wait_for pst '^ +Breakfast +\[ 7:30AM\]  \[    \]   \[  8\]     \[R\]    \[01\]$'
tmux_wait_for pst '^Esc = Cancel - Home/End/Up\.DnAr/Bk\.Tab = Edit - Enter = No Change'
tmux_text pst 745
tmux_keys pst Enter
tmux_text pst 95
tmux_keys pst Enter
tmux_text pst 9
tmux_keys pst Enter Enter Enter Enter
tmux_text pst 140
tmux_keys pst Enter
tmux_wait_for pst '^ +Lunch +\[12:00PM\]  \[ 140\]   \[  4\]     \[R\]    \[02\]$'
tmux_keys pst End
tmux_wait_for pst '^ +Average BG This Day =  118      13   <--Total Units$'
tmux_wait_for pst '^Esc = Cancel  -  Home/UpAr/BkTab = Edit  -  Enter = OK  --> \[ \]'
[ -s "$data/GLUP-JD.DAT" ] && tmux_fail "the day was written before it was confirmed"
tmux_keys pst Enter
tmux_wait_for pst '^Posting Date -------> \[01-05-96\] FRI   New/Update/Scan Entries \(s/u/N\) -> \[N\]$'
tmux_wait_for pst '^ +Breakfast +\[ 7:30AM\]  \[    \]   \[  8\]     \[R\]    \[01\]$'

{
    day_record -n 3
    day_record "$(day_entry 0745 95 9 R 01)" "$(day_entry 1200 140 4 R 02)"
} >"$TMUX_WORK/expected.dat"
cmp "$TMUX_WORK/expected.dat" "$data/GLUP-JD.DAT" || tmux_fail "the confirmed day differs"
daily_log_year "$TMUX_WORK" JD 1996
cmp "$TMUX_WORK/GLUP-JD.YR" "$data/GLUP-JD.YR" || tmux_fail "the diary's year is not recorded as 1996"

tmux_keys pst Escape
tmux_wait_for pst '^User I\.D\.--> \[   \]$'
tmux_keys pst Escape
status=$(pst_exit_status pst)
[ "$status" = 0 ] || tmux_fail "glu-pst ended with status $status"
cmp "$TMUX_WORK/expected.dat" "$data/GLUP-JD.DAT" || tmux_fail "the file changed after the day"
echo "PASS"
