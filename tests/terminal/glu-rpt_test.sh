#!/bin/sh
# glu-rpt in a real terminal: the user from the command line, End to accept
# the default 30 days ending yesterday, the report printed into a file, then
# a second cycle whose From field refuses a date that names no day and one
# after today, cancelled at its confirmation, and Esc to leave. Then the
# same report of the diary on a read-only mount, as a backup may be: glu-rpt
# only reads.
#
#   glu-rpt_test.sh GLU-RPT EXPECTED-REPORT
set -u
. "$(dirname "$0")/tmux_lib.sh"

tmux_require_faketime

program=$1
expected=$2
data="$TMUX_WORK/data"
mkdir -p "$data"

setup_record -d 12-01-95 JD "Jane Doe" "$(setup_event AM-Fasting 0730 10 R 01)" \
    "$(setup_event Lunch 1200 4 R 02)" "$(setup_event Supper 1730 12 N "")" \
    "$(setup_event Bedtime 2215 "" "" "")" >"$data/GLU-USU.DAT"
[ "$(wc -c <"$data/GLU-USU.DAT")" -eq 222 ] || tmux_fail "the set-up record is not 222 bytes"

# The diary holds 01-01-96 to 01-04-96; December 1995 has no file, and its
# days print as days without readings.
{
    day_record "$(day_entry 0730 98 10 R 01)" "$(day_entry 1200 212 4 R 02)" \
        "$(day_entry 1730 143 12 N "")"
    day_record "$(day_entry 0715 55 10 R 01)"
    day_record
    day_record "$(day_entry 0740 120 10 R 05)" "$(day_entry 1210 181 4 R 02)"
} >"$data/GLUP-JD.DAT"
[ "$(wc -c <"$data/GLUP-JD.DAT")" -eq 320 ] || tmux_fail "the diary is not four 80-byte records"
daily_log_year "$data" JD 1996
printf '01   before exercise\r\n##   other\r\n' >"$data/GLU-CODE.DAT"
cp "$data/GLU-USU.DAT" "$data/GLUP-JD.DAT" "$data/GLUP-JD.YR" "$TMUX_WORK/"

tmux_start report 80 25 "cd '$data' && env TERM=xterm-256color GLUPATH='$data/' \
GLUPRN='$data/report.prn' ASAN_OPTIONS='$FAKETIME_ASAN_OPTIONS' faketime '1996-01-05 10:30:00' '$program' jd; \
echo \$? >'$TMUX_WORK/status'"

tmux_wait_for report '^User I\.D\.--> \[JD \]'
tmux_wait_for report '^    Jane Doe'
tmux_wait_for report '^    Report Type\. \(Bgs/Insulin/List/Code\) -> \[B\]$'
tmux_wait_for report 'From -> \[12-06-95\]   To -> \[01-04-96\]$'
tmux_keys report End
tmux_wait_for report '^ESC to Cancel - HOME/UPAR to Edit - ENTER to Begin --> \[ \]'
tmux_keys report Enter
tmux_wait_for report '^ESC to Exit  -  ENTER for another Report --> \[ \]'
tmux_wait_for report '^         Printing Item # -->  30 *$'
cmp "$expected" "$data/report.prn" || tmux_fail "the printed report differs from $expected"

# The next cycle keeps the user and the range, and shows the diary's name.
# A typed From date that names no day, or a day after today, stays in the
# field with why until a day is typed over it.
tmux_keys report Enter
tmux_wait_for report 'GLU Report - GLUP-JD'
tmux_wait_for report 'From -> \[12-06-95\]   To -> \[01-04-96\]$'
tmux_keys report Enter
tmux_text report 02-30-95
tmux_keys report Enter
tmux_wait_for report 'From -> \[02-30-95\]   To -> \[01-04-96\]$'
tmux_wait_for report '^Not a date: month, day and year, such as 12-25-26, 1/5/27 or 010527'
tmux_text report 1/6/96
tmux_keys report Enter
tmux_wait_for report 'From -> \[1/6/96  \]   To -> \[01-04-96\]$'
tmux_wait_for report '^\*\* The report would begin on 01-06-96, after today \*\*'
tmux_text report 12/6/95
tmux_keys report Enter
tmux_wait_for report 'From -> \[12-06-95\]   To -> \[01-04-96\]$'
tmux_wait_for report '^  Home, Up/DnAr Bk/Tab to Edit - End to Bypass - Esc to Quit'
tmux_keys report End
tmux_wait_for report 'ENTER to Begin --> \[ \]'
tmux_keys report Escape
tmux_wait_for report '^Procedure Cancelled by Operator \.\.\.\.:$'
tmux_wait_for report '^ESC to Exit  -  ENTER for another Report --> \[ \]'
tmux_keys report Escape
tmux_wait_until report "$TMUX_TIMEOUT" "glu-rpt to end" test -s "$TMUX_WORK/status"
status=$(cat "$TMUX_WORK/status")
[ "$status" = 0 ] || tmux_fail "glu-rpt ended with status $status"
cmp "$expected" "$data/report.prn" || tmux_fail "the cancelled report printed something"
cmp -s "$TMUX_WORK/GLU-USU.DAT" "$data/GLU-USU.DAT" || tmux_fail "the user set-up file changed"
cmp -s "$TMUX_WORK/GLUP-JD.DAT" "$data/GLUP-JD.DAT" || tmux_fail "the diary changed"
cmp -s "$TMUX_WORK/GLUP-JD.YR" "$data/GLUP-JD.YR" || tmux_fail "the record of the diary's year changed"
[ "$(ls "$data" | sort | tr '\n' ' ')" = "GLU-CODE.DAT GLU-USU.DAT GLUP-JD.DAT GLUP-JD.YR report.prn " ] ||
    tmux_fail "the data directory holds other files: $(ls "$data")"

# The diary mounted read-only in a namespace of its own, where one can be made.
rm "$data/report.prn"
printed="$TMUX_WORK/read-only.prn"
if unshare -m sh -c "mount --bind '$data' '$data' && mount -o remount,bind,ro '$data'" 2>/dev/null; then
    rm -f "$TMUX_WORK/status"
    tmux_start read_only 80 25 "unshare -m sh -c \"mount --bind '$data' '$data' && \
mount -o remount,bind,ro '$data' && cd '$data' && exec env TERM=xterm-256color GLUPATH='$data/' \
GLUPRN='$printed' ASAN_OPTIONS='$FAKETIME_ASAN_OPTIONS' faketime '1996-01-05 10:30:00' '$program' jd\"; \
echo \$? >'$TMUX_WORK/status'"
    tmux_wait_for read_only '^    Report Type\. \(Bgs/Insulin/List/Code\) -> \[B\]$'
    tmux_keys read_only End
    tmux_wait_for read_only '^ESC to Cancel - HOME/UPAR to Edit - ENTER to Begin --> \[ \]'
    tmux_keys read_only Enter
    tmux_wait_for read_only '^ESC to Exit  -  ENTER for another Report --> \[ \]'
    tmux_keys read_only Escape
    tmux_wait_until read_only "$TMUX_TIMEOUT" "glu-rpt to end" test -s "$TMUX_WORK/status"
    [ "$(cat "$TMUX_WORK/status")" = 0 ] || tmux_fail "glu-rpt on a read-only diary ended with $(cat "$TMUX_WORK/status")"
    cmp "$expected" "$printed" || tmux_fail "the report of the read-only diary differs from $expected"
else
    echo "no read-only mount can be made here: that part is left out"
fi
echo "PASS"
