#!/bin/sh
# glu-pst killed at every file operation of a stream of four confirmed days
# across the year's end, 12-30-24 to 01-02-25, and given a full disk or an
# I/O error at each write and flush of them. After each kill every day
# confirmed before it is intact, every daily log file holds whole records
# and glu-export reads the diary; after an error glu-pst ends with a message
# naming the file and the days before are intact. Each time the next run
# posts the stream to its end and leaves no temporary file of a killed run.
set -u
# Every store is flushed: in memory that costs nothing.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
. "$(dirname "$0")/tmux_lib.sh"
. "$(dirname "$0")/crash_lib.sh"

days="2024-12-30 2024-12-31 2025-01-01 2025-01-02"
start="$TMUX_WORK/start"
mkdir -p "$start"
setup_record -d 12-01-24 JD "Jane Doe" "$(setup_event Breakfast 0730 8 R 01)" \
    "$(setup_event Lunch 1200 4 R 02)" >"$start/GLU-USU.DAT"

# fresh DIR: the data directory as every run starts from.
fresh() {
    rm -rf "$1"
    cp -r "$start" "$1"
}

# reach SESSION REGEX: waits for a row matching REGEX; false once glu-pst
# has ended, after a key at its file-open error screen.
reach() {
    crash_wait "$1" "$2|$OpenError" || return 1
    if tmux_screen_has "$1" "$OpenError"; then
        tmux_keys "$1" Enter
        return 1
    fi
}
OpenError='^Press any key to EXIT\.\. \[ \]'
Taken='Store the usual doses as taken\?  \(y/N\) --> \[ \]'
Full='Not stored: the disk is full'

# post SESSION DIR COMMAND: the stream posted by COMMAND (glu-pst jd, or it
# under strace) in tmux: each day of the usual values confirmed at its
# summary and its doses as taken, then Esc twice to end. Stops when the program ends on the way.
post() {
    rm -f "$TMUX_WORK/$1.pid" "$TMUX_WORK/$1.pid.status" "$TMUX_WORK/$1.full"
    tmux_kill "$1"
    tmux_start_reported "$1" 80 25 "env TERM=xterm-256color GLUPATH='$2/' $3"
    reach "$1" '^Posting Date -------> \[' || return 0
    tmux_text "$1" 12-30-24
    tmux_keys "$1" Enter
    reach "$1" 'New/Update/Scan Entries \(s/u/N\) -> \[N\]$' || return 0
    tmux_keys "$1" Enter
    for next in 12-31-24 01-01-25 01-02-25 01-03-25; do
        reach "$1" '^Esc = Cancel - Home/End/Up' || return 0
        tmux_keys "$1" End
        reach "$1" 'Enter = OK  --> \[ \]' || return 0
        tmux_keys "$1" Enter
        # A day a killed run stored is posted before: only a new one asks.
        reach "$1" "^$Taken|$Full|^Posting Date -------> \\[$next\\]" || return 0
        if tmux_screen_has "$1" "^$Taken"; then
            tmux_keys "$1" y
            reach "$1" "$Full|^Posting Date -------> \\[$next\\]" || return 0
        fi
        # A full disk keeps the day on the screen: the user leaves it and ends.
        if tmux_screen_has "$1" "$Full"; then
            : >"$TMUX_WORK/$1.full"
            tmux_keys "$1" Escape
            reach "$1" '^User I\.D\.--> \[   \]$' || return 0
            tmux_keys "$1" Escape
            return 0
        fi
    done
    reach "$1" '^Esc = Cancel - Home/End/Up' || return 0
    tmux_keys "$1" Escape
    reach "$1" '^User I\.D\.--> \[   \]$' || return 0
    tmux_keys "$1" Escape
}

# exported DIR: the diary as glu-export --all reads it.
exported() {
    GLUPATH="$1/" "$GLU_BIN/glu-export" --user jd --all 2>&1
}

