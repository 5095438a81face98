#!/bin/sh
# A data directory that its user may enter but not list (no read permission:
# mode 711 to read the files in it, 733 to write them too). The earlier years'
# files are then hidden from the listing, which must be an error naming the
# directory, never a diary without earlier years: glu-export --all and
# glu-summary end with status 2, and glu-import, after a year's end that
# stopped once the new year was recorded, stores nothing and leaves the year
# record as it was, where a writer that saw no earlier year would set it back
# and start a second file of that year.
#
#   unlisted_directory_test.sh   (GLU_BIN names the folder of the executables)
set -u
. "$(dirname "$0")/tmux_lib.sh"

# as_user COMMAND...: the command as a user whom permissions bind: root is
# not refused a listing, so root runs it as nobody.
as_user() {
    if [ "$(id -u)" = 0 ]; then
        setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
    else
        "$@"
    fi
}
if [ "$(id -u)" = 0 ] && ! command -v setpriv >/dev/null 2>&1; then
    echo "SKIP: root needs setpriv to run as a user whom permissions bind"
    exit 77
fi

chmod 755 "$TMUX_WORK"
data="$TMUX_WORK/data"
mkdir -p "$data"
setup_record -d 12-01-24 JD "Jane Doe" "$(setup_event Breakfast 0730 8 R 01)" >"$data/GLU-USU.DAT"
# The year's end of 2025 stopped after its first two steps: 2025's days are
# in their own file, 2026 is recorded, and GLUP-JD.DAT is not made yet.
day_record -n 365 "$(day_entry 0730 101 8 R 01)" >"$data/GLUP-JD-2025.DAT"
printf '2026\r\n' >"$data/GLUP-JD.YR"
# The lock is there from earlier runs: a file made in a directory that cannot
# be read fails already when the directory is flushed.
: >"$data/GLUP-JD.LCK"
printf 'date,weekday,event,event_name,time,bg,bg_unit,units,insulin_type,code,code_description\r\n2025-12-30,TUE,1,Breakfast,07:35,112,mg/dL,8,R,01,\r\n' \
    >"$TMUX_WORK/readings.csv"
chmod 644 "$TMUX_WORK/readings.csv"
chmod 666 "$data"/*
chmod 733 "$data"
ls "$data" >/dev/null 2>&1 && [ "$(id -u)" != 0 ] &&
    { echo "SKIP: permissions do not bind this user"; exit 77; }

# expect_refused WHAT COMMAND...: status 2 and a message naming the directory.
expect_refused() {
    what=$1
    shift
    as_user env GLUPATH="$data/" "$@" >/dev/null 2>"$TMUX_WORK/err"
    status=$?
    [ "$status" = 2 ] || tmux_fail "$what ended with status $status: $(cat "$TMUX_WORK/err")"
    grep -q "$data: permission denied (error 70)" "$TMUX_WORK/err" ||
        tmux_fail "$what: the message does not name the directory: $(cat "$TMUX_WORK/err")"
}

expect_refused "glu-export --all" "$GLU_BIN/glu-export" --user jd --all
expect_refused glu-summary "$GLU_BIN/glu-summary" --user jd --from 12-01-25 --to 12-31-25
expect_refused glu-import "$GLU_BIN/glu-import" --user jd "$TMUX_WORK/readings.csv"

chmod 755 "$data"
[ "$(cat "$data/GLUP-JD.YR")" = "$(printf '2026\r\n')" ] ||
    tmux_fail "the year record became $(cat "$data/GLUP-JD.YR")"
[ -e "$data/GLUP-JD.DAT" ] && tmux_fail "glu-import made GLUP-JD.DAT"
[ "$(wc -c <"$data/GLUP-JD-2025.DAT")" = $((365 * 80)) ] || tmux_fail "GLUP-JD-2025.DAT changed"
echo "PASS"
