#!/bin/sh
# glu-import, the real executable: an import that takes more than a second
# shows on the terminal how far it has come, on one line that is wiped at the
# end, and leaves the report; with standard error going to a file, the file
# holds the report and nothing of the progress.
#
#   glu-import_test.sh   (GLU_BIN names the folder of the executables)
set -u
. "$(dirname "$0")/tmux_lib.sh"

data=$TMUX_WORK/data
mkdir -p "$data"
setup_record -i N -d 12-01-25 ANN "Ann Example" "$(setup_event Fasting 0700 "" "" "")" \
    "$(setup_event Lunch 1200 "" "" "")" "$(setup_event Supper 1800 "" "" "")" >"$data/GLU-USU.DAT"

# 40 days of a reading every 5 minutes: 11,520 rows.
readings=$TMUX_WORK/readings.csv
awk 'BEGIN {
    print "timestamp,glucose mg/dL"
    for (day = 1; day <= 40; day++)
        for (minute = 0; minute < 1440; minute += 5)
            printf "2026-%02d-%02d %02d:%02d,%d\n", (day > 31) + 1, (day - 1) % 31 + 1,
                int(minute / 60), minute % 60, 80 + (day * 7 + minute) % 120
}' >"$readings"

# The rows come as a slow pipe gives them: the first 2,000, a pause well past
# first second, 7,000 more, a pause in which the line shows, the rest.
feed=$TMUX_WORK/feed.sh
cat >"$feed" <<FEED
sed -n 1,2000p '$readings'
sleep 2
sed -n 2001,9000p '$readings'
sleep 3
sed -n '9001,\$p' '$readings'
FEED
tmux_start import 80 25 "sh '$feed' | GLUPATH='$data/' '$GLU_BIN/glu-import' --user ann -; \
echo status=\$?"
tmux_wait_for import '^glu-import: reading line 4097$' 8
tmux_wait_for import '^status=0$' 15
screen=$(tmux_history import)
echo "$screen" | grep -q 'glu-import: reading' &&
    tmux_fail "the progress line is left on the screen: $screen"
echo "$screen" | grep -Eq '^Days changed: 40$' || tmux_fail "no report: $screen"
echo "$screen" | grep -Eq '^Meter readings stored: 120$' || tmux_fail "no report: $screen"
echo "$screen" | grep -Fq "(a sensor's readings? --bg-kind sensor keeps every one of them)" ||
    tmux_fail "no word of --bg-kind: $screen"
tmux_kill import

# Standard error into a file: the report alone, nothing of the progress.
rm -f "$data"/GLUP-ANN.*
sh "$feed" | GLUPATH="$data/" "$GLU_BIN/glu-import" --user ann - 2>"$TMUX_WORK/report.txt" ||
    tmux_fail "glu-import ended with status $?"
head -n 1 "$TMUX_WORK/report.txt" | grep -q '^Layout: a list read by its column names$' ||
    tmux_fail "the report is not first: $(cat "$TMUX_WORK/report.txt")"
if grep -q "$(printf '\r')" "$TMUX_WORK/report.txt"; then
    tmux_fail "the report holds the progress line"
fi
# The same readings said to be a sensor's: every one of them kept.
rm -f "$data"/GLUP-ANN.* "$data"/GLUS-ANN-*
GLUPATH="$data/" "$GLU_BIN/glu-import" --user ann --bg-kind sensor "$readings" \
    2>"$TMUX_WORK/sensor.txt" || tmux_fail "glu-import --bg-kind sensor ended with status $?"
grep -q '^Sensor readings stored: 11520$' "$TMUX_WORK/sensor.txt" ||
    tmux_fail "not every sensor reading kept: $(cat "$TMUX_WORK/sensor.txt")"
echo "glu-import terminal test passed"