# check_days DIR CONFIRMED: the first CONFIRMED days of the stream hold
# their readings, the day after them its readings or none, the others none.
check_days() {
    crash_whole_records "$1" 'GLUP-JD*.DAT' 80
    crash_year_record "$1/GLUP-JD.YR"
    csv=$(exported "$1")
    if [ "$2" -gt 0 ] || ls "$1"/GLUP-JD*.DAT >/dev/null 2>&1; then
        [ "$(echo "$csv" | head -n 1)" = "$(head -n 1 "$TMUX_WORK/reference.csv")" ] ||
            tmux_fail "glu-export cannot read the diary: $csv"
    fi
    number=0
    for day in $days; do
        number=$((number + 1))
        rows=$(echo "$csv" | grep "^$day,")
        expected=$(grep "^$day," "$TMUX_WORK/reference.csv")
        if [ "$number" -le "$2" ]; then
            [ "$rows" = "$expected" ] || tmux_fail "confirmed day $day lost: '$rows'"
        elif [ "$number" -eq $(($2 + 1)) ]; then
            [ -z "$rows" ] || [ "$rows" = "$expected" ] || tmux_fail "day $day is torn: '$rows'"
        else
            [ -z "$rows" ] || tmux_fail "day $day stored before its turn"
        fi
    done
}

# finish DIR: the next run posts the whole stream and ends normally.
finish() {
    post next "$1" "'$GLU_BIN/glu-pst' jd"
    status=$(tmux_wait_status next)
    [ "$status" = 0 ] || tmux_fail "the run after ended with status $status"
    crash_no_leftovers "$1"
    [ "$(exported "$1")" = "$(cat "$TMUX_WORK/reference.csv")" ] ||
        tmux_fail "the run after left: $(exported "$1")"
}

# The run to learn from: every file operation traced.
traced="$TMUX_WORK/traced"
fresh "$traced"
post pst "$traced" "strace -y -o '$TMUX_WORK/trace' -e trace=$CRASH_TRACED '$GLU_BIN/glu-pst' jd"
[ "$(tmux_wait_status pst)" = 0 ] || tmux_fail "the traced run did not end normally"
exported "$traced" >"$TMUX_WORK/reference.csv"
[ "$(grep -c '^20' "$TMUX_WORK/reference.csv")" = 8 ] ||
    tmux_fail "the traced run stored: $(cat "$TMUX_WORK/reference.csv")"
crash_points "$TMUX_WORK/trace" "$traced" >"$TMUX_WORK/points"
# A day is confirmed once its record is flushed.
stored='^fsync\([0-9]+<[^>]*/GLUP-JD[-0-9]*\.DAT>'

kills=0
while read -r position syscall count; do
    dir="$TMUX_WORK/killed"
    fresh "$dir"
    post pst "$dir" "$(crash_command "$syscall" "$count" signal=SIGKILL "'$GLU_BIN/glu-pst'" jd)"
    status=$(tmux_wait_status pst)
    [ "$status" = 137 ] || tmux_fail "glu-pst was not killed at $syscall $count: status $status"
    check_days "$dir" "$(crash_count "$TMUX_WORK/trace" "$position" "$stored")"
    finish "$dir"
    kills=$((kills + 1))
done <"$TMUX_WORK/points"

# A full disk at each write, an I/O error at each flush: the run ends with a
# message naming the file, or at the file-open error screen naming it; a full
# disk at a day's store keeps the day on the screen, saying so.
errors=0
while read -r position syscall count; do
    error=$(crash_error "$syscall")
    [ -n "$error" ] || continue
    dir="$TMUX_WORK/failed"
    fresh "$dir"
    post pst "$dir" "$(crash_command "$syscall" "$count" error=$error "'$GLU_BIN/glu-pst'" jd)"
    status=$(tmux_wait_status pst)
    if tmux_history pst | grep -Eq "Looking For \.\. .*/failed/GLUP-JD"; then
        :
    elif [ "$error" = ENOSPC ] && [ -e "$TMUX_WORK/pst.full" ]; then
        :
    elif [ "$status" = 0 ]; then
        tmux_fail "glu-pst went on after $error at $syscall $count"
    else
        tmux_history pst | grep -q "^glu-pst: .*/failed/GLUP-JD" ||
            tmux_fail "no message names the file after $error at $syscall $count"
    fi
    confirmed=$(crash_count "$TMUX_WORK/trace" "$position" "$stored")
    check_days "$dir" "$confirmed"
    finish "$dir"
    errors=$((errors + 1))
done <"$TMUX_WORK/points"
echo "PASS: killed at $kills file operations, failed at $errors"
