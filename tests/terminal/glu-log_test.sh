#!/bin/sh
# glu-log in a real terminal: the information screen, a user, today's date
# taken as the starting date, a sheet printed into a file, another sheet
# offered from the day after, and a cancel at the starting date.
#
#   glu-log_test.sh GLU-LOG EXPECTED-SHEET
set -u
. "$(dirname "$0")/tmux_lib.sh"

if ! command -v faketime >/dev/null 2>&1; then
    echo "SKIP: faketime is not installed"
    exit 77
fi

program=$1
expected=$2
data="$TMUX_WORK/data"
mkdir -p "$data"

# event NAME TIME UNITS TYPE: one 25-byte event of a set-up record.
event() {
    printf '%-12s%-4s%3s%-1s%-2s%-3s' "$1" "$2" "$3" "$4" A1 ""
}
{
    printf '%-3s%-30s' JD "Jane Doe"
    event AM-Fasting 0730 10 R
    event Lunch 1200 4 R
    event Supper 1730 12 N
    event Bedtime 2215 "" ""
    event Night "" "" ""
    event Extra 0005 2 L
    printf 'Y12 60140N%-19s12-01-95\r\n' ""
} >"$data/GLU-USU.DAT"
printf 'Print a sheet a week.\r\n' >"$data/GLU-LOG.INF"
[ "$(wc -c <"$data/GLU-USU.DAT")" -eq 222 ] || tmux_fail "the set-up record is not 222 bytes"

# faketime preloads its library ahead of a sanitizer's runtime, which the
# runtime accepts only when told to.
sanitizer_options="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
tmux_start log 80 25 "cd '$data' && env TERM=xterm-256color GLUPATH='$data/' \
GLUPRN='$data/sheet.prn' ASAN_OPTIONS='$sanitizer_options' faketime '1996-01-05 10:30:00' '$program'; echo \$? >'$TMUX_WORK/status'"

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
