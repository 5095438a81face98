#!/bin/sh
# glu-rpt in a real terminal with a print command that reads nothing: a long
# report fills the pipe, and Esc still stops it at once, ends the command and
# shows why the report did not print.
#
#   glu-rpt_printer_test.sh GLU-RPT
set -u
. "$(dirname "$0")/tmux_lib.sh"

tmux_require_faketime

program=$1
data="$TMUX_WORK/data"
mkdir -p "$data"
setup_record -d 12-01-95 JD "Jane Doe" "$(setup_event AM-Fasting 0730 10 R 01)" \
    "$(setup_event Lunch 1200 4 R 02)" "$(setup_event Supper 1730 12 N 03)" \
    "$(setup_event Bedtime 2215 2 R 04)" "$(setup_event Night 0300 "" "" "")" \
    "$(setup_event Extra 1000 "" "" "")" >"$data/GLU-USU.DAT"
# A year of six readings a day: its daily-event list is several times what a pipe holds.
day_record -n 365 "$(day_entry 0730 98 10 R 01)" "$(day_entry 1200 212 4 R 02)" \
    "$(day_entry 1730 143 12 N 03)" "$(day_entry 2215 120 2 R 04)" "$(day_entry 0300 80 "" "" "")" \
    "$(day_entry 1000 110 "" "" "")" >"$data/GLUP-JD.DAT"
daily_log_year "$data" JD 1995
[ "$(wc -c <"$data/GLUP-JD.DAT")" -eq $((365 * 80)) ] || tmux_fail "the diary is not 365 records"

pidfile="$TMUX_WORK/command.pid"
tmux_start_reported report 80 25 "env TERM=xterm-256color GLUPATH='$data/' \
GLUPRN='|echo \$\$ >$pidfile; exec sleep 30' ASAN_OPTIONS='$FAKETIME_ASAN_OPTIONS' \
faketime '1996-01-05 10:30:00' '$program' jd"

tmux_wait_for report '^    Report Type\. \(Bgs/Insulin/List/Code\) -> \[B\]$'
tmux_text report L
tmux_keys report Enter Enter
tmux_text report 01-01-95
tmux_keys report Enter
tmux_text report 12-31-95
tmux_keys report Enter
tmux_wait_for report 'ENTER to Begin --> \[ \]'
tmux_keys report Enter
tmux_wait_for report '^         Printing Item # --> '
tmux_wait_until report "$TMUX_TIMEOUT" "the print command to start" test -s "$pidfile"
# The report stops where the pipe is full, long before its 365th day.
sleep 1
tmux_screen_has report 'Printing Item # -->  365' && tmux_fail "the pipe did not fill"
started=$(tmux_now_ms)
tmux_keys report Escape
tmux_wait_for report '^Procedure Cancelled by Operator \.\.\.\.:$' 5
tmux_wait_for report '": printing stopped while the printer took no more$' 5
tmux_wait_for report '^ESC to Exit  -  ENTER for another Report --> \[ \]' 5
took=$(($(tmux_now_ms) - started))
[ "$took" -lt 5000 ] || tmux_fail "Esc took ${took} ms to stop the report"
kill -0 "$(cat "$pidfile")" 2>/dev/null && tmux_fail "the print command is still running"
tmux_keys report Escape
status=$(tmux_wait_status report)
[ "$status" = 0 ] || tmux_fail "glu-rpt ended with status $status"
echo "PASS"
