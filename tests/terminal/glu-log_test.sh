#!/bin/sh
# glu-log in a real terminal: the information screen, a user, today's date
# taken as the starting date, a sheet printed into a file, another sheet
# offered from the day after, and a cancel at the starting date.
#
#   glu-log_test.sh GLU-LOG EXPECTED-SHEET
set -u
. "$(dirname "$0")/tmux_lib.sh"

tmux_require_faketime

program=$1
expected=$2
data="$TMUX_WORK/data"
mkdir -p "$data"

# event NAME TIME UNITS TYPE: one event of the set-up record, with the code A1.
event() {
    setup_event "$1" "$2" "$3" "$4" A1
}
setup_record -d 12-01-95 JD "Jane Doe" "$(event AM-Fasting 0730 10 R)" "$(event Lunch 1200 4 R)" \
    "$(event Supper 1730 12 N)" "$(event Bedtime 2215 "" "")" "$(event Night "" "" "")" \
    "$(event Extra 0005 2 L)" >"$data/GLU-USU.DAT"
printf 'Print a sheet a week.\r\n' >"$data/GLU-LOG.INF"
[ "$(wc -c <"$data/GLU-USU.DAT")" -eq 222 ] || tmux_fail "the set-up record is not 222 bytes"

tmux_start log 80 25 "cd '$data' && env TERM=xterm-256color GLUPATH='$data/' \
GLUPRN='$data/sheet.prn' ASAN_OPTIONS='$FAKETIME_ASAN_OPTIONS' faketime '1996-01-05 10:30:00' '$program'; echo \$? >'$TMUX_WORK/status'"

tmux_wait_for log '^Print a sheet a week\.$'
tmux_wait_for log '^Strike ANY Key to Continue ----> \[ \]'
tmux_keys log Enter
tmux_wait_for log '^User I\.D\.--> \[   \]'
tmux_wait_for log '\*\*\*  ESC or Enter Key to QUIT  \*\*'
tmux_text log jd
tmux_keys log Enter
tmux_wait_for log '^Print Log Sheet for Jane Doe'
tmux_wait_for log '^Starting Date -------> \[01-05-96\] FRI$'
tmux_keys log Enter
tmux_wait_for log '^\* \* \* \*  Print Another  \(y/N\) --> \[N\]'
tmux_wait_for log '^         THU 01-11-96$'
cmp "$expected" "$data/sheet.prn" || tmux_fail "the printed sheet differs from $expected"

tmux_text log y
tmux_wait_for log '^Starting Date -------> \[01-12-96\] FRI$'
tmux_keys log Escape
tmux_wait_for log '^Procedure Cancelled by Operator \.\.\.\.:$'
tmux_wait_for log '^Strike any key to EXIT \.\.\.\.\.\.\.\.\.\.\.\.\.\.\[ \]'
tmux_text log x
tmux_wait_until log "$TMUX_TIMEOUT" "glu-log to end" test -s "$TMUX_WORK/status"
status=$(cat "$TMUX_WORK/status")
[ "$status" = 0 ] || tmux_fail "glu-log ended with status $status"
cmp "$expected" "$data/sheet.prn" || tmux_fail "the cancelled sheet was printed"
echo "PASS"
